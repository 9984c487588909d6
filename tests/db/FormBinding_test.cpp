// Copying a register row into the controls of its dialog and back.

#include "DM.h"
#include "DbTestSupport.h"
#include "FormBinding.h"
#include "LangText.h"
#include "StdDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The widget is a child of the form, so the form deletes it. The tests expect the binding to find
// the field by object name and to handle only widgets tagged 100 to 199.
template <class W> W* bound(QWidget* form, const char* field, int tag)
{
    auto* widget = new W(form);
    widget->setObjectName(QLatin1String(field));
    widget->setProperty("Tag", tag);
    return widget;
}

// Swedish settings write 12.5 as "12,50" and use U+2212 as the minus sign in number texts. English
// settings use a dot.
const QLocale kSwedish(QLocale::Swedish, QLocale::Sweden);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

class FormBindingTest : public ::testing::Test {
protected:
    // Swedish settings are the default for every test. OnAskPath answers with an empty path, so
    // opening never shows the folder dialog.
    void SetUp() override
    {
        QLocale::setDefault(kSwedish);
        dm.VerifyDatabase(dir.Path());
        dm.DataPath = dir.Path();
        dm.OnAskPath = [](bool) { return QString(); };
        dm.OpenTables(true);
        ASSERT_TRUE(dm.IsOpen());
    }
    // The default locale and G_CurrLang are process-wide, so both are reset here or later tests
    // would inherit them.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        G_CurrLang = qflSVE;
    }

    // Stores the form into the current goods row; false when it was refused.
    bool SaveGoods()
    {
        // The row must be in edit mode before FormToTbl writes to it. Cancel on refusal throws
        // away any field already written, which is what keeps the row unchanged in the refusal
        // test.
        dm.tblItems.Edit();
        const bool stored = FormToTbl(&form, &dm.tblItems);
        if (stored)
            dm.tblItems.Post();
        else
            dm.tblItems.Cancel();
        return stored;
    }

    // Members are destroyed in reverse order. So the form and its widgets go first, then the data
    // module, and the scratch folder is removed last, after the tables are closed.
    TScratchDir dir;
    TDM1 dm;
    // Records every dialog the code under test shows, so tests can check Shown() and Texts().
    TScriptedDialogResponder dialogs;
    QWidget form;
};

