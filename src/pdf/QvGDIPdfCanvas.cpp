/*
 * Keeps the text state of a page and writes PDF content operators into the current page's content
 * stream. Every operator goes through Write, or WriteText for strings, and both do nothing while
 * there is no content stream or the canvas is virtual. Positions and lengths are formatted by
 * RealTextX and RealTextY, the other numbers by RealText or IntText. Font, size, spacing, scaling
 * and leading live in FAttr. The Tc, Tw, Tz, TL and Tf operators are written only when a value
 * actually changes. On a page switch this state is stored in the page left behind and read back
 * when the canvas returns to a page that holds it. SetFont also adds the font to the page's Font
 * resources.
 */
#include "QvGDIPdfCanvas.h"

#include "QvGDIPdfDoc.h"
#include "QvGDIPdfFont.h"

#include <algorithm>
#include <array>

using PdfText::RealText;
using PdfText::RealTextX;
using PdfText::RealTextY;

namespace {

// "0.952941176470588" and friends: the 256 channel values, formatted once.
const std::array<TPdfNumberText, 256>& ChannelTexts()
{
    // Built on the first call only; C++ initialises a function-local static once, even with
    // several threads. Entry i is i / 255, so 0 gives "0" and 255 gives "1".
    static const std::array<TPdfNumberText, 256> texts = [] {
        std::array<TPdfNumberText, 256> result;
        for (int i = 0; i < 256; ++i)
            result[i] = RealText(i / 255.0);
        return result;
    }();
    return texts;
}

TPdfNumberText Int(int AValue)
{
    return PdfText::IntText(AValue);
}

// Content streams grow line by line into hundreds of kilobytes; doubling
// keeps the copies of the growing buffer few.
void Reserve(QByteArray& AOut, qsizetype AMore)
{
    // Growth takes the largest of what is needed, twice the capacity and 16 KiB: at capacity 16384
    // and size 16000, adding 500 needs 16500 and reserves 32768.
    const qsizetype needed = AOut.size() + AMore;
    if (needed > AOut.capacity())
        AOut.reserve(std::max<qsizetype>(needed, std::max<qsizetype>(AOut.capacity() * 2, 16 * 1024)));
}

} // namespace

// ---------------------------------------------------------------- attribute

void TPdfCanvasAttribute::SetWordSpace(double Value)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, throws
    // too; the other setters follow the same pattern.
    if (!(Value >= 0))
        throw EPdfInvalidValue("SetWordSpace --invalid word space");
    FWordSpace = Value;
}

void TPdfCanvasAttribute::SetCharSpace(double Value)
{
    if (!(Value >= -30 && Value <= 300))
        throw EPdfInvalidValue("SetCharSpace --invalid char space");
    FCharSpace = Value;
}

void TPdfCanvasAttribute::CheckFontSize(double Value)
{
    if (!(Value >= 0 && Value <= 300))
        throw EPdfInvalidValue(QStringLiteral("SetFontSize --invalid font size: %1").arg(Value).toStdString());
}

void TPdfCanvasAttribute::SetFontSize(double Value)
{
    CheckFontSize(Value);
    FFontSize = Value;
}

void TPdfCanvasAttribute::SetLeading(double Value)
{
    if (!(Value >= 0 && Value <= 300))
        throw EPdfInvalidValue(QStringLiteral("SetLeading --invalid leading: %1").arg(Value).toStdString());
    FLeading = Value;
}

void TPdfCanvasAttribute::SetHorizontalScaling(int Value)
{
    if (Value < 10 || Value > 300)
        throw EPdfInvalidValue(QStringLiteral("SetHorizontalScaling --invalid horizontal scaling: %1").arg(Value).toStdString());
    // The 10..300 check above keeps the narrowing to quint16 lossless.
    FHorizontalScaling = static_cast<quint16>(Value);
}

double TPdfCanvasAttribute::TextWidth(const QString& AText) const
{
    if (FFont == nullptr || AText.isEmpty())
        return 0;
    double result = 0;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        // The index passed is 1-based. Widths come in thousandths of the font size: 500 units at
        // size 10 give 5.
        const int units = FFont->GetCharWidth(AText, static_cast<int>(i) + 1);
        double w = units * FFontSize / 1000;
        if (FHorizontalScaling != 100)
            w = FHorizontalScaling * w / 100;
        // Only glyphs with a positive width get the character spacing after them.
        if (w > 0)
            result += w + FCharSpace;
        // Word spacing is added after a space unless it is the last character.
        if (AText.at(i) == u' ' && FWordSpace > 0 && i < AText.size() - 1)
            result += FWordSpace;
    }
    // Character spacing counts only between glyphs, so the amount added after the last one is
    // taken back off.
    return result - FCharSpace;
}

