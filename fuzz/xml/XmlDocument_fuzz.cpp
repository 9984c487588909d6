// The document copy, with the file read as UTF-8 or, as older document
// files are, as 8-bit text (chosen by the last input byte).
#include "XmlFuzz.h"
#include "XmlVerySimple.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bool ansi = size > 0 && (data[size - 1] & 1) != 0;
    return fuzzXmlRound<TXmlVerySimple>(data, size, ansi);
}
