/*
 * Draws a manager's drawing through the adapter by walking its object tree, converting coordinates
 * with the base class's CoordX and CoordY. Paint sets the scale, the background and a root matrix,
 * then DoGroup recurses into the tree. DoGroupBegin and DoGroupEnd keep a stack of group fills
 * that ApplyFill falls back on. DoObject sets each object's matrix, stroke and fill, brackets the
 * drawing in effects and lets DrawKind dispatch by type. Uses re-enter DoObject up to a depth
 * limit, and texts draw their spans recursively while carrying a running pen position. Brush, font
 * and alignment live on the shared adapter, so each step sets what it needs before it draws.
 */
#include "QvGDIPaintObjects.h"

#include <algorithm>

namespace {

// Used when a shape finds no fill at all, and for texts with no colour or the colour none.
constexpr TQvGDIColor Black = 0x000000;
// Spans take their font and colour from the text they are in, not from the
// span before them: whatever a span sets is undone when it is done.
class TTextStateScope {
  public:
    // Must be created before the span changes anything: it copies the adapter's font name, size,
    // style, brush colour and opacity as they are at that moment.
    explicit TTextStateScope(TQVGDIPlus& AGDI)
        : FGDI(AGDI), FName(AGDI.FFont->Name), FSize(AGDI.FFont->Size), FStyle(AGDI.FFont->Style),
          FColor(AGDI.FBrush->Color), FOpacity(AGDI.FBrush->Opacity) {}
    // The three font fields are restored first and then SetFont is called once, so the adapter
    // takes them together; nested spans restore in reverse order.
    ~TTextStateScope() {
        FGDI.FFont->SetName(FName);
        FGDI.FFont->Size = FSize;
        FGDI.FFont->Style = FStyle;
        FGDI.SetFont();
        FGDI.SetBrush(FColor, FOpacity);
    }
    // Copying is deleted so each captured state is restored exactly once.
    TTextStateScope(const TTextStateScope&) = delete;
    TTextStateScope& operator=(const TTextStateScope&) = delete;

  private:
    TQVGDIPlus& FGDI;
    QString FName;
    float FSize;
    uint8_t FStyle;
    TQvGDIColor FColor;
    float FOpacity;
};

} // namespace

TQvGDIPaintObjects::TQvGDIPaintObjects(TQVGDIPlus* AGDI) : TQvGDIPaintCoords(AGDI) {}

void TQvGDIPaintObjects::Paint(float AX, float AY, float AWidth, float AHeight,
                               TQvGDIManager* AManager, bool AIsPrinting, bool AScaleToFit) {
    // A null manager draws nothing, not even the background, and BeginPaint is never called.
    if (!AManager)
        return;
    FManager = AManager;
    // Each paint starts with no inherited group fill.
    FFillStack.clear();
    TakeCoords(*AManager, AX, AY, AWidth, AHeight);
    float scale = FScale;
    // Scale to fit: an area 800 wide over a coordinate width of 200 gives a scale of 4, clamped to
    // 0..10000. A coordinate width of zero or less keeps FScale.
    if (AScaleToFit && FCoords.width() > 0)
        scale = std::clamp(AWidth / float(FCoords.width()), 0.0f, 10000.0f);
    FGDI->FScale = scale;

    FGDI->BeginPaint(AX, AY, AX + AWidth, AY + AHeight, AIsPrinting);
    // The background is filled before the scale is pushed, so it is sized in area units. It is
    // drawn without a stroke and at full opacity.
    if (FBkgColor != qgcNone) {
        FGDI->ClearStroke();
        FGDI->SetBrush(FBkgColor, 1);
        FGDI->Background(AWidth, AHeight);
    }
    // Push and Pop bracket the scale, so the adapter's matrix is back as it was after the drawing.
    FGDI->FMatrixDrawing->Push();
    FGDI->FMatrixDrawing->Scale(scale, scale);
    TQvGDISvgObject* root = AManager->RootSVG();
    // Writes the manager's coordinates into the drawing itself. The rectangle stays on the root,
    // so later paints skip this branch.
    if (AScaleToFit && !root->FCoords) {
        TQvGDIValueRect* coords = root->AddCoords();
        coords->FX->SetRawAsFloat(float(FCoords.x()));
        coords->FY->SetRawAsFloat(float(FCoords.y()));
        coords->FWidth->SetRawAsFloat(float(FCoords.width()));
        coords->FHeight->SetRawAsFloat(float(FCoords.height()));
    }
    DoGroup(root);
    FGDI->FMatrixDrawing->Pop();
    FGDI->EndPaint();
}

