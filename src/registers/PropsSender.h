#pragma once
// The property dialog of one sender.

#include "RegisterProps.h"

class TfrmPropsSender : public TfrmRegisterProps {
    Q_OBJECT
public:
    explicit TfrmPropsSender(QWidget* AParent = nullptr);

    using TfrmRegisterProps::Execute;
    // A new sender pre-filled with these values; the country stays empty.
    bool Execute(const QString& AName, const QString& AAddress, const QString& AZip,
                 const QString& ACity, const QString& APhone, const QString& ACustNo);

    QLineEdit* Name;
    QLineEdit* Address;
    QLineEdit* Zip;
    QLineEdit* City;
    QLineEdit* Country;
    QLineEdit* Phone;
    QLineEdit* CustNo;

protected:
    // The name, then the postal code as the country reads it.
    bool CheckInput() override;
};