TEST_F(FormBindingTest, GoodsDialogFieldsByTag)
{
    auto* weight = bound<QLineEdit>(&form, "Weight", 101);
    auto* items = bound<QLineEdit>(&form, "Items", 102);
    auto* mark = bound<QLineEdit>(&form, "PackingMark", 100);
    auto* date = bound<QDateEdit>(&form, "Date", 199);
    // Tag 200 is outside the bound range, so its "99" must not reach the Volume field, which stays
    // null.
    auto* ignored = bound<QLineEdit>(&form, "Volume", 200); // outside 100..199
    ignored->setText("99");

    dm.tblItems.Insert();
    dm.tblItemsWeight->SetAsFloat(12.5);
    dm.tblItemsItems->SetAsInteger(3);
    dm.tblItemsPackingMark->SetAsString("Pall");
    dm.tblItemsDate->SetAsDateTime(QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
    dm.tblItems.Post();
    TblToForm(&dm.tblItems, &form);
    // The float is shown with two decimals and the Swedish comma.
    EXPECT_EQ(weight->text(), "12,50");
    EXPECT_EQ(items->text(), "3");
    EXPECT_EQ(mark->text(), "Pall");
    EXPECT_EQ(date->date(), QDate(2026, 1, 5));

    mark->setText("Kartong");
    // Only the mark changed. The weight is read back from "12,50" and must still be 12.5.
    ASSERT_TRUE(SaveGoods());
    EXPECT_EQ(dm.tblItemsPackingMark->AsString(), "Kartong");
    EXPECT_DOUBLE_EQ(dm.tblItemsWeight->AsFloat(), 12.5);
    EXPECT_TRUE(dm.tblItemsVolume->IsNull());
}

// Whatever the settings, either decimal separator is read as meant; a
// negative weight shown in the dialog reads back.
TEST_F(FormBindingTest, NumbersReadWithEitherSeparatorUnderSwedishAndEnglishSettings)
{
    auto* weight = bound<QLineEdit>(&form, "Weight", 101);
    auto* items = bound<QLineEdit>(&form, "Items", 102);
    dm.tblItems.Insert();
    dm.tblItemsPackingMark->SetAsString("Pall");
    dm.tblItems.Post();

    struct Case {
        QString weight, items;
        double storedWeight;
        int storedItems;
    } cases[] = {{"12,5", "4", 12.5, 4},       {"12.5", " 4 ", 12.5, 4}, {"1 250", "-2", 1250, -2},
                 {"\u22127,25", "\u22123", -7.25, -3}, {"", "", 0, 0}};
    // Every case runs under both locales.
    for (const QLocale& locale : {kSwedish, kEnglish}) {
        QLocale::setDefault(locale);
        for (const Case& c : cases) {
            weight->setText(c.weight);
            items->setText(c.items);
            ASSERT_TRUE(SaveGoods()) << c.weight.toStdString();
            EXPECT_DOUBLE_EQ(dm.tblItemsWeight->AsFloat(), c.storedWeight) << c.weight.toStdString();
            EXPECT_EQ(dm.tblItemsItems->AsInteger(), c.storedItems) << c.items.toStdString();
        }
        dm.tblItems.Edit();
        dm.tblItemsWeight->SetAsFloat(-1234.5);
        dm.tblItems.Post();
        TblToForm(&dm.tblItems, &form);
        // Shown under the current locale's separator with an ASCII hyphen, then read back to the
        // same value.
        EXPECT_EQ(weight->text(), locale == kSwedish ? "-1234,50" : "-1234.50");
        ASSERT_TRUE(SaveGoods());
        EXPECT_DOUBLE_EQ(dm.tblItemsWeight->AsFloat(), -1234.5);
    }
    // No accepted text may raise a dialog.
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// A text that is no number is refused with a message, and nothing of the
// form is stored, not even the fields that were fine.
TEST_F(FormBindingTest, TextThatIsNoNumberIsRefusedAndNothingIsStored)
{
    auto* weight = bound<QLineEdit>(&form, "Weight", 101);
    auto* items = bound<QLineEdit>(&form, "Items", 102);
    auto* mark = bound<QLineEdit>(&form, "PackingMark", 100);
    dm.tblItems.Insert();
    dm.tblItemsWeight->SetAsFloat(2);
    dm.tblItemsItems->SetAsInteger(1);
    dm.tblItemsPackingMark->SetAsString("Pall");
    dm.tblItems.Post();

    // "1,234.5" mixes comma grouping with a dot decimal. "12,5 kg" carries a unit. "3,5" is a
    // fraction in the integer Items field. The message follows G_CurrLang.
    struct Case {
        TQvFreightLang lang;
        QString weight, items, message;
    } cases[] = {
        {qflSVE, "tung", "4", "Ogiltigt tal: tung"},
        {qflSVE, "12,5", "fyra", "Ogiltigt tal: fyra"},
        {qflSVE, "1,234.5", "4", "Ogiltigt tal: 1,234.5"},
        {qflENG, "12,5 kg", "4", "Invalid number: 12,5 kg"},
        {qflENG, "1", "3,5", "Invalid number: 3,5"},
    };
    for (const Case& c : cases) {
        G_CurrLang = c.lang;
        weight->setText(c.weight);
        items->setText(c.items);
        mark->setText("Kartong");
        // The mark was changed to "Kartong", yet the checks below expect the row to keep 2, 1 and
        // "Pall".
        EXPECT_FALSE(SaveGoods()) << c.message.toStdString();
        EXPECT_EQ(dialogs.Texts().last(), c.message);
        EXPECT_EQ(dialogs.Shown().last().kind, TDialogKind::Error);
        EXPECT_DOUBLE_EQ(dm.tblItemsWeight->AsFloat(), 2);
        EXPECT_EQ(dm.tblItemsItems->AsInteger(), 1);
        EXPECT_EQ(dm.tblItemsPackingMark->AsString(), "Pall");
        EXPECT_EQ(weight->text(), c.weight); // the input stays for mending
    }
    // Exactly one error dialog per refused case.
    EXPECT_EQ(dialogs.Shown().size(), qsizetype(std::size(cases)));
}

TEST_F(FormBindingTest, ComboBoxesAndSpinBoxes)
{
    auto* notify = bound<QComboBox>(&form, "Avisering", 101);
    notify->addItems({"Nej", "Telefon", "Fax"});
    auto* payment = bound<QSpinBox>(&form, "Payment", 150);
    payment->setRange(-5, 5);
    // The Swedish locale makes the spin box show negatives with U+2212, which the binding must
    // read as a minus.
    payment->setLocale(kSwedish);
    auto* name = bound<QLineEdit>(&form, "Name", 100);

    dm.tblReceivers.Insert();
    dm.tblReceiversAvisering->SetAsInteger(-1);
    dm.tblReceiversPayment->SetAsInteger(2);
    dm.tblReceiversName->SetAsString("Åkeri AB");
    dm.tblReceivers.Post();
    // Index 2 is set first, so index -1 after loading proves the stored -1 cleared the selection.
    notify->setCurrentIndex(2);
    TblToForm(&dm.tblReceivers, &form);
    EXPECT_EQ(notify->currentIndex(), -1);
    EXPECT_EQ(payment->value(), 2);
    EXPECT_EQ(name->text(), "Åkeri AB");

    dm.tblReceivers.Edit();
    ASSERT_TRUE(FormToTbl(&form, &dm.tblReceivers));
    dm.tblReceivers.Post();
    // No selection is stored back as -1.
    EXPECT_EQ(dm.tblReceiversAvisering->AsInteger(), -1);
    notify->setCurrentIndex(2);
    payment->setValue(-3);
    ASSERT_EQ(payment->cleanText(), "\u22123"); // the minus sign of Swedish number texts
    dm.tblReceivers.Edit();
    ASSERT_TRUE(FormToTbl(&form, &dm.tblReceivers));
    dm.tblReceivers.Post();
    EXPECT_EQ(dm.tblReceiversAvisering->AsInteger(), 2);
    EXPECT_EQ(dm.tblReceiversPayment->AsInteger(), -3);
}

// A memo stored and loaded any number of times keeps its text exactly; a
// memo the user changed is stored with CR LF between its lines.
TEST_F(FormBindingTest, MemosRoundTripUnchanged)
{
    auto* text = bound<QPlainTextEdit>(&form, "Text", 100);
    // The texts are CR LF, a trailing CR LF, a lone LF, a lone CR, no-break spaces, U+2028 and an
    // empty text. Each is stored and loaded three times and must come back exact.
    const QString stored[] = {"UN 1203\r\nBensin", "UN 1203\r\nBensin\r\n", "Gasol", "",
                              "rad 1\nrad 2", "rad 1\rrad 2", "\r\n\r\nUN\u00a01203\r\n",
                              "Klass\u20283 \u2013 brandfarligt"};
    for (const QString& value : stored) {
        dm.tblWaybillDan.Insert();
        dm.tblWaybillDanName->SetAsString("UN");
        dm.tblWaybillDanText->SetAsString(value);
        dm.tblWaybillDan.Post();
        for (int cycle = 0; cycle < 3; ++cycle) {
            TblToForm(&dm.tblWaybillDan, &form);
            dm.tblWaybillDan.Edit();
            ASSERT_TRUE(FormToTbl(&form, &dm.tblWaybillDan));
            dm.tblWaybillDan.Post();
            EXPECT_EQ(dm.tblWaybillDanText->AsString(), value) << cycle;
        }
    }
    TblToForm(&dm.tblWaybillDan, &form);
    // The editor shows U+2028 as a plain line break. The stored text still kept U+2028, so an
    // unchanged memo is written back as loaded, not as the editor's text.
    EXPECT_EQ(text->toPlainText(), "Klass\n3 \u2013 brandfarligt");

    // Typed line breaks are stored as CR LF. A no-break space is stored as it is.
    struct Edited {
        QString typed, stored;
    } edited[] = {{"UN 1203\nBensin", "UN 1203\r\nBensin"},
                  {"UN 1203\nBensin\n", "UN 1203\r\nBensin\r\n"},
                  {"a\u00a0b", "a\u00a0b"},
                  {"", ""}};
    for (const Edited& e : edited) {
        text->setPlainText(e.typed);
        dm.tblWaybillDan.Edit();
        ASSERT_TRUE(FormToTbl(&form, &dm.tblWaybillDan));
        dm.tblWaybillDan.Post();
        EXPECT_EQ(dm.tblWaybillDanText->AsString(), e.stored) << e.typed.toStdString();
    }
}

} // namespace
