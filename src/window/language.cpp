#include "window/form1.h"

#include "engine/browserengine.h"
#include "platform/langid.h"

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
constexpr quint16 LangCatalan = 0x0403;

// Spanish with one of its twenty country sublanguages, 0x040A .. 0x500A; not Spanish as spoken in the
// United States (0x540A) or any later one.
bool IsSpanish(quint16 LangId)
{
    const int Primary = LangId & 0x3FF;
    const int Sublanguage = LangId >> 10;
    return Primary == 0x0A && Sublanguage >= 1 && Sublanguage <= 20;
}

} // namespace

void TForm1::Localize()
{
    const quint16 LangId = UserDefaultLangId();
    const TMenuWording *Wording = IsSpanish(LangId) ? &Spanish : LangId == LangCatalan ? &Catalan : nullptr;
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
