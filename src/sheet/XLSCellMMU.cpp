#include "XLSCellMMU.h"

#include <algorithm>

namespace {

bool before(const TXLSCell& a, const TXLSCell& b)
{
    return a.RowInBlock != b.RowInBlock ? a.RowInBlock < b.RowInBlock : a.Col < b.Col;
}

bool samePlace(const TXLSCell& a, const TXLSCell& b)
{
    return a.RowInBlock == b.RowInBlock && a.Col == b.Col;
}

} // namespace

TXLSCell& TXLSCellMMU::Put(int col, int row)
{
    const std::size_t blockIndex = static_cast<std::size_t>(row) / kBlockRows;
    if (blockIndex >= FBlocks.size())
        FBlocks.resize(blockIndex + 1);
    std::unique_ptr<TBlock>& block = FBlocks[blockIndex];
    if (!block) {
        block = std::make_unique<TBlock>();
        // Neighbouring blocks of a sheet tend to hold as many cells.
        if (blockIndex > 0 && FBlocks[blockIndex - 1])
            block->Cells.reserve(FBlocks[blockIndex - 1]->Cells.size());
    }
    TXLSCell cell;
    cell.Col = static_cast<std::uint16_t>(col);
    cell.RowInBlock = static_cast<std::uint8_t>(row % kBlockRows);
    if (!block->Cells.empty() && !before(block->Cells.back(), cell))
        block->Sorted = false;
    FBounds.Include({col, row, col, row});
    return block->Cells.emplace_back(cell);
}

void TXLSCellMMU::Finish()
{
    for (const std::unique_ptr<TBlock>& block : FBlocks) {
        if (!block)
            continue;
        std::vector<TXLSCell>& cells = block->Cells;
        if (!block->Sorted) {
            std::stable_sort(cells.begin(), cells.end(), before);
            // Of cells at the same place the one written last counts.
            auto kept = cells.begin();
            for (auto it = cells.begin(); it != cells.end(); ++it) {
                if (std::next(it) != cells.end() && samePlace(*it, *std::next(it)))
                    continue;
                *kept++ = *it;
            }
            cells.erase(kept, cells.end());
            block->Sorted = true;
        }
        std::size_t at = 0;
        for (int row = 0; row <= kBlockRows; ++row) {
            while (at < cells.size() && cells[at].RowInBlock < row)
                ++at;
            block->RowStart[static_cast<std::size_t>(row)] = static_cast<std::uint32_t>(at);
        }
    }
}

const TXLSCell* TXLSCellMMU::Find(int col, int row) const
{
    if (col < 0 || row < 0 || col > XLS_MAX_COL)
        return nullptr;
    const std::size_t blockIndex = static_cast<std::size_t>(row) / kBlockRows;
    if (blockIndex >= FBlocks.size() || !FBlocks[blockIndex])
        return nullptr;
    const TBlock& block = *FBlocks[blockIndex];
    const std::size_t inBlock = static_cast<std::size_t>(row) % kBlockRows;
    const TXLSCell* first = block.Cells.data() + block.RowStart[inBlock];
    const TXLSCell* last = block.Cells.data() + block.RowStart[inBlock + 1];
    // Rows filled from column A without gaps are looked up directly.
    if (col < last - first && first[col].Col == col)
        return first + col;
    const TXLSCell* at = std::lower_bound(first, last, col,
                                          [](const TXLSCell& cell, int c) { return cell.Col < c; });
    return at != last && at->Col == col ? at : nullptr;
}
