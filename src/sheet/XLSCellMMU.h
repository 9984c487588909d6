#pragma once
// The cells of one worksheet. Rows are kept in blocks of 256 so a sheet
// of a few rows far down costs little. Cells normally arrive in column
// order and are appended; rows that arrived out of order are sorted once
// when reading ends, so a hostile order costs n log n, not n squared.

#include "XLSCellRef.h"
#include "XLSTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct TXLSCell {
    // Flags in Small, beside the value bits.
    static constexpr std::uint8_t kNoResult = 0x80;    // a formula stored without its result
    static constexpr std::uint8_t kOwnString = 0x40;   // Index is in the sheet's own strings

    std::uint16_t Col = 0;
    TXLSCellType Type = TXLSCellType::xctNone;
    std::uint8_t Small = 0;  // Boolean value or TXc12CellError, plus the flags above
    union {
        double Number;
        std::uint32_t Index;  // a shared-string or own-string index
    };

    TXLSCell() : Number(0) {}
    std::uint8_t SmallValue() const { return Small & 0x3F; }
};

class TXLSCellMMU {
public:
    static constexpr int kBlockRows = 256;

    // A new empty cell at that place; a later cell at the same place
    // replaces an earlier one when Finish sorts the rows.
    TXLSCell& Put(int col, int row);
    // Must follow the last Put before cells are looked up.
    void Finish();
    const TXLSCell* Find(int col, int row) const;

    // The rectangle of all cells stored; empty when there are none.
    const TXLSArea& Bounds() const { return FBounds; }
    std::int64_t Count() const { return FCount; }

private:
    using TRow = std::vector<TXLSCell>;
    struct TBlock {
        std::array<TRow, kBlockRows> Rows;
    };

    TRow& RowAt(int row);

    std::vector<std::unique_ptr<TBlock>> FBlocks;
    std::vector<int> FUnsortedRows;
    TXLSArea FBounds;
    std::int64_t FCount = 0;
};
