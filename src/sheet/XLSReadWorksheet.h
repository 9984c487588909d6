#pragma once
// Reads one worksheet part into its data record: the cells with their
// values, formulas and stored results, and the dimension.

#include "XLSPartReader.h"
#include "Xc12Manager.h"

#include <QHash>

#include <vector>

class TXLSReadWorksheet : private TXLSPartReader {
public:
    // `cellBudget` is what is left of the cells the whole read may store.
    TXLSReadWorksheet(TXLSPartInput xml, const QString& partName, TXc12DataWorksheet& sheet,
                      const TXc12DataSST& sst, TXLSErrorManager& errors,
                      const TXLSReadLimits& limits, std::int64_t& cellBudget);

    void Read();

private:
    // The cell types of the file, numbered as the file format lists them.
    enum TCellKind { ckBoolean, ckDate, ckNumber, ckError, ckShared, ckStr, ckInline, ckUnknown };

    struct TFormula {
        bool Present = false;
        QString Text;
    };

    struct TTextSpan {
        std::uint32_t Offset = 0;
        std::uint32_t Length = 0;
    };

    struct TSharedFormula {
        QString Text;
        int Col = 0;
        int Row = 0;
    };

    void ReadSheetData();
    void ReadRow(int& row);
    void ReadCell(int row, int& col);
    TFormula ReadFormula(int col, int row);
    void AddRange(std::string_view ref);
    bool InFormulaRange(int col, int row);

    TXLSCell& NewCell(int col, int row);
    void StoreFormulaResult(TXLSCell& cell, TCellKind kind, bool hasValue, std::string_view value);
    void StorePlain(int col, int row, TCellKind kind, bool hasValue, std::string_view value,
                    bool hasInline, TTextSpan inlineText);
    void StoreOwnText(TXLSCell& cell, TTextSpan text);
    // Appends to the sheet's own text store.
    TTextSpan OwnText(std::string_view utf8);
    // Room for at least `bytes` more in the text store, which grows to twice
    // its size at a time.
    void MakeTextRoom(std::size_t bytes);
    TTextSpan SpanSince(std::size_t start);

    TXc12DataWorksheet& FSheet;
    const TXc12DataSST& FSST;
    std::int64_t& FCellBudget;
    std::string FValueScratch;
    QHash<int, TSharedFormula> FSharedFormulas;  // by si
    std::vector<TXLSArea> FRanges;               // array and data-table formulas
    std::vector<TXLSArea> FActiveRanges;         // those touching FActiveRow, by first column
    int FActiveRow = -1;
};
