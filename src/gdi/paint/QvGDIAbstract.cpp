/*
 * Supplies the default canvas adapter. It creates the stroke, brush and font records and the
 * drawing and gradient matrices, and it keeps the pen position and the pending gradient. Drawing,
 * saving and hit testing here draw nothing and return false or zero. Adapters override the virtual
 * operations; the composite ones here (circles, LineTo, TextWidth, Background and the brush and
 * stroke setters) call those virtuals, so overriding a primitive also serves them.
 */
#include "QvGDIAbstract.h"

TQvGDIAbstract::TQvGDIAbstract() {
    // Qualified call. During base construction the factories resolve to the base ones anyway, so
    // an adapter with its own records calls DoCreate again from its own constructor.
    TQvGDIAbstract::DoCreate();
}

TQvGDIAbstract::~TQvGDIAbstract() = default;

void TQvGDIAbstract::DoCreate() {
    // Assigning new records frees any that an earlier call made.
    FStroke = MakeStroke();
    FBrush = MakeBrush();
    FFont = MakeFont();
    FMatrixDrawing = std::make_unique<TQvGDIMatrixAbs>();
    FMatrixGradient = std::make_unique<TQvGDIMatrixAbs>();
}

std::unique_ptr<TQvGDIStrokeAbs> TQvGDIAbstract::MakeStroke() {
    return std::make_unique<TQvGDIStrokeAbs>();
}

std::unique_ptr<TQvGDIBrushAbs> TQvGDIAbstract::MakeBrush() {
    return std::make_unique<TQvGDIBrushAbs>();
}

std::unique_ptr<TQvGDIFontAbs> TQvGDIAbstract::MakeFont() {
    return std::make_unique<TQvGDIFontAbs>();
}

bool TQvGDIAbstract::SaveToFile(const QString&) {
    return false;
}

bool TQvGDIAbstract::SaveToStream(QIODevice*, const QString&) {
    return false;
}

void TQvGDIAbstract::BeginPaint(float, float, float, float, bool) {}

void TQvGDIAbstract::SetBrush() {
    FBrush->Init();
}

void TQvGDIAbstract::SetBrush(TQvGDIColor AColor, float AOpacity) {
    // The fields are set before SetBrush(), so its Init sees the new style, colour and opacity.
    FBrush->Style = qgbsSolid;
    FBrush->Color = AColor;
    FBrush->Opacity = AOpacity;
    SetBrush();
}

void TQvGDIAbstract::ClearBrush() {
    // Only the style changes; unlike the setters, it does not run Init.
    FBrush->Style = qgbsClear;
}

void TQvGDIAbstract::SetStroke() {
    FStroke->Init();
}

void TQvGDIAbstract::ClearStroke() {
    FStroke->Style = qgssClear;
}

void TQvGDIAbstract::SetStroke(TQvGDIColor AColor, float AWidth) {
    // Leaves opacity as it was; the three-argument form sets opacity first and then delegates
    // here.
    FStroke->Style = qgssSolid;
    FStroke->Color = AColor;
    FStroke->Width = AWidth;
    SetStroke();
}

void TQvGDIAbstract::SetStroke(TQvGDIColor AColor, float AOpacity, float AWidth) {
    FStroke->Opacity = AOpacity;
    SetStroke(AColor, AWidth);
}

void TQvGDIAbstract::SetFont() {}

void TQvGDIAbstract::SetGradient(float, float, float, float, bool, bool) {}

void TQvGDIAbstract::GetTextMetric(TQvGDITextMetric& ATM) {
    // An estimate from the font size alone: size 12 gives a height of about 16, an ascent of about
    // 12, and a descent and underline position of about 4.
    ATM.Height = 1.3333f * FFont->Size;
    ATM.Ascent = 0.75f * ATM.Height;
    ATM.Descent = 0.25f * ATM.Height;
    ATM.UnderlinePosition = ATM.Descent;
}

void TQvGDIAbstract::Background(float AWidth, float AHeight) {
    // Fills with whatever brush is current.
    FillRectangle(0, 0, AWidth, AHeight);
}

