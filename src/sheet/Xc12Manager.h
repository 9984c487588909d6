#pragma once
// The data read from a workbook: the shared strings and, per sheet, its
// cells, own strings, formulas and dimension.

#include "XLSCellMMU.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The shared-string table, index 0 first.
using TXc12DataSST = std::vector<QString>;

struct TXc12DataWorksheet {
    QString Name;
    int SheetId = 0;
    bool IsChart = false;
    TXLSCellMMU Cells;
    std::string Texts;                           // UTF-8 of the texts stored in the cells themselves
    QHash<std::uint64_t, QString> Formulas;      // by FormulaKey
    TXLSArea Dimension;                          // -1 everywhere when unknown

    static std::uint64_t FormulaKey(int col, int row)
    {
        return (static_cast<std::uint64_t>(row) << 16) | static_cast<std::uint64_t>(col);
    }
};

class TXc12Manager {
public:
    TXc12DataSST& SST() { return FSST; }
    const TXc12DataSST& SST() const { return FSST; }

    TXc12DataWorksheet& AddWorksheet();
    int WorksheetCount() const { return static_cast<int>(FWorksheets.size()); }
    TXc12DataWorksheet& Worksheet(int index) { return *FWorksheets[static_cast<std::size_t>(index)]; }

    void Clear();

private:
    TXc12DataSST FSST;
    std::vector<std::unique_ptr<TXc12DataWorksheet>> FWorksheets;
};
