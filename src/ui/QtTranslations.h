#pragma once
// Qt's own texts (message-box buttons, file and folder choosers, calendars)
// and the locale of dates follow the program's language setting.

#include "LNotaTypes.h"

#include <QLocale>

// Installs Qt's translations for the language (none for English) in place
// of those installed before, and makes the language the default locale's.
void UseQtLanguage(TQvFreightLang ALang);

// The locale for the language: the system's own when it speaks it, else the
// language in the system's country when such a locale exists, else the
// language's main locale.
QLocale LocaleFor(TQvFreightLang ALang, const QLocale& ASystem);
