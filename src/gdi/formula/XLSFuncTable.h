#pragma once
// The function table: name, id, argument counts (254 stands for any number)
// and the body of every worksheet function the engine knows. A function
// whose minimum equals its maximum is called with a fixed argument count.

#include "XLSFormulaTypes.h"

#include <span>
#include <vector>

using TXLSArgs = std::span<const TXLSFormulaValue>;
using TXLSFuncBody = TXLSFormulaValue (*)(TXLSArgs args);

constexpr uint8_t XLSAnyCount = 254;

struct TXc12FuncData {
    const char* Name;
    uint16_t Id;
    uint8_t Min;
    uint8_t Max;
    TXLSFuncBody Body; // nullptr: known, but yields #N/A here

    bool Fixed() const { return Min == Max; }
};

// Exact, case-sensitive lookup of an upper-case name; nullptr if unknown.
const TXc12FuncData* XLSFindFunction(const QString& name);
// Throws EXLSFormulaError "Unknown function id "%d"" for an unknown id.
const TXc12FuncData& XLSFunctionById(uint16_t id);
// Every entry, in no particular order.
std::vector<const TXc12FuncData*> XLSAllFunctions();
