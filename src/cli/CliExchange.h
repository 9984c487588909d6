#pragma once
// What the data-exchange verbs share: the program's messages and the
// progress of a copy on standard error instead of in dialogs, and the data
// module over a data folder given on the command line.

#include "StdDialogs.h"

#include <QStringList>

class TDM1;

// Writes every message of the standard dialogs to standard error and answers
// as the Escape key would; records the errors.
class TCliMessages : public TDialogResponder {
public:
    TCliMessages();
    ~TCliMessages() override;
    TCliMessages(const TCliMessages&) = delete;
    TCliMessages& operator=(const TCliMessages&) = delete;

    QMessageBox::StandardButton Message(TDialogKind AKind, const QString& AText,
                                        QMessageBox::StandardButtons AButtons) override;
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    const QStringList& Errors() const { return FErrors; }

private:
    TDialogResponder* FPrevious;
    QStringList FErrors;
};

// Points ADM at the folder ADir (never asking for another) and prints the
// progress of table copies on standard error. With AOpen the tables are
// opened; false when they cannot be.
bool CliUseDataFolder(TDM1& ADM, const QString& ADir, bool AOpen);

// Prints a line on standard error at once.
void CliStatus(const QString& AText);
