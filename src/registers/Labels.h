#pragma once
// The register window of the label sheets.

#include "RegisterList.h"

class TfrmLabels : public TfrmRegisterList {
    Q_OBJECT
public:
    // The list is filled when the window is made.
    explicit TfrmLabels(QWidget* AParent = nullptr);

    // Shows the window modally.
    void Execute();
};
