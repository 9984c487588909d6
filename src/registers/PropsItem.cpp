/*
 * Builds the goods-row dialog on the items table: seven bound text edits and a date picker laid
 * out row by row, an Execute that pre-fills a new row from a document's goods texts, and a check
 * that refuses a row whose texts are all empty.
 */
#include "PropsItem.h"

#include "DM.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "RegisterForms.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>

TfrmPropsItem::TfrmPropsItem(QWidget* AParent)
    : TfrmRegisterProps(DM1->tblItems,
                        {QStringLiteral("Nytt gods"), QStringLiteral("New goods"),
                         QStringLiteral("Redigera gods"), QStringLiteral("Edit goods"),
                         QStringLiteral("Kan inte hitta gods"), QStringLiteral("Can not find goods"),
                         QStringLiteral("Kan inte hitta gods"), QStringLiteral("Can not find goods"),
                         TDialogKind::Info},
                        AParent)
{
    TDM1& dm = *DM1;
    // row counts up with each added control, so grid rows follow the order of the calls; inserting
    // a field shifts every later row down.
    int row = 0;
    PackingMark = AddBoundEdit(FGrid, row++, QStringLiteral("Godsmärkning"), QStringLiteral("Goods labeling"),
                               dm.tblItemsPackingMark);
    Items = AddBoundEdit(FGrid, row++, QStringLiteral("Kolliantal"), QStringLiteral("No. of packages"),
                         dm.tblItemsItems, 102);
    PackingType = AddBoundEdit(FGrid, row++, QStringLiteral("Kollislag"), QStringLiteral("Package type"),
                               dm.tblItemsPackingType);
    ItemType = AddBoundEdit(FGrid, row++, QStringLiteral("Varuslag"), QStringLiteral("Type of goods"),
                            dm.tblItemsItemType);
    ItemNo = AddBoundEdit(FGrid, row++, QStringLiteral("Varunummer"), QStringLiteral("Goods number"),
                          dm.tblItemsItemNo);
    Weight = AddBoundEdit(FGrid, row++, QStringLiteral("Vikt"), QStringLiteral("Weight"), dm.tblItemsWeight, 101);
    Volume = AddBoundEdit(FGrid, row++, QStringLiteral("Volym"), QStringLiteral("Volume"), dm.tblItemsVolume, 101);
    AddFormLabel(FGrid, row, QStringLiteral("Datum"), QStringLiteral("Date"));
    // The date picker starts at today's date and is bound by hand, because AddBoundEdit only makes
    // line edits.
    Date = new QDateEdit(QDate::currentDate());
    Date->setCalendarPopup(true);
    BindControl(Date, dm.tblItemsDate, 199);
    FGrid->addWidget(Date, row++, 1);
    PackingMark->setMinimumWidth(280);
    // Only FNameEdit is given to the inherited dialog; unlike the other dialogs shown, no
    // FUniqueName is set.
    FNameEdit = PackingMark;
}

bool TfrmPropsItem::Execute(const QString& APackingMark, const QString& AItems,
                            const QString& APackingType, const QString& AItemType,
                            const QString& AItemNo, const QString& AWeight, const QString& AVolume)
{
    // Fills the seven text edits from the arguments; the date is not an argument, so it keeps what
    // the picker holds.
    PackingMark->setText(APackingMark);
    Items->setText(AItems);
    PackingType->setText(APackingType);
    ItemType->setText(AItemType);
    ItemNo->setText(AItemNo);
    Weight->setText(AWeight);
    Volume->setText(AVolume);
    // Hands over to the inherited Execute with id -1, an id FindRowById never finds because it
    // refuses any id below 0.
    return Execute(-1);
}

bool TfrmPropsItem::CheckInput()
{
    // A row passes as soon as one of the seven texts holds more than white space: only Weight = "
    // 5 " passes, all blanks fail. The date is not looked at, and the inherited check is not
    // called here.
    for (const QLineEdit* edit : {PackingMark, Items, PackingType, ItemType, ItemNo, Weight, Volume})
        if (!edit->text().trimmed().isEmpty())
            return true;
    InfoDialog(QStringLiteral("Alla fält är tomma"));
    return false;
}
