// A drawing read from SVG and painted by the kit's painter into a PDF page
// looks like the same drawing painted on screen, and readers find its texts
// and bar code.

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
    EnsureGuiApplication();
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
        TQvGDIPaintObjects painter(&gdi);
        painter.Paint(0, 0, kPageWidth, kPageHeight, &manager, true, false);
    }
    const double agreeing = AgreeingPixels(page, screen, 24);
    RecordProperty("agreeing_pixels", QString::number(agreeing).toStdString());
    EXPECT_GE(agreeing, 0.95);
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
