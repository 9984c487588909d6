/*
 * Stores a sheet's cells in blocks of 256 rows, whose arrays are carved from a few shared chunks.
 * Put appends to the block of its row, grows the array by doubling, and notes when the order is
 * broken. Finish must then sort and deduplicate those blocks and build each block's row index
 * before Find is used. Grow extends the last-carved array in place when its chunk has room,
 * otherwise it copies the block to fresh space. A reference from Put therefore stays valid only
 * until the next Put into the same block.
 */
#include "XLSCellMMU.h"

#include "XLSLargeMemory.h"

#include <algorithm>
#include <new>
#include <type_traits>

// Cells are made in place in raw chunk memory, copied bytewise when an
// array moves and never destroyed one by one.
static_assert(std::is_trivially_copyable_v<TXLSCell> && std::is_trivially_destructible_v<TXLSCell>);

namespace {

// The first chunk suits a small sheet; the ones after it are large, and
// aligned so that they consist of whole huge pages.
constexpr std::size_t kFirstChunkCells = 1024;
// A large chunk holds 4 MiB of cells and is aligned to 2 MiB.
constexpr std::size_t kLargeChunkCells = (std::size_t(4) << 20) / sizeof(TXLSCell);
constexpr std::size_t kLargeChunkAlign = std::size_t(2) << 20;

// Order inside a block is by row, then by column. Two cells at the same place compare as not
// before, which marks a repeated place as out of order.
bool before(const TXLSCell& a, const TXLSCell& b)
{
    return a.RowInBlock != b.RowInBlock ? a.RowInBlock < b.RowInBlock : a.Col < b.Col;
}

bool samePlace(const TXLSCell& a, const TXLSCell& b)
{
    return a.RowInBlock == b.RowInBlock && a.Col == b.Col;
}

} // namespace

// Chunks are freed with the alignment they were allocated with, as aligned operator delete
// requires.
void TXLSCellMMU::TChunkDelete::operator()(TXLSCell* cells) const
{
    ::operator delete[](cells, std::align_val_t(Align));
}

void TXLSCellMMU::Grow(TBlock& block, std::size_t capacity)
{
    // In place: this block's array ends at FFree, so moving FFree extends it without copying.
    if (FCarvedLast == &block && static_cast<std::size_t>(FEnd - block.Cells) >= capacity) {
        FFree = block.Cells + capacity;
    } else {
        // With too little room left, a new chunk is started and the old chunk's remaining space
        // stays unused.
        if (static_cast<std::size_t>(FEnd - FFree) < capacity) {
            // The first chunk holds 1024 cells unless one array needs more; later chunks are at
            // least the large size.
            const std::size_t cells = std::max(capacity, FChunks.empty() ? kFirstChunkCells : kLargeChunkCells);
            const std::size_t align = cells >= kLargeChunkCells ? kLargeChunkAlign : alignof(TXLSCell);
            auto* chunk = static_cast<TXLSCell*>(::operator new[](cells * sizeof(TXLSCell), std::align_val_t(align)));
            FChunks.emplace_back(chunk, TChunkDelete{align});
            if (cells >= kLargeChunkCells)
                XLSAdviseHugePages(chunk, cells * sizeof(TXLSCell));
            FFree = chunk;
            FEnd = chunk + cells;
        }
        // The old cells are copied, not moved, and their space in the earlier chunk is not handed
        // out again.
        if (block.Count > 0)
            std::copy_n(block.Cells, block.Count, FFree);
        block.Cells = FFree;
        FFree += capacity;
        FCarvedLast = &block;
    }
    block.Capacity = static_cast<std::uint32_t>(capacity);
}

