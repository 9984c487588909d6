/*
 * Worksheets are held by pointer, so references from AddWorksheet survive later additions until
 * Clear.
 */
#include "Xc12Manager.h"

TXc12DataWorksheet& TXc12Manager::AddWorksheet()
{
    FWorksheets.push_back(std::make_unique<TXc12DataWorksheet>());
    return *FWorksheets.back();
}

void TXc12Manager::Clear()
{
    FSST.clear();
    FWorksheets.clear();
}
