/*
 * Helpers that let the document code style QLineEdits, convert font sizes between drawing units
 * and points, tag goods cells, format and parse numbers, and move memo text in and out. Their
 * state lives on the widgets as dynamic properties: the style name, the tag, and the prompt held
 * back while the read-only style is on. SetEditStyle writes the property that EditStyleName reads.
 * MemoText writes CR LF after each line, and SetMemoText accepts any of the three line breaks.
 */
#include "LNotaDocControls.h"

#include "CommonFuncs.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// 96 drawing units make 72 points, so 12 units become 9 pt, and FontSizeUnits turns 9 pt back into
// 12.
constexpr double PointsPerUnit = 72.0 / 96.0;
// FixedToStr clamps the decimals it is asked for to 0..15.
constexpr int MaxDecimals = 15;

const char* const StyleProperty = "StyleLookup";
const char* const TagProperty = "Tag";
// Where the read-only style keeps the prompt it does not show.
const char* const PromptProperty = "LNotaHiddenPrompt";

const char* const Selection = "selection-background-color: rgba(42, 150, 255, 127);";

QString styleSheet(TLNotaEditStyle AStyle)
{
    // The colour, padding and selection colour are shared by all three styles.
    const QString common = QStringLiteral("color: black; padding: 0px 1px; ") + QLatin1String(Selection);
    switch (AStyle) {
    case TLNotaEditStyle::Focus:
        return QStringLiteral("QLineEdit { background-color: #FFFCD3; border: 1px solid #87CEFA; %1 }").arg(common);
    case TLNotaEditStyle::ReadOnly:
        return QStringLiteral("QLineEdit { background: transparent; border: none; %1 }").arg(common);
    case TLNotaEditStyle::Normal:
        break;
    }
    // Normal, and any value the switch does not return for, falls through to this style.
    return QStringLiteral("QLineEdit { background-color: #F3F3F3; border: 1px solid #87CEFA; %1 }").arg(common);
}

const char* styleName(TLNotaEditStyle AStyle)
{
    switch (AStyle) {
    case TLNotaEditStyle::Focus: return "QvLNotaEditStyleFocus";
    case TLNotaEditStyle::ReadOnly: return "QvLNotaEditStyleReadOnly";
    case TLNotaEditStyle::Normal: break;
    }
    return "QvLNotaEditStyle";
}

} // namespace

void SetEditStyle(QLineEdit* AEdit, TLNotaEditStyle AStyle)
{
    // The prompt is stored only while the property is still invalid. Setting the read-only style
    // twice therefore keeps the real prompt, and the second call does not save the already emptied
    // one.
    const QVariant hidden = AEdit->property(PromptProperty);
    if (AStyle == TLNotaEditStyle::ReadOnly) {
        if (!hidden.isValid()) {
            AEdit->setProperty(PromptProperty, AEdit->placeholderText());
            AEdit->setPlaceholderText(QString());
        }
    } else if (hidden.isValid()) {
        AEdit->setPlaceholderText(hidden.toString());
        AEdit->setProperty(PromptProperty, QVariant());
    }
    AEdit->setStyleSheet(styleSheet(AStyle));
    AEdit->setProperty(StyleProperty, QString::fromLatin1(styleName(AStyle)));
}

QString EditStyleName(const QWidget* AEdit)
{
    return AEdit->property(StyleProperty).toString();
}

float FontSizeUnits(const QWidget* AControl)
{
    return float(AControl->font().pointSizeF() / PointsPerUnit);
}

void SetFontUnits(QWidget* AControl, float ASize, bool ABold)
{
    QFont font = AControl->font();
    // A size that is zero, negative or not finite keeps the current point size, but boldness is
    // still applied.
    if (std::isfinite(ASize) && ASize > 0)
        font.setPointSizeF(ASize * PointsPerUnit);
    font.setBold(ABold);
    AControl->setFont(font);
}

int ControlTag(const QWidget* AControl)
{
    // A control without the property yields an invalid QVariant, and toInt gives 0.
    return AControl->property(TagProperty).toInt();
}

void SetControlTag(QWidget* AControl, int ATag)
{
    AControl->setProperty(TagProperty, ATag);
}

QString FixedToStr(double AValue, int ADecimals)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    // The number is formatted in the C locale and its point then swapped for the user's separator.
    // For example, 1234.5 with 2 decimals becomes "1234.50", which reads "1234,50" where the
    // separator is a comma.
    QString text = c.toString(AValue, 'f', std::clamp(ADecimals, 0, MaxDecimals));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

bool TryUserStrToFloat(const QString& AText, double& AValue)
{
    // NaN serves as the default so that text that cannot be parsed is told apart from a real 0.
    const double value = StrToFloatDef(AText, std::nan(""));
    if (std::isnan(value))
        return false;
    AValue = value;
    return true;
}

QStringList MemoLines(const QPlainTextEdit* AMemo)
{
    QString text = AMemo->toPlainText();
    // Only one trailing break is dropped: "a\nb\n" gives ["a", "b"].
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // An empty memo gives no lines. A memo holding only "\n" has two blocks, so it passes this
    // test and gives one empty line.
    if (text.isEmpty() && AMemo->blockCount() <= 1)
        return {};
    return text.split(QLatin1Char('\n'));
}

QString MemoText(const QPlainTextEdit* AMemo)
{
    QString text;
    for (const QString& line : MemoLines(AMemo))
        text += line + QStringLiteral("\r\n");
    return text;
}

void SetMemoText(QPlainTextEdit* AMemo, const QString& AText)
{
    QString text = AText;
    // CR LF is replaced first; otherwise the CR step would turn each CR LF into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    AMemo->setPlainText(text);
}
