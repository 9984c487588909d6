// Writing: the exact bytes of each layout rule. Inputs without a
// declaration leave the document without header, so those are written as
// plain 8-bit text without byte-order mark.

#include "XmlDump.h"
#include "XmlVerySimple.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The mark bytes followed by the declaration a new document holds. Tests that expect no mark drop
// its first 3 bytes.
const QByteArray kHead = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>";

struct RoundTripCase {
    const char* what;
    const char* input;
    const char* output;
};

// Layout rules: CR LF between nodes, two spaces of indent per level, text and CDATA joined to the
// previous node on its line, and no break after the last node. Inputs without a declaration are
// written without a header or mark.
const RoundTripCase kRoundTrips[] = {
    {"attributes in double quotes, bare stays bare", R"(<a x='1' y="2" z/>)", R"(<a x="1" y="2" z/>)"},
    {"mixed content keeps its characters", "<p>a<b>c</b>d</p>", "<p>a<b>c</b>d</p>"},
    {"children indented two spaces a level", "<a><b><c/></b></a>",
     "<a>\r\n  <b>\r\n    <c/>\r\n  </b>\r\n</a>"},
    {"text of a parent runs into its first child", "<a>t<b/></a>", "<a>t<b/>\r\n</a>"},
    {"after a closing text node the next node follows on the line", "<r><p>x<b/>y</p><q/></r>",
     "<r>\r\n  <p>x<b/>y</p><q/>\r\n</r>"},
    {"two top-level elements on their own lines", "<a/><b>t</b>", "<a/>\r\n<b>t</b>"},
    {"text nodes are written as stored", "<p><b/>x &amp; y</p>", "<p>\r\n  <b/>x &amp; y</p>"},
    {"comment, document type and instruction", "<!DOCTYPE html><!--c--><?pi x?><a/>",
     "<!DOCTYPE html>\r\n<!--c-->\r\n<?pi x?>\r\n<a/>"},
    {"character data sits directly after the previous node", "<a><b/><![CDATA[x<y]]></a>",
     "<a>\r\n  <b/><![CDATA[x<y]]>\r\n</a>"},
    {"unescaped and escaped again", R"(<n v="&apos;&quot;">&lt;&apos;</n>)", R"(<n v="'&quot;">&lt;&apos;</n>)"},
    {"declaration as read", R"(<?xml version="1.0" encoding="ANSI"?><a/>)",
     "<?xml version=\"1.0\" encoding=\"ANSI\"?>\r\n<a/>"},
};

class XmlRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(XmlRoundTrip, WritesTheExpectedBytes)
{
    TXmlVerySimple xml;
    xml.LoadFromBytes(GetParam().input);
    // Each input is loaded into a fresh document and saved, so only what was read decides the
    // output.
    EXPECT_EQ(xml.SaveToBytes(), QByteArray(GetParam().output));
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(XmlWrite, NewDocumentWithOneElement)
{
    TXmlVerySimple xml;
    // A new document keeps its declaration, so kHead comes first and then a line break.
    xml.AddChild("a");
    EXPECT_EQ(xml.SaveToBytes(), kHead + "\r\n<a/>");
}

struct TextCase {
    const char* text;
    const char* attribute;
    const char* output;
};

class XmlEscaping : public testing::TestWithParam<TextCase> {};

TEST_P(XmlEscaping, TextAndAttributeValues)
{
    TXmlVerySimple xml;
    // SetText returns the node, so the attribute is set on "n" too.
    xml.AddChild("n")->SetText(QString::fromUtf8(GetParam().text))->SetAttribute("v", GetParam().attribute);
    EXPECT_EQ(xml.SaveToBytes(), kHead + "\r\n" + GetParam().output);
}

// The apostrophe is escaped in text but not in the double-quoted value. Empty text makes the
// element self-closing.
INSTANTIATE_TEST_SUITE_P(Cases, XmlEscaping,
                         testing::Values(TextCase{"v", "w", R"(<n v="w">v</n>)"},
                                         TextCase{"a<b", "a<b", R"(<n v="a&lt;b">a&lt;b</n>)"},
                                         TextCase{"it's", "it's", R"(<n v="it's">it&apos;s</n>)"},
                                         TextCase{"&\">", "&\">", R"(<n v="&amp;&quot;&gt;">&amp;&quot;&gt;</n>)"},
                                         TextCase{"", "", R"(<n v=""/>)"}));

TEST(XmlWrite, WithoutHeaderWritesAnsiWithoutMark)
{
    TXmlVerySimple xml;
    // Clear removes the header, so writing uses the 8-bit code page without a mark. "Ω", which the
    // code page lacks, becomes "?".
    xml.Clear();
    xml.AddChild("n")->SetText(QString::fromUtf8("Åkeri € Ω"));
    EXPECT_EQ(xml.SaveToBytes(), QByteArray("<n>\xC5keri \x80 ?</n>"));
}

TEST(XmlWrite, AnsiEncodingWritesTheCodePage)
{
    TXmlVerySimple xml;
    // With "ANSI" the header stays but no mark is written, and the text uses the 8-bit code page.
    xml.SetEncoding("ANSI");
    xml.AddChild("n")->SetText(QString::fromUtf8("Sågvägen"));
    EXPECT_EQ(xml.SaveToBytes(), QByteArray("<?xml version=\"1.0\" encoding=\"ANSI\"?>\r\n<n>S\xE5gv\xE4gen</n>"));
}

TEST(XmlWrite, CompactHasNoLineBreaksOrIndent)
{
    TXmlVerySimple xml;
    // Compact drops even the line break after the declaration.
    xml.Options.include(doCompact);
    xml.AddChild("a")->AddChild("b")->AddChild("c");
    EXPECT_EQ(xml.SaveToBytes(), kHead + "<a><b><c/></b></a>");
}

TEST(XmlWrite, MarkOnlyAtTheStartOfTheStreamAndWhenWanted)
{
    TXmlVerySimple xml;
    xml.AddChild("a");
    QByteArray bytes = "x";
    QBuffer buffer(&bytes);
    // In append mode the stream is not at its start, so no mark is written there even though
    // doWriteBOM is on.
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    xml.SaveToStream(buffer);
    EXPECT_EQ(bytes, "x" + kHead.sliced(3) + "\r\n<a/>");

    // Without doWriteBOM, the mark is left out even at the start of a stream.
    xml.Options.exclude(doWriteBOM);
    EXPECT_EQ(xml.SaveToBytes(), kHead.sliced(3) + "\r\n<a/>");
}

TEST(XmlWrite, DocumentTextIsTheWholeDocument)
{
    TXmlVerySimple xml;
    xml.AddChild("n")->SetText(QString::fromUtf8("ö"));
    // Text() returns the whole document, declaration included and without a mark.
    EXPECT_EQ(xml.Text(), QString::fromUtf8("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<n>ö</n>"));

    // SetText parses the string and replaces everything, including the declaration.
    xml.SetText(QString::fromUtf8("<m>å</m>"));
    EXPECT_EQ(dumpDocument(xml), QString::fromUtf8(R"(m"å")"));
}

} // namespace
