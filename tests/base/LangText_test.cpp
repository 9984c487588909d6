/*
 * Each test runs twice, once with Swedish and once with English as the current language. SetUp
 * copies the parameter into the global G_CurrLang before any LangText call, and TearDown puts
 * Swedish back. Expected picks which of the two texts a call should have produced, so every
 * assertion names both translations. One test covers free text pairs applied to a string and to
 * widgets, and the other covers fixed captions looked up by button code.
 */
#include "LangText.h"
#include "LangTextWidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class LangTextTest : public ::testing::TestWithParam<TQvFreightLang> {
protected:
    void SetUp() override { G_CurrLang = GetParam(); }
    // Swedish is restored whatever the parameter was, so an English run does not leave the global
    // language switched for the tests that follow.
    void TearDown() override { G_CurrLang = qflSVE; }
    QString Expected(const char* sve, const char* eng) const
    {
        // Any parameter other than qflENG expects the Swedish text. For example, qflSVE with
        // ("Sök", "Search") gives "Sök". fromUtf8 keeps the å and ö of the literals.
        return QString::fromUtf8(GetParam() == qflENG ? eng : sve);
    }
};

TEST_P(LangTextTest, SetsTheTextOfEveryTarget)
{
    // The string overload returns the chosen text instead of setting a widget.
    EXPECT_EQ(LangText(QStringLiteral("Mottagare"), QStringLiteral("Receiver")), Expected("Mottagare", "Receiver"));

    QDialog form;
    QLabel label;
    QPushButton button;
    QCheckBox check;
    QAction action;
    // Each widget kind takes the text in its own place: the dialog in its window title, and the
    // label, button, check box and action in their text.
    LangText(&form, QStringLiteral("Gods"), QStringLiteral("Goods"));
    LangText(&label, QStringLiteral("Namn"), QStringLiteral("Name"));
    LangText(&button, QStringLiteral("Sök"), QStringLiteral("Search"));
    LangText(&check, QStringLiteral("Aktiv"), QStringLiteral("Active"));
    LangText(&action, QStringLiteral("Skriv ut"), QStringLiteral("Print"));
    EXPECT_EQ(form.windowTitle(), Expected("Gods", "Goods"));
    EXPECT_EQ(label.text(), Expected("Namn", "Name"));
    EXPECT_EQ(button.text(), Expected("Sök", "Search"));
    EXPECT_EQ(check.text(), Expected("Aktiv", "Active"));
    EXPECT_EQ(action.text(), Expected("Skriv ut", "Print"));
}

TEST_P(LangTextTest, StandardButtonCaptions)
{
    struct Case { TQvFreightButton button; const char* sve; const char* eng; };
    const Case cases[] = {
        {qfbOk, "Ok", "Ok"}, {qfbCancel, "Avbryt", "Cancel"}, {qfbClose, "Stäng", "Close"},
        {qfbNew, "Ny", "New"}, {qfbEdit, "Redigera", "Edit"}, {qfbDelete, "Radera", "Delete"},
        {qfbSelect, "Välj", "Select"}, {qfbImport, "Importera", "Import"}, {qfbOpen, "Öppna", "Open"},
        {qfbSave, "Spara", "Save"}, {qfbHelp, "Hjälp", "Help"},
    };
    // One button and one action are reused for every case, so each call must replace the caption
    // left by the previous one.
    QPushButton button;
    QAction action;
    for (const Case& c : cases) {
        LangText(&button, c.button);
        LangText(&action, c.button);
        EXPECT_EQ(button.text(), Expected(c.sve, c.eng));
        EXPECT_EQ(action.text(), Expected(c.sve, c.eng));
    }
}

// Every TEST_P of the suite is instantiated twice, with qflSVE and with qflENG.
INSTANTIATE_TEST_SUITE_P(BothLanguages, LangTextTest, ::testing::Values(qflSVE, qflENG));

} // namespace
