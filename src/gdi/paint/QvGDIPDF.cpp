/*
 * Draws shapes, images and text into a single-page PDF through TPdfCanvas. Each filled shape first
 * fills its path in the brush colour when the brush is not clear, then hands over to the matching
 * Draw method, which strokes the same outline when the stroke is not clear. Both matrices are the
 * PDF kind, whose operations do nothing, so transforms set by callers never move anything on the
 * page. Images are written as RGB image objects flattened onto white and registered as page
 * resources under numbered names.
 */
#include "QvGDIPDF.h"

namespace {

// Control-point factor of a quarter circle, 4(sqrt 2 - 1)/3.
constexpr double kRoundCorner = 0.5522847771644592;

// Without transparency in PDF 1.2, pixels are flattened onto white paper.
QByteArray RgbOnWhite(const QImage& AImage)
{
    // ARGB32 is not premultiplied, so each scanline can be read as QRgb values with their own
    // alpha, whatever the source format.
    const QImage image = AImage.convertToFormat(QImage::Format_ARGB32);
    QByteArray data;
    // Three bytes per pixel, rows back to back, matching the DeviceRGB, 8 bits per component
    // attributes written for the image.
    data.reserve(image.width() * image.height() * 3);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // Each channel is blended onto white as (c*a + 255*(255-a))/255: red 200 at alpha 128
            // gives (25600 + 32385)/255 = 227; alpha 0 gives 255 and alpha 255 keeps the channel.
            for (const int channel : {qRed(line[x]), qGreen(line[x]), qBlue(line[x])})
                data.append(static_cast<char>((channel * alpha + 255 * (255 - alpha)) / 255));
        }
    }
    return data;
}

} // namespace

TQvGDIPDF::TQvGDIPDF()
    : FPDF(std::make_unique<TPdfDoc>())
{
    DoCreate();
    FPDF->NewDoc();
    FPDF->AddPage();
    // These matrices return 0 from ScaleX and ScaleY and ignore every operation.
    FMatrixDrawing = std::make_unique<TQvGDIMatrixPDF>();
    FMatrixGradient = std::make_unique<TQvGDIMatrixPDF>();
}

TQvGDIPDF::~TQvGDIPDF() = default;

std::unique_ptr<TQvGDIStrokeAbs> TQvGDIPDF::MakeStroke() { return std::make_unique<TQvGDIPDFStroke>(); }
// The brush is given this adapter as its GDI.
std::unique_ptr<TQvGDIBrushAbs> TQvGDIPDF::MakeBrush() { return std::make_unique<TQvGDIPDFBrush>(this); }
std::unique_ptr<TQvGDIFontAbs> TQvGDIPDF::MakeFont() { return std::make_unique<TQvGDIPDFFont>(); }

void TQvGDIPDF::BeginStroke()
{
    Canvas().SetRGBStrokeColor(FStroke->Color);
    Canvas().SetLineWidth(FStroke->Width);
}

void TQvGDIPDF::Line(float AX1, float AY1, float AX2, float AY2)
{
    if (!Stroking())
        return;
    BeginStroke();
    Canvas().MoveTo(AX1, AY1);
    Canvas().LineTo(AX2, AY2);
    // Left open: a line closed back onto its start is a shape without ends,
    // which readers place off the pixel grid and shade grey.
    Canvas().Stroke();
}

void TQvGDIPDF::DrawRectangle(float AX1, float AY1, float AX2, float AY2)
{
    if (!Stroking())
        return;
    BeginStroke();
    // The height is passed as AY1 - AY2, negative when AY2 is the larger: (10,20)-(50,80) gives
    // width 40 and height -60; FillRectangle uses the same call.
    Canvas().Rectangle(AX1, AY1, AX2 - AX1, AY1 - AY2);
    Canvas().ClosePathStroke();
}

