/*
 * Builds the receiver dialog on the receivers table: bound edits for address and transport data,
 * two combo boxes for notification and freight payment, and an Execute that pre-fills a new
 * receiver from 14 values in a fixed order. The combo items come from Swedish/English pairs and
 * start at the first item; CodeIndex turns a numeric code into an item index and anything else
 * into 0. CheckInput adds a postal-code check against the country after the inherited one.
 */
#include "PropsReceiver.h"

#include "DM.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "RegisterForms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace {

// Adds one item per pair in the current language, selects the first and binds the combo with tag
// 101; items must be listed in code order, since Execute selects them by index.
QComboBox* BoundCombo(const TDbField* AField, const QList<QPair<QString, QString>>& AItems)
{
    auto* combo = new QComboBox;
    for (const auto& [sve, eng] : AItems)
        combo->addItem(LangText(sve, eng));
    combo->setCurrentIndex(0);
    BindControl(combo, AField, 101);
    return combo;
}

// The index a pre-fill code selects: "1".."count-1" pick that item, anything
// else the first.
int CodeIndex(const QString& ACode, int ACount)
{
    bool ok = false;
    const int code = ACode.trimmed().toInt(&ok);
    // With Avisering's 3 items: "2" gives 2 (Fax), " 1 " gives 1 after trimming, while "3", "0",
    // "-1" or "x" all give 0 (No).
    return ok && code >= 1 && code < ACount ? code : 0;
}

} // namespace

TfrmPropsReceiver::TfrmPropsReceiver(QWidget* AParent)
    : TfrmRegisterProps(DM1->tblReceivers,
                        {QStringLiteral("Ny mottagare"), QStringLiteral("New recipient"),
                         QStringLiteral("Redigera mottagare"), QStringLiteral("Edit recipient"),
                         QStringLiteral("Kan inte hitta mottagare"),
                         QStringLiteral("Can not find recipient"),
                         QStringLiteral("Kan inte hitta mottagaren"),
                         QStringLiteral("Can not find recipient"), TDialogKind::Info},
                        AParent)
{
    TDM1& dm = *DM1;
    int row = 0;
    Name = AddBoundEdit(FGrid, row++, QStringLiteral("Namn"), QStringLiteral("Name"), dm.tblReceiversName);
    Address = AddBoundEdit(FGrid, row++, QStringLiteral("Adress"), QStringLiteral("Address"),
                           dm.tblReceiversAddress);
    Zip = AddBoundEdit(FGrid, row++, QStringLiteral("Postnummer"), QStringLiteral("Zip"), dm.tblReceiversZip);
    City = AddBoundEdit(FGrid, row++, QStringLiteral("Ort"), QStringLiteral("City"), dm.tblReceiversCity);
    Country = AddBoundEdit(FGrid, row++, QStringLiteral("Land"), QStringLiteral("Country"),
                           dm.tblReceiversCountry);
    DestCity = AddBoundEdit(FGrid, row++, QStringLiteral("Best. ort, station"),
                            QStringLiteral("Destination"), dm.tblReceiversDestCity);
    GAN = AddBoundEdit(FGrid, row++, QStringLiteral("GAN/Kundnummer"),
                       QStringLiteral("GAN/Customer No."), dm.tblReceiversGAN);

    // Avisering and PhoneFax share one grid cell through a horizontal layout; stretch factor 1
    // gives the number the spare width.
    AddFormLabel(FGrid, row, QStringLiteral("Aviseras"), QStringLiteral("Announced"));
    Avisering = BoundCombo(dm.tblReceiversAvisering, {{QStringLiteral("Nej"), QStringLiteral("No")},
                                                      {QStringLiteral("Telefon"), QStringLiteral("Phone")},
                                                      {QStringLiteral("Fax"), QStringLiteral("Fax")}});
    PhoneFax = new QLineEdit;
    BindControl(PhoneFax, dm.tblReceiversPhoneFax, 100);
    auto* notification = new QHBoxLayout;
    notification->addWidget(Avisering);
    notification->addWidget(PhoneFax, 1);
    FGrid->addLayout(notification, row++, 1);

    // The two delivery-note edits take consecutive rows under a single label; the second row has
    // no label.
    AddFormLabel(FGrid, row, QStringLiteral("Leveransanvisningar"), QStringLiteral("Delivery notes"));
    DeliveryNotes1 = new QLineEdit;
    BindControl(DeliveryNotes1, dm.tblReceiversDeliveryNotes1, 100);
    FGrid->addWidget(DeliveryNotes1, row++, 1);
    DeliveryNotes2 = new QLineEdit;
    BindControl(DeliveryNotes2, dm.tblReceiversDeliveryNotes2, 100);
    FGrid->addWidget(DeliveryNotes2, row++, 1);

    PallNr = AddBoundEdit(FGrid, row++, QStringLiteral("Pallreg. nr."), QStringLiteral("Pallet No."),
                          dm.tblReceiversPallNr);
    FreightCo = AddBoundEdit(FGrid, row++, QStringLiteral("Transportföretag"), QStringLiteral("Carrier"),
                             dm.tblReceiversFreightCo);
    AddFormLabel(FGrid, row, QStringLiteral("Fraktbetalning"), QStringLiteral("Freight payment"));
    Payment = BoundCombo(dm.tblReceiversPayment,
                         {{QStringLiteral("[Ej angivet]"), QStringLiteral("[Default]")},
                          {QStringLiteral("Avsändare"), QStringLiteral("Sender")},
                          {QStringLiteral("Mottagare"), QStringLiteral("Receiver")},
                          {QStringLiteral("Annan"), QStringLiteral("Other")}});
    FGrid->addWidget(Payment, row++, 1);
    Name->setMinimumWidth(320);
    // Only FNameEdit is handed to the inherited dialog here.
    FNameEdit = Name;

    // Centred on the screen rather than on the window that opened it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TfrmPropsReceiver::Execute(const QStringList& AValues)
{
    // Any count other than 14 is refused with an error dialog before a single control is touched.
    if (AValues.size() != 14) {
        ErrorDialog(QStringLiteral("Fel antal värden"));
        return false;
    }
    // Values 0..6 land in these edits in array order, so reordering the array changes which value
    // goes where.
    QLineEdit* const edits[] = {Name, Address, Zip, City, Country, DestCity, GAN};
    for (int i = 0; i < 7; ++i)
        edits[i]->setText(AValues[i]);
    // Value 7 is a code, not a text: "1" selects Phone, anything unusable selects No.
    Avisering->setCurrentIndex(CodeIndex(AValues[7], Avisering->count()));
    PhoneFax->setText(AValues[8]);
    DeliveryNotes1->setText(AValues[9]);
    DeliveryNotes2->setText(AValues[10]);
    PallNr->setText(AValues[11]);
    FreightCo->setText(AValues[12]);
    // Value 13 likewise: "3" selects Other, while "4" is past the four items and falls back to
    // [Default].
    Payment->setCurrentIndex(CodeIndex(AValues[13], Payment->count()));
    // Hands over to the inherited Execute with id -1, as the other pre-filled Execute methods do.
    return Execute(-1);
}

bool TfrmPropsReceiver::CheckInput()
{
    // Short-circuit: CheckPostalCode only runs once the inherited check has passed, and it gets
    // the Zip and Country edits themselves, not their texts.
    return TfrmRegisterProps::CheckInput() && CheckPostalCode(Zip, Country);
}
