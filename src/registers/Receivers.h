#pragma once
// The receiver register window: the receivers sorted by name, narrowed
// while the user types in the search field.

#include "RegisterList.h"

class QLineEdit;
class QToolButton;

class TfrmReceivers : public TfrmRegisterList {
    Q_OBJECT
public:
    explicit TfrmReceivers(QWidget* AParent = nullptr);

    // Fills the list and shows the window modally; always true.
    bool Execute();
    void FillList() override;

    QLineEdit* edSearch;
    QToolButton* btnClear;
    // The spreadsheet import and export; hidden until they exist.
    QAction* acImport;
    QAction* acExport;

private:
    void ApplySearch();
};
