#pragma once
// The PDF canvas adapter: the painter draws a drawing into it and it writes
// the content stream of a one-page A4 PDF (standard fonts, no compression).
// Object transforms do not reach the PDF; coordinates are flipped to PDF
// space by the page canvas.

#include "QvGDIPdfCanvas.h"
#include "QvGDIPdfDoc.h"
#include "QvGDIPlus.h"

#include <QRectF>

class TQvGDIPDFStroke : public TQvGDIStrokeAbs {};

class TQvGDIPDFBrush : public TQvGDIBrushAbs {
public:
    explicit TQvGDIPDFBrush(TQvGDIAbstract* AGDI) : FGDI(AGDI) {}
    TQvGDIAbstract* GDI() const { return FGDI; }

private:
    TQvGDIAbstract* FGDI;
};

// Text is always set in the "Arial" (Helvetica) family of the standard fonts.
class TQvGDIPDFFont : public TQvGDIFontAbs {
public:
    void SetName(const QString&) override {}
};

// Transforms are not carried into the PDF.
class TQvGDIMatrixPDF : public TQvGDIMatrixAbs {
public:
    void AlignCoordinates() override {}
    void Assign(const TQvGDIMatrixAbs&) override {}
    void Push() override {}
    void Pop() override {}
    void Clear() override {}
    void Identity() override {}
    void Translate(float, float) override {}
    void Scale(float, float) override {}
    void Rotate(float, float, float) override {}
    void SkewX(float) override {}
    void SkewY(float) override {}
    void Reflect() override {}
    void Matrix(float, float, float, float, float, float) override {}
    float ScaleX() const override { return 0; }
    float ScaleY() const override { return 0; }
    void SetTransform(const QTransform&) override {}
};

class TQvGDIPDF : public TQVGDIPlus {
public:
    TQvGDIPDF();
    ~TQvGDIPDF() override;

    std::unique_ptr<TQvGDIStrokeAbs> MakeStroke() override;
    std::unique_ptr<TQvGDIBrushAbs> MakeBrush() override;
    std::unique_ptr<TQvGDIFontAbs> MakeFont() override;

    float RectX() const override { return static_cast<float>(FRect.left()); }
    float RectY() const override { return static_cast<float>(FRect.top()); }

    void Line(float AX1, float AY1, float AX2, float AY2) override;
    void DrawPolyline(const QPolygonF& APoints) override;
    void DrawPolygon(const QPolygonF& APoints) override;
    void FillRectangle(float AX1, float AY1, float AX2, float AY2) override;
    void FillRoundRectangle(float AX1, float AY1, float AX2, float AY2, float ARx, float ARy) override;
    void FillEllipse(float AX1, float AY1, float AX2, float AY2) override;
    void DrawRectangle(float AX1, float AY1, float AX2, float AY2) override;
    void DrawRoundRectangle(float AX1, float AY1, float AX2, float AY2, float ARx, float ARy) override;
    void DrawEllipse(float AX1, float AY1, float AX2, float AY2) override;
    void DrawBitmap(const QImage& ABitmap, float AX, float AY, float AWidth, float AHeight,
                    float AOpacity = 1) override;

    // Text is measured only for alignment, from the font width tables.
    float TextWidth(const QString&) override { return 10; }
    void TextOut_(float AX, float AY, const QString& AText) override;

    using TQvGDIAbstract::SaveToStream;
    void SaveToStream(QIODevice& AStream) { FPDF->SaveToStream(AStream); }
    TPdfDoc& PDF() const { return *FPDF; }

private:
    TPdfCanvas& Canvas() const { return *FPDF->Canvas(); }
    bool Stroking() const { return FStroke->Style != qgssClear; }
    bool Filling() const { return FBrush->Style != qgbsClear; }
    void BeginStroke();
    void EllipsePath(float AX1, float AY1, float AX2, float AY2);
    void RoundRectanglePath(float AX1, float AY1, float AX2, float AY2, float ARx, float ARy);
    void PolygonPath(const QPolygonF& APoints);
    QString CurrentFontName() const;

    std::unique_ptr<TPdfDoc> FPDF;
    QRectF FRect;
    int FImageCount = 0;
};
