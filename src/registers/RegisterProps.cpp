/*
 * Implements the shared property dialog. The constructor builds a grid for subclass controls above
 * OK and Cancel. Execute loads an existing row by Id into the bound controls through TblToForm,
 * remembers its name and shows the dialog through RunModal. OK runs HandleOkClick: it checks again
 * that the row exists, trims texts, runs the number checks, the subclass checks and the
 * duplicate-name test, then inserts or edits, copies the controls back with FormToTbl and posts. A
 * database error cancels the edit and keeps the dialog open.
 */
#include "RegisterProps.h"

#include "DM.h"
#include "FormBinding.h"
#include "InputChecks.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "RegisterForms.h"
#include "RegisterModal.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRegisterProps::TfrmRegisterProps(TDbTable& ATable, TTexts ATexts, QWidget* AParent)
    : QDialog(AParent), FTable(ATable), FTexts(std::move(ATexts))
{
    auto* layout = new QVBoxLayout(this);
    FGrid = new QGridLayout;
    layout->addLayout(FGrid);
    auto* buttons = new QDialogButtonBox;
    btnOk = buttons->addButton(LangText(qfbOk), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(LangText(qfbCancel), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    // Fixed size: the dialog is as large as its controls need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A button that had the focus stays the default one after the focus has
    // moved on; Enter in a field means OK again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ANow) {
        // Focus moving onto a button is left alone, since that button then acts on Enter.
        if (ANow && ANow->window() == this && !qobject_cast<QPushButton*>(ANow))
            btnOk->setDefault(true);
    });
    connect(btnOk, &QPushButton::clicked, this, &TfrmRegisterProps::HandleOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmRegisterProps::Execute(int AId)
{
    // FId is set first so Id() and the duplicate test see the row being opened.
    FId = AId;
    if (AId == -1) {
        LangText(this, FTexts.NewSVE, FTexts.NewENG);
    } else {
        LangText(this, FTexts.EditSVE, FTexts.EditENG);
        // A row another workstation deleted has nothing left to edit.
        if (!FindRowById(FTable, AId)) {
            // The dialog is never shown in this case; Execute returns false without RunModal.
            ShowMessage(FTexts.MissingKind, LangText(FTexts.MissingSVE, FTexts.MissingENG));
            return false;
        }
        TblToForm(&FTable, this);
        RowLoaded();
        // FOldName lets the duplicate test accept the row's own name in any case.
        if (FNameEdit)
            FOldName = FNameEdit->text();
    }
    // showEvent sets the focus again once the dialog is visible.
    FocusName();
    return RunModal(*this) == QDialog::Accepted;
}

void TfrmRegisterProps::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    FocusName();
}

void TfrmRegisterProps::FocusName()
{
    if (FNameEdit)
        FNameEdit->setFocus();
}

void TfrmRegisterProps::ShowMessage(TDialogKind AKind, const QString& AText)
{
    if (AKind == TDialogKind::Error)
        ErrorDialog(AText);
    else
        InfoDialog(AText);
}

bool TfrmRegisterProps::CheckInput()
{
    if (FNameEdit && FNameEdit->text().trimmed().isEmpty()) {
        ErrorDialog(LangText(QStringLiteral("Namn saknas"), QStringLiteral("Name is missing")));
        FocusName();
        return false;
    }
    return true;
}

bool TfrmRegisterProps::Accept(const QString& AProblem, QWidget* AControl)
{
    // An empty problem returns true; otherwise the message is shown, the control focused and, for
    // a line edit, its text selected for retyping.
    if (AProblem.isEmpty())
        return true;
    ErrorDialog(AProblem);
    AControl->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(AControl))
        edit->selectAll();
    return false;
}

bool TfrmRegisterProps::CheckPostalCode(QLineEdit* AZip, const QLineEdit* ACountry)
{
    return Accept(PostalCodeProblem(AZip->text(), ACountry->text()), AZip);
}

void TfrmRegisterProps::TrimTexts()
{
    // Blanks around a name make it sort apart and slip past the test for
    // duplicates; the user sees the texts as they are stored.
    for (auto* edit : findChildren<QLineEdit*>())
        if (edit->property("Tag").toInt() == 100 && edit->text() != edit->text().trimmed())
            edit->setText(edit->text().trimmed());
}

bool TfrmRegisterProps::NameIsDuplicate()
{
    const QString name = FNameEdit->text();
    // Editing a name only in case, such as "Berg" to "BERG", skips the test.
    if (FId != -1 && name.compare(FOldName, Qt::CaseInsensitive) == 0)
        return false;
    // NameTaken moves the cursor, which is why HandleOkClick finds the row again before Edit.
    if (!NameTaken(FTable, FUniqueName, name, FId))
        return false;
    ErrorDialog(LangText(QStringLiteral("Namnet \"%1\" finns redan."),
                         QStringLiteral("Name \"%1\" allready exists"))
                    .arg(name));
    FocusName();
    return true;
}

void TfrmRegisterProps::HandleOkClick()
{
    // Checked before the input checks so that a vanished row closes the dialog at once.
    if (FId != -1 && !FindRowById(FTable, FId)) {
        ShowMessage(FTexts.MissingKind, LangText(FTexts.MissingOkSVE, FTexts.MissingOkENG));
        reject();
        return;
    }
    TrimTexts();
    // Numbers are checked before CheckInput, so subclass checks can rely on number fields parsing.
    if (!CheckNumbers(this) || !CheckInput())
        return;
    if (FUniqueName && NameIsDuplicate())
        return;
    try {
        if (FId == -1) {
            FTable.Insert();
        } else {
            // The duplicate search moved the cursor; the row may also have
            // vanished in the meantime.
            if (!FindRowById(FTable, FId)) {
                ShowMessage(FTexts.MissingKind, LangText(FTexts.MissingOkSVE, FTexts.MissingOkENG));
                reject();
                return;
            }
            FTable.Edit();
        }
        if (!FormToTbl(this, &FTable)) {
            // The user was told; the dialog stays open with the input.
            FTable.Cancel();
            return;
        }
        FTable.Post();
        // Read from the current record after Post, so Id() returns the new row's Id after an
        // insert.
        FId = FTable.FieldByName(QStringLiteral("Id"))->AsInteger();
    } catch (const EDbError& error) {
        // Only an open edit or insert is cancelled; an error before Insert or Edit leaves the
        // table state as it was.
        if (FTable.State() == TDbState::dsEdit || FTable.State() == TDbState::dsInsert)
            FTable.Cancel();
        ErrorDialog(error.Message());
        return;
    }
    accept();
}
