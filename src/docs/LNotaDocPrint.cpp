// Pictures of the form: a printable copy of a page, where every live field
// becomes text and check-box objects of the drawing, and PDF pages, where
// the painter asks the document to draw each field's content.
#include "LNotaDoc.h"

#include "DocFileIO.h"
#include "LNotaDocControls.h"
#include "QvGDIManager.h"
#include "QvGDIPDF.h"
#include "QvGDIPaintObjects.h"
#include "QvSVGImage.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr TQvGDIColor Black = 0x000000;
constexpr TQvGDIColor White = 0xFFFFFF;
// Printed field texts are set a quarter larger than the live fields show them.
constexpr float PrintFontFactor = 1.25f;
// The painter's area for a PDF page: more than an A4 page holds.
constexpr float PdfPaintSize = 1000;

const char* const PrintHidden[] = {"rectSender",     "rectReceiver",    "rectGoods",
                                   "rectDangerous",  "btnSaveTemplate", "btnEditDoc",
                                   "btnSaveSender",  "btnSaveReceiver", "btnSaveGoods",
                                   "btnSaveDangerous"};

// Where a live control lies in drawing units: its placeholder, two units
// higher as the view control makes it.
QRectF ControlRect(const TQvGDIControlObject& APlaceholder)
{
    return {APlaceholder.FX->GetAsFloat(), APlaceholder.FY->GetAsFloat(), APlaceholder.FWidth->GetAsFloat(),
            APlaceholder.FHeight->GetAsFloat() + 2};
}

// Fields are printed in the family their placeholder declares, the form's
// own font, not in the family of the user interface the live control shows
// them in: a PDF page has only its standard fonts, and a printed page must
// look like it.
QString PrintFamily(const TQvGDIControlObject& APlaceholder)
{
    return APlaceholder.FFont.FName->GetAsString();
}

// Where a printed field's text stands, on paper and in PDF alike: three
// quarters down the field, so capitals and descenders stay inside it and
// off the form's rules.
float FieldBaseline(const QRectF& AField)
{
    return float(AField.top() + 0.75 * AField.height());
}

bool RightAligned(const QLineEdit* AEdit)
{
    return (AEdit->alignment() & Qt::AlignRight) != 0;
}

// Puts the document's page selection and read-only state back after a
// page was exported, also when painting or writing failed.
class TExportState {
public:
    TExportState(TLNotaDoc& ADoc, TQvGDIPDF*& APDF, TQvGDIPDF* ANew)
        : FDoc(ADoc), FPDF(APDF), FReadOnly(ADoc.ReadOnly())
    {
        FPDF = ANew;
    }
    ~TExportState()
    {
        FPDF = nullptr;
        FDoc.SelectPage(0);
        FDoc.SetReadOnly(FReadOnly);
    }
    TExportState(const TExportState&) = delete;
    TExportState& operator=(const TExportState&) = delete;

private:
    TLNotaDoc& FDoc;
    TQvGDIPDF*& FPDF;
    bool FReadOnly;
};

} // namespace

// ---- printing ---------------------------------------------------------------------

void TLNotaDoc::BeforeBrint()
{
    FCurrLabelRow = 1;
    FCurrLabelPackage = 1;
    FLabelPackage = 1;
}

void TLNotaDoc::HandleGetPrintPage(QObject* /*Sender*/, const QString& /*ADocName*/, TQvGDIManager* ASVG,
                                   int Page)
{
    ASVG->SetAssignIds(true);
    SelectPage(Page);
    SetReadOnly(true);
    ASVG->RootSVG()->Assign(*FSVG->SVG()->RootSVG());
    MakePrint(ASVG);
}

void TLNotaDoc::MakePrint(TQvGDIManager* ASVG)
{
    TQvGDISvgObject* root = ASVG->RootSVG();
    std::vector<TQvGDIControlObject*> placeholders;
    for (size_t i = 0; i < root->Count(); ++i)
        if (root->GetItems(i)->Type_() == qgotControl)
            placeholders.push_back(static_cast<TQvGDIControlObject*>(root->GetItems(i)));
    for (TQvGDIControlObject* placeholder : placeholders) {
        placeholder->FVisible->SetAsBoolean(false);
        QWidget* control = placeholder->FResource;
        if (!control || control->isHidden())
            continue;
        const QRectF r = ControlRect(*placeholder);
        if (const auto* edit = qobject_cast<QLineEdit*>(control)) {
            if (edit->text().isEmpty())
                continue;
            const bool right = RightAligned(edit);
            root->AddText(float(right ? r.right() : r.left()), FieldBaseline(r), edit->text(),
                          PrintFamily(*placeholder), PrintFontFactor * FontSizeUnits(edit), Black,
                          edit->font().bold(), false, right ? qgaTrailing : qgaLeading, qgvaBaseline);
        } else if (const auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            const QStringList lines = MemoLines(memo);
            if (lines.isEmpty())
                continue;
            const float size = FontSizeUnits(memo);
            root->AddText(float(r.left()), float(r.top()) + size, QString(), PrintFamily(*placeholder),
                          PrintFontFactor * size, true, false)
                ->SetLines(lines);
        } else if (const auto* box = qobject_cast<QCheckBox*>(control)) {
            TQvGDICtrlCheckBoxObject* printed =
                root->AddCtrlCheckBox(float(r.left() + 2), float(r.top() + 2), float(r.width() - 4), float(r.height() - 4));
            printed->FFill.FColor->SetAsColor(White);
            printed->FStroke.FColor->SetAsColor(Black);
            printed->FStroke.FWidth->SetAsFloat(1);
            printed->FChecked->SetAsBoolean(box->isChecked());
        }
    }
    for (const char* id : PrintHidden)
        ASVG->ObjSetVisible(QString::fromLatin1(id), false);
}

