/*
 * Answers dialogs without a user. The constructor installs this responder and keeps the previous
 * one, which the destructor restores. Error texts are collected, and every text goes to OnMessage.
 */
#include "CliDialogs.h"

TCliDialogResponder::TCliDialogResponder() : FPrevious(SetDialogResponder(this)) {}

TCliDialogResponder::~TCliDialogResponder() {
    SetDialogResponder(FPrevious);
}

QMessageBox::StandardButton TCliDialogResponder::Message(TDialogKind AKind, const QString& AText,
                                                         QMessageBox::StandardButtons AButtons) {
    if (AKind == TDialogKind::Error)
        FErrors << AText;
    if (OnMessage)
        OnMessage(AText);
    // Cancel wins over No; with neither offered, Ok is returned.
    for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No})
        if (AButtons.testFlag(b))
            return b;
    return QMessageBox::Ok;
}
