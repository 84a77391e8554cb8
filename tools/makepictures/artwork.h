#pragma once

#include <QImage>
#include <QString>

#include <vector>

// One picture of the main window, as the drawing tool makes it.
struct Artwork {
    QString fileName;
    QImage image;
};

// Draws every picture of the main window, in the order they are listed in pictures.qrc.
std::vector<Artwork> drawAllPictures();

// A sheet showing every picture, the menu cells with their bright and dimmed icons, and the icons enlarged,
// for checking the drawings by eye.
QImage drawContactSheet(const std::vector<Artwork> &pictures);
