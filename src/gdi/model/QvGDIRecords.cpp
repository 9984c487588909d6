/*
 * Builds the sub-records that shapes embed: strokes with a dash record made on demand, brushes,
 * fonts, anchors, rectangles and matrices. Stroke, dash and rectangle records create their own
 * TQvGDIValue cells through the local helpers and copy them cell by cell in Assign. Brush, font,
 * anchor and matrix records append their cells to a TQvGDIValues list and keep only raw pointers
 * to them. Gradients are deep-copied with Clone, and ARGB colours are split into a 24-bit colour
 * cell and a 0..1 opacity cell.
 */
#include "QvGDIRecords.h"

#include "QvGDIColor.h"

#include <cmath>

namespace {

std::unique_ptr<TQvGDIValue> makeFloat(TQvGDIBaseObject* owner, float def) {
    auto v = std::make_unique<TQvGDIValue>(owner, qgvtFloat);
    v->SetRawAsFloat(def);
    return v;
}

// Colour cells hold the colour as its int32 value, set through SetRawAsInt.
std::unique_ptr<TQvGDIValue> makeColor(TQvGDIBaseObject* owner, TQvGDIColor def) {
    auto v = std::make_unique<TQvGDIValue>(owner, qgvtColor);
    v->SetRawAsInt(int32_t(def));
    return v;
}

// The low 24 bits go to the colour cell and the top byte, scaled to 0..1, to the opacity cell;
// 0x80FF0000 gives colour 0xFF0000 and opacity 128/255, about 0.502.
void splitARGB(uint32_t argb, TQvGDIValue& color, TQvGDIValue& opacity) {
    color.SetAsColor(argb & 0xFFFFFF);
    opacity.SetAsFloat(double(argb >> 24) / 255.0);
}

} // namespace

// ---- stroke line -------------------------------------------------------------

TQvGDIStrokeLine::TQvGDIStrokeLine(TQvGDIBaseObject* owner)
    : FOwner(owner), FDashes(std::make_unique<TQvGDIValue>(owner, qgvtObjFloatList)),
      FOffset(makeFloat(owner, 0)), FStartCap(TQvGDIValue::MakeEnum(owner, qgvetLineCap, qglcSquare)),
      FEndCap(TQvGDIValue::MakeEnum(owner, qgvetLineCap, qglcSquare)),
      FDashCap(TQvGDIValue::MakeEnum(owner, qgvetLineCap, qglcSquare)),
      FJoin(TQvGDIValue::MakeEnum(owner, qgvetLineJoin, qgljRound)), FMiterLimit(makeFloat(owner, 4)) {}

// Copies each of the seven cells; FOwner is not touched.
void TQvGDIStrokeLine::Assign(const TQvGDIStrokeLine& source) {
    FDashes->Assign(*source.FDashes);
    FOffset->Assign(*source.FOffset);
    FStartCap->Assign(*source.FStartCap);
    FEndCap->Assign(*source.FEndCap);
    FDashCap->Assign(*source.FDashCap);
    FJoin->Assign(*source.FJoin);
    FMiterLimit->Assign(*source.FMiterLimit);
}

void TQvGDIStrokeLine::SetPreset(int preset) {
    // Indexed by preset; entry 0 is an empty list, so preset 0 clears the dash pattern.
    static const std::vector<float> presets[] = {
        {}, {10, 10}, {3, 3}, {10, 10, 3, 3}, {10, 10, 3, 3, 3, 3}};
    // Values outside 0..4 leave FDashes unchanged.
    if (preset < 0 || preset > 4)
        return;
    // A fresh list replaces the whole pattern rather than extending it.
    TQvGDIFloatList list;
    list.SetItems(presets[preset]);
    FDashes->SetFloatList(list);
}

// ---- stroke --------------------------------------------------------------------

TQvGDIStroke::TQvGDIStroke(TQvGDIBaseObject* owner)
    : FOwner(owner), FColor(makeColor(owner, 0xFFFFFF)), FWidth(makeFloat(owner, 1)),
      FOpacity(makeFloat(owner, 1)) {}

// The record is created on first access with the stroke's owner; code that only reads should test
// FLine first, since calling Line() always leaves a record behind.
TQvGDIStrokeLine* TQvGDIStroke::Line() {
    if (!FLine)
        FLine = std::make_unique<TQvGDIStrokeLine>(FOwner);
    return FLine.get();
}

// Full copy: a source without a dash record or gradient clears ours, so afterwards both strokes
// match.
void TQvGDIStroke::Assign(const TQvGDIStroke& source) {
    FColor->Assign(*source.FColor);
    FWidth->Assign(*source.FWidth);
    FOpacity->Assign(*source.FOpacity);
    if (source.FLine)
        Line()->Assign(*source.FLine);
    else
        FLine.reset();
    FGradient = source.FGradient ? source.FGradient->Clone() : nullptr;
}