// ---------------------------------------------------------------- canvas

TPdfCanvas::TPdfCanvas(TPdfDoc* APdfDoc)
    : FPdfDoc(APdfDoc)
{
}

TPdfDictionary* TPdfCanvas::Page() const
{
    // Throws instead of returning null, so SetFont cannot go on without a page.
    if (FPage == nullptr)
        throw EPdfInvalidOperation("GetPage --the Page is nil");
    return FPage;
}

void TPdfCanvas::StoreTextState()
{
    // The text state is kept in the page dictionary under underscore keys; SetPage checks for
    // "_Font" to tell whether a page has been visited before.
    FPage->AddInternalItem("_Font", new TPdfName(FAttr.Font() ? FAttr.Font()->Name() : QString()));
    FPage->AddInternalItem("_Font_Size", new TPdfReal(FAttr.FontSize()));
    FPage->AddInternalItem("_Word_Space", new TPdfReal(FAttr.WordSpace()));
    FPage->AddInternalItem("_Char_Space", new TPdfReal(FAttr.CharSpace()));
    FPage->AddInternalItem("_HScalling", new TPdfNumber(FAttr.HorizontalScaling()));
    FPage->AddInternalItem("_Leading", new TPdfReal(FAttr.Leading()));
}

void TPdfCanvas::RestoreTextState()
{
    const auto real = [this](const char* AKey) {
        const TPdfReal* value = FPage->PdfRealByName(AKey);
        return value ? value->Value : 0.0;
    };
    // Called only once "_Font" is known to exist. An empty name means no font was set; a missing
    // number reads as 0, or 100 for scaling.
    const QString fontName = FPage->PdfNameByName("_Font")->Value;
    FAttr.SetFont(fontName.isEmpty() ? nullptr : FPdfDoc->GetFont(fontName));
    FAttr.SetFontSize(real("_Font_Size"));
    FAttr.SetWordSpace(real("_Word_Space"));
    FAttr.SetCharSpace(real("_Char_Space"));
    const TPdfNumber* scaling = FPage->PdfNumberByName("_HScalling");
    FAttr.SetHorizontalScaling(scaling ? scaling->Value : 100);
    FAttr.SetLeading(real("_Leading"));
}

void TPdfCanvas::SetPage(TPdfDictionary* APage)
{
    // The state of the page being left is stored before FPage moves on; the first page has no
    // predecessor to store.
    if (FPage != nullptr)
        StoreTextState();
    FPage = APage;
    // When Contents is not a stream, FContents is null and Writing() stays false, so nothing is
    // written for this page.
    FContents = dynamic_cast<TPdfStream*>(APage->ValueByName("Contents"));
    if (APage->PdfNameByName("_Font") != nullptr) {
        RestoreTextState();
        return;
    }
    // A fresh page knows no font yet, whatever the page before used.
    FAttr.SetFont(nullptr);
    // The font was cleared just before this call, so SetFont cannot skip the Tf or the resource
    // entry because the previous page used the same font and size.
    SetFont("Arial", 10);
    FAttr.SetWordSpace(0);
    FAttr.SetCharSpace(0);
    FAttr.SetHorizontalScaling(100);
    FAttr.SetLeading(0);
}

void TPdfCanvas::Write(std::initializer_list<QByteArrayView> AParts)
{
    if (!Writing())
        return;
    QByteArray& out = FContents->Stream();
    // Starts at the number of parts to leave room for the separators and the newline: n parts need
    // n-1 spaces plus one '\n'.
    qsizetype length = static_cast<qsizetype>(AParts.size());
    for (const QByteArrayView part : AParts)
        length += part.size();
    Reserve(out, length);
    bool first = true;
    for (const QByteArrayView part : AParts) {
        if (!first)
            out.append(' ');
        out.append(part);
        first = false;
    }
    out.append('\n');
}

void TPdfCanvas::GSave() { Write({"q"}); }
void TPdfCanvas::GRestore() { Write({"Q"}); }

