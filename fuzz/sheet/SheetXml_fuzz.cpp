// The part readers straight on XML, without the zip container in the way:
// the first byte picks worksheet, shared strings or workbook part.

#include "XLSReadSST.h"
#include "XLSReadWorkbookPart.h"
#include "XLSReadWorksheet.h"
#include "XLSTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    TXLSReadLimits limits;
    limits.MaxCells = 1 << 20;
    TXLSErrorManager errors;
    TXc12DataSST sst{QStringLiteral("zero"), QStringLiteral("one")};
    const QString part = QStringLiteral("fuzz.xml");
    try {
        switch (data[0] % 3) {
        case 0: {
            TXc12DataWorksheet sheet;
            std::int64_t budget = limits.MaxCells;
            TXLSReadWorksheet(xml, part, sheet, sst, errors, limits, budget).Read();
            const TXLSArea& area = sheet.Dimension;
            for (int row = std::max(area.Row1, 0); row <= std::min(area.Row2, 64); ++row)
                for (int col = std::max(area.Col1, 0); col <= std::min(area.Col2, 64); ++col)
                    sheet.Cells.Find(col, row);
            break;
        }
        case 1:
            TXLSReadSST(xml, part, errors, limits).Read(sst);
            break;
        default:
            TXLSReadWorkbookPart(xml, part, errors, limits).Read();
            break;
        }
    } catch (const EXLSError&) {
    }
    return 0;
}
