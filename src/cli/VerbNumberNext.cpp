// lnota number next [--data DIR] [--count N]: draws waybill numbers exactly
// as a new waybill in the program does, under the same lock, and prints one
// per line. The program's questions are answered No, so a script never
// waits; its messages go to standard error. A series that is used up, a
// lock that stays taken or a number without check digit gives no number:
// exit status 2.

#include "CliDialogs.h"
#include "CliDoc.h"
#include "CliSubVerb.h"
#include "CommonFuncs.h"
#include "SysVar.h"
#include "WaybillNumberSeries.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

int Next(const QStringList& AArgs) {
    QTextStream err(stderr);
    QStringList args = AArgs;
    QString dataDir;
    QString countText = QStringLiteral("1");
    bool countOk = false;
    const bool optionsOk = TakeCliOption(args, QStringLiteral("--data"), dataDir) &&
                           TakeCliOption(args, QStringLiteral("--count"), countText);
    const int count = countText.toInt(&countOk);
    if (!optionsOk || !args.isEmpty() || !countOk || count < 1) {
        err << "usage: lnota number next [--data DIR] [--count N]\n";
        return 2;
    }
    if (dataDir.isEmpty()) {
        ProgSysVarPath = DefaultSysVarPath();
        ReadSysvar();
        dataDir = ProgDataPath;
    }
    // Drawing would make a folder that is not there; a mistyped path must
    // not start a series of its own.
    if (!QFileInfo(dataDir).isDir()) {
        err << "lnota number next: the data folder \"" << dataDir << "\" does not exist\n";
        return 2;
    }

    TCliDialogResponder dialogs;
    dialogs.OnMessage = [&err](const QString& AText) {
        err << "lnota number next: " << QString(AText).replace(QLatin1Char('\n'), QLatin1Char(' '))
            << '\n';
        err.flush();
    };
    TWaybillNumberSeries series(ITPD(dataDir));
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        const QString number = series.GetNewNumber();
        if (number.isEmpty() || series.Exhausted()) {
            err << "lnota number next: no waybill number could be had\n";
            return 2;
        }
        out << number << '\n';
        out.flush();
    }
    return 0;
}

const CliSubVerb
    verb("number", "next", "[--data DIR] [--count N]",
         "draw the next waybill number (N of them, one by one) as the program does and "
         "print it; questions are answered No, exit status 2 when no number could be had",
         Next);

} // namespace