// ---- PDF --------------------------------------------------------------------------

void TLNotaDoc::HandlePaintControl(TQvGDIPaintObjects& /*APainter*/, TQvGDIControlObject* AObject,
                                   QWidget* AControl)
{
    if (!FPDF || !AObject || !AControl || AControl->isHidden())
        return;
    const QRectF r = ControlRect(*AObject);
    const auto setFont = [this, AObject](const QWidget* AWidget, bool ABold) {
        FPDF->FFont->SetName(PrintFamily(*AObject));
        FPDF->FFont->Size = PrintFontFactor * FontSizeUnits(AWidget);
        FPDF->FFont->Style = ABold ? qgfsBold : 0;
        FPDF->SetFont();
        FPDF->SetBrush(Black, 1);
        FPDF->FTextVAlign = qgvaBaseline;
    };
    if (const auto* edit = qobject_cast<QLineEdit*>(AControl)) {
        if (edit->text().isEmpty())
            return;
        setFont(edit, edit->font().bold());
        const bool right = RightAligned(edit);
        FPDF->FTextHAlign = right ? qgaTrailing : qgaLeading;
        FPDF->TextOut_(float(right ? r.right() : r.left()), FieldBaseline(r), edit->text());
    } else if (const auto* memo = qobject_cast<QPlainTextEdit*>(AControl)) {
        const float size = FontSizeUnits(memo);
        setFont(memo, true);
        FPDF->FTextHAlign = qgaLeading;
        float baseline = float(r.top()) + size;
        for (const QString& line : MemoLines(memo)) {
            FPDF->TextOut_(float(r.left()), baseline, line);
            baseline += PrintFontFactor * PrintFontFactor * size;
        }
    } else if (const auto* box = qobject_cast<QCheckBox*>(AControl)) {
        const float x1 = float(r.left() + 2), y1 = float(r.top() + 3);
        const float x2 = float(r.left() + r.width() - 4), y2 = float(r.top() + r.height() - 5);
        FPDF->SetBrush(White, 1);
        FPDF->SetStroke(Black, 1);
        FPDF->FillRectangle(x1, y1, x2, y2);
        if (box->isChecked()) {
            FPDF->SetStroke(Black, 2);
            FPDF->Line(x1, y1, x2, y2);
            FPDF->Line(x1, y2, x2, y1);
        }
    }
}

void TLNotaDoc::SaveToStreamPDF(QIODevice& AStream, int APage)
{
    TQvGDIPDF pdf;
    const TExportState state(*this, FPDF, &pdf);
    SetReadOnly(true);
    SelectPage(APage);
    {
        TQvGDIPaintObjects painter(&pdf);
        painter.FBkgColor = qgcNone;
        painter.OnPaintControl = [this](TQvGDIPaintObjects& APainter, TQvGDIControlObject* AObject,
                                        QWidget* AControl) { HandlePaintControl(APainter, AObject, AControl); };
        painter.Paint(0, 0, PdfPaintSize, PdfPaintSize, FSVG->SVG(), true, false);
    }
    pdf.SaveToStream(AStream);
}

void TLNotaDoc::SaveToStreamPDF(std::vector<std::unique_ptr<QBuffer>>& AStreams)
{
    AStreams.clear();
    for (int page = 0; page < PageCount(); ++page) {
        auto stream = std::make_unique<QBuffer>();
        stream->open(QIODevice::ReadWrite);
        SaveToStreamPDF(*stream, page);
        AStreams.push_back(std::move(stream));
    }
}

void TLNotaDoc::SaveToFilePDF(const QString& AFileName)
{
    WriteFileAtomically(AFileName, [this](QIODevice& AFile) { SaveToStreamPDF(AFile, 0); });
}
