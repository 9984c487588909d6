#pragma once
// The e-mail address book window, which can also pick an address.

#include "RegisterList.h"

class TfrmAddresses : public TfrmRegisterList {
    Q_OBJECT
public:
    explicit TfrmAddresses(QWidget* AParent = nullptr);

    // With ASelect the window offers "Välj" and returns the picked entry as
    // "name <address>", or the bare address when the entry has no name;
    // otherwise, or when closed without picking, "".
    QString Execute(bool ASelect);
    // Prepares the window without showing it (Execute shows it).
    void Setup(bool ASelect);
    // The picked entry, as Execute returns it.
    QString Picked() const { return FPicked; }

protected:
    bool CanSelect() const override;
    void SelectRow() override;

private:
    QString FPicked;
};
