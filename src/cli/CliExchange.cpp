/*
 * Sends the program's dialogs to standard error and prepares a data module for a command-line
 * folder. TCliMessages installs itself until destroyed, records the error texts, and answers with
 * Cancel, else No, else Ok.
 */
#include "CliExchange.h"

#include "DM.h"
#include "DbFiles.h"

#include <QDir>
#include <QTextStream>

TCliMessages::TCliMessages() : FPrevious(SetDialogResponder(this)) {}

TCliMessages::~TCliMessages() { SetDialogResponder(FPrevious); }

QMessageBox::StandardButton TCliMessages::Message(TDialogKind AKind, const QString& AText,
                                                  QMessageBox::StandardButtons AButtons)
{
    if (AKind == TDialogKind::Error)
        FErrors << AText;
    CliStatus(AText);
    for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No})
        if (AButtons.testFlag(b))
            return b;
    return QMessageBox::Ok;
}

void CliStatus(const QString& AText)
{
    QTextStream err(stderr);
    err << AText << '\n';
    err.flush();
}

bool CliUseDataFolder(TDM1& ADM, const QString& ADir, bool AOpen)
{
    // The folder is made absolute first, so a relative ADir does not depend on later changes of
    // the working folder.
    ADM.DataPath = DbFiles::Dir(QDir(ADir).absolutePath());
    ADM.OnAskPath = [](bool) { return QString(); };
    ADM.OnProgress = [](TDM1* dm) {
        switch (dm->PrState) {
        case qdpBegin: CliStatus(QStringLiteral("Importerar %1...").arg(dm->PrName)); break;
        // Each row's progress prints nothing; only the begin and end lines appear.
        case qdpProgress: break;
        case qdpEnd: CliStatus(QStringLiteral("%1: Klart. Importerat %2 poster.").arg(dm->PrName).arg(dm->PrCount)); break;
        }
    };
    // The global DM1 is pointed at ADM even when AOpen is false. In that case true is returned
    // without any check that the folder holds tables.
    DM1 = &ADM;
    if (!AOpen)
        return true;
    ADM.OpenTables(true);
    return ADM.IsOpen();
}
