/*
 * A list of the address table on TfrmRegisterList, with name, e-mail and company columns. In
 * select mode, picking a row stores a text built from its name and e-mail in FPicked and closes
 * the window as accepted. Execute returns that text, or an empty string otherwise.
 */
#include "Addresses.h"

#include "DM.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "PropsAddress.h"
#include "QvFMXListView.h"
#include "RegisterForms.h"
#include "RegisterModal.h"

namespace {
// E-mail is the second column added in the constructor.
constexpr int kEMailColumn = 1;
}

TfrmAddresses::TfrmAddresses(QWidget* AParent) : TfrmRegisterList(DM1->tblAddresses, AParent)
{
    LangText(this, QStringLiteral("Adresser"), QStringLiteral("Addresses"));
    TDM1& dm = *DM1;
    AddColumn(QStringLiteral("Namn"), QStringLiteral("Name"), dm.tblAddressesName, 0);
    AddColumn(QStringLiteral("E-post"), QStringLiteral("E-mail"), dm.tblAddressesEMail);
    AddColumn(QStringLiteral("Företag"), QStringLiteral("Company"), dm.tblAddressesCompany);
    FMakeProps = [](QWidget* parent) { return std::make_unique<TfrmPropsAddress>(parent); };
    FDeleteQuestion = [this] {
        return LangText(QStringLiteral("Radera %1?"), QStringLiteral("Delete %1?")).arg(FocusedName());
    };
    FinishLayout();
}

void TfrmAddresses::Setup(bool ASelect)
{
    // Clearing the pick keeps an earlier run's pick from being returned again.
    FPicked.clear();
    SetSelectMode(ASelect);
    FillList();
}

QString TfrmAddresses::Execute(bool ASelect)
{
    Setup(ASelect);
    return RunModal(*this) == QDialog::Accepted ? FPicked : QString();
}

bool TfrmAddresses::CanSelect() const
{
    // A row without an e-mail address cannot be picked.
    return FocusedId() != -1 && !lvList->CellText(lvList->Focused(), kEMailColumn).trimmed().isEmpty();
}

void TfrmAddresses::SelectRow()
{
    TDM1& dm = *DM1;
    // The row is looked up again by its id, because the list may be out of date.
    if (!FindRowById(dm.tblAddresses, FocusedId())) {
        FillList(); // another workstation deleted it: it leaves the list
        return;
    }
    const QString name = dm.tblAddressesName->AsString().trimmed();
    const QString address = dm.tblAddressesEMail->AsString().trimmed();
    if (address.isEmpty())
        return;
    // With an empty name, the bare address is returned without brackets.
    FPicked = name.isEmpty() ? address : QStringLiteral("%1 <%2>").arg(name, address);
    accept();
}
