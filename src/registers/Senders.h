#pragma once
// The sender register window.

#include "RegisterList.h"

class TfrmSenders : public TfrmRegisterList {
    Q_OBJECT
public:
    // The list is filled when the window is made.
    explicit TfrmSenders(QWidget* AParent = nullptr);

    // Shows the window modally.
    void Execute();
};