void TQvGDIPDF::FillRectangle(float AX1, float AY1, float AX2, float AY2)
{
    if (Filling()) {
        Canvas().SetRGBFillColor(FBrush->Color);
        Canvas().Rectangle(AX1, AY1, AX2 - AX1, AY1 - AY2);
        Canvas().Fill();
    }
    // Called whether or not the fill ran, so a clear brush still gets its outline when stroking.
    DrawRectangle(AX1, AY1, AX2, AY2);
}

void TQvGDIPDF::EllipsePath(float AX1, float AY1, float AX2, float AY2)
{
    const double w = AX2 - AX1;
    const double h = AY2 - AY1;
    const double cx = AX1 + w / 2;
    const double cy = AY1 + h / 2;
    const double kx = (w / 2) * 11 / 20;
    const double ky = (h / 2) * 11 / 20;
    TPdfCanvas& canvas = Canvas();
    canvas.MoveTo(AX1, cy);
    canvas.CurveToC(AX1, cy - ky, cx - kx, AY1, cx, AY1);
    canvas.CurveToC(cx + kx, AY1, AX2, cy - ky, AX2, cy);
    canvas.CurveToC(AX2, cy + ky, cx + kx, AY2, cx, AY2);
    canvas.CurveToC(cx - kx, AY2, AX1, cy + ky, AX1, cy);
}

void TQvGDIPDF::DrawEllipse(float AX1, float AY1, float AX2, float AY2)
{
    if (!Stroking())
        return;
    Canvas().SetLineWidth(FStroke->Width);
    Canvas().SetRGBStrokeColor(FStroke->Color);
    EllipsePath(AX1, AY1, AX2, AY2);
    Canvas().ClosePathStroke();
}

void TQvGDIPDF::FillEllipse(float AX1, float AY1, float AX2, float AY2)
{
    if (Filling()) {
        Canvas().SetRGBFillColor(FBrush->Color);
        EllipsePath(AX1, AY1, AX2, AY2);
        Canvas().Closepath();
        Canvas().Fill();
    }
    DrawEllipse(AX1, AY1, AX2, AY2);
}

void TQvGDIPDF::RoundRectanglePath(float AX1, float AY1, float AX2, float AY2, float ARx, float ARy)
{
    const double rx = ARx;
    const double ry = ARy;
    const double kx = rx * kRoundCorner;
    const double ky = ry * kRoundCorner;
    TPdfCanvas& canvas = Canvas();
    canvas.MoveTo(AX1 + rx, AY1);
    canvas.LineTo(AX2 - rx, AY1);
    canvas.CurveToC(AX2 - rx + kx, AY1, AX2, AY1 + ry - ky, AX2, AY1 + ry);
    canvas.LineTo(AX2, AY2 - ry);
    canvas.CurveToC(AX2, AY2 - ry + ky, AX2 - rx + kx, AY2, AX2 - rx, AY2);
    canvas.LineTo(AX1 + rx, AY2);
    canvas.CurveToC(AX1 + rx - kx, AY2, AX1, AY2 - ry + ky, AX1, AY2 - ry);
    canvas.LineTo(AX1, AY1 + ry);
    canvas.CurveToC(AX1, AY1 + ry - ky, AX1 + rx - kx, AY1, AX1 + rx, AY1);
}

void TQvGDIPDF::DrawRoundRectangle(float AX1, float AY1, float AX2, float AY2, float ARx, float ARy)
{
    if (!Stroking())
        return;
    BeginStroke();
    RoundRectanglePath(AX1, AY1, AX2, AY2, ARx, ARy);
    Canvas().ClosePathStroke();
}

void TQvGDIPDF::FillRoundRectangle(float AX1, float AY1, float AX2, float AY2, float ARx, float ARy)
{
    if (Filling()) {
        Canvas().SetRGBFillColor(FBrush->Color);
        RoundRectanglePath(AX1, AY1, AX2, AY2, ARx, ARy);
        Canvas().Closepath();
        Canvas().Fill();
    }
    DrawRoundRectangle(AX1, AY1, AX2, AY2, ARx, ARy);
}

