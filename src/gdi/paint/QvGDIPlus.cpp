/*
 * Builds composite drawing from the adapter's primitive operations: bar codes and texts split into
 * lines. DrawBarCode encodes the value with TQvGDIBarcode and fills merged runs of modules. It
 * then calls DrawHumanReadable, which centres the text or, for retail layouts, lays out digit
 * groups. A value that cannot be encoded gets an "INVALID" frame instead. Stroke, brush and text
 * alignment are set by these methods and left as they end.
 */
#include "QvGDIPlus.h"

#include "QvGDIBarcode.h"
#include "QvGDIBarcodeRetail.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr TQvGDIColor Black = 0x000000;
constexpr TQvGDIColor White = 0xFFFFFF;
// Line step as a multiple of the font size.
constexpr float LineSpacing = 1.33f;

// Lines of a text that holds a carriage return; empty lines are dropped.
QStringList textLines(const QString& AText) {
    // The pattern is built once. With SkipEmptyParts, "a\r\n\r\nb" yields two lines.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return AText.split(lineBreak, Qt::SkipEmptyParts);
}

} // namespace

void TQVGDIPlus::DrawInvalidFrame(float AX, float AY, float AWidth, float AHeight) {
    // Dashes are cleared so the frame is solid and 2 wide.
    FStroke->Dashes.clear();
    FStroke->DashesSet = false;
    SetStroke(Black, 2);
    SetBrush(Black, 1);
    DrawRectangle(AX, AY, AX + AWidth, AY + AHeight);
    FTextHAlign = qgaCenter;
    FTextVAlign = qgvaCenter;
    TextOut_(AX + AWidth / 2, AY + AHeight / 2, QStringLiteral("INVALID"));
}

void TQVGDIPlus::DrawBarCode(float AX, float AY, float AWidth, float AHeight, int ABarCodeType,
                             const QString& AValue, bool AShowText) {
    if (AValue.isEmpty())
        return;
    TQvGDIBarcode barcode;
    // Numbers beyond one byte must not wrap round into a valid symbology.
    barcode.SetType_(ABarCodeType >= 0 && ABarCodeType < QvGDIBarcodeTypeCount
                         ? static_cast<TQvGDIBarcodeType>(ABarCodeType)
                         : qbctUnknown);
    barcode.SetText(AValue);
    const std::string data = barcode.MakeData();
    // Valid is read only after MakeData has run.
    if (!barcode.Valid()) {
        DrawInvalidFrame(AX, AY, AWidth, AHeight);
        return;
    }
    std::vector<std::uint8_t> lines;
    barcode.DoLines(data, lines);

    ClearStroke();
    SetBrush(Black, 1);
    // The module width is at least 1: a width of 190 over 95 modules gives 2, but 400 modules give
    // 1 and run past AWidth.
    const float m = std::max(1.0f, AWidth / static_cast<float>(lines.size()));
    const float textHeight = AShowText ? FFont->Size : 0;
    TQvGDIRetailText retail;
    const bool retailText =
        AShowText && QvGDIRetailTextLayout(barcode.Type_(), barcode.TextCS(), retail);
    // Retail guard bars reach half-way into the digit line.
    const float barHeight = retailText ? AHeight - textHeight / 2 : AHeight - textHeight;
    // Short bars start at 60% of the bar height, rounded.
    const float shortTop = AY + std::round(0.6f * barHeight);

    // Runs of equal modules become one rectangle: adjacent fractional-width
    // rectangles would leave faint seams on an anti-aliased canvas.
    float x = AX + m;
    // Lines bar, bar, space give one rectangle of 2m, then an advance of m. Values other than the
    // two bar kinds draw nothing but still move x.
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end] == lines[i])
            ++end;
        const float runEnd = x + m * static_cast<float>(end - i);
        if (lines[i] == TQvGDIBarcode::LineBar)
            FillRectangle(x, AY, runEnd, AY + barHeight);
        else if (lines[i] == TQvGDIBarcode::LineShortBar)
            FillRectangle(x, shortTop, runEnd, AY + barHeight);
        x = runEnd;
        i = end;
    }
    if (AShowText) {
        const float barsWidth = m * static_cast<float>(lines.size() - 1);
        DrawHumanReadable(AX, AY, m, barsWidth, AHeight, barcode.Type_(), barcode.TextCS(),
                          barcode.Modul());
    }
}

