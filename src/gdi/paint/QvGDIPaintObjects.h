#pragma once
// Draws a manager's drawing through a canvas adapter: on screen, into
// bitmaps, on printers and into PDF pages. Only the adapter, the scale and
// the treatment of input-field placeholders differ between them.

#include "QvGDIPaintCoords.h"

#include <QString>

#include <functional>

class QWidget;

class TQvGDIPaintObjects : public TQvGDIPaintCoords {
  public:
    // May replace a text before it is drawn: the manager's text owner, the
    // text object's id and the text.
    using GetTextEvent = std::function<void(TQvGDIObject* AOwner, const QString& AId, QString& AText)>;
    // Draws the content of a hosted input field where its placeholder is not painted.
    using PaintControlEvent =
        std::function<void(TQvGDIPaintObjects& APainter, TQvGDIControlObject* AObject, QWidget* AControl)>;

    explicit TQvGDIPaintObjects(TQVGDIPlus* AGDI);

    // The whole drawing in the area; with AScaleToFit the scale becomes
    // AWidth / the drawing's coordinate width.
    void Paint(float AX, float AY, float AWidth, float AHeight, TQvGDIManager* AManager,
               bool AIsPrinting, bool AScaleToFit);
    // One object with the current adapter state.
    void Paint(TQvGDIObject* AObject);
    void PaintAt(float AX, float AY, float AWidth, float AHeight, TQvGDIManager* AManager);
    void PaintAt(float AX, float AY, TQvGDIGroupBaseObject* AGroup);

    TQvGDIManager* Manager() const { return FManager; }

    TQvGDIColor FBkgColor = qgcNone;
    GetTextEvent OnGetText;
    PaintControlEvent OnPaintControl;

  protected:
    void DoGroupBegin(TQvGDIGroupBaseObject* AGroup) override;
    void DoGroupEnd(TQvGDIGroupBaseObject* AGroup) override;
    void DoObject(TQvGDIObject* AObject, bool ADoMatrix) override;

  private:
    void ApplyFill(TQvGDIFillObject& AObject);
    void DrawKind(TQvGDIObject* AObject);
    void DrawText(TQvGDITextObject& AText);
    void DrawSpan(TQvGDITextSpanObject& ASpan, float& ARunX, float& ARunY, TQvGDIAlign AParentAlign,
                  TQvGDIVertAlign AParentVAlign);
    void DrawCheckBox(TQvGDICtrlCheckBoxObject& ABox);
    void DrawBarCode(TQvGDICtrlBarCodeObject& ABarCode);
    void DrawControl(TQvGDIControlObject& AControl);
    void DrawUse(TQvGDIUseObject& AUse);
    void SetTextBrush(const TQvGDIBrush& AFill);

    TQvGDIManager* FManager = nullptr;
    std::vector<const TQvGDIBrush*> FFillStack;
    int FUseDepth = 0;
};
