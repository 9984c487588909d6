#pragma once
// The dialogs that take over an earlier installation's data: the prompt at
// start-up when one is found, and "Importera annan installation", which runs
// the copy with a log, a progress bar per table and a cancel button.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TfrmMaintenance : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMaintenance(QWidget* AParent = nullptr);

    // Shows the dialog modally; true when a copy was run.
    bool Execute();
    // "Starta": copies the installation in the edit's folder.
    void Start();

    QLineEdit* edPath;
    QPushButton* btnBrowse;
    QPushButton* btnStart;
    QPushButton* btnCancel;
    QPushButton* btnClose;
    QPlainTextEdit* memLog;
    QProgressBar* pbProgress;

private:
    void showProgress();
    bool FCopied = false;
    bool FCancelled = false;
    bool FRunning = false;
};

class TfrmUpgradeOld : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUpgradeOld(QWidget* AParent = nullptr);
    // Asks whether to take over the installation in APath; "Ja" opens the
    // maintenance dialog.
    void Execute(const QString& APath);

    QPushButton* btnYes;
    QPushButton* btnNo;
};
