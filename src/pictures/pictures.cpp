// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

QString resourcePath(const QString &fileName) { return QStringLiteral(":/pictures/") + fileName; }

QPixmap loadPixmap(const QString &fileName) { return QPixmap(resourcePath(fileName), "PNG"); }

// The icons are handed out in straight ARGB32 so that DimIcon and the window see the same pixels the
// drawing tool wrote, whatever format the PNG reader picked.
QImage loadImage(const QString &fileName)
{
    const QImage image(resourcePath(fileName), "PNG");
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// A picture's drawing for twice the density lies beside it as NAME@2x.png; its device pixel ratio is set
// here, since the file does not keep it.
QString twiceName(const QString &name) { return name + QStringLiteral("@2x.png"); }

QPixmap loadTwice(const QString &name)
{
    QPixmap at2x = loadPixmap(twiceName(name));
    at2x.setDevicePixelRatio(2);
    return at2x;
}

TPicture loadPicture(const QString &name)
{
    return TPicture::Deferred(loadPixmap(name + QStringLiteral(".png")), [name] { return loadTwice(name); });
}

// Draws the application's SVG icon afresh for every size asked, so that no size is an enlarged or reduced
// bitmap. The sizes it reports, which the window system is handed the icon at (X11's _NET_WM_ICON), are the
// drawing's own first, then those of the desktop's icon theme.
class TScalableIconEngine final : public QIconEngine
{
public:
    explicit TScalableIconEngine(const QString &FileName) : FFileName(FileName), FRenderer(FileName) {}

    QIconEngine *clone() const override { return new TScalableIconEngine(FFileName); }
    QString key() const override { return QStringLiteral("postvane-scalable"); }
    bool isNull() override { return !FRenderer.isValid(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        if (!FRenderer.isValid())
            return {};
        QList<QSize> Sizes{FRenderer.defaultSize()};
        for (const int Side : {16, 22, 24, 32, 64, 128, 256})
            if (QSize(Side, Side) != Sizes.front())
                Sizes.append(QSize(Side, Side));
        return Sizes;
    }

    void paint(QPainter *Painter, const QRect &Rect, QIcon::Mode, QIcon::State) override
    {
        FRenderer.render(Painter, Rect);
    }

    QPixmap pixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State) override
    {
        if (!FRenderer.isValid() || Size.isEmpty())
            return {};
        QImage Image(Size, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
        {
            QPainter Painter(&Image);
            FRenderer.render(&Painter, QRectF(Image.rect()));
        }
        return Pictures::IconInMode(QPixmap::fromImage(std::move(Image)), Mode);
    }

private:
    QString FFileName;
    QSvgRenderer FRenderer;
};

} // namespace

TPicture::TPicture(QPixmap At1x, QPixmap At2x)
    : FAt1x(std::move(At1x)), FTwice(At2x.isNull() ? nullptr : std::make_shared<TTwice>(TTwice{{}, std::move(At2x)}))
{}

TPicture TPicture::Deferred(QPixmap At1x, std::function<QPixmap()> Make2x)
{
    TPicture Picture(std::move(At1x));
    if (Make2x)
        Picture.FTwice = std::make_shared<TTwice>(TTwice{std::move(Make2x), {}});
    return Picture;
}

QPixmap TPicture::At2x() const
{
    if (!FTwice)
        return {};
    if (FTwice->Make) {
        // Moved out first, so that what it holds (a designed picture it recolours, say) goes with it.
        const std::function<QPixmap()> Make = std::move(FTwice->Make);
        FTwice->Make = nullptr;
        FTwice->Made = Make();
    }
    return FTwice->Made;
}

QPixmap TPicture::ForRatio(qreal Ratio) const
{
    if (Ratio <= 1)
        return FAt1x;
    const QPixmap Twice = At2x();
    if (Twice.isNull())
        return FAt1x;
    if (qFuzzyCompare(Ratio, 2.0))
        return Twice;
    const QSize Pixels(qRound(FAt1x.width() * Ratio), qRound(FAt1x.height() * Ratio));
    QPixmap Scaled = Twice.scaled(Pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Scaled.setDevicePixelRatio(Ratio);
    return Scaled;
}

namespace Pictures {

QPixmap Background() { return loadPixmap(QStringLiteral("background.png")); }
QPixmap DarkBar() { return loadPixmap(QStringLiteral("darkbar.png")); }
QPixmap ReloadHover() { return loadPixmap(QStringLiteral("reloadhover.png")); }
QPixmap ReloadGlyph() { return loadPixmap(QStringLiteral("reload.png")); }
QPixmap CellNormal() { return loadPixmap(QStringLiteral("cellnormal.png")); }
QPixmap CellSelected() { return loadPixmap(QStringLiteral("cellselected.png")); }

QImage ServiceIcon(const char *Name) { return loadImage(QLatin1String(Name) + QStringLiteral(".png")); }

QIcon AppIcon() { return QIcon(resourcePath(QStringLiteral("appicon.png"))); }

TPicture SharpBackground() { return loadPicture(QStringLiteral("background")); }
TPicture SharpDarkBar() { return loadPicture(QStringLiteral("darkbar")); }
TPicture SharpReloadHover() { return loadPicture(QStringLiteral("reloadhover")); }
TPicture SharpReloadGlyph() { return loadPicture(QStringLiteral("reload")); }
TPicture SharpCellNormal() { return loadPicture(QStringLiteral("cellnormal")); }
TPicture SharpCellSelected() { return loadPicture(QStringLiteral("cellselected")); }

QImage ServiceIcon2x(const char *Name)
{
    QImage Icon = loadImage(twiceName(QLatin1String(Name)));
    Icon.setDevicePixelRatio(2);
    return Icon;
}

TPicture SharpServiceIcon(const char *Name)
{
    // The name is kept as a copy: a table of applications need not outlive its window's pictures.
    return TPicture::Deferred(QPixmap::fromImage(ServiceIcon(Name)), [Name = QByteArray(Name)] {
        return QPixmap::fromImage(ServiceIcon2x(Name.constData()));
    });
}

TPicture SharpDimmedServiceIcon(const char *Name, int Opacity)
{
    return TPicture::Deferred(QPixmap::fromImage(DimIcon(ServiceIcon(Name), Opacity)),
                              [Name = QByteArray(Name), Opacity] {
                                  return QPixmap::fromImage(DimIcon(ServiceIcon2x(Name.constData()), Opacity));
                              });
}

QPixmap IconInMode(const QPixmap &Pixmap, QIcon::Mode Mode)
{
    // A disabled or selected look is the style's, as for any other icon.
    if (Mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr) {
        QStyleOption Option;
        return QApplication::style()->generatedIconPixmap(Mode, Pixmap, &Option);
    }
    return Pixmap;
}

QIcon ScalableAppIcon() { return QIcon(new TScalableIconEngine(resourcePath(QStringLiteral("icons/postvane.svg")))); }

} // namespace Pictures
