#pragma once
// The two user-interface languages. Every message exists as a Swedish and an
// English text; LangText picks the one of the current language, G_CurrLang.
// Texts are set when a form is built, so an open form keeps its language.

#include "LNotaTypes.h"

#include <QString>

extern TQvFreightLang G_CurrLang;

QString LangText(const QString& txtSVE, const QString& txtENG);

// The standard button captions.
QString LangText(TQvFreightButton button);
