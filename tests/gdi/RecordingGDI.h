#pragma once
// An adapter that records the drawing calls TQVGDIPlus makes, with the state
// they were made in, so composite drawing can be checked call by call.

#include "QvGDIPlus.h"

#include <QString>

#include <vector>

struct RecordedCall {
    enum Kind { Fill, Outline, Text } kind;
    float x1, y1, x2, y2; // rectangle, or the anchor in x1, y1 for text
    TQvGDIColor brushColor;
    TQvGDIBrushStyle brushStyle;
    TQvGDIStrokeStyle strokeStyle;
    float strokeWidth;
    QString text;
    TQvGDIAlign hAlign;
    TQvGDIVertAlign vAlign;
};

class RecordingGDI : public TQVGDIPlus {
  public:
    void FillRectangle(float AX1, float AY1, float AX2, float AY2) override {
        record(RecordedCall::Fill, AX1, AY1, AX2, AY2, {});
    }
    void DrawRectangle(float AX1, float AY1, float AX2, float AY2) override {
        record(RecordedCall::Outline, AX1, AY1, AX2, AY2, {});
    }
    void TextOut_(float AX, float AY, const QString& AText) override {
        record(RecordedCall::Text, AX, AY, AX, AY, AText);
    }
    float LastTextHeight() const override { return 10; }
    float LastTextWidth() const override { return 5; }

    std::vector<RecordedCall> calls;

    std::vector<RecordedCall> ofKind(RecordedCall::Kind kind) const {
        std::vector<RecordedCall> result;
        for (const RecordedCall& call : calls)
            if (call.kind == kind)
                result.push_back(call);
        return result;
    }

  private:
    void record(RecordedCall::Kind kind, float x1, float y1, float x2, float y2,
                const QString& text) {
        calls.push_back({kind, x1, y1, x2, y2, FBrush->Color, FBrush->Style, FStroke->Style,
                         FStroke->Width, text, FTextHAlign, FTextVAlign});
    }
};