void TPdfCanvas::Concat(double a, double b, double c, double d, double e, double f)
{
    Write({RealTextX(a), RealTextX(b), RealTextX(c), RealTextX(d), RealTextX(e), RealTextX(f), "cm"});
}

void TPdfCanvas::SetFlat(double n) { Write({RealText(n), "i"}); }
void TPdfCanvas::SetLineCap(int n) { Write({Int(n), "J"}); }
void TPdfCanvas::SetLineJoin(int n) { Write({Int(n), "j"}); }
void TPdfCanvas::SetMiterLimit(double n) { Write({RealText(n), "M"}); }
void TPdfCanvas::SetLineWidth(double w) { Write({RealTextX(w), "w"}); }

void TPdfCanvas::SetDash(const std::vector<quint8>& ADash, int APhase)
{
    QByteArray array("[");
    // An empty pattern, or one whose first element is 0, gives "[]", a solid line; {3, 2} with
    // phase 1 writes "[3 2 ] 1 d".
    if (!ADash.empty() && ADash.front() != 0)
        for (const quint8 element : ADash)
            array.append(Int(element)).append(' ');
    array.append(']');
    Write({array, Int(APhase), "d"});
}

void TPdfCanvas::MoveTo(double x, double y) { Write({RealTextX(x), RealTextY(y), "m"}); }
void TPdfCanvas::LineTo(double x, double y) { Write({RealTextX(x), RealTextY(y), "l"}); }

void TPdfCanvas::CurveToC(double x1, double y1, double x2, double y2, double x3, double y3)
{
    Write({RealTextX(x1), RealTextY(y1), RealTextX(x2), RealTextY(y2), RealTextX(x3), RealTextY(y3), "c"});
}

void TPdfCanvas::CurveToV(double x2, double y2, double x3, double y3)
{
    Write({RealTextX(x2), RealTextY(y2), RealTextX(x3), RealTextY(y3), "v"});
}

void TPdfCanvas::CurveToY(double x1, double y1, double x3, double y3)
{
    Write({RealTextX(x1), RealTextY(y1), RealTextX(x3), RealTextY(y3), "y"});
}

void TPdfCanvas::Rectangle(double x, double y, double w, double h)
{
    Write({RealTextX(x), RealTextY(y), RealTextX(w), RealTextX(h), "re"});
}

void TPdfCanvas::Closepath() { Write({"h"}); }
void TPdfCanvas::NewPath() { Write({"n"}); }
void TPdfCanvas::Stroke() { Write({"S"}); }
void TPdfCanvas::ClosePathStroke() { Write({"s"}); }
void TPdfCanvas::Fill() { Write({"f"}); }
void TPdfCanvas::Eofill() { Write({"f*"}); }
void TPdfCanvas::FillStroke() { Write({"B"}); }
void TPdfCanvas::ClosepathFillStroke() { Write({"b"}); }
void TPdfCanvas::EofillStroke() { Write({"B*"}); }
void TPdfCanvas::ClosepathEofillStroke() { Write({"b*"}); }
void TPdfCanvas::Clip() { Write({"W"}); }
void TPdfCanvas::Eoclip() { Write({"W*"}); }

void TPdfCanvas::ExecuteXObject(const QString& AName)
{
    Write({"/" + PdfText::EscapeName(AName), "Do"});
}

void TPdfCanvas::DrawXObject(double x, double y, double w, double h, const QString& AName)
{
    // The image space is the unit square, so it is scaled to the box whose
    // lower-left corner in PDF space is the kit's bottom edge.
    GSave();
    // The matrix maps the unit square onto w by h, placed at x and y + h. The kit's y runs
    // downward, so y + h is the box's bottom edge: a box at y 10 with height 20 is placed from kit
    // y 30.
    Write({RealTextX(w), "0 0", RealTextX(h), RealTextX(x), RealTextY(y + h), "cm"});
    ExecuteXObject(AName);
    GRestore();
}

void TPdfCanvas::SetCharSpace(double v)
{
    // The comparison is exact, and an unchanged value writes nothing; the same holds for the three
    // setters below.
    if (v == FAttr.CharSpace())
        return;
    FAttr.SetCharSpace(v);
    Write({RealTextX(v), "Tc"});
}

void TPdfCanvas::SetWordSpace(double v)
{
    if (v == FAttr.WordSpace())
        return;
    FAttr.SetWordSpace(v);
    Write({RealTextX(v), "Tw"});
}

