// The PDF canvas adapter: operator bytes for each drawing operation, and
// real readers (qpdf, pdftotext, pdftocairo, zbarimg) on what it writes.

#include "ImageAgreement.h"
#include "PdfTestSupport.h"
#include "QvGDIBarcode.h"
#include "QvGDIFmx.h"
#include "QvGDIPDF.h"
#include "QvGDIPdfFont.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>
#include <iterator>
#include <vector>

namespace {

// Colours are 0xRRGGBB. For example, 0xF3FFEC is written as 243/255, 255/255, 236/255, which is
// "0.952941176470588 1 0.925490196078431 rg".
constexpr TQvGDIColor kBlack = 0x000000;
constexpr TQvGDIColor kWhite = 0xFFFFFF;

// The content stream after the page's first line ("/F0 7.5 Tf").
QByteArray Drawn(const TQvGDIPDF& APdf)
{
    // Every new page starts with this 11-byte font line. Cutting it off leaves only what a test
    // drew.
    return APdf.PDF().Canvas()->Contents()->Stream().mid(int(qstrlen("/F0 7.5 Tf\n")));
}

QByteArray Save(TQvGDIPDF& APdf)
{
    return SaveToBytes(APdf.PDF());
}

void Text(TQvGDIAbstract& AGdi, float AX, float AY, float ASize, const QString& AText, uint8_t AStyle = 0,
          TQvGDIAlign AAlign = qgaLeading)
{
    // Size and style are set before SetFont, which applies them. Sizes are in kit pixels and are
    // written × 0.75, so size 12 becomes "9 Tf".
    AGdi.FFont->Size = ASize;
    AGdi.FFont->Style = AStyle;
    AGdi.SetFont();
    AGdi.FTextHAlign = AAlign;
    AGdi.TextOut_(AX, AY, AText);
}

// A form-like page: frames, fills, rules, shapes, texts and a bar code.
void PaintSample(TQVGDIPlus& AGdi)
{
    // PaintSample draws through the common TQVGDIPlus interface, so the PDF and the screen painter
    // get the same calls and their images can be compared.
    AGdi.SetBrush(0xF3FFEC, 1);
    AGdi.SetStroke(kBlack, 1);
    AGdi.FillRectangle(40, 40, 755, 200);
    AGdi.ClearBrush();
    AGdi.SetStroke(kBlack, 2);
    AGdi.FillRectangle(40, 220, 400, 420);
    AGdi.SetBrush(0x3050A0, 1);
    AGdi.FillRoundRectangle(420, 220, 755, 420, 20, 20);
    AGdi.SetStroke(0xA00000, 3);
    AGdi.FillEllipse(60, 450, 360, 650);
    AGdi.SetBrush(0x20A020, 1);
    AGdi.FillCircle(560, 550, 100);
    AGdi.SetStroke(kBlack, 1.5f);
    for (int i = 0; i < 8; ++i)
        AGdi.Line(40, 680 + i * 12, 755, 680 + i * 12);
    AGdi.SetBrush(0xE0C000, 1);
    AGdi.DrawPolygon(QPolygonF({{60, 800}, {200, 800}, {130, 880}}));
    AGdi.DrawPolyline(QPolygonF({{250, 800}, {300, 880}, {350, 800}, {400, 880}}));
    QImage logo(80, 40, QImage::Format_RGB32);
    logo.fill(QColor(40, 40, 40));
    // The logo fills pixels 660 to 740 by 800 to 840. ReadersSeeTextsBarCodeAndPicture samples it
    // at (700, 820).
    AGdi.DrawBitmap(logo, 660, 800, 80, 40);
    AGdi.SetBrush(kBlack, 1);
    Text(AGdi, 60, 120, 24, QString::fromUtf8("Fraktsedel åäö é €"));
    Text(AGdi, 60, 170, 24, "Lastnota", qgfsBold);
    AGdi.DrawBarCode(200, 930, 400, 120, qbct128B, "LN1234567", false);
}

} // namespace

