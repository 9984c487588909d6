// lnota sheet FILE [--sheet N]: the cell texts of one worksheet as the
// application reads them, one line per row, tab-separated.

#include "CliText.h"
#include "CliVerb.h"

#include "XLSBookFMX5.h"

#include <QTextStream>

#include <exception>

namespace {

// Output starts with the last row and last column indices, then one line for each row from 0
// through LastRow, with cells 0 through LastCol passed through CliEscaped and joined by tabs. For
// example, LastRow 1 and LastCol 2 give "1\t2" followed by two lines of three cells each. Bad
// arguments exit 2 and any std::exception from reading exits 1.
int printSheet(const QStringList& args)
{
    QTextStream err(stderr);
    QString filename;
    int sheetIndex = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool ok = true;
        // --sheet takes the next argument. A non-number, a negative index, a second file name or
        // any other "--" word, including --sheet with nothing after it, ends with usage.
        if (args[i] == QLatin1String("--sheet") && i + 1 < args.size())
            sheetIndex = args[++i].toInt(&ok);
        else if (filename.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            filename = args[i];
        else
            ok = false;
        if (!ok || sheetIndex < 0) {
            err << "Usage: lnota sheet FILE [--sheet N]\n";
            return 2;
        }
    }
    if (filename.isEmpty()) {
        err << "Usage: lnota sheet FILE [--sheet N]\n";
        return 2;
    }

    TXLSBookFMX5 book;
    book.SetFilename(filename);
    try {
        book.Read();
        const TXLSWorksheet& sheet = book.Items(sheetIndex);
        QTextStream out(stdout);
        out << sheet.LastRow() << '\t' << sheet.LastCol() << '\n';
        for (int row = 0; row <= sheet.LastRow(); ++row) {
            for (int col = 0; col <= sheet.LastCol(); ++col) {
                if (col > 0)
                    out << '\t';
                out << CliEscaped(sheet.AsString(col, row));
            }
            out << '\n';
        }
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

static CliVerb verb("sheet", "FILE [--sheet N]",
                    "print worksheet N (from 0, default 0) of a workbook: last row and column, "
                    "then the cell texts tab-separated",
                    printSheet);
