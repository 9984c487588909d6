#pragma once
// The live input controls as the documents see them: the three edit styles
// of the main window, font sizes in drawing units, the number format of the
// goods cells, the lines of a memo and the Tag that marks formatted cells.

#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

enum class TLNotaEditStyle { Normal, Focus, ReadOnly };

// Applies the style and records its name in the edit's "StyleLookup"
// property ("QvLNotaEditStyle", "QvLNotaEditStyleFocus",
// "QvLNotaEditStyleReadOnly"). The read-only style shows no prompt text; the
// prompt comes back with the other two.
void SetEditStyle(QLineEdit* AEdit, TLNotaEditStyle AStyle);
QString EditStyleName(const QWidget* AEdit);

// Font sizes in drawing units (96 per inch), as the templates give them.
float FontSizeUnits(const QWidget* AControl);
void SetFontUnits(QWidget* AControl, float ASize, bool ABold);

// The goods column a cell is formatted for (2, 6 or 7), 0 for other controls.
int ControlTag(const QWidget* AControl);
void SetControlTag(QWidget* AControl, int ATag);

// Fixed-point with ADecimals decimals and the user's decimal separator,
// without digit grouping.
QString FixedToStr(double AValue, int ADecimals);
// A number in the user's format; false for any other text, empty included.
bool TryUserStrToFloat(const QString& AText, double& AValue);

// The memo's lines; a final line break starts no further line.
QStringList MemoLines(const QPlainTextEdit* AMemo);
// The lines, each followed by CR LF, the last one too.
QString MemoText(const QPlainTextEdit* AMemo);
// Lines separated by CR LF, LF or CR.
void SetMemoText(QPlainTextEdit* AMemo, const QString& AText);
