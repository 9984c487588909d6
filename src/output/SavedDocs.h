#pragma once
// The saved-documents window: every saved waybill, CMR note and delivery
// note, newest first, narrowed while the user types; the goods rows of the
// focused one below. It deletes index rows (never the files) and returns the
// file the user chose to open.

#include "SavedDocList.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QPushButton;
class QSplitter;
class TQvFMXListView;
class TQvFMXRowItem;

class TfrmSavedDocs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSavedDocs(QWidget* AParent = nullptr);

    // Lists the documents of ADocs and shows the window modally. Returns the
    // chosen file with its type in AType, or "" and lndtUnknown; ADelete
    // tells whether any index row was deleted, whatever the result.
    QString Execute(const std::vector<TSavedDocsSource>& ADocs, TLNotaDocType& AType,
                    bool& ADelete);
    // Fills the list from the sources.
    void FillList(const std::vector<TSavedDocsSource>& ADocs);

    QLineEdit* edSearch;
    TQvFMXListView* lvDocs;
    TQvFMXListView* lvRows;
    QSplitter* splitter;
    QPushButton* btnDelete;
    QPushButton* btnSelect;
    QPushButton* btnClose;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // The focused row when it is listed, else nullptr.
    const TSavedDocEntry* FocusedEntry() const;
    void ApplySearch();
    void FocusChanged();
    void FillRows();
    void DeleteRows();
    void SelectRow();

    std::vector<TSavedDocEntry> FEntries;
    QString FResultPath;
    TLNotaDocType FResultType = lndtUnknown;
    QHash<const TQvFMXRowItem*, const TSavedDocEntry*> FRowEntries;
    bool FDeleted = false;
};
