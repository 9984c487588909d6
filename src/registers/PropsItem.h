#pragma once
// The property dialog of one goods row.

#include "RegisterProps.h"

class QDateEdit;

class TfrmPropsItem : public TfrmRegisterProps {
    Q_OBJECT
public:
    explicit TfrmPropsItem(QWidget* AParent = nullptr);

    using TfrmRegisterProps::Execute;
    // New goods pre-filled with the texts of a document's goods row.
    bool Execute(const QString& APackingMark, const QString& AItems, const QString& APackingType,
                 const QString& AItemType, const QString& AItemNo, const QString& AWeight,
                 const QString& AVolume);

    QLineEdit* PackingMark;
    QLineEdit* Items;
    QLineEdit* PackingType;
    QLineEdit* ItemType;
    QLineEdit* ItemNo;
    QLineEdit* Weight;
    QLineEdit* Volume;
    QDateEdit* Date;

protected:
    bool CheckInput() override;
};