// Unlike Assign, nothing is cleared: unassigned cells, a missing dash record and a missing
// gradient in source leave this stroke as it is, while a present dash record is copied whole.
void TQvGDIStroke::AssignConditional(const TQvGDIStroke& source) {
    if (source.FColor->Assigned())
        FColor->Assign(*source.FColor);
    if (source.FWidth->Assigned())
        FWidth->Assign(*source.FWidth);
    if (source.FOpacity->Assigned())
        FOpacity->Assign(*source.FOpacity);
    if (source.FLine)
        Line()->Assign(*source.FLine);
    if (source.FGradient)
        FGradient = source.FGradient->Clone();
}

uint32_t TQvGDIStroke::GetColorARGB() const {
    // Combines the colour and opacity cells through QvGDIMakeARGB; SetColorARGB below splits a
    // packed value back into them.
    return QvGDIMakeARGB(FColor->GetAsColor(), FOpacity->GetAsFloat());
}

void TQvGDIStroke::SetColorARGB(uint32_t argb) { splitARGB(argb, *FColor, *FOpacity); }

// ---- brush -----------------------------------------------------------------------

TQvGDIBrush::TQvGDIBrush(TQvGDIValues& values)
    : FColor(values.AddValueColor(0)), FOpacity(values.AddValueFloat(1)) {}

// Only the gradient is copied here; the brush's colour and opacity cells live in the value list.
void TQvGDIBrush::AssignGradient(const TQvGDIBrush& source) {
    FGradient = source.FGradient ? source.FGradient->Clone() : nullptr;
}

uint32_t TQvGDIBrush::GetColorARGB() const {
    return QvGDIMakeARGB(FColor->GetAsColor(), FOpacity->GetAsFloat());
}

void TQvGDIBrush::SetColorARGB(uint32_t argb) { splitARGB(argb, *FColor, *FOpacity); }

// ---- font ------------------------------------------------------------------------

TQvGDIFont::TQvGDIFont(TQvGDIValues& values)
    : FName(values.AddValueString(QStringLiteral("Arial"))), FSize(values.AddValueFloat(12)),
      FBold(values.AddValueBoolean(false)), FItalic(values.AddValueBoolean(false)) {}

// Fills gaps only: a cell is copied when source assigned it and this font has not, so values
// already set here win; an assigned FSize of 14 here stays 14 even if source assigned 10.
void TQvGDIFont::MergeConditional(const TQvGDIFont& source) {
    const std::pair<TQvGDIValue*, const TQvGDIValue*> cells[] = {
        {FName, source.FName}, {FSize, source.FSize}, {FBold, source.FBold}, {FItalic, source.FItalic}};
    for (auto [to, from] : cells)
        if (from->Assigned() && !to->Assigned())
            to->Assign(*from);
}

// The colour cell is added after the four font cells, because the base constructor runs first.
TQvGDIFontColor::TQvGDIFontColor(TQvGDIValues& values)
    : TQvGDIFont(values), FColor(values.AddValueColor(0)) {}

TQvGDIAnchors::TQvGDIAnchors(TQvGDIValues& values)
    : FLeft(values.AddValueBoolean(true)), FTop(values.AddValueBoolean(true)),
      FRight(values.AddValueBoolean(false)), FBottom(values.AddValueBoolean(false)) {}

// ---- rectangle and matrix records ---------------------------------------------------

TQvGDIValueRect::TQvGDIValueRect(TQvGDIBaseObject* owner, float x, float y, float width,
                                 float height)
    : FX(makeFloat(owner, x)), FY(makeFloat(owner, y)), FWidth(makeFloat(owner, width)),
      FHeight(makeFloat(owner, height)) {}

// FFlip is a plain field, copied alongside the four cells.
void TQvGDIValueRect::Assign(const TQvGDIValueRect& source) {
    FX->Assign(*source.FX);
    FY->Assign(*source.FY);
    FWidth->Assign(*source.FWidth);
    FHeight->Assign(*source.FHeight);
    FFlip = source.FFlip;
}

// Cells are appended row by row, so Cell(r, c) reads index r * cols + c; in a 2 x 3 matrix Cell(1,
// 2) is index 5. A product of zero or less adds no cells.
TQvGDIValueMatrix::TQvGDIValueMatrix(TQvGDIValues& values, int rows, int cols)
    : FRows(rows), FCols(cols) {
    for (int i = 0; i < rows * cols; ++i)
        FCells.push_back(values.AddValueFloat(0));
}
