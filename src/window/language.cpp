#include "window/form1.h"

#include "engine/browserengine.h"
#include "platform/langid.h"

#include <QLabel>

namespace {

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
    const bool Spanish = IsSpanish(LangId);
    if (!Spanish && LangId != LangCatalan)
        return; // the designed English wording
    for (const TAppRow &Row : FRows)
        Row.Label->setText(QString::fromUtf8(Spanish ? Row.App->CaptionSpanish : Row.App->CaptionCatalan));
    // The engine takes the pages' language at any time: the first loads, sent later in FormCreate, ask
    // for it already.
    FEngine.SetLocale(Spanish ? QStringLiteral("es") : QStringLiteral("ca"));
}
