#pragma once
// The templates of one document type (the "*.tpl" files of its folder): a
// list to pick one to load, or to name one to save, where a name can only
// ever give a file directly inside that folder.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TQvFMXListView;

class TfrmTemplates : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTemplates(QWidget* AParent = nullptr);

    // APath is the document type's folder. ASelect: pick a template to load,
    // else name one to save. Returns the template's full file name, or ""
    // when cancelled.
    QString Execute(const QString& APath, bool ASelect);

    TQvFMXListView* lvTemplates;
    QLabel* lblName;
    QLineEdit* edName;
    QPushButton* btnDelete;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // Closes with OK once the choice or the name holds.
    void accept() override;

private:
    void FillList();
    // The listed template that has the focus: its name, or "" with none.
    QString FocusedName() const;
    void FocusChanged();
    void DeleteTemplate();
    // A save name that may be used (trimmed), or "" after telling the user
    // what is wrong with it.
    QString CheckedSaveName();

    QString FPath;
    bool FSelect = true;
    QString FResult;
};
