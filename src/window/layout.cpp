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

TImage *NewImage(QWidget *Parent, const char *Name, QRect Bounds, const QPixmap &Picture = {})
{
    auto *Image = new TImage(Parent);
    Image->setObjectName(QLatin1String(Name));
    Image->setGeometry(Bounds);
    Image->SetPicture(Picture);
    return Image;
}

TImage *NewIcon(QWidget *Parent, const char *Name, QPoint At, const QImage &Icon)
{
    return NewImage(Parent, Name, QRect(At, QSize(64, 64)), QPixmap::fromImage(Icon));
}

QLabel *NewCellLabel(QWidget *Parent, const char *Name, QRect Bounds, const QString &Caption)
{
    auto *Label = new QLabel(Caption, Parent);
    Label->setObjectName(QLatin1String(Name));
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
    setWindowTitle(QStringLiteral("TORVEN Postvane"));
    setWindowIcon(Pictures::AppIcon());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont Font(QStringLiteral("Tahoma"));
    Font.setPixelSize(11);
    setFont(Font);
    resize(DesignClientSize);

    ImgBackground = NewImage(this, "ImgBackground", QRect(0, 0, 90, 547), Pictures::Background());
    Image1 = NewImage(this, "Image1", QRect(0, 0, 1920, 30), Pictures::DarkBar());
    ImgOver = NewImage(this, "ImgOver", QRect(8, 0, 30, 30), Pictures::ReloadHover());
    ImgReload = NewImage(this, "ImgReload", QRect(8, 0, 30, 30), Pictures::ReloadGlyph());

    // The panes, in their creation order: the first one starts the engine.
    const auto NewPane = [this](const char *Name, QRect Bounds) {
        TCustomChromium *Pane = FEngine.CreatePane(this);
        Pane->setObjectName(QLatin1String(Name));
        Pane->setGeometry(Bounds);
        FAnchored.push_back({Pane, Bounds});
        return Pane;
    };
    crm4 = NewPane("crm4", QRect(90, 30, 926, 517));
    crm1 = NewPane("crm1", QRect(90, 0, 926, 547));
    crm2 = NewPane("crm2", QRect(90, 0, 926, 558));
    crm3 = NewPane("crm3", QRect(90, 0, 926, 547));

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
    imgCalendar1 = NewImage(PanelMenu, "imgCalendar1", QRect(0, 101, 90, 100), CellNormal);
    imgCalendar2 = NewImage(PanelMenu, "imgCalendar2", QRect(0, 101, 90, 100), CellSelected);
    imgCalendarIcon = NewIcon(PanelMenu, "imgCalendarIcon", QPoint(11, 106), Pictures::CalendarIcon());
    imgContacts1 = NewImage(PanelMenu, "imgContacts1", QRect(0, 201, 90, 100), CellNormal);
    imgContacts2 = NewImage(PanelMenu, "imgContacts2", QRect(0, 201, 90, 100), CellSelected);
    imgContactsIcon = NewIcon(PanelMenu, "imgContactsIcon", QPoint(8, 207), Pictures::ContactsIcon());
    imgMail1 = NewImage(PanelMenu, "imgMail1", QRect(0, 0, 90, 100), CellNormal);
    imgMail2 = NewImage(PanelMenu, "imgMail2", QRect(0, 0, 90, 100), CellSelected);
    imgMailIcon = NewIcon(PanelMenu, "imgMailIcon", QPoint(13, 7), Pictures::MailIcon());
    imgTasks1 = NewImage(PanelMenu, "imgTasks1", QRect(0, 301, 90, 100), CellNormal);
    imgTasks2 = NewImage(PanelMenu, "imgTasks2", QRect(0, 301, 90, 100), CellSelected);
    imgTasksIcon = NewIcon(PanelMenu, "imgTasksIcon", QPoint(10, 307), Pictures::TasksIcon());
    lblCalendar = NewCellLabel(PanelMenu, "lblCalendar", QRect(0, 169, 90, 23), QStringLiteral("Calendar"));
    lblContacts = NewCellLabel(PanelMenu, "lblContacts", QRect(0, 270, 90, 19), QStringLiteral("Contacts"));
    LblMail = NewCellLabel(PanelMenu, "LblMail", QRect(0, 66, 90, 23), QStringLiteral("Mail"));
    lblTasks = NewCellLabel(PanelMenu, "lblTasks", QRect(0, 368, 90, 23), QStringLiteral("Tasks"));
    // The dimmed icons are derived from the bright ones: grey, and more transparent.
    imgCalendarIcon2 = NewIcon(PanelMenu, "imgCalendarIcon2", QPoint(11, 106), DimIcon(Pictures::CalendarIcon(), 127));
    imgContactsIcon2 = NewIcon(PanelMenu, "imgContactsIcon2", QPoint(8, 207), DimIcon(Pictures::ContactsIcon(), 127));
    imgMailIcon2 = NewIcon(PanelMenu, "imgMailIcon2", QPoint(13, 7), DimIcon(Pictures::MailIcon(), 127));
    imgTasksIcon2 = NewIcon(PanelMenu, "imgTasksIcon2", QPoint(10, 307), DimIcon(Pictures::TasksIcon(), 200));
    imgCalendar3 = NewImage(PanelMenu, "imgCalendar3", QRect(0, 101, 90, 100));
    imgContacts3 = NewImage(PanelMenu, "imgContacts3", QRect(0, 201, 90, 100));
    imgMail3 = NewImage(PanelMenu, "imgMail3", QRect(0, 0, 90, 100));
    imgTasks3 = NewImage(PanelMenu, "imgTasks3", QRect(0, 301, 90, 100));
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
