/*
 * Reads a pull parser to its end and writes every event into one string: start tags with
 * name=value attributes without quotes, end tags, and text, marked C: when it came from CDATA.
 */
#include "XLSPullTrace.h"

std::string XLSPullTrace(TXLSXmlPull& parser)
{
    std::string out;
    for (auto event = parser.Next(); event != TXLSXmlPull::xeEof; event = parser.Next()) {
        if (event == TXLSXmlPull::xeStart) {
            out += "<" + std::string(parser.Name());
            for (const auto& attr : parser.Attrs())
                out += " " + std::string(attr.Name) + "=" + std::string(attr.Value);
            out += ">";
        } else if (event == TXLSXmlPull::xeEnd) {
            out += "</" + std::string(parser.Name()) + ">";
        } else {
            out += (parser.TextIsCData() ? "C:" : "") + std::string(parser.Text());
        }
    }
    return out;
}
