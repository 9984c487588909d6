#pragma once
// The cells of one worksheet. Rows are kept in blocks of 256, each block
// holding its cells in one array ordered by row and column, so a sheet of
// a few rows far down costs little. The arrays are carved from a few large
// chunks, so a large sheet costs few allocations and its pages can be huge
// ones. Cells normally arrive in order and are appended; blocks that
// received cells out of order are sorted once when reading ends, so a
// hostile order costs n log n, not n squared.

#include "XLSCellRef.h"
#include "XLSTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct TXLSCell {
    // Flags in Small, beside the value bits.
    static constexpr std::uint8_t kNoResult = 0x80;  // a formula stored without its result
    static constexpr std::uint8_t kOwnText = 0x40;   // Text is in the sheet's own text store

    std::uint16_t Col = 0;
    std::uint8_t RowInBlock = 0;
    TXLSCellType Type = TXLSCellType::xctNone;
    std::uint8_t Small = 0;  // Boolean value or TXc12CellError, plus the flags above
    union {
        double Number;
        std::uint32_t Index;  // into the shared-string table
        struct {
            std::uint32_t Offset;
            std::uint32_t Length;
        } Text;               // UTF-8 bytes in the sheet's own text store
    };

    TXLSCell() : Number(0) {}
    std::uint8_t SmallValue() const { return Small & 0x3F; }
};

class TXLSCellMMU {
public:
    static constexpr int kBlockRows = 256;

    // A new empty cell at that place; of cells put at the same place the
    // last one counts once Finish has run.
    TXLSCell& Put(int col, int row);
    // Must follow the last Put before cells are looked up.
    void Finish();
    const TXLSCell* Find(int col, int row) const;

    // The rectangle of all cells stored; empty when there are none.
    const TXLSArea& Bounds() const { return FBounds; }

private:
    struct TBlock {
        TXLSCell* Cells = nullptr;  // in FChunks
        std::uint32_t Count = 0;
        std::uint32_t Capacity = 0;
        std::array<std::uint32_t, kBlockRows + 1> RowStart{};  // set by Finish
        bool Sorted = true;
    };

    struct TChunkDelete {
        std::size_t Align;
        void operator()(TXLSCell* cells) const;
    };
    using TChunk = std::unique_ptr<TXLSCell[], TChunkDelete>;

    // Room for `capacity` cells in `block`, its cells kept: grown in place
    // when its array was the last one carved, otherwise carved anew.
    void Grow(TBlock& block, std::size_t capacity);

    std::vector<std::unique_ptr<TBlock>> FBlocks;
    std::vector<TChunk> FChunks;
    TXLSCell* FFree = nullptr;  // the free end of the last chunk
    TXLSCell* FEnd = nullptr;
    const TBlock* FCarvedLast = nullptr;
    TXLSArea FBounds;
};
