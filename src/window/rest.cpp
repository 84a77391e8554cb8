#include "window/form1.h"

#include "engine/restpolicy.h"
#include "settings/inifile.h"

void TForm1::RestHiddenPanes()
{
    const std::chrono::milliseconds Delay = ReadRestDelay(TIniFile(IniPath));
    crm1->SetRest(TPageApplication::Mail, Delay);
    crm2->SetRest(TPageApplication::Calendar, Delay);
    crm3->SetRest(TPageApplication::Contacts, Delay);
    crm4->SetRest(TPageApplication::Tasks, Delay);
}
