#pragma once
// The common ground of the register property dialogs: one row of a table
// opened by Id (-1 for a new row), copied into the bound controls, checked
// and stored on OK. Texts are stored without blanks around them. A row that
// another workstation deleted is reported, when opening or on OK, and the
// dialog closes without storing anything.

#include "StdDialogs.h"

#include <QDialog>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class TDbField;
class TDbTable;

class TfrmRegisterProps : public QDialog {
    Q_OBJECT
public:
    // AId -1 adds a new row, otherwise edits the row with that Id; true when
    // the dialog was closed with OK and the row was stored.
    bool Execute(int AId);
    // The Id of the row being edited, or of the new row once it was stored.
    int Id() const { return FId; }

    QPushButton* btnOk;
    QPushButton* btnCancel;

    // What the dialog says, in both languages.
    struct TTexts {
        QString NewSVE, NewENG;             // caption for a new row
        QString EditSVE, EditENG;           // caption when editing
        QString MissingSVE, MissingENG;     // the row is gone when opening
        QString MissingOkSVE, MissingOkENG; // the row is gone on OK
        TDialogKind MissingKind = TDialogKind::Info;
    };

protected:
    TfrmRegisterProps(TDbTable& ATable, TTexts ATexts, QWidget* AParent);

    // The grid of labels and controls, and the buttons below it; subclasses
    // add their controls to FGrid and may put more beside it.
    QGridLayout* FGrid;
    // The edit that gets the focus on opening and on a rejected name.
    QLineEdit* FNameEdit = nullptr;
    // Its field when names must be unique (without regard to case).
    const TDbField* FUniqueName = nullptr;

    // Further checks on OK, after the number fields were found to hold
    // numbers; false keeps the dialog open. The default demands a name when
    // the dialog has a name edit.
    virtual bool CheckInput();
    // Shows the message unless it is empty, then puts the focus on the
    // control; true when there was nothing to say.
    bool Accept(const QString& AProblem, QWidget* AControl);
    // The postal code as the country reads it (see PostalCodeProblem).
    bool CheckPostalCode(QLineEdit* AZip, const QLineEdit* ACountry);
    // Called after the row was copied into the controls.
    virtual void RowLoaded() {}

    void showEvent(QShowEvent* AEvent) override;

    TDbTable& FTable;
    int FId = -1;
    QString FOldName;

private:
    void HandleOkClick();
    void TrimTexts();
    bool NameIsDuplicate();
    void ShowMessage(TDialogKind AKind, const QString& AText);
    void FocusName();

    TTexts FTexts;
};
