#include "XLSReadSST.h"

void TXLSReadSST::Read(TXc12DataSST& sst)
{
    OpenRoot("sst");
    while (NextChild(1)) {
        if (Local() == "si")
            sst.push_back(ReadStringItem(true));
        else if (Local() == "extLst")
            FXml.Skip();
        else
            SkipUnknown("sst");
    }
}
