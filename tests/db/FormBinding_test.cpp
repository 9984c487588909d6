// Copying a register row into the controls of its dialog and back.

#include "DM.h"
#include "DbTestSupport.h"
#include "FormBinding.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

template <class W> W* bound(QWidget* form, const char* field, int tag)
{
    auto* widget = new W(form);
    widget->setObjectName(QLatin1String(field));
    widget->setProperty("Tag", tag);
    return widget;
}

class FormBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        dm.VerifyDatabase(dir.Path());
        dm.DataPath = dir.Path();
        dm.OnAskPath = [](bool) { return QString(); };
        dm.OpenTables(true);
        ASSERT_TRUE(dm.IsOpen());
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    TScratchDir dir;
    TDM1 dm;
    QWidget form;
};

TEST_F(FormBindingTest, GoodsDialogFieldsByTag)
{
    auto* weight = bound<QLineEdit>(&form, "Weight", 101);
    auto* items = bound<QLineEdit>(&form, "Items", 102);
    auto* mark = bound<QLineEdit>(&form, "PackingMark", 100);
    auto* date = bound<QDateEdit>(&form, "Date", 199);
    auto* ignored = bound<QLineEdit>(&form, "Volume", 200); // outside 100..199
    ignored->setText("99");

    dm.tblItems.Insert();
    dm.tblItemsWeight->SetAsFloat(12.5);
    dm.tblItemsItems->SetAsInteger(3);
    dm.tblItemsPackingMark->SetAsString("Pall");
    dm.tblItemsDate->SetAsDateTime(QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
    dm.tblItems.Post();
    TblToForm(&dm.tblItems, &form);
    EXPECT_EQ(weight->text(), "12,50");
    EXPECT_EQ(items->text(), "3");
    EXPECT_EQ(mark->text(), "Pall");
    EXPECT_EQ(date->date(), QDate(2026, 1, 5));

    struct Case {
        QString weight, items;
        double storedWeight;
        int storedItems;
    } cases[] = {{"7,25", "4", 7.25, 4}, {"tung", "fyra", 0, 0}, {"", "", 0, 0}};
    for (const Case& c : cases) {
        weight->setText(c.weight);
        items->setText(c.items);
        dm.tblItems.Edit();
        FormToTbl(&form, &dm.tblItems);
        dm.tblItems.Post();
        EXPECT_DOUBLE_EQ(dm.tblItemsWeight->AsFloat(), c.storedWeight) << c.weight.toStdString();
        EXPECT_EQ(dm.tblItemsItems->AsInteger(), c.storedItems) << c.items.toStdString();
        EXPECT_TRUE(dm.tblItemsVolume->IsNull());
    }
}

TEST_F(FormBindingTest, ComboBoxesMemosAndSpinBoxes)
{
    auto* notify = bound<QComboBox>(&form, "Avisering", 101);
    notify->addItems({"Nej", "Telefon", "Fax"});
    auto* payment = bound<QSpinBox>(&form, "Payment", 150);
    auto* name = bound<QLineEdit>(&form, "Name", 100);

    dm.tblReceivers.Insert();
    dm.tblReceiversAvisering->SetAsInteger(-1);
    dm.tblReceiversPayment->SetAsInteger(2);
    dm.tblReceiversName->SetAsString("Åkeri AB");
    dm.tblReceivers.Post();
    notify->setCurrentIndex(2);
    TblToForm(&dm.tblReceivers, &form);
    EXPECT_EQ(notify->currentIndex(), -1);
    EXPECT_EQ(payment->value(), 2);
    EXPECT_EQ(name->text(), "Åkeri AB");

    dm.tblReceivers.Edit();
    FormToTbl(&form, &dm.tblReceivers);
    dm.tblReceivers.Post();
    EXPECT_EQ(dm.tblReceiversAvisering->AsInteger(), -1);
    notify->setCurrentIndex(2);
    dm.tblReceivers.Edit();
    FormToTbl(&form, &dm.tblReceivers);
    dm.tblReceivers.Post();
    EXPECT_EQ(dm.tblReceiversAvisering->AsInteger(), 2);

    QWidget dangerousForm;
    auto* text = bound<QPlainTextEdit>(&dangerousForm, "Text", 100);
    dm.tblWaybillDan.Insert();
    dm.tblWaybillDanText->SetAsString("UN 1203\r\nBensin");
    dm.tblWaybillDan.Post();
    TblToForm(&dm.tblWaybillDan, &dangerousForm);
    EXPECT_EQ(text->toPlainText(), "UN 1203\nBensin");
    dm.tblWaybillDan.Edit();
    FormToTbl(&dangerousForm, &dm.tblWaybillDan);
    dm.tblWaybillDan.Post();
    EXPECT_EQ(dm.tblWaybillDanText->AsString(), "UN 1203\r\nBensin\r\n");
}

} // namespace
