#pragma once
// The property dialog of one entry of the e-mail address book.

#include "RegisterProps.h"

class TfrmPropsAddress : public TfrmRegisterProps {
    Q_OBJECT
public:
    explicit TfrmPropsAddress(QWidget* AParent = nullptr);

    QLineEdit* Name;
    QLineEdit* Company;
    QLineEdit* EMail;

protected:
    // The name, then the e-mail address when one is given.
    bool CheckInput() override;
};
