#pragma once
// The list of worksheets of a workbook, by index from 0.

#include "XLSWorksheet.h"

#include <memory>
#include <vector>

class TXLSWorkbook {
public:
    virtual ~TXLSWorkbook() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Throws std::out_of_range "List index out of bounds (n)" outside 0..Count-1.
    TXLSWorksheet& Items(int index) const;

protected:
    void ClearItems() { FItems.clear(); }
    void AddItem(std::unique_ptr<TXLSWorksheet> sheet) { FItems.push_back(std::move(sheet)); }

private:
    std::vector<std::unique_ptr<TXLSWorksheet>> FItems;
};
