#pragma once
// Printing of a document's pages and of its package labels on a printer of
// the system's spooler, one print job per run. Every page and label is a
// drawing the caller's event fills and our painter draws at the printer's
// resolution. The print dialog and the companion program both print
// through here.

#include "LabelSheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;
class QPrinter;
class TQvGDIManager;

// Fills ASVG with page Page (from 0) of a document, or with the label
// number Page (from 1) of the run for the template ADocName.
using TGetDocPageEvent =
    std::function<void(QObject* Sender, const QString& ADocName, TQvGDIManager* ASVG, int Page)>;

// The queues of the system's spooler.
QStringList PrinterNames();
// Makes the named queue the printer's; throws ELNotaError when there is none.
void SelectPrinter(QPrinter& APrinter, const QString& AName);
// Asks for 600 dots per inch and returns what the printer took (600 when
// it does not tell).
int SetPrinterDpi(QPrinter& APrinter);

// Pages (from 0) in the order given, ACopies times, as one job.
void PrintDocPages(QPrinter& APrinter, int ACopies, const QList<int>& APages,
                   const QString& ADocName, const TGetDocPageEvent& AOnGetDocPage,
                   QObject* ASender);

struct TLabelRun {
    QString Template;                 // resource name of the label template
    std::optional<TLabelSheet> Sheet; // none: each label on a page of its own
    int NextOnSheet = 1;              // first unused position of the sheet
    int Count = 0;                    // labels to print
};

// The label's top left corner on the page in printer pixels: the sheet
// geometry's position in centimetres, at any resolution.
QPointF LabelOrigin(const TLabelSheet& ASheet, int ARow, int ACol, int ADpi);

// Prints the labels as one job, one page per sheet. With a sheet whose
// start position lies beyond it, AOnStartBeyondSheet is told before the
// first label and the run starts at position 1. Returns the first unused
// position afterwards (ARun.NextOnSheet without a sheet). Throws
// ELNotaError for a sheet without rows or columns.
int PrintLabels(QPrinter& APrinter, const TLabelRun& ARun, const TGetDocPageEvent& AOnGetLabelPage,
                QObject* ASender, const std::function<void()>& AOnStartBeyondSheet);

// Shown when the start position lies beyond the sheet.
QString InsertNewSheetText();