void TQvGDIPaintObjects::Paint(TQvGDIObject* AObject) {
    // ADoMatrix is true, so the object's own transform is applied on top of the adapter's current
    // matrix.
    if (AObject && AObject->Visible())
        DoObject(AObject, true);
}

// No scale, background, BeginPaint or EndPaint: it draws into whatever paint the caller has open.
// Coordinates are taken for an origin of 0,0 and then shifted to AX, AY.
void TQvGDIPaintObjects::PaintAt(float AX, float AY, float AWidth, float AHeight,
                                 TQvGDIManager* AManager) {
    if (!AManager)
        return;
    FManager = AManager;
    TakeCoords(*AManager, 0, 0, AWidth, AHeight);
    FGDI->FMatrixDrawing->Push();
    FGDI->FMatrixDrawing->Translate(AX, AY);
    DoGroup(AManager->RootSVG());
    FGDI->FMatrixDrawing->Pop();
}

// Like the other PaintAt, but it leaves FManager and the coordinates untouched.
void TQvGDIPaintObjects::PaintAt(float AX, float AY, TQvGDIGroupBaseObject* AGroup) {
    if (!AGroup)
        return;
    FGDI->FMatrixDrawing->Push();
    FGDI->FMatrixDrawing->Translate(AX, AY);
    DoGroup(AGroup);
    FGDI->FMatrixDrawing->Pop();
}

void TQvGDIPaintObjects::DoGroupBegin(TQvGDIGroupBaseObject* AGroup) {
    TQvGDIPaintCoords::DoGroupBegin(AGroup);
    // The push happens only when the group's fill is set, and DoGroupEnd pops under the same test,
    // which keeps the stack balanced.
    if (AGroup->FFill.IsSet())
        FFillStack.push_back(&AGroup->FFill);
}

void TQvGDIPaintObjects::DoGroupEnd(TQvGDIGroupBaseObject* AGroup) {
    if (AGroup->FFill.IsSet())
        FFillStack.pop_back();
    TQvGDIPaintCoords::DoGroupEnd(AGroup);
}

// Order matters. The object's own opacity goes onto the brush first. The fill then comes from the
// object, else from the nearest enclosing group, else it is opaque black. The black case overrides
// an assigned opacity with 1. The solid case keeps whatever opacity the brush already holds.
void TQvGDIPaintObjects::ApplyFill(TQvGDIFillObject& AObject) {
    if (AObject.FFill.FOpacity->Assigned())
        FGDI->FBrush->Opacity = AObject.FFill.FOpacity->GetAsFloat();
    const TQvGDIBrush* fill = AObject.FFill.IsSet()
                                  ? &AObject.FFill
                                  : (FFillStack.empty() ? nullptr : FFillStack.back());
    TQvGDIBrushAbs& brush = *FGDI->FBrush;
    if (!fill) {
        brush.Style = qgbsSolid;
        brush.Color = Black;
        brush.Opacity = 1;
        FGDI->SetBrush();
    } else if (fill->FGradient) {
        ApplyGradient(*fill->FGradient, AObject, true);
    } else if (fill->FColor->GetAsColor() == qgcNone) {
        // Colour none clears the brush, so the shape is drawn with its stroke only.
        FGDI->ClearBrush();
    } else {
        brush.Style = qgbsSolid;
        brush.Color = fill->FColor->GetAsColor();
        FGDI->SetBrush();
    }
}

void TQvGDIPaintObjects::DoObject(TQvGDIObject* AObject, bool ADoMatrix) {
    const TQvGDIMatrixScope matrixScope(*FGDI->FMatrixDrawing, OwnMatrix(*AObject, ADoMatrix));
    auto* filled = dynamic_cast<TQvGDIFillObject*>(AObject);
    const bool opacitySet = filled && filled->FFill.FOpacity->Assigned();
    const bool isGroup = dynamic_cast<TQvGDIGroupBaseObject*>(AObject) != nullptr;
    // Groups get no stroke or fill of their own here; their children set their own when they are
    // drawn.
    if (!isGroup) {
        DoObjStroke(AObject);
        if (filled)
            ApplyFill(*filled);
    }
    FGDI->BeginEffects();
    // EndEffects runs whether drawing returns or throws, so the adapter's effects stay paired.
    try {
        DrawKind(AObject);
    } catch (...) {
        FGDI->EndEffects();
        throw;
    }
    FGDI->EndEffects();
    // The opacity is reset only when this object set it, so the next object does not inherit it.
    if (opacitySet)
        FGDI->FBrush->Opacity = 1;
}

