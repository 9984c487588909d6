#pragma once
// The language texts set straight onto widgets and actions when a form is
// built: a form's caption, a label's text, a button's or check box's text,
// an action's text.

#include "LangText.h"
#include "LangTextWidgets.h"

class QAbstractButton;
class QAction;
class QLabel;
class QPushButton;
class QWidget;

void LangText(QWidget* form, const QString& txtSVE, const QString& txtENG);
void LangText(QLabel* label, const QString& txtSVE, const QString& txtENG);
void LangText(QAbstractButton* button, const QString& txtSVE, const QString& txtENG);
void LangText(QAction* action, const QString& txtSVE, const QString& txtENG);

// The standard button captions.
void LangText(QAbstractButton* button, TQvFreightButton caption);
void LangText(QAction* action, TQvFreightButton caption);

// A new push button named AName (its object name) with a standard caption.
QPushButton* NewLangButton(const char* AName, TQvFreightButton caption);
