// The part readers straight on XML, without the zip container in the way:
// the first byte picks worksheet, shared strings or workbook part. The
// worksheet and shared strings are also read through a small window over
// bytes that arrive in pieces, as from a zip entry, and must come out
// exactly as when read whole.

#include "XLSReadSST.h"
#include "XLSReadWorkbookPart.h"
#include "XLSReadWorksheet.h"
#include "XLSTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Everything a read leaves behind, as one string to compare.
std::string worksheetOutcome(const TXLSPartInput& input, const TXLSReadLimits& limits)
{
    TXLSErrorManager errors;
    TXc12DataSST sst{QStringLiteral("zero"), QStringLiteral("one")};
    TXc12DataWorksheet sheet;
    std::int64_t budget = limits.MaxCells;
    try {
        TXLSReadWorksheet(input, QStringLiteral("fuzz.xml"), sheet, sst, errors, limits, budget).Read();
    } catch (const EXLSError& e) {
        return e.what();
    }
    const TXLSArea& area = sheet.Dimension;
    std::string out = std::to_string(area.Col1) + ":" + std::to_string(area.Row1) + ":" + std::to_string(area.Col2) +
                      ":" + std::to_string(area.Row2) + "|" + sheet.Texts + "|";
    for (auto it = sheet.Formulas.cbegin(); it != sheet.Formulas.cend(); ++it)
        out += std::to_string(it.key()) + "=" + it.value().toStdString() + ";";
    for (int row = std::max(area.Row1, 0); row <= std::min(area.Row2, 64); ++row) {
        for (int col = std::max(area.Col1, 0); col <= std::min(area.Col2, 64); ++col) {
            if (const TXLSCell* cell = sheet.Cells.Find(col, row)) {
                char bits[8];
                std::memcpy(bits, &cell->Number, sizeof bits);
                out += std::to_string(int(cell->Type)) + "," + std::to_string(cell->Small) + "," +
                       std::string(bits, sizeof bits) + ";";
            }
        }
    }
    return out;
}

std::string sharedStringsOutcome(const TXLSPartInput& input, const TXLSReadLimits& limits)
{
    TXLSErrorManager errors;
    TXc12DataSST sst;
    try {
        TXLSReadSST(input, QStringLiteral("fuzz.xml"), errors, limits).Read(sst);
    } catch (const EXLSError& e) {
        return e.what();
    }
    std::string out;
    for (const QString& item : sst)
        out += item.toStdString() + '\0';
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    TXLSReadLimits limits;
    limits.MaxCells = 1 << 20;
    // Pieces of 1 to 3 bytes through windows of 1 to 32 bytes.
    const unsigned mode = data[0] / 3;
    TXLSMemorySource pieces(xml, 1 + (mode >> 6));
    const TXLSPartInput windowed(pieces, 1 + (mode >> 1) % 32);
    const bool compare = mode & 1;
    switch (data[0] % 3) {
    case 0: {
        const std::string whole = worksheetOutcome(xml, limits);
        if (compare && worksheetOutcome(windowed, limits) != whole)
            std::abort();
        break;
    }
    case 1: {
        const std::string whole = sharedStringsOutcome(xml, limits);
        if (compare && sharedStringsOutcome(windowed, limits) != whole)
            std::abort();
        break;
    }
    default:
        try {
            TXLSErrorManager errors;
            TXLSReadWorkbookPart(xml, QStringLiteral("fuzz.xml"), errors, limits).Read();
        } catch (const EXLSError&) {
        }
        break;
    }
    return 0;
}
