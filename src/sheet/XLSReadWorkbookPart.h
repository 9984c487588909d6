#pragma once
// Reads the workbook part: the sheets in the order the workbook lists
// them. The other workbook settings are not needed for reading cells.

#include "XLSPartReader.h"

#include <vector>

struct TXLSSheetEntry {
    QString Name;
    int SheetId = 0;
    QString RelationshipId;
};

class TXLSReadWorkbookPart : private TXLSPartReader {
public:
    using TXLSPartReader::TXLSPartReader;

    std::vector<TXLSSheetEntry> Read();

private:
    void ReadSheets(std::vector<TXLSSheetEntry>& sheets);
};
