#include "window/form1.h"

#include "engine/browserengine.h"
#include "platform/langid.h"
#include "platform/uilanguage.h"

#include <QLabel>

namespace {

struct TMenuWording
{
    const char *Mail;
    const char *Calendar;
    const char *Contacts;
    const char *Tasks;
    const char *Locale; // the language the pages are asked for
};

constexpr TMenuWording Spanish{"Correo", "Calendario", "Contactos", "Tareas", "es"};
constexpr TMenuWording Catalan{"Correo", "Calendari", "Contactes", "Tasques", "ca"};

} // namespace

void TForm1::Localize()
{
    // The same rule picks the language of the program's other texts (app/translations.cpp).
    const TMenuWording *Wording = nullptr;
    switch (UiLanguage(UserDefaultLangId())) {
    case TUiLanguage::Spanish:
        Wording = &Spanish;
        break;
    case TUiLanguage::Catalan:
        Wording = &Catalan;
        break;
    case TUiLanguage::English:
        break;
    }
    if (!Wording)
        return; // the designed English wording
    LblMail->setText(QString::fromUtf8(Wording->Mail));
    lblCalendar->setText(QString::fromUtf8(Wording->Calendar));
    lblContacts->setText(QString::fromUtf8(Wording->Contacts));
    lblTasks->setText(QString::fromUtf8(Wording->Tasks));
    // The engine takes the pages' language at any time: the first loads, sent later in FormCreate, ask
    // for it already.
    FEngine.SetLocale(QString::fromLatin1(Wording->Locale));
}
