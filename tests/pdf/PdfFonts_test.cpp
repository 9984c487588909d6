// The standard fonts: registry names, dictionaries and the width look-up
// that text alignment relies on.

#include "PdfTestSupport.h"
#include "QvGDIPdfCanvas.h"
#include "QvGDIPdfDoc.h"
#include "QvGDIPdfFonts.h"
#include "Win1252Codec.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// GetFont throws "document is null" on a TPdfDoc that never had NewDoc called (see
// DocumentedFailures), so the document is started before it is handed out. NewDoc alone already
// holds Arial as font F0, the font the first content line selects.
std::unique_ptr<TPdfDoc> NewDoc()
{
    auto doc = std::make_unique<TPdfDoc>();
    doc->NewDoc();
    return doc;
}

// The width of the character written as code-page byte ACode.
int Width(TPdfDoc& ADoc, const QString& AFont, quint8 ACode)
{
    // Decodes the byte to its single character and measures position 1. Positions are 1-based, and
    // 0 or past the end give 0. The result is in thousandths of the font size, the unit of the
    // metrics table below.
    return ADoc.GetFont(AFont)->GetCharWidth(QString(Win1252::decodeByte(ACode)), 1);
}

} // namespace

// Rows of the published AFM metrics for WinAnsiEncoding (Helvetica,
// Helvetica-Bold, Times-Roman, Times-Bold, Times-Italic, Times-BoldItalic).
TEST(PdfFonts, WidthsFollowThePublishedMetrics)
{
    // Each row pairs a code-page byte with one width per font, in thousandths of an em, and the
    // columns follow the order of fonts[]. For example, 'A' (65) is 722 in Times-Roman but 611 in
    // Times-Italic. The last rows hold bytes whose Unicode value differs from the byte, and the
    // two that are drawn as other glyphs.
    const struct {
        quint8 code;
        int widths[6];
    } rows[] = {
        {32, {278, 278, 250, 250, 250, 250}},
        {45, {333, 333, 333, 333, 333, 333}},
        {48, {556, 556, 500, 500, 500, 500}},
        {65, {667, 722, 722, 722, 611, 667}},
        {97, {556, 556, 444, 500, 500, 500}},
        {196, {667, 722, 722, 722, 611, 667}},
        {197, {667, 722, 722, 722, 611, 667}},
        {214, {778, 778, 722, 778, 722, 722}},
        {228, {556, 556, 444, 500, 500, 500}},
        {229, {556, 556, 444, 500, 500, 500}},
        {246, {556, 611, 500, 500, 500, 500}},
        {64, {1015, 975, 921, 930, 920, 832}},   // at
        {87, {944, 944, 944, 1000, 833, 889}},   // W
        {223, {611, 611, 500, 556, 500, 500}},   // germandbls
        {255, {500, 556, 500, 500, 444, 444}},   // ydieresis
        {128, {556, 556, 500, 500, 500, 500}},   // Euro
        {148, {333, 500, 444, 500, 556, 500}},   // quotedblright
        {150, {556, 556, 500, 500, 500, 500}},   // endash
        {160, {278, 278, 250, 250, 250, 250}},   // no-break space, drawn as space
        {173, {333, 333, 333, 333, 333, 333}},   // soft hyphen, drawn as hyphen
    };
    // These are the kit's names for the columns above. Arial is written as Helvetica, as
    // EveryFontClassMakesAValidFile checks, so its widths must be Helvetica's.
    const char* fonts[] = {"Arial", "Arial-Bold", "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"};
    const auto doc = NewDoc();
    for (const auto& row : rows)
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(Width(*doc, fonts[f], row.code), row.widths[f]) << fonts[f] << " code " << int(row.code);
}

