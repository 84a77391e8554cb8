// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/translations.h"

#include "platform/langid.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

void Install(QCoreApplication &App, const QString &FileName, const QString &Folder)
{
    auto *Translator = new QTranslator(&App);
    if (Translator->load(FileName, Folder))
        QCoreApplication::installTranslator(Translator);
    else
        delete Translator; // without it the texts stay in English
}

} // namespace

TUiLanguage InstallTranslations(QCoreApplication &App)
{
    const TUiLanguage Language = UiLanguage(UserDefaultLangId());
    const QString Code = UiLanguageCode(Language);
    if (Code.isEmpty())
        return Language;
    Install(App, QStringLiteral("qtbase_") + Code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last, so that it is asked first.
    Install(App, QStringLiteral("postvane_") + Code, QStringLiteral(":/i18n"));
    return Language;
}
