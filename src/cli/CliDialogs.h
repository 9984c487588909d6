#pragma once
// The dialogs of the program when a verb runs them: nobody is there to
// answer, so every question is answered as by pressing Escape (Cancel, else
// No, else OK) and the messages are kept for the verb to report.

#include "StdDialogs.h"

#include <QStringList>

#include <functional>

class TCliDialogResponder : public TDialogResponder {
  public:
    // Installs itself for its lifetime and puts the previous responder back.
    TCliDialogResponder();
    ~TCliDialogResponder() override;
    TCliDialogResponder(const TCliDialogResponder&) = delete;
    TCliDialogResponder& operator=(const TCliDialogResponder&) = delete;

    QMessageBox::StandardButton Message(TDialogKind AKind, const QString& AText,
                                        QMessageBox::StandardButtons AButtons) override;
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }

    // The texts of the error dialogs shown so far.
    const QStringList& Errors() const { return FErrors; }
    // Called with the text of every message as it is shown.
    std::function<void(const QString& AText)> OnMessage;

  private:
    TDialogResponder* FPrevious;
    QStringList FErrors;
};