TEST(PdfFonts, FamilyRules)
{
    const auto doc = NewDoc();
    // Covers the same 32 to 255 range the font dictionary announces with /FirstChar and /LastChar.
    // The range includes the unassigned codes, so the family rules must hold on them as well.
    for (int byte = 32; byte <= 255; ++byte) {
        const auto code = static_cast<quint8>(byte);
        // SCOPED_TRACE names the byte on every failure in this iteration, including those in the
        // inner loop.
        SCOPED_TRACE(byte);
        // The fixed-width faces give 600 for every byte, the unassigned ones included. The
        // proportional faces below give 0 on those.
        for (const char* courier : {"FixedWidth", "FixedWidth-Bold", "FixedWidth-Italic", "FixedWidth-BoldItalic"})
            EXPECT_EQ(Width(*doc, courier, code), 600);
        // The italic Arial faces have no widths of their own; each must agree with its upright
        // face byte for byte.
        EXPECT_EQ(Width(*doc, "Arial-Italic", code), Width(*doc, "Arial", code));
        EXPECT_EQ(Width(*doc, "Arial-BoldItalic", code), Width(*doc, "Arial-Bold", code));
    }
    // Codes WinAnsiEncoding leaves empty.
    for (const quint8 code : {127, 129, 141, 143, 144, 157})
        for (const char* font : {"Arial", "Arial-Bold", "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"})
            EXPECT_EQ(Width(*doc, font, code), 0) << font << " " << int(code);
}

// A reader looks widths up by the byte in the file, so the measuring does:
// the euro sign is byte 128 although its Unicode value is 0x20AC, and what
// the code page lacks is written, and so measured, as "?".
TEST(PdfFonts, LookUpIsByTheWrittenByte)
{
    const auto doc = NewDoc();
    TPdfFont* arial = doc->GetFont("Arial");
    // The string has eleven UTF-16 units because the emoji is a surrogate pair. Position 9
    // measures that pair as one "?" (556), and position 10 adds 0. Ł is not in the code page
    // either, so it also measures as "?". The tab is a control byte and is 0.
    const QString text = QString::fromUtf8("Åö€\t–”\u00A0Ł\U0001F600a");
    const int expected[] = {667, 556, 556, 0, 556, 333, 278, 556, 556, 0, 556};
    // Keeps the table aligned with UTF-16 positions, not characters, before the loop indexes it.
    ASSERT_EQ(text.size(), int(std::size(expected)));
    for (int pos = 1; pos <= text.size(); ++pos)
        EXPECT_EQ(arial->GetCharWidth(text, pos), expected[pos - 1]) << pos;
    // Positions just outside the text give width 0 rather than failing.
    EXPECT_EQ(arial->GetCharWidth(text, 0), 0);
    EXPECT_EQ(arial->GetCharWidth(text, text.size() + 1), 0);

    TPdfCanvasAttribute attr;
    attr.SetFont(arial);
    attr.SetFontSize(10);
    // TextWidth sums the thousandths and scales them by the size: (667 + 556) × 10 / 1000 = 12.23.
    EXPECT_NEAR(attr.TextWidth(QString::fromUtf8("Åö")), 12.23, 1e-9);
    // Subtracting the same prefix leaves only the euro sign: 556 × 10 / 1000 = 5.56. That is the
    // width of byte 128, not of code 0x20AC.
    EXPECT_NEAR(attr.TextWidth(QString::fromUtf8("1 234,50 €")) - attr.TextWidth("1 234,50 "), 5.56, 1e-9);
    EXPECT_NEAR(attr.TextWidth(QString::fromUtf8("\U0001F600")), attr.TextWidth("?"), 1e-9);
}