void TPdfCanvas::SetHorizontalScaling(int n)
{
    if (n == FAttr.HorizontalScaling())
        return;
    FAttr.SetHorizontalScaling(n);
    Write({Int(n), "Tz"});
}

void TPdfCanvas::SetLeading(double v)
{
    if (v == FAttr.Leading())
        return;
    FAttr.SetLeading(v);
    Write({RealTextX(v), "TL"});
}

void TPdfCanvas::SetFontAndSize(const QString& AName, double ASize)
{
    Write({"/" + PdfText::EscapeName(AName), RealTextX(ASize), "Tf"});
}

void TPdfCanvas::SetTextRenderingMode(int n) { Write({Int(n), "Tr"}); }
void TPdfCanvas::SetTextRise(int n) { Write({Int(n), "Ts"}); }
void TPdfCanvas::BeginText() { Write({"BT"}); }
void TPdfCanvas::EndText() { Write({"ET"}); }
void TPdfCanvas::MoveTextPoint(double x, double y) { Write({RealTextX(x), RealTextY(y), "Td"}); }

void TPdfCanvas::SetTextMatrix(int a, int b, int c, int d, int e, int f)
{
    Write({Int(a), Int(b), Int(c), Int(d), Int(e), Int(f), "Tm"});
}

void TPdfCanvas::MoveToNextLine() { Write({"T*"}); }

void TPdfCanvas::WriteText(const QString& AText, QByteArrayView AOperator)
{
    // Always a literal: the standard fonts are single-byte WinAnsiEncoding,
    // so the code-page bytes ("?" for what it lacks) are what a reader shows.
    if (!Writing())
        return;
    QByteArray& out = FContents->Stream();
    // Reserves two bytes per character plus room for the parentheses and the operator; escapes
    // that need more are handled by append growing the buffer.
    Reserve(out, AText.size() * 2 + 8);
    out.append('(');
    PdfText::AppendEscapedText(out, AText);
    out.append(") ").append(AOperator).append('\n');
}

void TPdfCanvas::ShowText(const QString& AText) { WriteText(AText, "Tj"); }
void TPdfCanvas::ShowTextNextLine(const QString& AText) { WriteText(AText, "'"); }

void TPdfCanvas::WriteColor(std::uint32_t AColor, QByteArrayView AOperator)
{
    // Read as signed, 0 and every value with its top bit set come out <= 0 and give black.
    // Otherwise 0x00FF8000 writes channel[255], channel[128] and channel[0], that is "1", 128/255
    // and "0".
    if (static_cast<std::int32_t>(AColor) <= 0) {
        Write({"0 0 0", AOperator});
        return;
    }
    const auto& channel = ChannelTexts();
    Write({channel[(AColor >> 16) & 0xFF], channel[(AColor >> 8) & 0xFF], channel[AColor & 0xFF], AOperator});
}

void TPdfCanvas::SetRGBFillColor(std::uint32_t AColor) { WriteColor(AColor, "rg"); }
void TPdfCanvas::SetRGBStrokeColor(std::uint32_t AColor) { WriteColor(AColor, "RG"); }

void TPdfCanvas::SetFont(const QString& AName, double ASize)
{
    TPdfDictionary* page = Page();
    // The font is looked up, and created in the document on first use, before the change test, so
    // even a call that writes nothing can add a font to the document.
    TPdfFont* font = FPdfDoc->GetFont(AName);
    if (font == FAttr.Font() && ASize == FAttr.FontSize())
        return;
    // Checked before anything is written or changed, so a bad size throws with the stream and
    // FAttr untouched.
    TPdfCanvasAttribute::CheckFontSize(ASize);
    // The resource name is the "F<n>" name that TPdfDoc::GetFont gave the font. It is added to
    // this page's resources only once, however often the font is selected.
    const QString resourceName = font->Data()->PdfNameByName("Name")->Value;
    TPdfDictionary* fonts = Page_GetResources(page, "Font");
    if (fonts->ValueByName(resourceName) == nullptr)
        fonts->AddItem(resourceName, font->Data());
    SetFontAndSize(resourceName, ASize);
    FAttr.SetFont(font);
    FAttr.SetFontSize(ASize);
}

void TPdfCanvas::TextOut(double x, double y, const QString& AText)
{
    // BT resets the text matrix, so the Td that follows places the text at x, y itself rather than
    // relative to earlier text.
    BeginText();
    MoveTextPoint(x, y);
    ShowText(AText);
    EndText();
}
