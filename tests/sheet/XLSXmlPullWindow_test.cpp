// Reading a part piece by piece through a small window gives exactly the
// events and the failures of reading it whole, wherever the pieces and the
// window happen to cut a token.

#include "XLSByteSource.h"
#include "XLSPullTrace.h"
#include "XLSTypes.h"
#include "XLSXmlPull.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The trace, or the failure message when reading fails.
template <class MakeParser>
std::string outcome(MakeParser makeParser)
{
    try {
        TXLSXmlPull parser = makeParser();
        return XLSPullTrace(parser);
    } catch (const EXLSError& e) {
        return std::string("failed: ") + e.what();
    }
}

const char* const kParts[] = {
    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<a x='1' y = \"2\">t</a>",
    "<x:a xmlns:x=\"u\"><x:b/></x:a>",
    "<a><!-- note > still --><![CDATA[<raw>]]]]>&amp;</a>",
    "<a v=\"a > b\" w='&lt;'/>\n",
    "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Receiver 1 AB</t></is></c>"
    "<c r=\"B1\"><v>1.5E+20</v></c><c r=\"C1\" t=\"s\"><v>0</v></c></row>"
    "<row r=\"2\"><c r=\"A2\"><f>SUM(B1:B2)</f><v>3</v></c></row></sheetData>",
    "<a><?pi data?><b>long text long text long text long text long text</b>\n  <c/></a>\n<!-- end -->",
    // Failures, some only noticed at the very end of the part.
    "",
    "<a>",
    "<a><b></a>",
    "<a/><b/>",
    "<a x=\"1/>",
    "<a><!-- x</a>",
    "<a><![CDATA[x</a>",
    "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
    "<a x=\"1\"y=\"2\"/>",
    "<>",
    "<a><a><a><a><a><a><a><a><a></a></a></a></a></a></a></a></a></a>",
};

TEST(XLSXmlPullWindow, PiecesAndWindowsOfAnySizeReadAsTheWhole)
{
    for (const char* part : kParts) {
        const std::string_view bytes(part);
        const std::string whole = outcome([&] { return TXLSXmlPull(bytes, QStringLiteral("part.xml"), 8); });
        for (std::size_t window = 1; window <= bytes.size() + 1; ++window) {
            for (std::size_t step : {std::size_t(1), std::size_t(3), std::size_t(64)}) {
                TXLSMemorySource pieces(bytes, step);
                const std::string windowed =
                    outcome([&] { return TXLSXmlPull(pieces, QStringLiteral("part.xml"), 8, window); });
                ASSERT_EQ(windowed, whole) << part << " window " << window << " step " << step;
            }
        }
    }
}

TEST(XLSXmlPullWindow, NamesOfOpenElementsSurviveTheWindowMoving)
{
    // Thousands of rows move the window on many times while the names of
    // the outer elements are still needed to match their end tags.
    std::string part = "<worksheet><sheetData>";
    for (int row = 1; row <= 3000; ++row)
        part += "<row r=\"" + std::to_string(row) + "\"><c><v>" + std::to_string(row) + "</v></c></row>";
    part += "</sheetData></worksheet>";
    TXLSMemorySource pieces(part, 1000);
    TXLSXmlPull parser(pieces, QStringLiteral("part.xml"), 8, 128);
    int values = 0;
    std::string last;
    for (auto event = parser.Next(); event != TXLSXmlPull::xeEof; event = parser.Next()) {
        if (event == TXLSXmlPull::xeText) {
            ++values;
            last = parser.Text();
        }
    }
    EXPECT_EQ(values, 3000);
    EXPECT_EQ(last, "3000");
}

} // namespace
