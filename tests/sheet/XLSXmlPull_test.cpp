// The pull parser under the part readers, and the decoding of text.

#include "XLSPullTrace.h"
#include "XLSTypes.h"
#include "XLSXmlPull.h"
#include "XLSXmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The whole text is parsed at once; "part.xml" is the part name that failure messages carry.
std::string trace(std::string_view xml)
{
    TXLSXmlPull parser(xml, QStringLiteral("part.xml"), 8);
    return XLSPullTrace(parser);
}

// false reads the text as it would be outside CDATA, so entities are replaced as well as _x
// escapes.
std::string decoded(std::string_view raw)
{
    std::string out;
    XLSAppendText(out, raw, false);
    return out;
}

} // namespace

// Declarations and comments leave no event, and neither does white space after the root. Prefixed
// names come as written, xmlns as a plain attribute, and entity text in content and attribute
// values stays raw. A self-closing element gives a start and an end.
TEST(XLSXmlPull, ReportsElementsAttributesAndText)
{
    const struct {
        const char* Xml;
        const char* Trace;
    } cases[] = {
        {"<a/>", "<a></a>"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<a x='1' y = \"2\">t</a>", "<a x=1 y=2>t</a>"},
        {"<x:a xmlns:x=\"u\"><x:b/></x:a>", "<x:a xmlns:x=u><x:b></x:b></x:a>"},
        {"<a><!-- note --><![CDATA[<raw>]]>&amp;</a>", "<a>C:<raw>&amp;</a>"},
        {"<a v=\"&lt;\"/>\n", "<a v=&lt;></a>"},
        {"<a>\n  <b/>\n</a>", "<a>\n  <b></b>\n</a>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trace(c.Xml), c.Trace) << c.Xml;
}

// Each malformed part must throw EXLSError whose message starts with the read-error prefix and the
// part name and contains the reason.
TEST(XLSXmlPull, RefusesMalformedParts)
{
    const struct {
        const char* Xml;
        const char* Reason;
    } cases[] = {
        {"", "no root element"},
        {"<a>", "unexpected end of data"},
        {"<a><b></a>", "end tag does not match its start tag"},
        {"<a></b>", "end tag does not match its start tag"},
        {"<a/><b/>", "second root element"},
        {"text<a/>", "text outside the root element"},
        {"<a x=1/>", "quoted value expected"},
        {"<a x=\"1/>", "unterminated attribute value"},
        {"<a x\"1\"/>", "'=' expected"},
        {"<a x=\"1\"y=\"2\"/>", "space expected between attributes"},
        {"<a/ >", "'>' expected"},
        {"<a><!-- x</a>", "unterminated comment"},
        {"<a><![CDATA[x</a>", "unterminated CDATA section"},
        {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "document type declarations are not accepted"},
        {"<>", "name expected"},
        {"<a><a><a><a><a><a><a><a><a></a></a></a></a></a></a></a></a></a>", "elements nested too deeply"},
    };
    for (const auto& c : cases) {
        try {
            trace(c.Xml);
            // Reached only when the part was accepted.
            ADD_FAILURE() << "accepted: " << c.Xml;
        } catch (const EXLSError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("XLSX File read error. part.xml: ")) << message;
            EXPECT_NE(message.find(c.Reason), std::string::npos) << c.Xml << " -> " << message;
        }
    }
}

// Skip, called on a start event, consumes everything up to and including that element's end tag,
// so the next event is its sibling e; with a and e open the depth is 2.
TEST(XLSXmlPull, SkipConsumesTheWholeElement)
{
    TXLSXmlPull parser("<a><b><c>x</c><d/></b><e/></a>", QStringLiteral("p"), 8);
    ASSERT_EQ(parser.Next(), TXLSXmlPull::xeStart);  // a
    ASSERT_EQ(parser.Next(), TXLSXmlPull::xeStart);  // b
    parser.Skip();
    ASSERT_EQ(parser.Next(), TXLSXmlPull::xeStart);
    EXPECT_EQ(parser.Name(), "e");
    EXPECT_EQ(parser.Depth(), 2);
}

// TakeTextAndEnd succeeds only when the element holds nothing but plain text, or nothing, followed
// directly by its exact end tag. It then hands back the raw text and leaves the parser on that end
// tag. Otherwise it changes neither the text nor the depth, so the caller can still read the
// events one by one.
TEST(XLSXmlPull, TakesTextAndEndTagTogetherOnlyWhenNothingElseIsInside)
{
    // Each part: <a> then the element asked about; what is taken, or null
    // when the events must be read one by one.
    const struct {
        const char* Xml;
        const char* Taken;
    } cases[] = {
        {"<a><v>12</v></a>", "12"},
        {"<a><v></v></a>", ""},
        {"<a><v>x &amp; _x000D_</v></a>", "x &amp; _x000D_"},  // raw, decoded by the caller
        {"<a><x:v>1</x:v></a>", "1"},
        {"<a><v/></a>", nullptr},
        {"<a><v>1<b/>2</v></a>", nullptr},
        {"<a><v>1<!-- c --></v></a>", nullptr},
        {"<a><v><![CDATA[1]]></v></a>", nullptr},
        {"<a><v>1</v ></a>", nullptr},
        {"<a><v>1</vv></v></a>", nullptr},
        {"<a><v>1</a>", nullptr},
        {"<a><v>1</v", nullptr},
    };
    for (const auto& c : cases) {
        TXLSXmlPull parser(c.Xml, QStringLiteral("p"), 8);
        ASSERT_EQ(parser.Next(), TXLSXmlPull::xeStart);
        ASSERT_EQ(parser.Next(), TXLSXmlPull::xeStart);
        // Kept to check that after taking, Name still gives the element's full name, prefix
        // included.
        const std::string_view name = parser.Name();
        std::string_view text = "unchanged";
        const bool taken = parser.TakeTextAndEnd(text);
        ASSERT_EQ(taken, c.Taken != nullptr) << c.Xml;
        if (!taken) {
            EXPECT_EQ(text, "unchanged") << c.Xml;
            EXPECT_EQ(parser.Depth(), 2) << c.Xml;
            continue;
        }
        EXPECT_EQ(text, c.Taken) << c.Xml;
        EXPECT_EQ(parser.Name(), name) << c.Xml;
        EXPECT_EQ(parser.LocalName(), "v") << c.Xml;
        // After taking, only a is still open, and the next event is a's end tag.
        EXPECT_EQ(parser.Depth(), 1) << c.Xml;
        EXPECT_EQ(parser.Next(), TXLSXmlPull::xeEnd) << c.Xml;
        EXPECT_EQ(parser.Name(), "a") << c.Xml;
    }
}

// Named entities and decimal or hexadecimal character references become UTF-8. Escapes of the form
// _x followed by four hex digits and _ are decoded below 32 in either letter case. _x005F_ gives
// an underscore that stops the text after it being read as an escape, and malformed forms stay as
// written.
TEST(XLSXmlText, ReplacesEntitiesReferencesAndEscapes)
{
    const struct {
        const char* Raw;
        const char* Text;
    } cases[] = {
        {"R&amp;D &lt;a&gt; &quot;q&quot; &apos;", "R&D <a> \"q\" '"},
        {"&#229;&#xE4;&#x1F600;", "åä\xF0\x9F\x98\x80"},
        {"&#0;&#xD800;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // no such characters
        {"&unknown; & &amp", "&unknown; & &amp"},                               // left as written
        {"a_x000D__x000A_b_x0009_", "a\r\nb\t"},
        {"_x001f__x001F_", "\x1F\x1F"},
        {"_x0041_ stays", "_x0041_ stays"},                                     // 32 and above stay
        {"_x005F_x000D_", "_x000D_"},                                           // escaped underscore
        {"_x00_ _xZZZZ_ _x000D", "_x00_ _xZZZZ_ _x000D"},                       // not escapes
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded(c.Raw), c.Text) << c.Raw;

    // Text without '&' or "_x" is used as it stands, without decoding.
    const struct {
        const char* Raw;
        bool Plain;
    } plainCases[] = {{"", true},    {"Receiver 1 AB", true}, {"a_b", true},      {"x_", true},    {"&", false},
                      {"a&b", false}, {"_x", false},          {"a_x000D_", false}, {"&amp;", false}};
    // Plain exactly when neither '&' nor "_x" occurs, so "x_" is plain but "_x" is not; plain text
    // can be used without decoding.
    for (const auto& c : plainCases)
        EXPECT_EQ(XLSTextIsPlain(c.Raw), c.Plain) << c.Raw;

    // With true, entities stay as written and only the _x escapes are decoded.
    std::string cdata;
    XLSAppendText(cdata, "&amp;_x000D_", true);
    EXPECT_EQ(cdata, "&amp;\r");
    // Trimming removes tabs, spaces, CR and LF at both ends, and a control byte too, but never the
    // bytes of a multi-byte character.
    EXPECT_EQ(XLSTrimmed("\t  Oslo \r\n"), "Oslo");
    EXPECT_EQ(XLSTrimmed(" \x01 "), "");
    EXPECT_EQ(XLSTrimmed(" \xC3\x85 "), "\xC3\x85");  // bytes of a character are not spaces
}
