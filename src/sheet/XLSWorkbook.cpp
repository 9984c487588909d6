/*
 * Bounds-checked access to the owned sheets; a returned reference lives as long as its list entry.
 */
#include "XLSWorkbook.h"

#include <stdexcept>
#include <string>

TXLSWorksheet& TXLSWorkbook::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return *FItems[static_cast<std::size_t>(index)];
}
