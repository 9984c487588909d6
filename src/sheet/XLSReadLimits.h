#pragma once
// Bounds that keep a hostile or broken workbook from exhausting memory or
// time. The defaults are far above what any real workbook of the office
// needs; tests and the fuzzer lower them on the workbook object.

#include <cstdint>

struct TXLSReadLimits {
    std::int64_t MaxFileSize = std::int64_t(1) << 30;   // bytes of the package itself
    std::int64_t MaxEntrySize = std::int64_t(1) << 30;  // bytes of one unpacked part
    std::int64_t MaxTotalSize = std::int64_t(4) << 30;  // bytes unpacked over the whole read
    std::int64_t MaxCells = 40'000'000;                 // cells over all worksheets
    int MaxSheets = 4096;
    int MaxPackageItems = 10'000;   // relationships followed in the package
    int MaxRelationshipDepth = 32;  // nesting of parts that have their own relationships
    int MaxXmlDepth = 256;          // element nesting inside one part
    int MaxFormulaRanges = 4096;    // array and data-table ranges of one worksheet
};
