#pragma once
// Every register window and property dialog is shown modally through one
// replaceable runner: the program runs the dialog's own event loop, tests
// install a runner that acts on the dialog and answers at once.

#include <QDialog>

#include <functional>

using TModalRunner = std::function<int(QDialog& ADialog)>;

// Shows the dialog modally and returns its result (QDialog::DialogCode).
int RunModal(QDialog& ADialog);

// Installs a runner (an empty one: QDialog::exec) and returns the previous one.
TModalRunner SetModalRunner(TModalRunner ARunner);
