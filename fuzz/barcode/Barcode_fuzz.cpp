// First byte: symbology and options; the rest: the text (UTF-8). Encoding must
// never crash, and a valid symbol must expand to a module array.
#include "QvGDIBarcode.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    TQvGDIBarcode barcode;
    barcode.SetType_(static_cast<TQvGDIBarcodeType>(1 + data[0] % 23)); // every encoder
    barcode.SetChecksum(data[0] & 0x80);
    barcode.SetRatio(1.5 + (data[0] >> 5) * 0.5);
    barcode.SetText(QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                      static_cast<qsizetype>(size - 1)));
    const std::string modules = barcode.MakeData();
    if (barcode.Valid() == modules.empty())
        std::abort();
    std::vector<std::uint8_t> lines;
    barcode.DoLines(modules, lines); // throws only for foreign element codes
    return 0;
}
