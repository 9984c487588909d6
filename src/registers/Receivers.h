#pragma once
// The receiver register window: the receivers sorted by name, narrowed
// while the user types in the search field.

#include "RegisterList.h"

#include <functional>

class QKeyEvent;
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
    // The spreadsheet import and export; each is hidden until it exists.
    // The import lives above the registers and is handed in here: it gets
    // the window as parent, and the list is filled again after it.
    static inline std::function<void(QWidget* AParent)> OnImport;
    QAction* acImport;
    QAction* acExport;

private:
    void ApplySearch();
    // Down and Enter go on into the list; Escape empties the field first.
    bool SearchKey(QKeyEvent* AEvent);
};
