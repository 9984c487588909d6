#pragma once
// Workbooks for the sheet tests, written once per test program by
// make_fixtures.py (openpyxl, plus zip edits for what openpyxl cannot write).

#include <QString>

#include <ostream>

// The full path of a fixture workbook such as "basic.xlsx".
QString SheetFixture(const QString& name);

// While it lives, the user's locale is Swedish (decimal comma) or English.
class TLocaleScope {
public:
    explicit TLocaleScope(bool swedish);
    ~TLocaleScope();
};

// Readable QString values in assertion messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
