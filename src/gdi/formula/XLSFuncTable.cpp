/*
 * Indexes every known function, from the six category tables plus the worksheet-only entries
 * defined here, by name and by numeric id. The index is built once, on the first lookup, and is
 * only read after that. Name lookup yields a null pointer for an unknown name, while id lookup
 * throws. Worksheet-only entries carry a null body, so they are recognised by name, id and
 * argument count but have nothing to run.
 */
#include "XLSFuncTable.h"

#include "XLSFuncArgs.h"

#include <QHash>

namespace {

// Functions that need a worksheet (ranges, criteria, cell information):
// known by name and argument count, #N/A here.
constexpr TXc12FuncData worksheetFunctions[] = {
    {"ADDRESS", 219, 2, 5, nullptr},       {"AREAS", 75, 1, 1, nullptr},
    {"AVERAGEIF", 501, 2, 3, nullptr},     {"AVERAGEIFS", 502, 3, XLSAnyCount, nullptr},
    {"CELL", 125, 1, 2, nullptr},          {"CHISQ.TEST", 503, 2, 2, nullptr},
    {"CHITEST", 306, 2, 2, nullptr},       {"COLUMN", 9, 0, 1, nullptr},
    {"COLUMNS", 77, 1, 1, nullptr},        {"CORREL", 307, 2, 2, nullptr},
    {"COUNTBLANK", 347, 1, 1, nullptr},    {"COUNTIF", 346, 2, 2, nullptr},
    {"COUNTIFS", 504, 2, XLSAnyCount, nullptr}, {"COVAR", 308, 2, 2, nullptr},
    {"COVARIANCE.S", 505, 2, 2, nullptr},  {"DAVERAGE", 42, 3, 3, nullptr},
    {"DCOUNT", 40, 3, 3, nullptr},         {"DCOUNTA", 199, 3, 3, nullptr},
    {"DGET", 235, 3, 3, nullptr},          {"DMAX", 44, 3, 3, nullptr},
    {"DMIN", 43, 3, 3, nullptr},           {"DPRODUCT", 189, 3, 3, nullptr},
    {"DSTDEV", 45, 3, 3, nullptr},         {"DSTDEVP", 195, 3, 3, nullptr},
    {"DSUM", 41, 3, 3, nullptr},           {"DVAR", 47, 3, 3, nullptr},
    {"DVARP", 196, 3, 3, nullptr},         {"EXPON.DIST", 506, 3, 3, nullptr},
    {"F.TEST", 507, 2, 2, nullptr},        {"FORECAST", 309, 3, 3, nullptr},
    {"FREQUENCY", 252, 2, 2, nullptr},     {"FTEST", 310, 2, 2, nullptr},
    {"GROWTH", 52, 1, 4, nullptr},         {"HLOOKUP", 101, 3, 4, nullptr},
    {"INDEX", 29, 2, 4, nullptr},          {"INDIRECT", 148, 1, 2, nullptr},
    {"INFO", 244, 1, 1, nullptr},          {"INTERCEPT", 311, 2, 2, nullptr},
    {"ISREF", 105, 1, 1, nullptr},         {"LINEST", 49, 1, 4, nullptr},
    {"LOGEST", 51, 1, 4, nullptr},         {"LOOKUP", 28, 2, 3, nullptr},
    {"MATCH", 64, 2, 3, nullptr},          {"MDETERM", 163, 1, 1, nullptr},
    {"MINVERSE", 164, 1, 1, nullptr},      {"MMULT", 165, 2, 2, nullptr},
    {"MODE.MULT", 508, 1, XLSAnyCount, nullptr}, {"OFFSET", 78, 3, 5, nullptr},
    {"PEARSON", 312, 2, 2, nullptr},       {"PHONETIC", 360, 1, 1, nullptr},
    {"ROW", 8, 0, 1, nullptr},             {"ROWS", 76, 1, 1, nullptr},
    {"RSQ", 313, 2, 2, nullptr},           {"SLOPE", 315, 2, 2, nullptr},
    {"STEYX", 314, 2, 2, nullptr},         {"SUMIF", 345, 2, 3, nullptr},
    {"SUMIFS", 509, 3, XLSAnyCount, nullptr}, {"SUMPRODUCT", 228, 1, XLSAnyCount, nullptr},
    {"SUMX2MY2", 304, 2, 2, nullptr},      {"SUMX2PY2", 305, 2, 2, nullptr},
    {"SUMXMY2", 303, 2, 2, nullptr},       {"TRANSPOSE", 83, 1, 1, nullptr},
    {"TREND", 50, 1, 4, nullptr},          {"VLOOKUP", 102, 3, 4, nullptr},
};

// Both maps hold pointers into the arrays the spans view rather than copies, so those arrays must
// live for the whole program.
struct Table {
    QHash<QString, const TXc12FuncData*> byName;
    QHash<uint16_t, const TXc12FuncData*> byId;

    Table() {
        // Parts are inserted in this order and QHash::insert replaces the value of an existing
        // key, so when two entries share a name or an id, the one from the later part is found,
        // with the worksheet table last.
        for (const auto part : {XLSMathFunctions(), XLSTextFunctions(), XLSLogicFunctions(),
                                XLSStatFunctions(), XLSFinanceFunctions(), XLSDateFunctions(),
                                std::span<const TXc12FuncData>(worksheetFunctions)})
            for (const TXc12FuncData& f : part) {
                // The C string is widened through QLatin1String, so the key keeps the table's
                // exact spelling and case.
                byName.insert(QLatin1String(f.Name), &f);
                byId.insert(f.Id, &f);
            }
    }
};

// The function-local static is initialised exactly once, even when first calls race, and every
// later call returns the same read-only table.
const Table& table() {
    static const Table t;
    return t;
}

} // namespace

// QHash::value returns a null pointer for a missing key, and the match is case-sensitive, so "sum"
// does not find "SUM".
const TXc12FuncData* XLSFindFunction(const QString& name) { return table().byName.value(name); }

const TXc12FuncData& XLSFunctionById(uint16_t id) {
    if (const TXc12FuncData* f = table().byId.value(id))
        return *f;
    // The message carries the id in decimal, e.g. Unknown function id "999".
    throw EXLSFormulaError(QStringLiteral("Unknown function id \"%1\"").arg(id));
}

// Built from the name map, so an entry displaced by a later one with the same name is left out,
// while two entries that share only an id both appear; the order is the hash's.
std::vector<const TXc12FuncData*> XLSAllFunctions() {
    std::vector<const TXc12FuncData*> all;
    for (const TXc12FuncData* f : table().byName)
        all.push_back(f);
    return all;
}
