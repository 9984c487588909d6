// The logo of the waybill from its settings to every picture of the page:
// the screen form, the PDF page and the printed page all show it where the
// settings put it, in centimetres from the page's top left corner, and none
// of them shows it when its file is gone.

#include "DocTestSupport.h"
#include "LNotaDocWaybill.h"
#include "PdfTestSupport.h"
#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPaintObjects.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QBuffer>
#include <QRegularExpression>

#include <optional>

namespace {

constexpr double CmPerInch = 2.54;
// Within a millimetre of where the settings put it.
constexpr double ToleranceCm = 0.1;
const QRgb LogoColour = qRgb(200, 30, 180);

// The logo's left, top, width and height in centimetres.
struct TCmRect {
    double x, y, w, h;
};

// Where the logo's colour lies in AImage, in centimetres at ADpi; none
// when the picture does not hold it.
std::optional<TCmRect> LogoBounds(const QImage& AImage, double ADpi)
{
    int left = AImage.width(), top = AImage.height(), right = -1, bottom = -1;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x) {
            const QRgb p = AImage.pixel(x, y);
            if (std::abs(qRed(p) - qRed(LogoColour)) + std::abs(qGreen(p) - qGreen(LogoColour)) +
                    std::abs(qBlue(p) - qBlue(LogoColour)) > 30)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0)
        return std::nullopt;
    const double cm = CmPerInch / ADpi;
    return TCmRect{left * cm, top * cm, (right + 1 - left) * cm, (bottom + 1 - top) * cm};
}

void ExpectPlaced(const std::optional<TCmRect>& AFound, const TCmRect& AWanted, const char* AWhere)
{
    ASSERT_TRUE(AFound.has_value()) << AWhere << ": no logo";
    EXPECT_NEAR(AFound->x, AWanted.x, ToleranceCm) << AWhere;
    EXPECT_NEAR(AFound->y, AWanted.y, ToleranceCm) << AWhere;
    EXPECT_NEAR(AFound->w, AWanted.w, ToleranceCm) << AWhere;
    EXPECT_NEAR(AFound->h, AWanted.h, ToleranceCm) << AWhere;
}

class WaybillLogoTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        TIniFile ini(ProgDataPath + SysVarFiles::Lastnota);
        ini.BeginUpdate();
        ini.WriteString("Nummerserie", "Första", "512340000");
        ini.WriteString("Nummerserie", "Antal", "1000");
        ini.WriteString("Nummerserie", "Nuvarande", "512340000");
        ini.EndUpdate();
        QImage picture(60, 24, QImage::Format_RGB32);
        picture.fill(LogoColour);
        ASSERT_TRUE(picture.save(LogoFile()));
    }
    void TearDown() override
    {
        waybill.reset();
        DocTest::TearDown();
    }
    QString LogoFile() const { return DataDir() + "logo.png"; }
    void SetLogo(const QString& AFile, const TCmRect& APlace) const
    {
        TIniFile ini(ProgDataPath + SysVarFiles::Lastnota);
        ini.BeginUpdate();
        ini.Write(SysVarKeys::LogotypeFilename, AFile);
        ini.Write(SysVarKeys::LogotypeHoriz, APlace.x);
        ini.Write(SysVarKeys::LogotypeVert, APlace.y);
        ini.Write(SysVarKeys::LogotypeWidth, APlace.w);
        ini.Write(SysVarKeys::LogotypeHeight, APlace.h);
        ini.EndUpdate();
    }
    void ShowWaybill()
    {
        if (!waybill)
            waybill = std::make_unique<TLNotaDocWaybill>(surface.get());
        waybill->Show();
        ShowSurface();
    }
    // The surface as the user sees it, and its pixels per inch.
    QImage Screen(double& ADpi) const
    {
        ADpi = 96 * surface->SvgScale();
        return surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QByteArray Pdf() const
    {
        QBuffer pdf;
        pdf.open(QIODevice::ReadWrite);
        waybill->SaveToStreamPDF(pdf, 0);
        return pdf.data();
    }
    // The first copy as the print dialog gets it, painted as the printer
    // paints it, at 300 dots per inch.
    QImage Printed() const
    {
        TQvGDIManager page;
        waybill->HandleGetPrintPage(nullptr, QString(), &page, 0);
        constexpr double dpi = 300;
        const TQvGDIValueRect& size = *page.RootSVG()->FViewBox;
        QImage paper(int(size.FWidth->GetAsFloat() * dpi / 96), int(size.FHeight->GetAsFloat() * dpi / 96),
                     QImage::Format_RGB32);
        paper.fill(Qt::white);
        TQvGDIFmx gdi(&paper);
        TQvGDIPaintObjects painter(&gdi);
        painter.SetScale(float(dpi / 96));
        painter.Paint(0, 0, size.FWidth->GetAsFloat(), size.FHeight->GetAsFloat(), &page, true, false);
        return paper;
    }

    std::unique_ptr<TLNotaDocWaybill> waybill;
};

