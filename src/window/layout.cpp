// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "engine/browserengine.h"
#include "pictures/pictures.h"
#include "widgets/image.h"
#include "widgets/question.h"
#include "widgets/savedialog.h"
#include "widgets/statusbar.h"
#include "window/placement.h"
#include "window/sidemenu.h"

#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>

namespace {

// The window as designed, at 96 pixels per inch.
constexpr QSize DesignClientSize(1016, 566);
// Used both for the designed position and in AlignControls: 566 - 19 = 547 is the bar's top at the
// designed size.
constexpr int StatusBarHeight = 19;

} // namespace

void TForm1::CreateControls()
{
    setObjectName(QStringLiteral("Form1"));
    ShowCaption(QStringLiteral("TORVEN Postvane"));
    setWindowIcon(Pictures::ScalableAppIcon());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont Font(QStringLiteral("Tahoma"));
    Font.setPixelSize(11);
    setFont(Font);
    // Qt holds back the resize event of a widget not yet shown, so resizeEvent does not run here,
    // where the controls it lays out do not exist yet.
    resize(DesignClientSize);

    ImgBackground = NewImage(this, QStringLiteral("ImgBackground"), QRect(0, 0, 90, 547), Pictures::SharpBackground());
    Image1 = NewImage(this, QStringLiteral("Image1"), QRect(0, 0, 1920, 30), Pictures::SharpDarkBar());
    // Same rectangle as ImgReload, and made before it, so that the hover picture shows behind the
    // glyph.
    ImgOver = NewImage(this, QStringLiteral("ImgOver"), QRect(8, 0, 30, 30), Pictures::SharpReloadHover());
    ImgReload = NewImage(this, QStringLiteral("ImgReload"), QRect(8, 0, 30, 30), Pictures::SharpReloadGlyph());

    // The panes, in their creation order: the first one starts the engine.
    const std::vector<TServiceApp> &Apps = FApps;
    // Sized once, because the loop below fills the rows out of order and BindMenuKeys keeps
    // references to them: adding rows later would leave those dangling.
    FRows.resize(Apps.size());
    std::vector<size_t> Order(Apps.size());
    // Inverts the table: creation orders 2, 0, 1 give Order = 1, 2, 0. The CreationOrder values
    // must be exactly 0 to size - 1, each used once, as they index Order unchecked.
    for (size_t Index = 0; Index < Apps.size(); ++Index)
        Order[static_cast<size_t>(Apps[Index].Pane.CreationOrder)] = Index;
    for (const size_t Index : Order) {
        const TServiceApp &App = Apps[Index];
        TCustomChromium *Pane = FEngine.CreatePane(this);
        Pane->setObjectName(QLatin1String(App.PaneName));
        Pane->setGeometry(App.Pane.Bounds);
        FAnchored.push_back({Pane, App.Pane.Bounds});
        // Points into the table itself, which must therefore outlive the window.
        FRows[Index].App = &App;
        FRows[Index].Pane = Pane;
    }

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(tr("Page loading"));
    ProgressBar1->setGeometry(184, 501, 832, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    PanelMenu = new TSideMenu(Apps, this);
    // Taller than the designed window, which clips it; the status bar, made later, draws over its
    // lower part.
    PanelMenu->setGeometry(0, 30, 90, 1080);

    StatusBar1 = new TStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(0, 547, 1016, StatusBarHeight);
    StatusBar1->AddPanel(150);
    StatusBar1->AddPanel(50);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    Timer1->start();

    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    MediaQuestion = new TQuestion(this);
    MediaQuestion->setObjectName(QStringLiteral("MediaQuestion"));
}

void TForm1::AlignControls()
{
    const QSize Client = size();
    StatusBar1->setGeometry(0, Client.height() - StatusBarHeight, Client.width(), StatusBarHeight);
    // Aligned to the left edge: the full client height above the status bar, its picture unscaled.
    ImgBackground->setGeometry(0, 0, ImgBackground->width(), Client.height() - StatusBarHeight);
    // Measured from the designed size, not the previous one, so repeated resizing adds up no
    // error. A client of 1216 x 666 gives a growth of 200 x 100; a smaller window gives negative
    // growth, hence the floor at 0 below.
    const QSize Growth = Client - DesignClientSize;
    for (const auto &[Control, Design] : FAnchored)
        Control->setGeometry(Design.x(), Design.y(), qMax(0, Design.width() + Growth.width()),
                             qMax(0, Design.height() + Growth.height()));
}

void TForm1::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    AlignControls();
    // FPlacement is used without a null check: it must be set before the first resize event
    // arrives.
    FPlacement->BoundsChanged();
}
