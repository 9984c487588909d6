/*
 * Both kinds of run use the same steps: set the resolution with SetPrinterDpi, open one
 * TPrinterCanvas for the whole job, let the caller's event fill a single TQvGDIManager, then draw
 * it with PaintAt at printer dots per 96-unit inch. Document pages are printed in the order given,
 * with collated copies. Labels go to the places WalkLabels returns on a sheet, or one to a page
 * when there is no sheet. A new page starts whenever a place's sheet number changes. Errors reach
 * the caller as ELNotaError.
 */
#include "PrintRun.h"

#include "LNotaError.h"
#include "LabelTemplate.h"
#include "QvGDITypes.h"
#include "LabelWalk.h"
#include "LangText.h"
#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPaintObjects.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The resolution that is asked for, and also the fallback when the printer reports none.
constexpr int WantedDpi = 600;
// Drawing units are pixels at 96 per inch.
constexpr float UnitsPerInch = 96;
// Document pages are set a little smaller, so that the printer's unprintable
// border takes nothing of the form.
constexpr float PageReduction = 0.95f;
// The painter's area: more than any page holds.
constexpr float PaintSize = 1000;

// The painter is begun in the constructor and ended in the destructor, so an exception in the
// middle of a run still closes the print job.
class TPrinterCanvas {
public:
    explicit TPrinterCanvas(QPrinter& APrinter)
    {
        // A printer that refuses the painter fails here, before any page or label event is called.
        if (!FCanvas.begin(&APrinter))
            throw ELNotaError(LangText(QStringLiteral("Kan inte skriva ut på \"%1\"."),
                                       QStringLiteral("Cannot print on \"%1\"."))
                                  .arg(APrinter.printerName()));
    }
    ~TPrinterCanvas()
    {
        // end is called only on a painter that is still active.
        if (FCanvas.isActive())
            FCanvas.end();
    }
    TPrinterCanvas(const TPrinterCanvas&) = delete;
    TPrinterCanvas& operator=(const TPrinterCanvas&) = delete;

    QPainter* Canvas() { return &FCanvas; }

private:
    QPainter FCanvas;
};

// Paints the manager with its origin at AOrigin (printer pixels).
void PaintAt(TQvGDIFmx& AGDI, TQvGDIManager& AManager, QPointF AOrigin, float AScale)
{
    // The matrix is reset before every paint, so each label's origin starts from the page corner
    // and does not add to the previous label's origin.
    AGDI.FMatrixDrawing->Identity();
    AGDI.FMatrixDrawing->AlignCoordinates();
    AGDI.FMatrixDrawing->Translate(float(AOrigin.x()), float(AOrigin.y()));
    TQvGDIPaintObjects painter(&AGDI);
    painter.SetScale(AScale);
    // PaintSize only bounds the area. The scale alone decides the size the drawing comes out at.
    painter.Paint(0, 0, PaintSize, PaintSize, &AManager, true, false);
}

void NewPage(QPrinter& APrinter)
{
    // A refused page breaks off the run instead of drawing over the previous page.
    if (!APrinter.newPage())
        throw ELNotaError(LangText(QStringLiteral("Skrivaren tog inte emot en ny sida."),
                                   QStringLiteral("The printer took no new page.")));
}

} // namespace

QStringList PrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

void SelectPrinter(QPrinter& APrinter, const QString& AName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(AName);
    if (info.isNull())
        throw ELNotaError(LangText(QStringLiteral("Skrivaren \"%1\" finns inte."),
                                   QStringLiteral("There is no printer \"%1\"."))
                              .arg(AName));
    // The name is taken from the spooler's own record rather than from AName.
    APrinter.setPrinterName(info.printerName());
}

int SetPrinterDpi(QPrinter& APrinter)
{
    APrinter.setResolution(WantedDpi);
    // If the printer accepts only 300, the result is 300. If it reports 0, the result is 600.
    const int dpi = APrinter.resolution();
    return dpi > 0 ? dpi : WantedDpi;
}