TEST(QvGDIPDF, EmptyPageIsAValidPdf)
{
    TQvGDIPDF pdf;
    EXPECT_EQ(pdf.PDF().Canvas()->Contents()->Stream(), "/F0 7.5 Tf\n");
    const QByteArray file = Save(pdf);
    EXPECT_EQ(QpdfCheck(file).exitCode, 0);
    // A second save of the same document gives a file of the same size.
    EXPECT_EQ(Save(pdf).size(), file.size());
}

TEST(QvGDIPDF, FramedFillAndTemplateText)
{
    TQvGDIPDF pdf;
    pdf.SetBrush(0xF3FFEC, 1);
    pdf.SetStroke(kWhite, 1);
    pdf.FillRectangle(10, 75, 425, 175);
    pdf.SetBrush(kBlack, 1);
    Text(pdf, 88.82f, 85.04f, 9.45f, QString::fromUtf8("Godsavsändare. postadress"));
    // Trace: the corner at (10, 75) becomes 7.5 and 842 - 56.25 = 785.75. The width is 415 × 0.75
    // = 311.25. The height of 100 pixels goes down the page as -74.9925. Fill (f) and outline (s)
    // are separate paths. Font size 9.45 becomes 7.0875, and ä is written as byte E4.
    EXPECT_EQ(Drawn(pdf),
              "0.952941176470588 1 0.925490196078431 rg\n"
              "7.5 785.75 311.25 -74.9925 re\n"
              "f\n"
              "1 1 1 RG\n"
              "0.75 w\n"
              "7.5 785.75 311.25 -74.9925 re\n"
              "s\n"
              "0 0 0 rg\n"
              "/F0 7.0875 Tf\n"
              "BT\n"
              "66.615 778.22 Td\n"
              "(Godsavs\xE4ndare. postadress) Tj\n"
              "ET\n");
}

