#include "window/form1.h"

#include "engine/browserengine.h"
#include "widgets/image.h"
#include "widgets/statusbar.h"

#include <QCloseEvent>
#include <QPrinter>
#include <QTimer>

TForm1 *Form1 = nullptr;
std::atomic<bool> SignedIn = false;
bool FirstCheck = false;
QString IniPath;
QString MailTitle;
QString CalendarTitle;
QString ContactsTitle;
QString TasksTitle;

void InitializeMainUnit(IBrowserEngine &Engine)
{
    Engine.SetCachePath(QStringLiteral("cache"));
    FirstCheck = true;
    SignedIn = false;
    IniPath.clear();
    MailTitle.clear();
    CalendarTitle.clear();
    ContactsTitle.clear();
    TasksTitle.clear();
}

TForm1::TForm1(IBrowserEngine &Engine, QWidget *Parent) : QWidget(Parent), FEngine(Engine)
{
    CreateControls();
    BindEvents();
    AlignControls();
    BindFind();
    BindZoom();
    BindPrint();
    WatchNetwork();
    FormCreate(this);
    RestoreZoom();
}

TForm1::~TForm1() = default;

void TForm1::BindEvents()
{
    using namespace std::placeholders;
    crm1->OnLoadStart = std::bind(&TForm1::crm1LoadStart, this, _1, _2, _3);
    crm2->OnLoadStart = std::bind(&TForm1::crm2LoadStart, this, _1, _2, _3);
    crm3->OnLoadStart = std::bind(&TForm1::crm3LoadStart, this, _1, _2, _3);
    crm4->OnLoadStart = std::bind(&TForm1::crm4LoadStart, this, _1, _2, _3);
    crm1->OnLoadEnd = std::bind(&TForm1::crm1LoadEnd, this, _1, _2, _3, _4, _5);
    crm2->OnLoadEnd = std::bind(&TForm1::crm2LoadEnd, this, _1, _2, _3, _4, _5);
    crm3->OnLoadEnd = std::bind(&TForm1::crm3LoadEnd, this, _1, _2, _3, _4, _5);
    crm4->OnLoadEnd = std::bind(&TForm1::crm4LoadEnd, this, _1, _2, _3, _4, _5);
    crm2->OnAuthCredentials = std::bind(&TForm1::crm2AuthCredentials, this, _1, _2, _3, _4, _5, _6, _7, _8, _9, _10);
    for (TCustomChromium *Pane : {crm1, crm3, crm4})
        Pane->OnAuthCredentials = std::bind(&TForm1::PaneAuthCredentials, this, _1, _2, _3, _4, _5, _6, _7, _8, _9, _10);
    crm1->OnTitleChange = std::bind(&TForm1::crm1TitleChange, this, _1, _2, _3, _4);
    crm2->OnTitleChange = std::bind(&TForm1::crm2TitleChange, this, _1, _2, _3, _4);
    crm3->OnTitleChange = std::bind(&TForm1::crm3TitleChange, this, _1, _2, _3, _4);
    crm4->OnTitleChange = std::bind(&TForm1::crm4TitleChange, this, _1, _2, _3, _4);
    crm1->OnGetDownloadHandler = std::bind(&TForm1::crm1GetDownloadHandler, this, _1, _2, _3, _4, _5, _6, _7);

    imgMail3->OnMouseMove = std::bind(&TForm1::imgMail3MouseMove, this, _1, _2, _3, _4);
    imgCalendar3->OnMouseMove = std::bind(&TForm1::imgCalendar3MouseMove, this, _1, _2, _3, _4);
    imgContacts3->OnMouseMove = std::bind(&TForm1::imgContacts3MouseMove, this, _1, _2, _3, _4);
    imgTasks3->OnMouseMove = std::bind(&TForm1::imgTasks3MouseMove, this, _1, _2, _3, _4);
    imgMail3->OnMouseLeave = std::bind(&TForm1::imgMail3MouseLeave, this, _1);
    imgCalendar3->OnMouseLeave = std::bind(&TForm1::imgCalendar3MouseLeave, this, _1);
    imgContacts3->OnMouseLeave = std::bind(&TForm1::imgContacts3MouseLeave, this, _1);
    imgTasks3->OnMouseLeave = std::bind(&TForm1::imgTasks3MouseLeave, this, _1);
    imgMail3->OnClick = std::bind(&TForm1::imgMail3Click, this, _1);
    imgCalendar3->OnClick = std::bind(&TForm1::imgCalendar3Click, this, _1);
    imgContacts3->OnClick = std::bind(&TForm1::imgContacts3Click, this, _1);
    imgTasks3->OnClick = std::bind(&TForm1::imgTasks3Click, this, _1);
    ImgReload->OnMouseMove = std::bind(&TForm1::ImgReloadMouseMove, this, _1, _2, _3, _4);
    ImgReload->OnMouseLeave = std::bind(&TForm1::ImgReloadMouseLeave, this, _1);
    ImgReload->OnClick = std::bind(&TForm1::ImgReloadClick, this, _1);
    BindMenuKeys();

    StatusBar1->OnDrawPanel = std::bind(&TForm1::StatusBar1DrawPanel, this, _1, _2, _3);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
}

void TForm1::closeEvent(QCloseEvent *Event)
{
    FormClose(this);
    Event->accept();
}
