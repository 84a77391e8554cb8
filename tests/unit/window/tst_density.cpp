// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a screen of higher density: CTest runs this test at Qt's scale factors 1.25, 1.5 and 2
// (QT_SCALE_FACTOR). The layout stays the designed one in window pixels, so that every control covers the
// designed area times the factor in device pixels, and the menu's pictures show the drawings made for the
// density, not the designed pixels enlarged.

#include "windowfixture.h"

#include "config/serviceaddresses.h"
#include "pictures/pictures.h"
#include "widgets/image.h"
#include "window/applications.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

qreal Factor() { return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(); }

QRect DeviceRect(const QRect &Logical, qreal Ratio)
{
    return QRect(qRound(Logical.x() * Ratio), qRound(Logical.y() * Ratio), qRound(Logical.width() * Ratio),
                 qRound(Logical.height() * Ratio));
}

// The mean difference of two images of one size, per channel, in 0..255.
double MeanDifference(const QImage &A, const QImage &B)
{
    const QImage X = A.convertToFormat(QImage::Format_RGB32);
    const QImage Y = B.convertToFormat(QImage::Format_RGB32);
    double Sum = 0;
    for (int Row = 0; Row < X.height(); ++Row)
        for (int Column = 0; Column < X.width(); ++Column) {
            const QRgb P = X.pixel(Column, Row), Q = Y.pixel(Column, Row);
            Sum += std::abs(qRed(P) - qRed(Q)) + std::abs(qGreen(P) - qGreen(Q)) + std::abs(qBlue(P) - qBlue(Q));
        }
    return Sum / (3.0 * X.width() * X.height());
}

} // namespace

class TestDensity : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    // The cell's background and icon as the window shows them now over Area (a part of the cell, in the menu's
    // coordinates) at Ratio: their pictures for that ratio (Sharp), or the designed pictures enlarged (smoothly
    // or not).
    QImage CellDrawing(const TServiceApp &App, const QRect &Area, bool Sharp, qreal Ratio, bool Smooth = false) const
    {
        const auto Shown = [&](const char *First, const char *Second) {
            TImage *A = W.Child<TImage>(App.Name("img", First));
            return A->isVisible() ? A : W.Child<TImage>(App.Name("img", Second));
        };
        TImage *Background = Shown("2", "1");
        TImage *Icon = Shown("Icon", "Icon2");
        QImage Drawing(DeviceRect(QRect(QPoint(), Area.size()), Ratio).size(), QImage::Format_RGB32);
        Drawing.setDevicePixelRatio(Ratio);
        QPainter Painter(&Drawing);
        Painter.setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
        Painter.translate(-Area.topLeft());
        for (TImage *Layer : {Background, Icon})
            Painter.drawPixmap(QRect(Layer->pos(), Layer->size()),
                               Sharp ? TPicture{Layer->Picture(), Layer->Picture2x()}.ForRatio(Ratio)
                                     : Layer->Picture());
        return Drawing;
    }

private slots:
    void init()
    {
        W.Build();
        W.Calendar()->Arrive(ServiceAddress::Feed()); // signed in: the menu shows
        W.Show();
    }
    void cleanup() { W.TearDown(); }

    void layoutScalesWithTheFactor()
    {
        const qreal Ratio = Factor();
        QVERIFY2(Ratio > 1, "run with QT_SCALE_FACTOR above 1");
        QCOMPARE(W.Form->devicePixelRatioF(), Ratio);
        // in window pixels the layout is the designed one, at every factor
        QCOMPARE(W.Form->size(), QSize(1016, 566));
        QCOMPARE(W.Child(QStringLiteral("PanelMenu"))->geometry(), QRect(0, 30, 90, 1080));
        for (const TServiceApp &App : ServiceApps()) {
            QCOMPARE(W.Child(App.Name("img", "3"))->geometry(), App.Cell.Bounds);
            QCOMPARE(W.Child(App.Name("img", "Icon"))->geometry(), QRect(App.Cell.IconAt, QSize(64, 64)));
        }
        // in device pixels it is the factor times larger
        QCOMPARE(W.Form->grab().toImage().size(), DeviceRect(QRect(0, 0, 1016, 566), Ratio).size());
        QCOMPARE(W.Child(QStringLiteral("PanelMenu"))->grab().toImage().size(),
                 QSize(qRound(90 * Ratio), qRound(1080 * Ratio)));
    }

    void cellsShowTheDrawingsForTheDensity_data()
    {
        QTest::addColumn<int>("row");
        for (size_t Row = 0; Row < ServiceApps().size(); ++Row)
            QTest::newRow(ServiceApps()[Row].Id) << static_cast<int>(Row);
    }

    void cellsShowTheDrawingsForTheDensity()
    {
        QFETCH(int, row);
        const qreal Ratio = Factor();
        const TServiceApp &App = ServiceApps()[static_cast<size_t>(row)];
        // the icon's square down to the label, which it meets at its foot
        const QRect Area(App.Cell.IconAt, QSize(64, App.Cell.LabelBounds.top() - App.Cell.IconAt.y()));
        QWidget *Menu = W.Child(QStringLiteral("PanelMenu"));
        const QImage Shot = Menu->grab().toImage().copy(DeviceRect(Area, Ratio));

        // every device pixel is the cell's pictures for the density, in its place
        const QImage Sharp = CellDrawing(App, Area, true, Ratio);
        QCOMPARE(Shot.convertToFormat(QImage::Format_RGB32), Sharp);
        // which are not the designed ones enlarged, smoothly or not: they have a detail of their own
        for (const bool Smooth : {true, false}) {
            const double FromEnlarged = MeanDifference(Shot, CellDrawing(App, Area, false, Ratio, Smooth));
            QVERIFY2(FromEnlarged > 0.5, qPrintable(QString::number(FromEnlarged)));
        }
    }
};

QTEST_MAIN(TestDensity)
#include "tst_density.moc"