TEST(QvGDIPDF, OperatorsPerShape)
{
    const struct {
        const char* name;
        std::function<void(TQvGDIPDF&)> draw;
        QByteArray expected;
    } cases[] = {
        {"line", [](TQvGDIPDF& g) { g.SetStroke(0xFF0000, 2); g.Line(0, 0, 100, 0); },
         "1 0 0 RG\n1.5 w\n0 842 m\n75 842 l\nS\n"},
        {"clear stroke draws no outline", [](TQvGDIPDF& g) { g.ClearStroke(); g.Line(0, 0, 1, 1); g.DrawRectangle(0, 0, 1, 1); g.DrawEllipse(0, 0, 1, 1); },
         ""},
        {"clear brush still outlines", [](TQvGDIPDF& g) { g.ClearBrush(); g.SetStroke(kBlack, 1); g.FillRectangle(0, 0, 100, 100); },
         "0 0 0 RG\n0.75 w\n0 842 75 -74.9925 re\ns\n"},
        {"none colour is black", [](TQvGDIPDF& g) { g.ClearStroke(); g.SetBrush(qgcNone, 1); g.FillRectangle(0, 0, 100, 100); },
         "0 0 0 rg\n0 842 75 -74.9925 re\nf\n"},
        {"ellipse writes width before colour", [](TQvGDIPDF& g) { g.ClearBrush(); g.SetStroke(kBlack, 1); g.FillEllipse(0, 0, 200, 100); },
         "0.75 w\n0 0 0 RG\n0 804.5 m\n0 825.125 33.75 842 75 842 c\n116.25 842 150 825.125 150 804.5 c\n"
         "150 783.875 116.25 767 75 767 c\n33.75 767 0 783.875 0 804.5 c\ns\n"},
        {"circle is an ellipse", [](TQvGDIPDF& g) { g.ClearStroke(); g.SetBrush(kBlack, 1); g.FillCircle(100, 100, 100); },
         "0 0 0 rg\n0 767 m\n0 808.25 33.75 842 75 842 c\n116.25 842 150 808.25 150 767 c\n"
         "150 725.75 116.25 692 75 692 c\n33.75 692 0 725.75 0 767 c\nh\nf\n"},
        {"round rectangle", [](TQvGDIPDF& g) { g.ClearStroke(); g.SetBrush(kBlack, 1); g.FillRoundRectangle(0, 0, 100, 100, 10, 10); },
         "0 0 0 rg\n7.5 842 m\n67.5 842 l\n71.64 842 75 838.64 75 834.5 c\n75 774.5 l\n"
         "75 770.36 71.64 767 67.5 767 c\n7.5 767 l\n3.36 767 0 770.36 0 774.5 c\n0 834.5 l\n"
         "0 838.64 3.36 842 7.5 842 c\nh\nf\n"},
        {"polygon with fill none draws nothing", [](TQvGDIPDF& g) { g.ClearStroke(); g.ClearBrush(); g.DrawPolygon(QPolygonF({{0, 0}, {10, 0}, {10, 10}})); },
         ""},
        {"polygon of one point draws nothing", [](TQvGDIPDF& g) { g.SetBrush(kBlack, 1); g.DrawPolygon(QPolygonF({{0, 0}})); },
         ""},
        {"filled polygon with outline", [](TQvGDIPDF& g) { g.SetBrush(kBlack, 1); g.SetStroke(kWhite, 1); g.DrawPolygon(QPolygonF({{0, 0}, {100, 0}, {100, 100}})); },
         "0 0 0 rg\n0 842 m\n75 842 l\n75 767 l\nh\nf\n1 1 1 RG\n0.75 w\n0 842 m\n75 842 l\n75 767 l\ns\n"},
        {"polyline stays open", [](TQvGDIPDF& g) { g.SetStroke(kBlack, 1); g.DrawPolyline(QPolygonF({{0, 0}, {100, 0}, {100, 100}})); },
         "0 0 0 RG\n0.75 w\n0 842 m\n75 842 l\n75 767 l\nS\n"},
        {"three-argument stroke sets the stroke", [](TQvGDIPDF& g) { g.ClearStroke(); g.SetStroke(kWhite, 0.5f, 2); g.DrawRectangle(0, 0, 100, 100); },
         "1 1 1 RG\n1.5 w\n0 842 75 -74.9925 re\ns\n"},
        {"empty text", [](TQvGDIPDF& g) { g.TextOut_(10, 10, ""); }, ""},
    };
    for (const auto& c : cases) {
        // A fresh TQvGDIPDF for each case keeps colours, widths and fonts from leaking between
        // cases.
        TQvGDIPDF pdf;
        c.draw(pdf);
        EXPECT_EQ(Drawn(pdf), c.expected) << c.name;
    }
}

TEST(QvGDIPDF, FontIsSelectedOnlyWhenItChanges)
{
    TQvGDIPDF pdf;
    pdf.SetBrush(kBlack, 1);
    Text(pdf, 10, 10, 12, "a");
    Text(pdf, 10, 30, 12, "b");
    Text(pdf, 10, 50, 12, "c", qgfsBold);
    Text(pdf, 10, 70, 12, "d");
    Text(pdf, 10, 90, 12, "e", qgfsBold | qgfsItalic);
    const QByteArray drawn = Drawn(pdf);
    // "b" keeps a's font, so its Tf is skipped. "d" switches back to F0, which makes 4 selections
    // for 5 texts.
    EXPECT_EQ(drawn.count("Tf\n"), 4);
    EXPECT_EQ(drawn.count("/F0 9 Tf\n"), 2);
    EXPECT_EQ(drawn.count("/F1 9 Tf\n"), 1);
    EXPECT_EQ(drawn.count("/F2 9 Tf\n"), 1);
    EXPECT_EQ(pdf.PDF().GetFont("Arial-Bold")->Data()->PdfNameByName("Name")->Value, "F1");
    const QByteArray file = Save(pdf);
    // Font objects are numbered 6, 7 and 8 in the order the fonts were first used.
    EXPECT_TRUE(file.contains("/Font <<\r\n/F0 6 0 R\r\n/F1 7 0 R\r\n/F2 8 0 R\r\n>>"));
    EXPECT_TRUE(file.contains("/BaseFont /Helvetica-BoldOblique"));
    EXPECT_EQ(QpdfCheck(file).exitCode, 0);
}

