/*
 * Builds the dangerous-goods text dialog on the waybill table: a bound name edit in row 0 and a
 * multi-line text bound to the Text field in row 1.
 */
#include "PropsDangerous.h"

#include "DM.h"
#include "RegisterForms.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmPropsDangerous::TfrmPropsDangerous(QWidget* AParent)
    : TfrmRegisterProps(DM1->tblWaybillDan,
                        {QStringLiteral("Nytt farligt gods"), QStringLiteral("New dangerous"),
                         QStringLiteral("Redigera farligt gods"), QStringLiteral("Edit dangerous"),
                         QStringLiteral("Kan inte hitta farligt gods"), QStringLiteral("Can not find dangerous"),
                         QStringLiteral("Kan inte hitta farligt gods"), QStringLiteral("Can not find dangerous"),
                         TDialogKind::Error},
                        AParent)
{
    TDM1& dm = *DM1;
    Name = AddBoundEdit(FGrid, 0, QStringLiteral("Namn"), QStringLiteral("Name"), dm.tblWaybillDanName);
    AddFormLabel(FGrid, 1, QStringLiteral("Text"), QStringLiteral("Text"));
    // The text needs a QPlainTextEdit, which AddBoundEdit can't make, so the label, binding and
    // grid placement are done by hand here.
    Text = new QPlainTextEdit;
    BindControl(Text, dm.tblWaybillDanText, 100);
    // Tab now moves focus out of the text instead of typing; Ctrl+Tab still types a tab character.
    LeaveWithTab(Text);
    Text->setMinimumSize(420, 160);
    FGrid->addWidget(Text, 1, 1);
    FNameEdit = Name;
    FUniqueName = dm.tblWaybillDanName;
}
