#pragma once
// The page canvas: writes content-stream operators for the current page of a
// document. Coordinates and lengths arrive in the graphics kit's pixels (96
// per inch, y down) and are written as points on an 842-point-high page.

#include "QvGDIPdfTypes.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class TPdfDoc;
class TPdfFont;

// The text state of a canvas, each value checked against the range PDF
// readers accept.
class TPdfCanvasAttribute {
public:
    double WordSpace() const { return FWordSpace; }
    void SetWordSpace(double Value);
    double CharSpace() const { return FCharSpace; }
    void SetCharSpace(double Value);
    double FontSize() const { return FFontSize; }
    void SetFontSize(double Value);
    TPdfFont* Font() const { return FFont; }
    void SetFont(TPdfFont* Value) { FFont = Value; }
    double Leading() const { return FLeading; }
    void SetLeading(double Value);
    quint16 HorizontalScaling() const { return FHorizontalScaling; }
    void SetHorizontalScaling(int Value);

    // Width of AText in the units of the font size.
    double TextWidth(const QString& AText) const;

    static void CheckFontSize(double Value);

private:
    double FWordSpace = 0;
    double FCharSpace = 0;
    double FFontSize = 0;
    TPdfFont* FFont = nullptr;
    double FLeading = 0;
    quint16 FHorizontalScaling = 100;
};

class TPdfCanvas {
public:
    explicit TPdfCanvas(TPdfDoc* APdfDoc);

    // Takes APage and its content stream, keeping the text state of the page
    // it leaves inside that page.
    void SetPage(TPdfDictionary* APage);
    TPdfDictionary* Page() const;
    TPdfStream* Contents() const { return FContents; }
    TPdfDoc* PdfDoc() const { return FPdfDoc; }
    TPdfCanvasAttribute& Attribute() { return FAttr; }
    bool IsVirtual() const { return FIsVirtual; }
    void SetIsVirtual(bool Value) { FIsVirtual = Value; }

    // Graphics state and path construction.
    void GSave();
    void GRestore();
    void Concat(double a, double b, double c, double d, double e, double f);
    void SetFlat(double n);
    void SetLineCap(int n);
    void SetLineJoin(int n);
    void SetMiterLimit(double n);
    void SetLineWidth(double w);
    void SetDash(const std::vector<quint8>& ADash, int APhase);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurveToC(double x1, double y1, double x2, double y2, double x3, double y3);
    void CurveToV(double x2, double y2, double x3, double y3);
    void CurveToY(double x1, double y1, double x3, double y3);
    void Rectangle(double x, double y, double w, double h);
    void Closepath();
    void NewPath();
    void Stroke();
    void ClosePathStroke();
    void Fill();
    void Eofill();
    void FillStroke();
    void ClosepathFillStroke();
    void EofillStroke();
    void ClosepathEofillStroke();
    void Clip();
    void Eoclip();
    void ExecuteXObject(const QString& AName);
    // Paints the image XObject AName into the box x, y, w, h (kit units).
    void DrawXObject(double x, double y, double w, double h, const QString& AName);

    // Text state and text.
    void SetCharSpace(double v);
    void SetWordSpace(double v);
    void SetHorizontalScaling(int n);
    void SetLeading(double v);
    void SetFontAndSize(const QString& AName, double ASize);
    void SetTextRenderingMode(int n);
    void SetTextRise(int n);
    void BeginText();
    void EndText();
    void MoveTextPoint(double x, double y);
    void SetTextMatrix(int a, int b, int c, int d, int e, int f);
    void MoveToNextLine();
    void ShowText(const QString& AText);
    void ShowTextNextLine(const QString& AText);

    // Colours are the kit's 0xRRGGBB values; "none" and others <= 0 are black.
    void SetRGBFillColor(std::uint32_t AColor);
    void SetRGBStrokeColor(std::uint32_t AColor);

    // Selects a document font; writes "Tf" only when font or size change.
    void SetFont(const QString& AName, double ASize);
    void TextOut(double x, double y, const QString& AText);
    double TextWidth(const QString& AText) const { return FAttr.TextWidth(AText); }

private:
    bool Writing() const { return FContents != nullptr && !FIsVirtual; }
    void Write(std::initializer_list<QByteArrayView> AParts);
    void WriteText(const QString& AText, QByteArrayView AOperator);
    void WriteColor(std::uint32_t AColor, QByteArrayView AOperator);
    void StoreTextState();
    void RestoreTextState();

    TPdfStream* FContents = nullptr;
    TPdfDictionary* FPage = nullptr;
    TPdfDoc* FPdfDoc;
    TPdfCanvasAttribute FAttr;
    bool FIsVirtual = false;
};