TEST(QvGDIPDF, AlignmentUsesTheWidthTables)
{
    const struct {
        TQvGDIAlign align;
        QByteArray start;
    } cases[] = {
        {qgaLeading, "75 "},
        {qgaCenter, "67.4925 "},  // 100 - 20.016 / 2 rounded to 1/100 pixel, x 0.75
        {qgaTrailing, "59.985 "},  // 100 - 20.016 rounded to 1/100 pixel, x 0.75
    };
    for (const auto& c : cases) {
        TQvGDIPDF pdf;
        pdf.SetBrush(kBlack, 1);
        // "123" is 3 × 556 thousandths at 12 pixels, which is 20.016 pixels. The offset is
        // computed in pixels before the 0.75 conversion.
        Text(pdf, 100, 100, 12, "123", 0, c.align);
        EXPECT_TRUE(Drawn(pdf).contains("BT\n" + c.start)) << Drawn(pdf).constData();
    }
}

// A reader draws every glyph with the width of the byte in the file, so
// right-aligned and centred texts land on their anchor only when the
// measuring looks widths up by that byte too, "?" for what the code page lacks.
TEST(QvGDIPDF, ReadersFindAlignedTextsOnTheAnchor)
{
    const struct {
        const char* text;
        TQvGDIAlign align;
    } lines[] = {
        {"1 234,50 €", qgaTrailing},
        {"1 234,50", qgaTrailing},
        {"a – b", qgaTrailing},
        {"”x”", qgaTrailing},
        {"1\u00A0234,50\u00A0€", qgaTrailing},
        {"Łódź \U0001F600", qgaTrailing},
        {"‘a’ • … — ™ Š š Œ œ Ž ž Ÿ ƒ ˆ ˜ † ‡ ‰ ‹ ›", qgaTrailing},
        {"“a – b” €", qgaCenter},
    };
    // The anchor of 600 pixels is 450 points. The lines are 60 pixels apart, so each word's line
    // can be told from its height alone.
    constexpr float kAnchor = 600, kTop = 100, kStep = 60; // kit pixels
    constexpr double kPoints = 0.75;
    TQvGDIPDF pdf;
    pdf.SetBrush(kBlack, 1);
    for (int i = 0; i < int(std::size(lines)); ++i)
        Text(pdf, kAnchor, kTop + kStep * i, 24, QString::fromUtf8(lines[i].text), 0, lines[i].align);

    // Each word to the line whose baseline lies just below it.
    struct Extent {
        double left = 1e9, right = -1e9;
    };
    std::vector<Extent> found(std::size(lines));
    const QList<WordBox> words = PdfWordBoxes(Save(pdf));
    ASSERT_FALSE(words.isEmpty());
    for (const WordBox& word : words) {
        // Each word's vertical centre is taken back to pixels. A word drawn above line i's
        // baseline (100 + 60 i) rounds to i, because glyphs reach at most about one font size (24)
        // up.
        const int line = int(std::lround(((word.yMin + word.yMax) / 2 / kPoints - kTop) / kStep));
        ASSERT_TRUE(line >= 0 && line < int(found.size())) << word.text.toStdString();
        found[line].left = std::min(found[line].left, word.xMin);
        found[line].right = std::max(found[line].right, word.xMax);
    }
    constexpr double kTolerance = 0.1; // points; written coordinates are rounded to 1/100 pixel
    const double anchor = kAnchor * kPoints;
    for (size_t i = 0; i < found.size(); ++i) {
        // Trailing lines must end on the anchor; centred lines must have their middle there.
        const double edge = lines[i].align == qgaCenter ? (found[i].left + found[i].right) / 2 : found[i].right;
        EXPECT_NEAR(edge, anchor, kTolerance) << lines[i].text;
    }
    // Size 24 is written as 18 points; " €" is 278 + 556 thousandths of it.
    EXPECT_NEAR(found[1].left - found[0].left, (278 + 556) * 18.0 / 1000, kTolerance);
}