void TQVGDIPlus::DrawHumanReadable(float AX, float AY, float AModule, float ABarsWidth,
                                   float AHeight, int ABarCodeType, const QString& ATextCS,
                                   int AModul) {
    const float textHeight = FFont->Size;
    // The text sits in a band of one font size at the bottom of the symbol.
    const float lineTop = AY + AHeight - textHeight;
    const float lineMiddle = lineTop + textHeight / 2;
    const float symbolLeft = AX + AModule;
    FTextVAlign = qgvaCenter;
    TQvGDIRetailText retail;
    if (!QvGDIRetailTextLayout(static_cast<TQvGDIBarcodeType>(ABarCodeType), ATextCS, retail)) {
        FTextHAlign = qgaCenter;
        TextOut_(symbolLeft + ABarsWidth / 2, lineMiddle, ATextCS);
        return;
    }
    // One group module is AModul bar modules wide.
    const float unit = AModule * static_cast<float>(AModul);
    for (const TQvGDIRetailText::Group& group : retail.groups) {
        const float left = symbolLeft + unit * static_cast<float>(group.firstModule);
        const float right = symbolLeft + unit * static_cast<float>(group.endModule);
        // A white box under each digit group masks the bars behind it before the digits are drawn.
        SetBrush(White, 1);
        FillRectangle(left, lineTop, right, AY + AHeight);
        SetBrush(Black, 1);
        FTextHAlign = qgaCenter;
        TextOut_((left + right) / 2, lineMiddle, group.digits);
    }
    // Outside digits are placed two units clear of the bars.
    const float gap = 2 * unit;
    if (!retail.left.isEmpty()) {
        FTextHAlign = qgaTrailing;
        TextOut_(symbolLeft - gap, lineMiddle, retail.left);
    }
    if (!retail.right.isEmpty()) {
        FTextHAlign = qgaLeading;
        TextOut_(symbolLeft + ABarsWidth + gap, lineMiddle, retail.right);
    }
}

void TQVGDIPlus::DrawTextLines(float AX, float AY, const QString& AText, float& AWidth,
                               float& AHeight) {
    AWidth = 0;
    AHeight = 0;
    // Only a carriage return triggers the split, so a text with bare line feeds is drawn as one
    // string.
    if (!AText.contains(QLatin1Char('\r'))) {
        TextOut_(AX, AY, AText);
        AWidth = LastTextWidth();
        AHeight = LastTextHeight();
        return;
    }
    const QStringList lines = textLines(AText);
    const float step = LineSpacing * FFont->Size;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TextOut_(AX, AY + step * static_cast<float>(i), lines[i]);
        AWidth = std::max(AWidth, LastTextWidth());
    }
    if (!lines.isEmpty())
        AHeight = step * static_cast<float>(lines.size() - 1) + LastTextHeight();
}

void TQVGDIPlus::TextLinesSize(const QString& AText, float& AWidth, float& AHeight,
                               float& ALineHeight) {
    AWidth = AHeight = ALineHeight = 0;
    // Without a carriage return the whole text is measured as one line, even when it is empty.
    const QStringList lines =
        AText.contains(QLatin1Char('\r')) ? textLines(AText) : QStringList{AText};
    for (const QString& line : lines) {
        float width = 0;
        TextSize(line, width, ALineHeight);
        AWidth = std::max(AWidth, width);
    }
    if (!lines.isEmpty())
        AHeight = LineSpacing * FFont->Size * static_cast<float>(lines.size() - 1) + ALineHeight;
}
