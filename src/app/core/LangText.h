#pragma once
// The two user-interface languages. Every message exists as a Swedish and an
// English text; LangText picks the one of the current language, G_CurrLang.
// Texts are set when a form is built, so an open form keeps its language.

#include "LNotaTypes.h"

#include <QString>

class QAbstractButton;
class QAction;
class QLabel;
class QWidget;

extern TQvFreightLang G_CurrLang;

QString LangText(const QString& txtSVE, const QString& txtENG);

// Set the text of the target directly: a form's caption, a label's text, a
// button's or check box's text, an action's text.
void LangText(QWidget* form, const QString& txtSVE, const QString& txtENG);
void LangText(QLabel* label, const QString& txtSVE, const QString& txtENG);
void LangText(QAbstractButton* button, const QString& txtSVE, const QString& txtENG);
void LangText(QAction* action, const QString& txtSVE, const QString& txtENG);

// The standard button captions.
QString LangText(TQvFreightButton button);
void LangText(QAbstractButton* button, TQvFreightButton caption);
void LangText(QAction* action, TQvFreightButton caption);
