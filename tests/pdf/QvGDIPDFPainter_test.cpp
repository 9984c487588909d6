// A drawing read from SVG and painted by the kit's painter into a PDF page
// looks like the same drawing painted on screen, and readers find its texts
// and bar code.

#include "ImageAgreement.h"
#include "PdfTestSupport.h"
#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPDF.h"
#include "QvGDIPaintObjects.h"
#include "QvGDIReadSVG.h"

#include <gtest/gtest.h>

namespace {

constexpr float kPageWidth = 794;
constexpr float kPageHeight = 1123;

QByteArray PdfOf(TQvGDIManager& AManager)
{
    TQvGDIPDF pdf;
    {
        TQvGDIPaintObjects painter(&pdf);
        painter.Paint(0, 0, kPageWidth, kPageHeight, &AManager, true, false);
    }
    return SaveToBytes(pdf.PDF());
}

} // namespace

TEST(QvGDIPDFPainter, FormPageMatchesTheScreen)
{
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromFile(LNOTA_TEST_DATA_DIR "/form.svg");
    ASSERT_TRUE(manager.Errors().Messages().isEmpty());

    const QByteArray file = PdfOf(manager);
    const ToolResult check = QpdfCheck(file);
    ASSERT_EQ(check.exitCode, 0) << check.out.constData() << check.err.constData();
    const QString text = PdfToText(file);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Fraktsedel åäö é €"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Lastnota"));
    EXPECT_TRUE(text.contains("123"));

    const QImage page = RenderPage(file);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(ScanBarCodes(page), "LN1234567");

    QImage screen(page.size(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        TQvGDIFmx gdi(&screen);
        // Without the screen's half-pixel line alignment, as in print.
        gdi.FMatrixDrawing->Identity();
        TQvGDIPaintObjects painter(&gdi);
        painter.Paint(0, 0, kPageWidth, kPageHeight, &manager, true, false);
    }
    const double agreeing = InkAgreement(page, screen, 24);
    RecordProperty("ink_agreement", QString::number(agreeing).toStdString());
    // 95% measured: the rest is text, which print sets at 0.8 times the
    // screen's size, and thin outlines, which the reader puts on whole pixels.
    EXPECT_GE(agreeing, 0.94);
}

TEST(QvGDIPDFPainter, EmptyDrawingGivesTheEmptyPage)
{
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromBytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="794" height="1123"></svg>)");
    const QByteArray file = PdfOf(manager);
    EXPECT_TRUE(file.contains("stream\r\n/F0 7.5 Tf\n\nendstream"));
    EXPECT_EQ(QpdfCheck(file).exitCode, 0);
}
