#include "window/form1.h"

#include "window/serviceaddresses.h"

bool TForm1::OpenCompose(const QString &Mailto)
{
    const QString Address = ServiceAddress::Compose(Mailto);
    if (Address.isEmpty())
        return false;
    // As the Mail cell's key would: the menu and the caption follow the pane.
    if (!crm1->Visible())
        CellKey(0);
    crm1->Browser()->GetMainFrame()->LoadUrl(Address);
    return true;
}
