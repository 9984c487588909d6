#pragma once
// Reads the shared-strings part: one table entry per si element, in order.

#include "XLSPartReader.h"
#include "Xc12Manager.h"

class TXLSReadSST : private TXLSPartReader {
public:
    using TXLSPartReader::TXLSPartReader;

    void Read(TXc12DataSST& sst);

private:
    std::string FItem;
};