void TQvGDIPaintObjects::DrawKind(TQvGDIObject* AObject) {
    switch (AObject->Type_()) {
    case qgotRect: {
        auto& r = static_cast<TQvGDIRectObject&>(*AObject);
        const float x = CoordX(r.FX), y = CoordY(r.FY);
        // Width and height are added to the origin to give corner coordinates: x 10 with width 30
        // spans 10..40.
        FGDI->FillRectangle(x, y, x + CoordX(r.FWidth), y + CoordY(r.FHeight));
        return;
    }
    case qgotRoundRect: {
        auto& r = static_cast<TQvGDIRoundRectObject&>(*AObject);
        const float x = CoordX(r.FX), y = CoordY(r.FY);
        FGDI->FillRoundRectangle(x, y, x + CoordX(r.FWidth), y + CoordY(r.FHeight),
                                 CoordX(r.FRX), CoordY(r.FRY));
        return;
    }
    case qgotLine: {
        auto& l = static_cast<TQvGDILineObject&>(*AObject);
        FGDI->Line(CoordX(l.FX), CoordY(l.FY), CoordX(l.FX2), CoordY(l.FY2));
        return;
    }
    case qgotEllipse: {
        auto& e = static_cast<TQvGDIEllipseObject&>(*AObject);
        FGDI->FillEllipse(CoordX(e.FX), CoordY(e.FY), CoordX(e.FX2), CoordY(e.FY2));
        return;
    }
    case qgotCircle: {
        auto& c = static_cast<TQvGDICircleObject&>(*AObject);
        // The radius is taken raw and is not converted through CoordX.
        FGDI->FillCircle(CoordX(c.FX), CoordY(c.FY), c.FR->GetAsFloat());
        return;
    }
    case qgotPolyline:
        FGDI->DrawPolyline(Points(static_cast<TQvGDIPolyCoordObject&>(*AObject)));
        return;
    case qgotPolygon: {
        auto& p = static_cast<TQvGDIPolygonObject&>(*AObject);
        // The alternate-fill flag holds only for this polygon and is reset after it, so later
        // shapes do not inherit it.
        FGDI->FAlternateFill = p.FAlternateFill->GetAsBoolean();
        // A polygon without auto-close is drawn as an open polyline.
        if (p.FAutoClose)
            FGDI->DrawPolygon(Points(p));
        else
            FGDI->DrawPolyline(Points(p));
        FGDI->FAlternateFill = false;
        return;
    }
    case qgotText:
        DrawText(static_cast<TQvGDITextObject&>(*AObject));
        return;
    case qgotImage: {
        auto& i = static_cast<TQvGDIImageObject&>(*AObject);
        // An image without a bitmap draws nothing.
        if (i.HasBitmap())
            FGDI->DrawBitmap(i.FBMP->Bitmap(), CoordX(i.FX), CoordY(i.FY), CoordX(i.FWidth),
                             CoordY(i.FHeight), i.FOpacity->GetAsFloat());
        return;
    }
    case qgotUse:
        DrawUse(static_cast<TQvGDIUseObject&>(*AObject));
        return;
    case qgotControl:
        DrawControl(static_cast<TQvGDIControlObject&>(*AObject));
        return;
    case qgotCtrlBarCode:
        DrawBarCode(static_cast<TQvGDICtrlBarCodeObject&>(*AObject));
        return;
    case qgotCtrlCheckBox:
        DrawCheckBox(static_cast<TQvGDICtrlCheckBoxObject&>(*AObject));
        return;
    // The kit's own widgets, gauges, charts and grids draw themselves in
    // ways the freight forms never use.
    case qgotCtrlButton:
    case qgotCtrlEdit:
    case qgotCtrlSpinEdit:
    case qgotCtrlListBox:
    case qgotCtrlVListBox:
    case qgotCtrlSpinSelect:
    case qgotCtrlSpinKeyboard:
    case qgotRoundGauge:
    case qgotLinearGauge:
    case qgotScrollGauge:
    case qgotChart:
    case qgotGrid:
    case qgotTextRect:
    case qgotZeroText:
    case qgotTFT:
        return;
    default:
        break;
    }
    // A clip-rect object limits its children to its rectangle. The clip is opened and closed under
    // the same test, so Begin and End always pair.
    if (auto* group = dynamic_cast<TQvGDIGroupBaseObject*>(AObject)) {
        const bool clip = AObject->Type_() == qgotClipRect;
        auto* rect = dynamic_cast<TQvGDIRectBaseObject*>(AObject);
        if (clip && rect) {
            const float x = CoordX(rect->FX), y = CoordY(rect->FY);
            FGDI->BeginClipRect(x, y, x + CoordX(rect->FWidth), y + CoordY(rect->FHeight));
        }
        DoGroup(group);
        if (clip && rect)
            FGDI->EndClipRect();
        return;
    }
    throw EQvGDIError(QStringLiteral("__TODO__"));
}

