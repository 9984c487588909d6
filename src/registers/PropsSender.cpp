/*
 * Builds the sender dialog on the senders table: seven bound edits from name to customer number,
 * an Execute that pre-fills a new sender, and a postal-code check against the country after the
 * inherited check.
 */
#include "PropsSender.h"

#include "DM.h"
#include "RegisterForms.h"

#include <QGridLayout>
#include <QLineEdit>

TfrmPropsSender::TfrmPropsSender(QWidget* AParent)
    : TfrmRegisterProps(DM1->tblSenders,
                        {QStringLiteral("Ny avsändare"), QStringLiteral("New sender"),
                         QStringLiteral("Redigera avsändare"), QStringLiteral("Edit sender"),
                         QStringLiteral("Kan inte hitta avsändare"), QStringLiteral("Can not find sender"),
                         QStringLiteral("Kan inte hitta avsändare"), QStringLiteral("Can not find sender"),
                         TDialogKind::Info},
                        AParent)
{
    TDM1& dm = *DM1;
    int row = 0;
    Name = AddBoundEdit(FGrid, row++, QStringLiteral("Namn"), QStringLiteral("Name"), dm.tblSendersName);
    Address = AddBoundEdit(FGrid, row++, QStringLiteral("Adress"), QStringLiteral("Address"),
                           dm.tblSendersAddress);
    Zip = AddBoundEdit(FGrid, row++, QStringLiteral("Postnummer"), QStringLiteral("Zip"), dm.tblSendersZip);
    City = AddBoundEdit(FGrid, row++, QStringLiteral("Ort"), QStringLiteral("City"), dm.tblSendersCity);
    Country = AddBoundEdit(FGrid, row++, QStringLiteral("Land"), QStringLiteral("Country"),
                           dm.tblSendersCountry);
    Phone = AddBoundEdit(FGrid, row++, QStringLiteral("Telefon"), QStringLiteral("Phone"), dm.tblSendersPhone);
    CustNo = AddBoundEdit(FGrid, row++, QStringLiteral("GAN/Kundnummer"),
                          QStringLiteral("GAN/Customer No."), dm.tblSendersCustNo);
    Name->setMinimumWidth(320);
    // Only FNameEdit is handed to the inherited dialog here.
    FNameEdit = Name;
    // Centred on the window that opened it.
    if (AParent)
        move(AParent->window()->geometry().center() - rect().center());
}

bool TfrmPropsSender::Execute(const QString& AName, const QString& AAddress, const QString& AZip,
                              const QString& ACity, const QString& APhone, const QString& ACustNo)
{
    // Fills six of the seven edits; Country is not an argument, so it keeps its current text,
    // which CheckPostalCode then reads.
    Name->setText(AName);
    Address->setText(AAddress);
    Zip->setText(AZip);
    City->setText(ACity);
    Phone->setText(APhone);
    CustNo->setText(ACustNo);
    // Hands over to the inherited Execute with id -1, an id FindRowById always refuses.
    return Execute(-1);
}

bool TfrmPropsSender::CheckInput()
{
    // Same chain as the receiver dialog: inherited check first, then CheckPostalCode on the Zip
    // and Country edits.
    return TfrmRegisterProps::CheckInput() && CheckPostalCode(Zip, Country);
}
