// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/uilanguage.h"

class QCoreApplication;

// The program's own texts in the user's language, chosen by the rule that picks the menu labels
// (UiLanguage of the user's default language identifier): the program's translation, built into it, and
// the toolkit's own for its dialogs and buttons, from the system's Qt translations where they are installed.
// English, the wording the program is written in, needs none. The translators are owned by App; texts made
// before this runs stay in English. Returns the language taken.
TUiLanguage InstallTranslations(QCoreApplication &App);