void TQvGDIPaintObjects::DrawUse(TQvGDIUseObject& AUse) {
    TQvGDIObject* target = AUse.Reference();
    // A missing or hidden target is skipped. So is any use reached at MaxUseDepth nested uses,
    // which stops a use that leads back to itself from recursing without end.
    if (!target || !target->Visible() || FUseDepth >= MaxUseDepth)
        return;
    ++FUseDepth;
    const TQvGDIMatrixScope matrixScope(FGDI->FMatrixDrawing.get());
    // The target is drawn offset by the use's X and Y on top of the current matrix. The depth
    // counter is restored on a throw as well.
    FGDI->FMatrixDrawing->Translate(CoordX(AUse.FX), CoordY(AUse.FY));
    try {
        DoObject(target, true);
    } catch (...) {
        --FUseDepth;
        throw;
    }
    --FUseDepth;
}

void TQvGDIPaintObjects::DrawControl(TQvGDIControlObject& AControl) {
    // With the manager's FPaintControls set, the placeholder is a rectangle in the current brush.
    // Otherwise the callback gets the control's resource pointer. With neither, nothing is drawn.
    if (FManager && FManager->FPaintControls) {
        const float x = CoordX(AControl.FX), y = CoordY(AControl.FY);
        FGDI->FillRectangle(x, y, x + CoordX(AControl.FWidth), y + CoordY(AControl.FHeight));
    } else if (OnPaintControl) {
        OnPaintControl(*this, &AControl, AControl.FResource.data());
    }
}

void TQvGDIPaintObjects::DrawBarCode(TQvGDICtrlBarCodeObject& ABarCode) {
    const QString value = ABarCode.FValue->GetAsString();
    // An empty value draws nothing and changes no adapter state.
    if (value.isEmpty())
        return;
    DoFont(ABarCode.FFont, false);
    // The bars take the font colour at full opacity. The false below suppresses the human-readable
    // line.
    FGDI->SetBrush(ABarCode.FFont.FColor->GetAsColor(), 1);
    FGDI->DrawBarCode(CoordX(ABarCode.FX), CoordY(ABarCode.FY), CoordX(ABarCode.FWidth),
                      CoordY(ABarCode.FHeight), ABarCode.FBCType->GetAsInteger(), value, false);
}

void TQvGDIPaintObjects::DrawCheckBox(TQvGDICtrlCheckBoxObject& ABox) {
    const float x = CoordX(ABox.FX), y = CoordY(ABox.FY);
    const float w = CoordX(ABox.FWidth), h = CoordY(ABox.FHeight);
    // The box is a square with the smaller side, set to the right edge: width 100 and height 20
    // give s 20 and left x+80.
    const float s = std::min(w, h);
    const float left = x + w - s;
    FGDI->DrawRectangle(left, y, left + s, y + s);
    if (ABox.FChecked->GetAsBoolean()) {
        // Dashes are cleared so the cross is drawn solid.
        FGDI->FStroke->Dashes.clear();
        FGDI->FStroke->DashesSet = false;
        FGDI->SetStroke(Black, 2);
        FGDI->Line(left, y, left + s, y + h);
        FGDI->Line(left + s, y, left, y + h);
    }
    DoFont(ABox.FFont, false);
    FGDI->SetBrush(ABox.FFont.FColor->GetAsColor(), 1);
    FGDI->FTextHAlign = qgaLeading;
}

void TQvGDIPaintObjects::SetTextBrush(const TQvGDIBrush& AFill) {
    // An unassigned colour falls back to black, and an unassigned opacity to 1.
    TQvGDIColor color = AFill.FColor->Assigned() ? AFill.FColor->GetAsColor() : Black;
    // A text whose fill is "none" still shows, in black.
    if (color == qgcNone || color == qgcNotAColor)
        color = Black;
    const float opacity = AFill.FOpacity->Assigned() ? AFill.FOpacity->GetAsFloat() : 1;
    FGDI->SetBrush(color, opacity);
}