void PrintDocPages(QPrinter& APrinter, int ACopies, const QList<int>& APages,
                   const QString& ADocName, const TGetDocPageEvent& AOnGetDocPage,
                   QObject* ASender)
{
    // With no pages, no job is opened and the first page is not loaded again.
    if (APages.isEmpty())
        return;
    TQvGDIManager manager;
    // These settings are made before the canvas begins the job.
    APrinter.setCopyCount(ACopies);
    APrinter.setCollateCopies(true);
    APrinter.setDocName(ADocName);
    const int dpi = SetPrinterDpi(APrinter);
    {
        // The document shows its first page again however the run ends.
        struct TFirstPageAgain {
            const TGetDocPageEvent& Event;
            QObject* Sender;
            const QString& Name;
            TQvGDIManager& Manager;
            // This object is declared before the canvas, so it is destroyed after it. The job
            // therefore ends first, and only then does page 0 go back into the manager, even after
            // an exception.
            ~TFirstPageAgain() { Event(Sender, Name, &Manager, 0); }
        } again{AOnGetDocPage, ASender, ADocName, manager};
        TPrinterCanvas canvas(APrinter);
        TQvGDIFmx gdi(canvas.Canvas());
        // The first page needs no newPage because begin has already opened one.
        for (int i = 0; i < APages.size(); ++i) {
            if (i > 0)
                NewPage(APrinter);
            AOnGetDocPage(ASender, ADocName, &manager, APages[i]);
            // At 600 dpi the scale is 600 / 96 × 0.95 = 5.9375.
            PaintAt(gdi, manager, QPointF(0, 0), float(dpi) / UnitsPerInch * PageReduction);
        }
    }
}

QPointF LabelOrigin(const TLabelSheet& ASheet, int ARow, int ACol, int ADpi)
{
    // Centimetres are divided by 2.54 to give inches. For example, 5.08 cm at 600 dpi gives 1200
    // printer pixels.
    return QPointF(ASheet.LabelLeft(ACol) / 2.54 * ADpi, ASheet.LabelTop(ARow) / 2.54 * ADpi);
}

QString InsertNewSheetText()
{
    return LangText(QStringLiteral("FEL. Sätt in ett nytt etikettark."),
                    QStringLiteral("Error. Insert a new label sheet."));
}

int PrintLabels(QPrinter& APrinter, const TLabelRun& ARun, const TGetDocPageEvent& AOnGetLabelPage,
                QObject* ASender, const std::function<void()>& AOnStartBeyondSheet)
{
    // The sheet is checked before the count, so an invalid sheet throws even when no labels are
    // asked for.
    if (ARun.Sheet && (ARun.Sheet->RowCount < 1 || ARun.Sheet->ColCount < 1))
        throw ELNotaError(LangText(QStringLiteral("Ogiltigt etikettark."),
                                   QStringLiteral("Invalid label sheet.")));
    // With nothing to print, no job is opened and the position is returned unchanged.
    if (ARun.Count < 1)
        return ARun.NextOnSheet;
    TQvGDIManager manager;
    try {
        // The template is loaded once. Each label event then fills the same manager.
        LoadLabelTemplate(manager, ARun.Template);
    } catch (const EQvGDIError& e) {
        throw ELNotaError(e.Message());
    }
    APrinter.setCopyCount(1);
    APrinter.setDocName(ARun.Template);
    // Sheet positions are measured from the paper's edge.
    APrinter.setFullPage(true);
    const int dpi = SetPrinterDpi(APrinter);
    const float scale = float(dpi) / UnitsPerInch;

    std::vector<TLabelPlace> places;
    // Without a sheet this value is returned unchanged.
    int next = ARun.NextOnSheet;
    if (ARun.Sheet) {
        const TLabelWalk walk =
            WalkLabels(ARun.Sheet->RowCount, ARun.Sheet->ColCount, ARun.NextOnSheet, ARun.Count);
        // The callback runs before the canvas opens, so the message comes before anything is
        // printed.
        if (walk.StartBeyondSheet && AOnStartBeyondSheet)
            AOnStartBeyondSheet();
        places = walk.Places;
        next = walk.NextOnSheet;
    } else {
        // Without a sheet the origin stays at the page corner.
        for (int n = 0; n < ARun.Count; ++n)
            places.push_back({n, 1, 1});
    }

    TPrinterCanvas canvas(APrinter);
    TQvGDIFmx gdi(canvas.Canvas());
    // Sheet 0 is the page that begin has already opened.
    int sheet = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        const TLabelPlace& place = places[i];
        if (place.Sheet != sheet) {
            NewPage(APrinter);
            sheet = place.Sheet;
        }
        // Labels are numbered in print order from 1, whatever position they take on the sheet.
        AOnGetLabelPage(ASender, ARun.Template, &manager, int(i) + 1);
        const QPointF origin = ARun.Sheet ? LabelOrigin(*ARun.Sheet, place.Row, place.Col, dpi) : QPointF();
        PaintAt(gdi, manager, origin, scale);
    }
    return next;
}
