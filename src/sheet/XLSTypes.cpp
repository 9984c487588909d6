/*
 * Maps cell error values to their display texts and back, and builds the exception raised by read
 * failures. The text table is indexed by the TXc12CellError value, so its order must follow the
 * enum: errNull (1) is "#NULL!" and errGettingData (8) is "#GETTING_DATA".
 */
#include "XLSTypes.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 9> kErrorTexts = {
    "_ERROR_ERROR_", "#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
    "#NAME?",        "#NUM!",  "#N/A",    "#GETTING_DATA"};

} // namespace

QString XLSErrorText(TXc12CellError error)
{
    // errUnknown (0) gives the placeholder text at index 0.
    const std::string_view text = kErrorTexts[static_cast<std::size_t>(error)];
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

TXc12CellError XLSErrorFromText(std::string_view text)
{
    // The search starts at 1, so the placeholder never matches. "#N/A" gives errNA (7), while
    // "#n/a" gives errUnknown because the comparison is exact.
    for (std::size_t i = 1; i < kErrorTexts.size(); ++i)
        if (kErrorTexts[i] == text)
            return static_cast<TXc12CellError>(i);
    return TXc12CellError::errUnknown;
}

// what() holds the message as UTF-8, which message() turns back into a QString.
EXLSError::EXLSError(const QString& message) : std::runtime_error(message.toStdString()) {}

EXLSError XLSDamagedFile(const QString& detail)
{
    return EXLSError(QStringLiteral("XLSX File read error. ") + detail);
}
