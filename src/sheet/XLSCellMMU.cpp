#include "XLSCellMMU.h"

#include <algorithm>

namespace {

bool beforeColumn(const TXLSCell& cell, int col) { return cell.Col < col; }

} // namespace

TXLSCellMMU::TRow& TXLSCellMMU::RowAt(int row)
{
    const std::size_t blockIndex = static_cast<std::size_t>(row) / kBlockRows;
    if (blockIndex >= FBlocks.size())
        FBlocks.resize(blockIndex + 1);
    std::unique_ptr<TBlock>& block = FBlocks[blockIndex];
    if (!block)
        block = std::make_unique<TBlock>();
    return block->Rows[static_cast<std::size_t>(row) % kBlockRows];
}

TXLSCell& TXLSCellMMU::Put(int col, int row)
{
    TRow& cells = RowAt(row);
    if (!cells.empty() && cells.back().Col >= col &&
        (FUnsortedRows.empty() || FUnsortedRows.back() != row))
        FUnsortedRows.push_back(row);
    TXLSCell& cell = cells.emplace_back();
    cell.Col = static_cast<std::uint16_t>(col);
    ++FCount;
    FBounds.Include({col, row, col, row});
    return cell;
}

void TXLSCellMMU::Finish()
{
    std::sort(FUnsortedRows.begin(), FUnsortedRows.end());
    FUnsortedRows.erase(std::unique(FUnsortedRows.begin(), FUnsortedRows.end()),
                        FUnsortedRows.end());
    for (int row : FUnsortedRows) {
        TRow& cells = RowAt(row);
        std::stable_sort(cells.begin(), cells.end(),
                         [](const TXLSCell& a, const TXLSCell& b) { return a.Col < b.Col; });
        // Of cells at the same place the one written last counts.
        TRow kept;
        kept.reserve(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (i + 1 == cells.size() || cells[i + 1].Col != cells[i].Col)
                kept.push_back(cells[i]);
        FCount -= static_cast<std::int64_t>(cells.size() - kept.size());
        cells = std::move(kept);
    }
    FUnsortedRows.clear();
}

const TXLSCell* TXLSCellMMU::Find(int col, int row) const
{
    if (col < 0 || row < 0 || col > XLS_MAX_COL)
        return nullptr;
    const std::size_t blockIndex = static_cast<std::size_t>(row) / kBlockRows;
    if (blockIndex >= FBlocks.size() || !FBlocks[blockIndex])
        return nullptr;
    const TRow& cells = FBlocks[blockIndex]->Rows[static_cast<std::size_t>(row) % kBlockRows];
    // Rows filled from column A without gaps are looked up directly.
    const std::size_t direct = static_cast<std::size_t>(col);
    if (direct < cells.size() && cells[direct].Col == col)
        return &cells[direct];
    const auto at = std::lower_bound(cells.begin(), cells.end(), col, beforeColumn);
    return at != cells.end() && at->Col == col ? &*at : nullptr;
}