TXLSCell& TXLSCellMMU::Put(int col, int row)
{
    // Row 1000 lands in block 3, at RowInBlock 232.
    const std::size_t blockIndex = static_cast<std::size_t>(row) / kBlockRows;
    if (blockIndex >= FBlocks.size())
        FBlocks.resize(blockIndex + 1);
    std::unique_ptr<TBlock>& block = FBlocks[blockIndex];
    if (!block)
        block = std::make_unique<TBlock>();
    if (block->Count == block->Capacity) {
        // Capacities go 16, 32, 64 and so on. A block's first array is at least as large as the
        // previous block's count, which spares the early doublings.
        std::size_t capacity = std::max<std::size_t>(block->Capacity * std::size_t(2), 16);
        // Neighbouring blocks of a sheet tend to hold as many cells.
        if (block->Capacity == 0 && blockIndex > 0 && FBlocks[blockIndex - 1])
            capacity = std::max<std::size_t>(capacity, FBlocks[blockIndex - 1]->Count);
        Grow(*block, capacity);
    }
    TXLSCell cell;
    cell.Col = static_cast<std::uint16_t>(col);
    cell.RowInBlock = static_cast<std::uint8_t>(row % kBlockRows);
    // A cell not strictly after the last one, including one at the same place, marks the block for
    // sorting in Finish.
    if (block->Count > 0 && !before(block->Cells[block->Count - 1], cell))
        block->Sorted = false;
    FBounds.Include({col, row, col, row});
    // Callers must pass col within 0..XLS_MAX_COL and a row of at least 0, as neither is checked
    // here; the cell is built in raw chunk memory.
    return *new (block->Cells + block->Count++) TXLSCell(cell);
}

void TXLSCellMMU::Finish()
{
    for (const std::unique_ptr<TBlock>& block : FBlocks) {
        if (!block)
            continue;
        TXLSCell* const first = block->Cells;
        TXLSCell* const last = first + block->Count;
        if (!block->Sorted) {
            // The stable sort keeps cells at one place in write order, so the last of each run is
            // the latest written. Writes to C1 (a), A1, C1 (b) leave A1, C1 (b).
            std::stable_sort(first, last, before);
            // Of cells at the same place the one written last counts.
            TXLSCell* kept = first;
            for (TXLSCell* it = first; it != last; ++it) {
                if (it + 1 != last && samePlace(*it, it[1]))
                    continue;
                *kept++ = *it;
            }
            block->Count = static_cast<std::uint32_t>(kept - first);
            block->Sorted = true;
        }
        std::size_t at = 0;
        // RowStart[r] is the first cell whose row is at least r, and RowStart[256] is Count, so
        // row r occupies [RowStart[r], RowStart[r+1]). Blocks already in order still get this
        // index.
        for (int row = 0; row <= kBlockRows; ++row) {
            while (at < block->Count && first[at].RowInBlock < row)
                ++at;
            block->RowStart[static_cast<std::size_t>(row)] = static_cast<std::uint32_t>(at);
        }
    }
}

const TXLSCell* TXLSCellMMU::Find(int col, int row) const
{
    // Rows beyond the last block are rejected by the block lookup below.
    if (col < 0 || row < 0 || col > XLS_MAX_COL)
        return nullptr;
    const std::size_t blockIndex = static_cast<std::size_t>(row) / kBlockRows;
    if (blockIndex >= FBlocks.size() || !FBlocks[blockIndex])
        return nullptr;
    const TBlock& block = *FBlocks[blockIndex];
    const std::size_t inBlock = static_cast<std::size_t>(row) % kBlockRows;
    const TXLSCell* first = block.Cells + block.RowStart[inBlock];
    const TXLSCell* last = block.Cells + block.RowStart[inBlock + 1];
    // Rows filled from column A without gaps are looked up directly.
    if (col < last - first && first[col].Col == col)
        return first + col;
    // Otherwise a binary search by column is used. A row holding columns 0, 1, 2 and 5 finds 2
    // directly above, but 5, beyond the row's four cells, is found here.
    const TXLSCell* at = std::lower_bound(first, last, col,
                                          [](const TXLSCell& cell, int c) { return cell.Col < c; });
    return at != last && at->Col == col ? at : nullptr;
}