void TQvGDIPaintObjects::DrawText(TQvGDITextObject& AText) {
    const float x = CoordX(AText.FX), y = CoordY(AText.FY);
    QString text = AText.FText->GetAsString();
    // The alignment is reset before the callback. The callback may replace the text and receives
    // null as owner when there is no manager.
    FGDI->FTextHAlign = qgaLeading;
    if (OnGetText)
        OnGetText(FManager ? FManager->FGetTextObject : nullptr, AText.Id(), text);
    // A group fill does not colour texts: only the text's own.
    SetTextBrush(AText.FFill);
    DoFont(AText.FFont, false);
    const TQvGDIAlign align = AText.FHAlign->GetEnumAlign();
    const TQvGDIVertAlign valign = AText.FVAlign->GetEnumVertAlign();
    FGDI->FTextHAlign = align;
    FGDI->FTextVAlign = valign;

    float width = 0, height = 0;
    if (!text.isEmpty())
        FGDI->DrawTextLines(x, y, text, width, height);
    // Bounds are recorded even for empty text, as 0 by 0.
    AText.SetBounds(width, height);

    // The pen moves past the main text in the direction of the alignment. With x 50 and width 40,
    // leading gives 90, centre 70 and trailing 10.
    float runX = x + (align == qgaLeading ? width : align == qgaCenter ? width / 2 : -width);
    float runY = y;
    const size_t count = AText.SpanCount();
    for (size_t n = 0; n < count; ++n) {
        // With trailing alignment, spans are taken last to first, so each is placed to the left of
        // the one drawn before it.
        const size_t i = align == qgaTrailing ? count - 1 - n : n;
        DrawSpan(*AText.Span(i), runX, runY, align, valign);
    }
}

void TQvGDIPaintObjects::DrawSpan(TQvGDITextSpanObject& ASpan, float& ARunX, float& ARunY,
                                  TQvGDIAlign AParentAlign, TQvGDIVertAlign AParentVAlign) {
    // A hidden span skips its nested spans too.
    if (!ASpan.Visible())
        return;
    // Alignments not set on the span are inherited from the parent and passed on to its own
    // children.
    const TQvGDIAlign align =
        ASpan.FHAlign->Assigned() ? ASpan.FHAlign->GetEnumAlign() : AParentAlign;
    const TQvGDIVertAlign valign =
        ASpan.FVAlign->Assigned() ? ASpan.FVAlign->GetEnumVertAlign() : AParentVAlign;
    const TTextStateScope textState(*FGDI);
    if (ASpan.FFill.IsSet())
        SetTextBrush(ASpan.FFill);
    TQvGDIFontAbs& font = *FGDI->FFont;
    const TQvGDIFont& own = ASpan.FFont;
    if (own.FName->Assigned())
        font.SetName(own.FName->GetAsString());
    if (own.FSize->Assigned())
        font.Size = own.FSize->GetAsFloat();
    // Bold and italic each clear or set only their own bit, so an unset one keeps the inherited
    // style.
    if (own.FBold->Assigned())
        font.Style = uint8_t((font.Style & ~qgfsBold) | (own.FBold->GetAsBoolean() ? qgfsBold : 0));
    if (own.FItalic->Assigned())
        font.Style =
            uint8_t((font.Style & ~qgfsItalic) | (own.FItalic->GetAsBoolean() ? qgfsItalic : 0));
    FGDI->SetFont();

    const QString text = ASpan.FText->GetAsString();
    // An assigned X restarts the run at an absolute position. Under a centred parent with no
    // alignment of its own, the span is moved left by half its width.
    if (ASpan.FX->Assigned()) {
        ARunX = CoordX(ASpan.FX);
        if (AParentAlign == qgaCenter && !ASpan.FHAlign->Assigned())
            ARunX -= FGDI->TextWidth(text) / 2;
    }
    if (ASpan.FY->Assigned())
        ARunY = CoordY(ASpan.FY);
    // dx and dy shift only this span's drawing; they are not added to the run position.
    const float dx = ASpan.FDX->Assigned() ? ASpan.FDX->GetAsFloat() : 0;
    const float dy = ASpan.FDY->Assigned() ? ASpan.FDY->GetAsFloat() : 0;
    FGDI->FTextHAlign = align;
    FGDI->FTextVAlign = valign;
    if (!text.isEmpty()) {
        FGDI->TextOut_(ARunX + dx, ARunY + dy, text);
        const float w = FGDI->LastTextWidth();
        // The run advances by the width just drawn, in the alignment's direction. Nested spans
        // then continue from there, starting from this span's font and brush.
        ARunX += align == qgaLeading ? w : align == qgaCenter ? w / 2 : -w;
    }
    for (size_t i = 0; i < ASpan.SpanCount(); ++i)
        DrawSpan(*ASpan.Span(i), ARunX, ARunY, align, valign);
}
