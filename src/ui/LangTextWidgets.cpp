/*
 * Puts the text that LangText chooses, from a Swedish and an English variant or from a standard
 * button caption, onto a form's title, a label, a button or an action.
 */
#include "LangTextWidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

void LangText(QWidget* form, const QString& txtSVE, const QString& txtENG)
{
    form->setWindowTitle(LangText(txtSVE, txtENG));
}

void LangText(QLabel* label, const QString& txtSVE, const QString& txtENG)
{
    label->setText(LangText(txtSVE, txtENG));
}

void LangText(QAbstractButton* button, const QString& txtSVE, const QString& txtENG)
{
    button->setText(LangText(txtSVE, txtENG));
}

void LangText(QAction* action, const QString& txtSVE, const QString& txtENG)
{
    action->setText(LangText(txtSVE, txtENG));
}

void LangText(QAbstractButton* button, TQvFreightButton caption)
{
    button->setText(LangText(caption));
}

void LangText(QAction* action, TQvFreightButton caption)
{
    action->setText(LangText(caption));
}

// The button is created without a parent; the caller owns it until it is placed in a widget or
// layout.
QPushButton* NewLangButton(const char* AName, TQvFreightButton caption)
{
    auto* button = new QPushButton;
    button->setObjectName(QLatin1String(AName));
    LangText(button, caption);
    return button;
}
