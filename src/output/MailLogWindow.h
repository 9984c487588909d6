#pragma once
// The mail log window "E-post": every row of the mail table, newest first,
// above a message field. Receiving, answering and deleting mail are not
// offered, so their commands stay disabled.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class TfrmMailLog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMailLog(QWidget* AParent = nullptr);

    // Lists the log (DM1's mail table) and shows the window modally.
    void Execute();
    void FillList();

    QTreeWidget* lvMail;
    QPlainTextEdit* memMessage;
    QPushButton* btnClose;
    QPushButton* btnReceive;
    QPushButton* btnReply;
    QPushButton* btnDelete;
};