void TQvGDIPDF::PolygonPath(const QPolygonF& APoints)
{
    Canvas().MoveTo(APoints.first().x(), APoints.first().y());
    for (qsizetype i = 1; i < APoints.size(); ++i)
        Canvas().LineTo(APoints[i].x(), APoints[i].y());
}

void TQvGDIPDF::DrawPolygon(const QPolygonF& APoints)
{
    // Fewer than two points draws nothing, neither fill nor outline.
    if (APoints.size() < 2)
        return;
    if (Filling()) {
        Canvas().SetRGBFillColor(FBrush->Color);
        PolygonPath(APoints);
        Canvas().Closepath();
        // FAlternateFill selects the even-odd rule through Eofill; otherwise Fill is used.
        if (FAlternateFill)
            Canvas().Eofill();
        else
            Canvas().Fill();
    }
    // The screen outlines polygons too.
    if (Stroking()) {
        // Filling ends the path, so the outline is built again before it is stroked.
        BeginStroke();
        PolygonPath(APoints);
        Canvas().ClosePathStroke();
    }
}

void TQvGDIPDF::DrawPolyline(const QPolygonF& APoints)
{
    if (APoints.size() < 2 || !Stroking())
        return;
    BeginStroke();
    PolygonPath(APoints);
    // Stroked without closing, so the last point does not join the first.
    Canvas().Stroke();
}

void TQvGDIPDF::DrawBitmap(const QImage& ABitmap, float AX, float AY, float AWidth, float AHeight, float)
{
    // A null image, or a width or height that is zero, negative or NaN, draws nothing.
    if (ABitmap.isNull() || !(AWidth > 0) || !(AHeight > 0))
        return;
    auto* image = new TPdfXObject(FPDF->Xref());
    FPDF->Xref()->AddObject(image);
    TPdfDictionary* attributes = image->Attributes();
    attributes->AddNameItem("Type", "XObject");
    attributes->AddNameItem("Subtype", "Image");
    attributes->AddNumberItem("Width", ABitmap.width());
    attributes->AddNumberItem("Height", ABitmap.height());
    attributes->AddNameItem("ColorSpace", "DeviceRGB");
    attributes->AddNumberItem("BitsPerComponent", 8);
    image->Stream() = RgbOnWhite(ABitmap);

    // Names run Im0, Im1, ... from FImageCount, so each image gets its own entry in the page's
    // XObject resources.
    const QString name = QStringLiteral("Im%1").arg(FImageCount++);
    Page_GetResources(Canvas().Page(), "XObject")->AddItem(name, image);
    Canvas().DrawXObject(AX, AY, AWidth, AHeight, name);
}

QString TQvGDIPDF::CurrentFontName() const
{
    // Bold and italic become suffixes on the family name: a Name of Arial with bold only gives
    // Arial-Bold.
    if (FFont->Bold() && FFont->Italic())
        return FFont->Name + "-BoldItalic";
    if (FFont->Bold())
        return FFont->Name + "-Bold";
    if (FFont->Italic())
        return FFont->Name + "-Italic";
    return FFont->Name;
}

void TQvGDIPDF::TextOut_(float AX, float AY, const QString& AText)
{
    if (AText.isEmpty())
        return;
    TPdfCanvas& canvas = Canvas();
    // Text is filled in the brush colour, not the stroke colour.
    canvas.SetRGBFillColor(FBrush->Color);
    // The size in the kit's units, like every length the canvas writes, so
    // the text is as large against the form's boxes as on screen and paper.
    canvas.SetFont(CurrentFontName(), FFont->Size);
    // Alignment shifts the start by the canvas's own measured width, not by TextWidth above: 40
    // units wide at x 100 starts at 80 when centred and at 60 when trailing.
    double x = AX;
    if (FTextHAlign == qgaCenter)
        x -= canvas.TextWidth(AText) / 2;
    else if (FTextHAlign == qgaTrailing)
        x -= canvas.TextWidth(AText);
    canvas.TextOut(x, AY, AText);
}
