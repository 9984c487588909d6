#pragma once
// Shared by the register tests: a real database in a scratch folder opened
// through the data module, scripted answers to the message dialogs, and a
// scripted runner for the modal windows and dialogs.

#include "DM.h"
#include "RegisterModal.h"
#include "StdDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

// Answers each modal dialog with the next step: the step acts on the dialog
// (fills it in, presses its buttons) and the dialog's result is returned
// as if its event loop had ended. Without a step a dialog is cancelled.
class TModalScript {
public:
    using TStep = std::function<void(QDialog&)>;
    TModalScript();
    ~TModalScript();
    TModalScript(const TModalScript&) = delete;
    TModalScript& operator=(const TModalScript&) = delete;

    void Then(TStep AStep) { FSteps.push_back(std::move(AStep)); }
    int Shown() const { return FShown; }
    bool AllStepsUsed() const { return FSteps.empty(); }

private:
    std::deque<TStep> FSteps;
    TModalRunner FPrevious;
    int FShown = 0;
};

class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder of the database, with a trailing "/".
    QString DataDir() const { return FDir.path() + '/'; }

    QTemporaryDir FDir;
    TDM1 dm;
    TScriptedDialogResponder dialogs;
    TModalScript modal;
};

// The named child control; fails the test when there is none.
template <class T> T* Child(const QObject& AParent, const char* AName)
{
    T* child = AParent.findChild<T*>(QLatin1String(AName));
    EXPECT_NE(child, nullptr) << AName;
    return child;
}

void SetEdit(const QDialog& ADialog, const char* AName, const QString& AText);
QString EditText(const QDialog& ADialog, const char* AName);
// Presses OK, or Cancel.
void PressOk(QDialog& ADialog);
void PressCancel(QDialog& ADialog);

// Shows the window as the active one, so keys reach it as they would reach
// the user's window.
void ShowActive(QWidget& AWindow);

// Adds a row with these field values straight to the table; returns its Id.
int AddRow(TDbTable& ATable, const QList<QPair<QString, QVariant>>& AValues);
// The values of a field over all rows, in table order.
QStringList Column(TDbTable& ATable, const QString& AField);
// Deletes a row through a table object of its own, as another workstation would.
void DeleteElsewhere(const TDbTable& ATable, int AId);
