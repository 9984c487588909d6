/*
 * LangText returns the Swedish or the English text according to the global G_CurrLang. The
 * overloads for forms, labels, buttons and actions set that choice as the target's text, and a
 * fixed table gives both texts for each standard button caption.
 */
#include "LangText.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QWidget>

#include <iterator>

// Starts Swedish; every value other than qflENG also gives Swedish.
TQvFreightLang G_CurrLang = qflSVE;

QString LangText(const QString& txtSVE, const QString& txtENG)
{
    return G_CurrLang == qflENG ? txtENG : txtSVE;
}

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

QString LangText(TQvFreightButton button)
{
    struct TCaption { const char* sve; const char* eng; };
    // Rows must follow the order of TQvFreightButton from qfbOk; the static_assert checks only the
    // count, so two swapped entries would go unnoticed.
    static constexpr TCaption captions[] = {
        {"Ok", "Ok"},           // qfbOk
        {"Avbryt", "Cancel"},   // qfbCancel
        {"Stäng", "Close"},     // qfbClose
        {"Ny", "New"},          // qfbNew
        {"Redigera", "Edit"},   // qfbEdit
        {"Radera", "Delete"},   // qfbDelete
        {"Välj", "Select"},     // qfbSelect
        {"Importera", "Import"}, // qfbImport
        {"Öppna", "Open"},      // qfbOpen
        {"Spara", "Save"},      // qfbSave
        {"Hjälp", "Help"},      // qfbHelp
    };
    static_assert(std::size(captions) == qfbHelp + 1);
    // button must lie between qfbOk and qfbHelp, since the index is not checked.
    const TCaption& caption = captions[button];
    // Read as UTF-8 because the Swedish captions hold letters such as ä and ö.
    return LangText(QString::fromUtf8(caption.sve), QString::fromUtf8(caption.eng));
}

void LangText(QAbstractButton* button, TQvFreightButton caption)
{
    button->setText(LangText(caption));
}

void LangText(QAction* action, TQvFreightButton caption)
{
    action->setText(LangText(caption));
}