TEST(PdfFonts, TextWidthHonoursSpacingAndScaling)
{
    const auto doc = NewDoc();
    TPdfCanvasAttribute attr;
    attr.SetFont(doc->GetFont("FixedWidth"));
    // Trace: "a b" is 3 × 6 = 18. Character spacing is added between characters, twice here,
    // giving 20. Word spacing is added for the inner space only, giving 22. "ab " therefore stays
    // at 18 + 2 = 20. Scaling to 50 % halves only the glyphs in "ab": 12 × 0.5 + 1 = 7.
    attr.SetFontSize(10); // 6 per character
    EXPECT_DOUBLE_EQ(attr.TextWidth("a b"), 18);
    attr.SetCharSpace(1);
    EXPECT_DOUBLE_EQ(attr.TextWidth("a b"), 20);
    attr.SetWordSpace(2);
    EXPECT_DOUBLE_EQ(attr.TextWidth("a b"), 22);
    EXPECT_DOUBLE_EQ(attr.TextWidth("ab "), 20); // a trailing space gets no word spacing
    attr.SetHorizontalScaling(50);
    EXPECT_DOUBLE_EQ(attr.TextWidth("ab"), 7);
    EXPECT_DOUBLE_EQ(attr.TextWidth(""), 0);
}

TEST(PdfFonts, DocumentKeepsOneFontPerName)
{
    const auto doc = NewDoc();
    TPdfFont* arial = doc->GetFont("Arial");
    // GetFont returns the same object for a name it already holds rather than making a second one.
    EXPECT_EQ(doc->GetFont("Arial"), arial);
    TPdfFont* bold = doc->GetFont("Arial-Bold");
    // Arial already is F0, so the first new font takes the next resource name, F1.
    EXPECT_EQ(bold->Data()->PdfNameByName("Name")->Value, "F1");
    EXPECT_EQ(bold->Data()->PdfNameByName("BaseFont")->Value, "Helvetica-Bold");
    EXPECT_EQ(doc->FontCount(), 2);
    // Lookup is by exact kit name: a base font name ("Helvetica"), a bare family ("Times"),
    // another case ("arial") and the empty name all fail.
    for (const char* unknown : {"Times", "Helvetica", "arial", ""}) {
        try {
            doc->GetFont(unknown);
            ADD_FAILURE() << unknown;
        } catch (const EPdfClassNotFound& e) {
            EXPECT_EQ(QString(e.what()), QStringLiteral("Class %1 not found").arg(unknown));
        }
    }
    // A failed lookup adds no font, so the count is unchanged.
    EXPECT_EQ(doc->FontCount(), 2);
}

TEST(PdfFonts, EveryFontClassMakesAValidFile)
{
    const char* names[][2] = {
        {"FixedWidth", "Courier"}, {"FixedWidth-Bold", "Courier-Bold"},
        {"FixedWidth-Italic", "Courier-Oblique"}, {"FixedWidth-BoldItalic", "Courier-BoldOblique"},
        {"Arial", "Helvetica"}, {"Arial-Bold", "Helvetica-Bold"},
        {"Arial-Italic", "Helvetica-Oblique"}, {"Arial-BoldItalic", "Helvetica-BoldOblique"},
        {"Times-Roman", "Times-Roman"}, {"Times-Bold", "Times-Bold"},
        {"Times-Italic", "Times-Italic"}, {"Times-BoldItalic", "Times-BoldItalic"},
    };
    TPdfDoc doc;
    doc.NewDoc();
    doc.AddPage();
    for (const auto& name : names) {
        // Selecting and drawing with each name creates every font object and puts it to use on the
        // page. That lets pdftotext find each name as text further down.
        doc.Canvas()->SetFont(name[0], 12);
        doc.Canvas()->TextOut(10, 10, name[0]);
    }
    const QByteArray file = SaveToBytes(doc);
    for (const auto& name : names)
        EXPECT_TRUE(file.contains(QByteArray("/BaseFont /") + name[1] + "\r\n")) << name[1];
    // Without widths or a descriptor in the file, a reader takes these base fonts' metrics from
    // its own tables. That is why the look-up above must equal the published ones.
    EXPECT_FALSE(file.contains("/Widths"));
    EXPECT_FALSE(file.contains("/FontDescriptor"));
    EXPECT_EQ(QpdfCheck(file).exitCode, 0);
    const QString text = PdfToText(file);
    for (const auto& name : names)
        EXPECT_TRUE(text.contains(name[0])) << name[0];
}
