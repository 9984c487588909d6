// Whole files as the application reads them: magic test, zip container,
// content types, relationships and every part behind them.

#include "XLSBookFMX5.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TXLSBookFMX5 book;
    book.Limits().MaxEntrySize = 16 << 20;
    book.Limits().MaxTotalSize = 64 << 20;
    book.Limits().MaxCells = 1 << 20;
    try {
        book.LoadFromStream(buffer, true);
        for (int i = 0; i < book.Count(); ++i) {
            const TXLSWorksheet& sheet = book.Items(i);
            for (int row = 0; row <= std::min(sheet.LastRow(), 64); ++row)
                for (int col = 0; col <= std::min(sheet.LastCol(), 64); ++col)
                    sheet.AsString(col, row);
        }
    } catch (const EXLSError&) {
    }
    return 0;
}
