// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Draws the pictures through the functions of artwork.h and writes them into the output directory
// as PNG files, followed by the desktop icons, the SVG icon and the resource list that names the
// pictures. The list and the optional contact sheet are made from the same vector as the PNG
// files, so names and images agree. A file that fails to write is reported on stderr and the run
// goes on. The exit code is 2 for a bad command line, 1 for a failed directory or file and 0
// otherwise.
void complain(const QString &message) { std::fprintf(stderr, "makepictures: %s\n", qPrintable(message)); }

bool writeQrc(const QDir &outDir, const std::vector<Artwork> &pictures)
{
    QSaveFile file(outDir.filePath(QStringLiteral("pictures.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n" << spdxComment << "<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    for (const Artwork &picture : pictures)
        out << "    <file>" << picture.fileName << "</file>\n";
    // The window's and the tray's icon are drawn from the scalable icon at whatever size they are shown.
    out << "    <file>icons/postvane.svg</file>\n";
    out << "</qresource>\n</RCC>\n";
    // The stream has its own buffer, which must reach the file before commit() closes it and moves
    // it into place. An earlier write error makes commit() return false and leaves the old list as
    // it was.
    out.flush();
    return file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    // The pictures are drawn off screen; the font database still needs a platform, but no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the variable has to be set
    // before it.
    QGuiApplication app(argc, argv);

    QStringList args = QGuiApplication::arguments().mid(1);
    QString sheetPath;
    if (const qsizetype at = args.indexOf(QStringLiteral("--sheet")); at >= 0) {
        if (at + 1 >= args.size()) {
            complain(QStringLiteral("--sheet needs a file name"));
            return 2;
        }
        sheetPath = args.at(at + 1);
        // Option and value go together, so the option may stand before or after the directory:
        // "out --sheet s.png" has at = 1 and leaves just "out" for the size check.
        args.remove(at, 2);
    }
    if (args.size() != 1) {
        complain(QStringLiteral("usage: makepictures <outdir> [--sheet <file.png>]"));
        return 2;
    }

    const QDir outDir(args.first());
    if (!outDir.exists() && !QDir().mkpath(outDir.path())) {
        complain(QStringLiteral("cannot create %1").arg(outDir.path()));
        return 1;
    }

    const std::vector<Artwork> pictures = drawAllPictures();
    bool ok = true;
    for (const Artwork &picture : pictures) {
        const QString path = outDir.filePath(picture.fileName);
        if (!picture.image.save(path, "PNG")) {
            complain(QStringLiteral("cannot write %1").arg(path));
            ok = false;
        }
    }
    // The desktop's icons are installed with the program, not compiled into it: they go beside the
    // window's pictures, outside pictures.qrc.
    const QDir iconDir(outDir.filePath(QStringLiteral("icons")));
    if (!QDir().mkpath(iconDir.path())) {
        complain(QStringLiteral("cannot create %1").arg(iconDir.path()));
        return 1;
    }
    for (const Artwork &icon : drawDesktopIcons()) {
        const QString path = iconDir.filePath(icon.fileName);
        if (!icon.image.save(path, "PNG")) {
            complain(QStringLiteral("cannot write %1").arg(path));
            ok = false;
        }
    }
    QSaveFile svg(iconDir.filePath(QStringLiteral("postvane.svg")));
    // The order matters: a failed open or write skips commit(), and QSaveFile then discards its
    // temporary file and keeps any earlier icon.
    if (!svg.open(QIODevice::WriteOnly) || svg.write(drawScalableIcon()) < 0 || !svg.commit()) {
        complain(QStringLiteral("cannot write %1").arg(svg.fileName()));
        ok = false;
    }
    if (!writeQrc(outDir, pictures)) {
        complain(QStringLiteral("cannot write %1").arg(outDir.filePath(QStringLiteral("pictures.qrc"))));
        ok = false;
    }
    // The sheet's path is taken as given, relative to the working directory and not to outDir.
    if (!sheetPath.isEmpty() && !drawContactSheet(pictures).save(sheetPath, "PNG")) {
        complain(QStringLiteral("cannot write %1").arg(sheetPath));
        ok = false;
    }
    return ok ? 0 : 1;
}
