/*
 * Picks the Swedish or English text by the global G_CurrLang: English only when it is qflENG,
 * Swedish otherwise. Button captions come from a table indexed by the enum's number.
 */
#include "LangText.h"

#include <iterator>

TQvFreightLang G_CurrLang = qflSVE;

QString LangText(const QString& txtSVE, const QString& txtENG)
{
    return G_CurrLang == qflENG ? txtENG : txtSVE;
}

QString LangText(TQvFreightButton button)
{
    struct TCaption { const char* sve; const char* eng; };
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
    // The table must hold one row for each button, in enum order, or this fails to compile.
    static_assert(std::size(captions) == qfbHelp + 1);
    // The enum value is the row index, so qfbSave (9) picks {"Spara", "Save"}.
    const TCaption& caption = captions[button];
    return LangText(QString::fromUtf8(caption.sve), QString::fromUtf8(caption.eng));
}
