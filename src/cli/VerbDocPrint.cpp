// lnota doc print FILE --printer NAME [--pages LIST] [--copies N] [--data DIR]:
// the pages of a saved document on a printer of the system's spooler, as
// the print dialog prints them.

#include "CliDoc.h"
#include "CliPrint.h"
#include "CliSubVerb.h"

#include "LNotaDoc.h"
#include "LNotaError.h"

#include <QPrinter>
#include <QTextStream>

namespace {

// Removes the options, leaves FILE as the only word, and requires --printer.
int Print(const QStringList& AArgs)
{
    QTextStream err(stderr);
    QStringList args = AArgs;
    // copies defaults to "1" when --copies is absent.
    QString dataDir, pageList, printer, copies = QStringLiteral("1");
    if (!TakeCliOption(args, QStringLiteral("--data"), dataDir) ||
        !TakeCliOption(args, QStringLiteral("--pages"), pageList) ||
        !TakeCliOption(args, QStringLiteral("--printer"), printer) ||
        !TakeCliOption(args, QStringLiteral("--copies"), copies) || args.size() != 1 || printer.isEmpty()) {
        err << "usage: lnota doc print FILE --printer NAME [--pages LIST] [--copies N] [--data DIR]\n";
        return 2;
    }
    try {
        // --copies must lie from 1 to 99. It is checked before the document is loaded.
        const int copyCount = CliNumber(QStringLiteral("--copies"), copies, 1, 99);
        const TCliDoc doc(args[0], dataDir);
        // Pages are checked against the number of page names. Being a std::set, the selection
        // comes out sorted and without repeats, so "3,1,3" prints two pages in ascending order.
        const std::set<int> pages = ParseCliPages(pageList, int(doc.Doc().PageNames().size()));
        QPrinter device(QPrinter::HighResolution);
        SelectPrinter(device, printer);
        PrintDocPages(device, copyCount, QList<int>(pages.begin(), pages.end()), doc.Doc().UserName(),
                      CliPageEvent(doc.Doc()), nullptr);
    } catch (const TCliDocError& e) {
        err << "lnota doc print: " << e.Message << '\n';
        return e.Status;
    } catch (const ELNotaError& e) {
        err << "lnota doc print: " << e.Message() << '\n';
        return 1;
    }
    return 0;
}

const CliSubVerb verb("doc", "print", "FILE --printer NAME [--pages LIST] [--copies N] [--data DIR]",
                      "print the pages of a saved document (LIST like 1,3, counted from 1) on a "
                      "printer of the system's spooler",
                      Print);

} // namespace