void TQvGDIAbstract::Line(float, float, float, float) {}
void TQvGDIAbstract::DrawPolyline(const QPolygonF&) {}
void TQvGDIAbstract::DrawPolygon(const QPolygonF&) {}
void TQvGDIAbstract::FillRectangle(float, float, float, float) {}
void TQvGDIAbstract::FillRoundRectangle(float, float, float, float, float, float) {}
void TQvGDIAbstract::FillEllipse(float, float, float, float) {}

void TQvGDIAbstract::FillCircle(float AX, float AY, float ARadius) {
    // Converts centre and radius to a bounding box: centre (10, 10) with radius 5 becomes (5,
    // 5)-(15, 15).
    FillEllipse(AX - ARadius, AY - ARadius, AX + ARadius, AY + ARadius);
}

void TQvGDIAbstract::FillArc(float, float, float, float, float) {}
void TQvGDIAbstract::DrawRectangle(float, float, float, float) {}
void TQvGDIAbstract::DrawRoundRectangle(float, float, float, float, float, float) {}
void TQvGDIAbstract::DrawEllipse(float, float, float, float) {}

void TQvGDIAbstract::DrawCircle(float AX, float AY, float ARadius) {
    DrawEllipse(AX - ARadius, AY - ARadius, AX + ARadius, AY + ARadius);
}

void TQvGDIAbstract::DrawArc(float, float, float, float, float) {}
void TQvGDIAbstract::DrawBitmap(const QImage&, float, float, float, float, float) {}
void TQvGDIAbstract::TextSize(const QString&, float&, float&) {}

float TQvGDIAbstract::TextWidth(const QString& AText) {
    // Both sizes start at 0, so an adapter that measures nothing reports a width of 0.
    float width = 0;
    float height = 0;
    TextSize(AText, width, height);
    return width;
}

void TQvGDIAbstract::TextOut_(float, float, const QString&) {}
void TQvGDIAbstract::BeginClipRect(float, float, float, float) {}

bool TQvGDIAbstract::HitTestLine(float, float, float, float, float, float) {
    // The base adapter reports no hits for any shape.
    return false;
}
bool TQvGDIAbstract::HitTestRect(float, float, float, float, float, float) {
    return false;
}
bool TQvGDIAbstract::HitTestCircle(float, float, float, float, float) {
    return false;
}
bool TQvGDIAbstract::HitTestEllipse(float, float, float, float, float, float) {
    return false;
}
bool TQvGDIAbstract::HitTestArc(float, float, float, float, float, float, float) {
    return false;
}
bool TQvGDIAbstract::HitTestPolyline(float, float, const QPolygonF&) {
    return false;
}
bool TQvGDIAbstract::HitTestPolygon(float, float, const QPolygonF&) {
    return false;
}

void TQvGDIAbstract::MoveTo(float AX, float AY) {
    FCurrX = AX;
    FCurrY = AY;
}

void TQvGDIAbstract::LineTo(float AX, float AY) {
    // Draws from the stored pen position and then moves the pen, so consecutive LineTo calls join
    // into one path.
    Line(FCurrX, FCurrY, AX, AY);
    MoveTo(AX, AY);
}

void TQvGDIAbstract::AddLinearGradient(const std::vector<TQvGDIGradientStopAbs>& AStops, float AX1,
                                       float AY1, float AX2, float AY2) {
    // Resetting first drops the fields of any earlier gradient, such as a radial centre, before
    // this one is filled in; SetGradient later turns it into paint.
    FGradient = {};
    FGradient.FKind = TQvGDIGradientAbs::Linear;
    FGradient.Stops = AStops;
    FGradient.X1 = AX1;
    FGradient.Y1 = AY1;
    FGradient.X2 = AX2;
    FGradient.Y2 = AY2;
}

void TQvGDIAbstract::AddRadialGradient(const std::vector<TQvGDIGradientStopAbs>& AStops, float ACX,
                                       float ACY, float AR) {
    FGradient = {};
    FGradient.FKind = TQvGDIGradientAbs::Radial;
    FGradient.Stops = AStops;
    FGradient.CX = ACX;
    FGradient.CY = ACY;
    FGradient.R = AR;
}
