#pragma once
// The property dialog of one receiver.

#include "RegisterProps.h"

#include <QStringList>

class QComboBox;

class TfrmPropsReceiver : public TfrmRegisterProps {
    Q_OBJECT
public:
    explicit TfrmPropsReceiver(QWidget* AParent = nullptr);

    using TfrmRegisterProps::Execute;
    // A new receiver pre-filled with exactly 14 values: name, address, postal
    // code, city, country, destination, GAN, notification code ("1" phone,
    // "2" fax), notification number, delivery notes 1 and 2, pallet number,
    // carrier, payment code ("1" sender, "2" receiver, "3" other).
    bool Execute(const QStringList& AValues);

    QLineEdit* Name;
    QLineEdit* Address;
    QLineEdit* Zip;
    QLineEdit* City;
    QLineEdit* Country;
    QLineEdit* DestCity;
    QLineEdit* GAN;
    QComboBox* Avisering;
    QLineEdit* PhoneFax;
    QLineEdit* DeliveryNotes1;
    QLineEdit* DeliveryNotes2;
    QLineEdit* PallNr;
    QLineEdit* FreightCo;
    QComboBox* Payment;

protected:
    // The name, then the postal code as the country reads it.
    bool CheckInput() override;
};