TEST(QvGDIPDF, BadInputGivesExceptionsOrQuestionMarksNeverABrokenFile)
{
    TQvGDIPDF pdf;
    pdf.SetBrush(kBlack, 1);
    // Sizes above 300 and below 0 are refused with EPdfInvalidValue. The checks below show that
    // the refused calls wrote nothing.
    EXPECT_THROW(Text(pdf, 10, 10, 301, "too large"), EPdfInvalidValue);
    EXPECT_THROW(Text(pdf, 10, 10, -1, "negative"), EPdfInvalidValue);
    Text(pdf, 10, 10, 300, "W");
    Text(pdf, 10, 400, 12, QString::fromUtf8("Łódź \xF0\x9F\x98\x80 (x)\\"));
    pdf.SetStroke(kBlack, 1);
    // Out-of-range and NaN coordinates must still give a file that qpdf accepts and that renders.
    pdf.Line(-1e30f, 1e30f, 3e38f, -3e38f);
    pdf.FillRectangle(std::numeric_limits<float>::quiet_NaN(), 0, std::numeric_limits<float>::infinity(), 10);
    // Ł, ź and the emoji each become "?", and the parentheses and backslash are escaped inside the
    // string.
    EXPECT_TRUE(Drawn(pdf).contains("(?\xF3" "d? ? \\(x\\)\\\\) Tj\n"));
    EXPECT_FALSE(Drawn(pdf).contains("too large"));
    const QByteArray file = Save(pdf);
    const ToolResult check = QpdfCheck(file);
    EXPECT_EQ(check.exitCode, 0) << check.out.constData();
    EXPECT_FALSE(RenderPage(file).isNull());
}

TEST(QvGDIPDF, ReadersSeeTextsBarCodeAndPicture)
{
    TQvGDIPDF pdf;
    PaintSample(pdf);
    const QByteArray file = Save(pdf);
    const ToolResult check = QpdfCheck(file);
    ASSERT_EQ(check.exitCode, 0) << check.out.constData() << check.err.constData();

    const QString text = PdfToText(file);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Fraktsedel åäö é €"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Lastnota"));

    const QImage page = RenderPage(file);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(ScanBarCodes(page), "LN1234567");
    // At 96 dpi one rendered pixel is one kit pixel, so (700, 820) lies inside the dark logo.
    EXPECT_LT(qGray(page.pixel(700, 820)), 80); // the picture is there
}

TEST(QvGDIPDF, PageLooksLikeTheScreen)
{
    TQvGDIPDF pdf;
    PaintSample(pdf);
    const QImage page = RenderPage(Save(pdf));
    ASSERT_FALSE(page.isNull());

    QImage screen(page.size(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        TQvGDIFmx gdi(&screen);
        // Without the screen's half-pixel line alignment, as in print.
        gdi.FMatrixDrawing->Identity();
        PaintSample(gdi);
    }
    // Edges a pixel apart are the two rasterisers' own; the rest is text
    // the PDF sets on its baseline whatever the vertical alignment.
    const double agreeing = InkAgreement(page, screen, 24, 1);
    RecordProperty("ink_agreement", QString::number(agreeing).toStdString());
    // Printing the share makes the measured agreement visible in the normal test output, not only
    // in the recorded property.
    std::printf("PDF page and screen agree on %.1f %% of their ink\n", 100 * agreeing);
    EXPECT_GE(agreeing, 0.95);
}
