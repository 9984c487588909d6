// The graphics kit's copy, which reads the SVG templates.
#include "QvXmlVerySimple.h"
#include "XmlFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzXmlRound<TQvXmlVerySimple>(data, size, false);
}
