/*
 * Appends the text of each si item to the table in document order, trimmed unless it preserves
 * spaces. extLst is skipped, and any other child is warned about.
 */
#include "XLSReadSST.h"

void TXLSReadSST::Read(TXc12DataSST& sst)
{
    OpenRoot("sst");
    while (NextChild(1)) {
        if (Local() == "si") {
            FItem.clear();
            ReadStringItem(true, FItem);
            sst.push_back(QString::fromUtf8(FItem.data(), static_cast<qsizetype>(FItem.size())));
        }
        else if (Local() == "extLst")
            FXml.Skip();
        else
            SkipUnknown("sst");
    }
}
