#pragma once
// The database-path dialog: asks for the data folder when it cannot be
// found, can search the disks for one, or asks for a new database.

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmPathDb : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPathDb(QWidget* parent = nullptr, bool english = false);

    // The data folder the path edit starts with (ProgDataPath).
    QString ProgDataPath;
    // Stores a chosen data folder (with a trailing "/") as the setting
    // Database/Path of the per-user settings, so the next start finds it.
    std::function<void(const QString& dataPath)> OnStorePath;

    // The chosen path as typed, TDM1::CreateMarker, or "" when cancelled.
    QString Execute(bool ANotFound);

    QLabel* lblNotFound;
    QLineEdit* edPath;
    QPushButton* btnBrowse;
    QComboBox* cbDrive;
    QPushButton* btnStart;
    QListWidget* lbResult;
    QPushButton* btnSelect;
    QLabel* lblVersion;
    QPushButton* btnOk;
    QPushButton* btnCreate;
    QPushButton* btnCancel;

private:
    void BrowseClick();
    void StartClick();
    void OkClick();

    QString FResult;
};
