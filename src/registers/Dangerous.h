#pragma once
// The window of the ready-made dangerous-goods texts of the waybill, which
// can also pick one of them.

#include "RegisterList.h"

class TfrmDangerous : public TfrmRegisterList {
    Q_OBJECT
public:
    explicit TfrmDangerous(QWidget* AParent = nullptr);

    // With ASelect the window offers "Välj"; true when a text was picked,
    // and the dangerous-goods table then stands on the picked row.
    bool Execute(bool ASelect);
    // Prepares the window without showing it (Execute shows it).
    void Setup(bool ASelect);

protected:
    QString CellText(const TDbField* AField) const override;
};
