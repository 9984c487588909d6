#pragma once
// Reads an Office Open XML workbook package into the data manager: the
// shared strings, then every sheet in workbook order.

#include "XLSErrorManager.h"
#include "XLSReadLimits.h"
#include "Xc12Manager.h"

#include <QByteArray>

class TOPC_XLSX;
struct TOPCItem;

class TXLSReadXLSX {
public:
    TXLSReadXLSX(TXc12Manager& manager, TXLSErrorManager& errors, const TXLSReadLimits& limits);

    // Throws EXLSError; the manager then holds what was read up to there.
    void LoadFromStream(const QByteArray& data);

private:
    void ReadSharedStrings(TOPC_XLSX& package, const TOPCItem& workbook);
    void ReadSheets(TOPC_XLSX& package, const TOPCItem& workbook);

    TXc12Manager& FManager;
    TXLSErrorManager& FErrors;
    const TXLSReadLimits& FLimits;
};
