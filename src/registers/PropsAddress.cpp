/*
 * Builds the address-book entry dialog on the address table: three bound edits for name, company
 * and e-mail in grid rows 0 to 2, and an input check that adds an e-mail test after the inherited
 * one.
 */
#include "PropsAddress.h"

#include "DM.h"
#include "InputChecks.h"
#include "RegisterForms.h"

#include <QGridLayout>
#include <QLineEdit>

TfrmPropsAddress::TfrmPropsAddress(QWidget* AParent)
    : TfrmRegisterProps(DM1->tblAddresses,
                        {QStringLiteral("Ny adress"), QStringLiteral("New address"),
                         QStringLiteral("Redigera adress"), QStringLiteral("Edit address"),
                         QStringLiteral("Kan inte hitta adress"), QStringLiteral("Can not find address"),
                         QStringLiteral("Kan inte hitta adress"), QStringLiteral("Can not find address"),
                         TDialogKind::Info},
                        AParent)
{
    TDM1& dm = *DM1;
    Name = AddBoundEdit(FGrid, 0, QStringLiteral("Namn"), QStringLiteral("Name"), dm.tblAddressesName);
    Company = AddBoundEdit(FGrid, 1, QStringLiteral("Företag"), QStringLiteral("Company"), dm.tblAddressesCompany);
    EMail = AddBoundEdit(FGrid, 2, QStringLiteral("E-post"), QStringLiteral("E-mail"), dm.tblAddressesEMail);
    Name->setMinimumWidth(320);
    // FNameEdit and FUniqueName tell the inherited dialog which edit holds the name and which
    // table field stores it.
    FNameEdit = Name;
    FUniqueName = dm.tblAddressesName;
}

bool TfrmPropsAddress::CheckInput()
{
    // && short-circuits: the e-mail text only reaches EMailProblem once the inherited check has
    // passed, and Accept gets the EMail edit together with the result.
    return TfrmRegisterProps::CheckInput() && Accept(EMailProblem(EMail->text()), EMail);
}
