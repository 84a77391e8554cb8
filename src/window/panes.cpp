#include "window/form1.h"

bool TForm1::PaneEventConcerns(const TCustomChromium *Pane, const ICefBrowserRef &browser,
                               const ICefFrameRef &frame) const
{
    // Pop-up windows report to their opener's handlers with handles of their own; sub-frames are not
    // the page.
    return browser && browser->GetWindowHandle() == Pane->BrowserHandle() && (!frame || frame->IsMain());
}

void TForm1::PaneTitleChange(const TCustomChromium *Pane, QString &Title, const QString &title)
{
    Title = title;
    if (Pane->Visible())
        setWindowTitle(CaptionPrefix + Title);
}

void TForm1::crm1TitleChange(TCustomChromium *, const ICefBrowserRef &, const QString &title, bool &)
{
    PaneTitleChange(crm1, MailTitle, title);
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
