#pragma once
// Value types shared by the workbook reader: cell types, cell errors, file
// versions and the exception every read failure raises.

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string_view>

enum class TXLSCellType : std::uint8_t {
    xctNone,
    xctBlank,
    xctBoolean,
    xctError,
    xctString,
    xctFloat,
    xctFloatFormula,
    xctStringFormula,
    xctBooleanFormula,
    xctErrorFormula
};

enum class TXc12CellError : std::uint8_t {
    errUnknown,
    errNull,
    errDiv0,
    errValue,
    errRef,
    errName,
    errNum,
    errNA,
    errGettingData
};

// The text a cell shows for an error value, e.g. "#DIV/0!".
QString XLSErrorText(TXc12CellError error);
// The error whose text is exactly `text`; errUnknown for anything else.
TXc12CellError XLSErrorFromText(std::string_view text);

enum class TXLSVersion { xvNone, xvExcel97, xvExcel2007 };

// Every failure of reading a workbook. what() is the program's own message
// (UTF-8); message() gives it as a QString for dialogs.
class EXLSError : public std::runtime_error {
public:
    explicit EXLSError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The message of a package that cannot be read, with what was wrong
// appended so the user can tell a damaged part from a foreign file.
EXLSError XLSDamagedFile(const QString& detail);