QImage RenderAt300(const QByteArray& APdf)
{
    const ToolResult result =
        RunOnFile("sh", {"-c", "pdftoppm -r 300 -f 1 -l 1 -png -singlefile %f %d/page && cat %d/page.png"}, APdf);
    return QImage::fromData(result.out, "PNG").convertToFormat(QImage::Format_RGB32);
}

// The image lines of "pdfimages -list" after its two heading lines.
QStringList PdfImages(const QByteArray& APdf)
{
    const ToolResult result = RunOnFile("pdfimages", {"-list", "%f"}, APdf);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts).mid(2);
}

TEST_F(WaybillLogoTest, TheLogoStandsWhereItsCentimetresSayOnScreenInPdfAndOnPaper)
{
    const TCmRect place{8.2, 2.5, 2.8, 1.2};
    SetLogo(LogoFile(), place);
    ShowWaybill();

    // The drawing: 96 units to the inch, as the page itself.
    const auto* logo = static_cast<TQvGDIImageObject*>(surface->SVG()->Find("imgLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->Visible());
    const double unitsPerCm = 96 / CmPerInch;
    EXPECT_NEAR(logo->FX->GetAsFloat(), place.x * unitsPerCm, 0.01);
    EXPECT_NEAR(logo->FWidth->GetAsFloat(), place.w * unitsPerCm, 0.01);

    double dpi = 0;
    const QImage screen = Screen(dpi);
    ExpectPlaced(LogoBounds(screen, dpi), place, "screen");

    const QByteArray pdf = Pdf();
    const QStringList images = PdfImages(pdf);
    ASSERT_EQ(images.size(), 1) << images.join('\n').toStdString();
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    const QStringList columns = images[0].split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 14);
    EXPECT_EQ(columns[2], "image");
    EXPECT_EQ(columns[3], "60");
    EXPECT_EQ(columns[4], "24");
    // The image's resolution on the page gives its size: 60 pixels over 2.8 cm.
    EXPECT_NEAR(60 / columns[12].toDouble() * CmPerInch, place.w, ToleranceCm);
    EXPECT_NEAR(24 / columns[13].toDouble() * CmPerInch, place.h, ToleranceCm);
    ExpectPlaced(LogoBounds(RenderAt300(pdf), 300), place, "PDF");

    ExpectPlaced(LogoBounds(Printed(), 300), place, "paper");
}

TEST_F(WaybillLogoTest, ALogoWhoseFileIsGoneShowsNowhere)
{
    SetLogo(LogoFile(), {1, 1, 2, 2});
    ShowWaybill();
    double dpi = 0;
    ASSERT_TRUE(LogoBounds(Screen(dpi), dpi).has_value());

    SetLogo(DataDir() + "gone.png", {1, 1, 2, 2});
    ShowWaybill();
    EXPECT_FALSE(surface->SVG()->Find("imgLogo")->Visible());
    EXPECT_FALSE(LogoBounds(Screen(dpi), dpi).has_value());
    const QByteArray pdf = Pdf();
    EXPECT_TRUE(PdfImages(pdf).isEmpty());
    EXPECT_FALSE(LogoBounds(RenderAt300(pdf), 300).has_value());
    EXPECT_FALSE(LogoBounds(Printed(), 300).has_value());
}

} // namespace
