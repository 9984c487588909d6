#pragma once
// Builders and row lookups shared by the register windows and dialogs.

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TDbField;
class TDbTable;

// Makes the control take part in the form binding: named like the field and
// tagged; a text field limits what can be typed or filled in to its size, so
// a longer text is cut instead of failing on storing, and a key or a paste
// that goes beyond it shows at once how much the field holds.
void BindControl(QWidget* AControl, const TDbField* AField, int ATag);

// The message shown when an edit refuses more text than its field holds.
QString FieldFullText(int AMaxLength);

// Tab and Shift+Tab move on from the multi-line field as from any other;
// Ctrl+Tab puts a tab into the text.
void LeaveWithTab(QPlainTextEdit* AMemo);

// A label in column 0 of the grid row.
QLabel* AddFormLabel(QGridLayout* AGrid, int ARow, const QString& ATxtSVE, const QString& ATxtENG);

// A label and beside it an edit bound to the field.
QLineEdit* AddBoundEdit(QGridLayout* AGrid, int ARow, const QString& ATxtSVE,
                        const QString& ATxtENG, const TDbField* AField, int ATag = 100);

// Moves the table to the row with this Id; false (cursor kept) when it is gone.
bool FindRowById(TDbTable& ATable, int AId);

// Whether a row other than AOwnId carries the name (as the field would store
// it), without regard to case. Moves the cursor.
bool NameTaken(TDbTable& ATable, const TDbField* ANameField, const QString& AName, int AOwnId);
