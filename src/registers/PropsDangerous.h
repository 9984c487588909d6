#pragma once
// The property dialog of one dangerous-goods text.

#include "RegisterProps.h"

class QPlainTextEdit;

class TfrmPropsDangerous : public TfrmRegisterProps {
    Q_OBJECT
public:
    explicit TfrmPropsDangerous(QWidget* AParent = nullptr);

    QLineEdit* Name;
    QPlainTextEdit* Text;
};
