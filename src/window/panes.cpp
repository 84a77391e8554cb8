#include "window/form1.h"

#include "widgets/caption.h"
#include "window/tray.h"

void TForm1::PaneTitleChange(const TCustomChromium *Pane, QString &Title, const QString &title)
{
    Title = title;
    if (Pane->Visible())
        SetCaption(this, CaptionPrefix + Title);
}

void TForm1::crm1TitleChange(TCustomChromium *, const ICefBrowserRef &browser, const QString &title, bool &)
{
    PaneTitleChange(crm1, MailTitle, title);
    // The unread count is read from the mail page's own titles only, never from a pop-up's.
    if (FTray && browser && browser->GetWindowHandle() == crm1->BrowserHandle())
        FTray->MailTitleChange(title);
}

void TForm1::crm2TitleChange(TCustomChromium *, const ICefBrowserRef &, const QString &title, bool &)
{
    PaneTitleChange(crm2, CalendarTitle, title);
}

void TForm1::crm3TitleChange(TCustomChromium *, const ICefBrowserRef &, const QString &title, bool &)
{
    PaneTitleChange(crm3, ContactsTitle, title);
}

void TForm1::crm4TitleChange(TCustomChromium *, const ICefBrowserRef &, const QString &title, bool &)
{
    PaneTitleChange(crm4, TasksTitle, title);
}
