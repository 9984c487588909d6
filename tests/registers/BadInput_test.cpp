// What each register dialog says to input it must not store, and what is
// stored from input it accepts after tidying it.

#include "InputChecks.h"
#include "LangText.h"
#include "PropsAddress.h"
#include "PropsDangerous.h"
#include "PropsItem.h"
#include "PropsLabel.h"
#include "PropsReceiver.h"
#include "PropsSender.h"
#include "RegisterTestSupport.h"

#include <QApplication>
#include <QSpinBox>

#include <functional>
#include <map>
#include <memory>

namespace {

using BadInputTest = RegisterTest;

// One dialog run: the controls to fill, the one message a refusal must show (empty when the dialog
// must store) and a field of the stored row to compare.
struct TInputCase {
    const char* Register;
    QList<QPair<const char*, QString>> Input; // control name, text or number
    QString Message;                          // "" when the dialog stores
    QPair<const char*, QString> Stored;       // a field of the stored row
};

// Any name not listed above, "labels" among them, gives the label-sheet dialog.
std::unique_ptr<TfrmRegisterProps> MakeDialog(const QString& ARegister)
{
    if (ARegister == "receivers")
        return std::make_unique<TfrmPropsReceiver>();
    if (ARegister == "sender")
        return std::make_unique<TfrmPropsSender>();
    if (ARegister == "items")
        return std::make_unique<TfrmPropsItem>();
    if (ARegister == "addresses")
        return std::make_unique<TfrmPropsAddress>();
    if (ARegister == "dangerous")
        return std::make_unique<TfrmPropsDangerous>();
    return std::make_unique<TfrmPropsLabel>();
}

// tables.at throws for a name that is not in the map, so a misspelt register in a case fails the
// test instead of checking another table.
TDbTable& TableOf(TDM1& ADM, const QString& ARegister)
{
    const std::map<QString, TDbTable*> tables = {
        {"receivers", &ADM.tblReceivers}, {"sender", &ADM.tblSenders},     {"items", &ADM.tblItems},
        {"addresses", &ADM.tblAddresses}, {"dangerous", &ADM.tblWaybillDan}, {"labels", &ADM.tblLabels}};
    return *tables.at(ARegister);
}

// A control found as a spin box gets the text's integer value, which is 0 for a text that is no
// number; every other control is filled by name as an edit.
void Fill(QDialog& ADialog, const QList<QPair<const char*, QString>>& AInput)
{
    for (const auto& [name, value] : AInput) {
        if (auto* spin = ADialog.findChild<QSpinBox*>(QLatin1String(name)))
            spin->setValue(value.toInt());
        else
            SetEdit(ADialog, name, value);
    }
}

TEST_F(BadInputTest, EachRegisterRefusesWhatItMustNotStoreAndSaysWhy)
{
    // Each case starts from a new dialog, so only the listed controls differ from its defaults;
    // the column and row messages of the label cases follow from the defaults of the other label
    // fields.
    const TInputCase cases[] = {
        // Postal codes: five digits in Sweden, with or without the blank.
        {"receivers", {{"Name", "A"}, {"Zip", "12345"}}, "", {"Zip", "12345"}},
        {"receivers", {{"Name", "A"}, {"Zip", "S-123 45"}, {"Country", "Sverige"}}, "", {"Zip", "S-123 45"}},
        {"receivers", {{"Name", "A"}, {"Zip", "1234"}},
         "\"1234\" är inget svenskt postnummer. Ett postnummer har fem siffror, till exempel 123 45.", {}},
        {"receivers", {{"Name", "A"}, {"Zip", "12 345"}, {"Country", "SE"}},
         "\"12 345\" är inget svenskt postnummer. Ett postnummer har fem siffror, till exempel 123 45.", {}},
        {"sender", {{"Name", "A"}, {"Zip", "023 45"}},
         "\"023 45\" är inget svenskt postnummer. Ett postnummer har fem siffror, till exempel 123 45.", {}},
        {"sender", {{"Name", "A"}, {"Zip", "Stockholm"}},
         "\"Stockholm\" är inget svenskt postnummer. Ett postnummer har fem siffror, till exempel 123 45.", {}},
        // Abroad anything with a digit and no stray characters.
        {"receivers", {{"Name", "A"}, {"Zip", "SW1A 1AA"}, {"Country", "England"}}, "", {"Zip", "SW1A 1AA"}},
        {"sender", {{"Name", "A"}, {"Zip", "00-950"}, {"Country", "Polen"}}, "", {"Zip", "00-950"}},
        {"sender", {{"Name", "A"}, {"Zip", "Oslo"}, {"Country", "Norge"}},
         "\"Oslo\" är inget postnummer. Ett postnummer har minst en siffra och bara bokstäver, siffror, "
         "blanksteg och bindestreck.",
         {}},
        // Names and texts lose the blanks around them.
        {"receivers", {{"Name", "  Alfa AB "}, {"City", " Borås"}}, "", {"Name", "Alfa AB"}},
        {"dangerous", {{"Name", " UN 1203  "}}, "", {"Name", "UN 1203"}},
        {"sender", {{"Name", "   "}}, "Namn saknas", {}},
        // Numbers.
        {"items", {{"PackingMark", "Pall"}, {"Items", "tre"}}, "Ogiltigt tal: tre", {}},
        {"items", {{"PackingMark", "Pall"}, {"Weight", "1,5 kg"}}, "Ogiltigt tal: 1,5 kg", {}},
        {"items", {{"PackingMark", "Pall"}, {"Weight", "1,5"}}, "", {"Weight", "1,5"}},
        // E-mail addresses.
        {"addresses", {{"Name", "Bo"}, {"EMail", "bo.x.se"}},
         "\"bo.x.se\" är ingen e-postadress. En adress ser ut som namn@foretag.se.", {}},
        {"addresses", {{"Name", "Bo"}, {"EMail", "bo@x.se, al@y.se"}},
         "\"bo@x.se, al@y.se\" är ingen e-postadress. En adress ser ut som namn@foretag.se.", {}},
        {"addresses", {{"Name", "Bo"}, {"EMail", " bo@x.se "}}, "", {"EMail", "bo@x.se"}},
        {"addresses", {{"Name", "Bo"}}, "", {"EMail", ""}},
        // Label sheets: a geometry that places labels on the paper.
        {"labels", {{"Name", "L"}, {"Width", "0"}}, "Etikettens bredd måste vara större än 0.", {}},
        {"labels", {{"Name", "L"}, {"Height", "hög"}}, "Ogiltigt tal: hög", {}},
        {"labels", {{"Name", "L"}, {"PaperHeight", "-29,7"}}, "Papperets höjd måste vara större än 0.", {}},
        {"labels", {{"Name", "L"}, {"RowCount", "0"}}, "Arket måste ha minst en rad.", {}},
        {"labels", {{"Name", "L"}, {"XOffs", "-1"}}, "Avstånd och förskjutningar kan inte vara negativa.", {}},
        {"labels", {{"Name", "L"}, {"ColCount", "2"}},
         "2 kolumner får inte plats på papperets bredd: de når 23,00 cm från kanten, papperet är 21,00 cm "
         "brett. Antal kolumner som får plats: 1.",
         {}},
        {"labels", {{"Name", "L"}, {"RowCount", "3"}},
         "3 rader får inte plats på papperets höjd: de når 34,00 cm från kanten, papperet är 29,70 cm högt. "
         "Antal rader som får plats: 2.",
         {}},
        // Three 7 cm columns fill 21 cm exactly.
        {"labels", {{"Name", "L"}, {"Width", "7"}, {"ColDist", "0"}, {"XOffs", "0"}, {"ColCount", "3"}}, "",
         {"ColCount", "3"}},
    };
    for (const TInputCase& c : cases) {
        // The register and the last input's value tell the cases apart in a failure message;
        // last() needs every case to have at least one input.
        const std::string what = QStringLiteral("%1 %2").arg(c.Register).arg(c.Input.last().second).toStdString();
        TDbTable& table = TableOf(dm, c.Register);
        // The row count before the run proves that a refused input adds no row.
        const int before = table.RecordCount();
        // A responder created anew for each case, so Texts() holds only this case's messages.
        TScriptedDialogResponder messages;
        std::unique_ptr<TfrmRegisterProps> dialog = MakeDialog(c.Register);
        // The script runs when the dialog shows: fill, press OK, and if the dialog stayed open
        // because it refused the input, press Cancel so that Execute returns.
        modal.Then([&](QDialog& d) {
            Fill(d, c.Input);
            PressOk(d);
            if (d.result() != QDialog::Accepted)
                PressCancel(d);
        });
        // -1, as for a new row; the result tells whether the dialog stored it.
        const bool stored = dialog->Execute(-1);
        EXPECT_EQ(stored, c.Message.isEmpty()) << what;
        // A refusal must show exactly its one message, a stored input none.
        EXPECT_EQ(messages.Texts(), c.Message.isEmpty() ? QStringList() : QStringList({c.Message})) << what;
        if (!stored) {
            EXPECT_EQ(table.RecordCount(), before) << what;
            continue;
        }
        // FindKey moves the table onto the stored row, so the field read and the Delete below act
        // on that row.
        ASSERT_TRUE(table.FindKey({dialog->Id()})) << what;
        EXPECT_EQ(table.FieldByName(c.Stored.first)->AsString(), c.Stored.second) << what;
        table.Delete(); // names stay free for the next case
    }
}

TEST_F(BadInputTest, TheRefusedControlGetsTheFocus)
{
    TfrmPropsAddress dialog;
    modal.Then([](QDialog& d) {
        // The dialog is shown and made active first so that focusWidget reflects where the dialog
        // put the focus.
        ShowActive(d);
        SetEdit(d, "Name", "Bo");
        SetEdit(d, "EMail", "bo");
        PressOk(d);
        // The check runs inside the script while the dialog is still open after refusing the
        // address.
        EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(d, "EMail"));
    });
    EXPECT_FALSE(dialog.Execute(-1));
}

TEST(InputChecksTest, EnglishMessagesAndCountriesThatMeanSweden)
{
    // An empty country counts as Sweden, and case and surrounding blanks do not matter.
    for (const char* sweden : {"", " sverige ", "SWEDEN", "se", "S", "Swe"})
        EXPECT_TRUE(IsSwedishCountry(sweden)) << sweden;
    for (const char* abroad : {"Norge", "Sverige AB", "DE"})
        EXPECT_FALSE(IsSwedishCountry(abroad)) << abroad;
    // The language is switched to English for the two messages and back to Swedish, since
    // EXPECT_EQ does not stop the test and later tests in the same process expect Swedish texts.
    G_CurrLang = qflENG;
    EXPECT_EQ(PostalCodeProblem("1234", ""),
              "\"1234\" is no Swedish postal code. A postal code has five digits, for example 123 45.");
    EXPECT_EQ(EMailProblem("a@b@c"), "\"a@b@c\" is no e-mail address. An address looks like name@company.com.");
    G_CurrLang = qflSVE;
}

} // namespace
