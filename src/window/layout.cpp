// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "engine/browserengine.h"
#include "pictures/pictures.h"
#include "widgets/image.h"
#include "widgets/question.h"
#include "widgets/savedialog.h"
#include "widgets/statusbar.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>

namespace {

// The window as designed, at 96 pixels per inch.
constexpr QSize DesignClientSize(1016, 566);
constexpr int StatusBarHeight = 19;

TImage *NewImage(QWidget *Parent, const QString &Name, QRect Bounds, const QPixmap &Picture = {})
{
    auto *Image = new TImage(Parent);
    Image->setObjectName(Name);
    Image->setGeometry(Bounds);
    Image->SetPicture(Picture);
    return Image;
}

TImage *NewIcon(QWidget *Parent, const QString &Name, QPoint At, const QImage &Icon)
{
    return NewImage(Parent, Name, QRect(At, QSize(64, 64)), QPixmap::fromImage(Icon));
}

QLabel *NewCellLabel(QWidget *Parent, const QString &Name, QRect Bounds, const QString &Caption)
{
    auto *Label = new QLabel(Caption, Parent);
    Label->setObjectName(Name);
    Label->setGeometry(Bounds);
    Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont Font(QStringLiteral("Tahoma"));
    Font.setPixelSize(15);
    Label->setFont(Font);
    return Label;
}

} // namespace

void TForm1::CreateControls()
{
    setObjectName(QStringLiteral("Form1"));
    ShowCaption(QStringLiteral("TORVEN Postvane"));
    setWindowIcon(Pictures::AppIcon());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont Font(QStringLiteral("Tahoma"));
    Font.setPixelSize(11);
    setFont(Font);
    resize(DesignClientSize);

    ImgBackground = NewImage(this, QStringLiteral("ImgBackground"), QRect(0, 0, 90, 547), Pictures::Background());
    Image1 = NewImage(this, QStringLiteral("Image1"), QRect(0, 0, 1920, 30), Pictures::DarkBar());
    ImgOver = NewImage(this, QStringLiteral("ImgOver"), QRect(8, 0, 30, 30), Pictures::ReloadHover());
    ImgReload = NewImage(this, QStringLiteral("ImgReload"), QRect(8, 0, 30, 30), Pictures::ReloadGlyph());

    // The panes, in their creation order: the first one starts the engine.
    const std::vector<TServiceApp> &Apps = ServiceApps();
    FRows.resize(Apps.size());
    std::vector<size_t> Order(Apps.size());
    for (size_t Index = 0; Index < Apps.size(); ++Index)
        Order[static_cast<size_t>(Apps[Index].CreationOrder)] = Index;
    for (const size_t Index : Order) {
        const TServiceApp &App = Apps[Index];
        TCustomChromium *Pane = FEngine.CreatePane(this);
        Pane->setObjectName(QLatin1String(App.PaneName));
        Pane->setGeometry(App.PaneBounds);
        FAnchored.push_back({Pane, App.PaneBounds});
        FRows[Index].App = &App;
        FRows[Index].Pane = Pane;
    }

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(184, 501, 832, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    PanelMenu = new QWidget(this);
    PanelMenu->setObjectName(QStringLiteral("PanelMenu"));
    PanelMenu->setGeometry(0, 30, 90, 1080);
    // White of its own: a child widget otherwise takes the window's button-face background role.
    PanelMenu->setBackgroundRole(QPalette::Window);
    PanelMenu->setAutoFillBackground(true);
    QPalette MenuPalette = PanelMenu->palette();
    MenuPalette.setColor(QPalette::Window, TTheme::Light().MenuPanel);
    PanelMenu->setPalette(MenuPalette);

    const QPixmap CellNormal = Pictures::CellNormal();
    const QPixmap CellSelected = Pictures::CellSelected();
    // Each cell's layers bottom to top; the dimmed icon is derived from the bright one: grey, and more
    // transparent.
    for (TAppRow &Row : FRows) {
        const TServiceApp &App = *Row.App;
        Row.Normal = NewImage(PanelMenu, App.Name("img", "1"), App.CellBounds, CellNormal);
        Row.Selected = NewImage(PanelMenu, App.Name("img", "2"), App.CellBounds, CellSelected);
        Row.Icon = NewIcon(PanelMenu, App.Name("img", "Icon"), App.IconAt, App.Icon());
        Row.Label =
            NewCellLabel(PanelMenu, QLatin1String(App.LabelName), App.LabelBounds, QString::fromUtf8(App.Caption));
        Row.Icon2 = NewIcon(PanelMenu, App.Name("img", "Icon2"), App.IconAt, DimIcon(App.Icon(), App.DimmedOpacity));
        Row.HitArea = NewImage(PanelMenu, App.Name("img", "3"), App.CellBounds);
    }
    lblversion = new QLabel(QStringLiteral("Version"), PanelMenu);
    lblversion->setObjectName(QStringLiteral("lblversion"));
    lblversion->move(9, 407);
    lblversion->adjustSize();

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
    const QSize Growth = Client - DesignClientSize;
    for (const auto &[Control, Design] : FAnchored)
        Control->setGeometry(Design.x(), Design.y(), qMax(0, Design.width() + Growth.width()),
                             qMax(0, Design.height() + Growth.height()));
}

void TForm1::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    AlignControls();
    TrackNormalBounds();
}
