#pragma once
// The dialog that adds receivers from a workbook: it shows the rows it will
// import, and stores them all at once.

#include "ReceiverImport.h"

#include <QDialog>

#include <functional>

class QAction;
class TQvFMXListView;

class TfrmImportRec : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportRec(QWidget* AParent = nullptr);

    // Shows the dialog modally; always true, so the receiver window fills
    // its list again whatever happened.
    bool Execute();

    // Reads the workbook and shows its rows; "Spara" is enabled when it was
    // read. A file that cannot be read is reported.
    void LoadFile(const QString& AFileName);

    // Asks for the workbook; the file dialog unless replaced.
    std::function<QString(QWidget*)> OnChooseFile;

    QAction* acClose;
    QAction* acOpen;
    QAction* acSave;
    TQvFMXListView* lvList;

private:
    void Save();
    QList<TReceiverRow> FRows;
};
