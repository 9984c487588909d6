// lnota doc labels FILE --printer NAME --template NAME [--sheet NAME]
// [--start N] [--data DIR]: the package labels of a saved document, one per
// package, as the print dialog prints them: on a sheet from its position N,
// or without a sheet each on a page of its own.

#include "CliDoc.h"
#include "CliPrint.h"
#include "CliSubVerb.h"

#include "LNotaDoc.h"
#include "LNotaError.h"
#include "LabelSheetRows.h"
#include "LabelTemplates.h"

#include <QPrinter>
#include <QTextStream>

namespace {

// Matches without regard to letter case and returns the spelling the template list uses, so
// "label100152ste" gives "Label100152STE". An unknown name throws with the list of known
// templates.
QString TemplateByName(const QString& AName)
{
    for (const QString& name : LabelTemplateChoices())
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return name;
    const QString known = LabelTemplateChoices().join(QLatin1String(", "));
    throw TCliDocError{QStringLiteral("--template: there is no label template \"%1\" (%2)").arg(AName, known)};
}

int Labels(const QStringList& AArgs)
{
    QTextStream out(stdout), err(stderr);
    QStringList args = AArgs;
    // start defaults to "1", so without --start a sheet is used from its first position.
    QString dataDir, printer, templateName, sheetName, start = QStringLiteral("1");
    // TakeCliOption removes each option it finds. Afterwards only FILE may remain, and --printer
    // and --template must have been given.
    if (!TakeCliOption(args, QStringLiteral("--data"), dataDir) ||
        !TakeCliOption(args, QStringLiteral("--printer"), printer) ||
        !TakeCliOption(args, QStringLiteral("--template"), templateName) ||
        !TakeCliOption(args, QStringLiteral("--sheet"), sheetName) ||
        !TakeCliOption(args, QStringLiteral("--start"), start) || args.size() != 1 || printer.isEmpty() ||
        templateName.isEmpty()) {
        err << "usage: lnota doc labels FILE --printer NAME --template NAME [--sheet NAME] [--start N] "
               "[--data DIR]\n";
        return 2;
    }
    try {
        TLabelRun run;
        run.Template = TemplateByName(templateName);
        // The option values are checked before the document is loaded, so a bad --template or
        // --start fails without reading FILE.
        run.NextOnSheet = CliNumber(QStringLiteral("--start"), start, 1, 9999);
        const TCliDoc doc(args[0], dataDir);
        // run.Sheet is set only with --sheet. Without it PrintLabels gets no sheet and prints one
        // label per page.
        if (!sheetName.isEmpty()) {
            const std::optional<TLabelSheetRow> row = FindLabelSheet(doc.DM(), sheetName);
            if (!row)
                throw TCliDocError{QStringLiteral("--sheet: there is no label sheet \"%1\"").arg(sheetName)};
            run.Sheet = row->Sheet;
        }
        // LabelCount is read only after BeforeBrint has run on the document.
        doc.Doc().BeforeBrint();
        run.Count = doc.Doc().LabelCount();
        // A document without packages is reported but still exits with 0.
        if (run.Count < 1) {
            err << "lnota doc labels: the document has no packages to label\n";
            return 0;
        }
        QPrinter device(QPrinter::HighResolution);
        SelectPrinter(device, printer);
        // PrintLabels returns the next free sheet position. The callback only warns when --start
        // lies past the sheet's end.
        const int next = PrintLabels(device, run, CliLabelEvent(doc.Doc()), nullptr, [&err, &run] {
            err << "lnota doc labels: --start " << run.NextOnSheet
                << " lies beyond the sheet; printing from position 1 of a new sheet\n";
        });
        out << run.Count << " labels printed";
        // The next position is reported only when a sheet was used.
        if (run.Sheet)
            out << "; next free position on the sheet: " << next;
        out << '\n';
    } catch (const TCliDocError& e) {
        err << "lnota doc labels: " << e.Message << '\n';
        return e.Status;
    } catch (const ELNotaError& e) {
        err << "lnota doc labels: " << e.Message() << '\n';
        return 1;
    }
    return 0;
}

const CliSubVerb verb("doc", "labels",
                      "FILE --printer NAME --template NAME [--sheet NAME] [--start N] [--data DIR]",
                      "print the package labels of a saved waybill or CMR note on a printer of the "
                      "system's spooler, with a template like Label100152STE; on the label sheet NAME "
                      "from position N, else one label per page",
                      Labels);

} // namespace
