// The graphics kit's copy: byte-wise reading with UTF-8 element text and
// numeric character references, "<!" always read as a comment, its own
// stream reader and attribute look-ups.

#include "QvXmlVerySimple.h"
#include "XmlDump.h"

#include <gtest/gtest.h>

namespace {

// Input bytes and the expected dumpDocument text, written in UTF-8; what only describes the case.
struct KitCase {
    const char* what;
    QByteArray input;
    const char* tree;
};

const KitCase kCases[] = {
    {"text as UTF-8, attribute values one byte a character",
     "<qv:control values=\"Prompt='F\xF6rnamn \x80'\">\xC3\x85keri</qv:control>",
     R"(qv:control values='Prompt='Förnamn €''"Åkeri")"},
    {"bytes that are no UTF-8 read as the 8-bit code page", "<text>\xC5keri</text>", R"(text"Åkeri")"},
    {"characters beyond 16 bits", "<text>\xF0\x9F\x98\x80</text>", "text\"\xF0\x9F\x98\x80\""},
    {"a comment keeps its exclamation mark", "<a><!-- c --></a>", R"(a(#comment"!-- c "))"},
    {"a document type without comment end swallows the rest", "<!DOCTYPE svg><svg><rect/></svg>",
     R"(#comment"!DOCTYPE svg><svg><rect/></svg>")"},
    {"a document type up to the next comment end", "<!DOCTYPE svg><!--x--><svg/>",
     R"(#comment"!DOCTYPE svg><!--x" | svg)"},
    {"character data is a comment too", "<a><![CDATA[x]]>--></a>", R"(a(#comment"![CDATA[x]]>"))"},
    {"no byte-order-mark handling", "\xEF\xBB\xBF<a/>", "#text\"\xEF\xBB\xBF\" | a"},
    {"entities as in the document copy", "<a v=\"&quot;&amp;amp;\">&lt;</a>", R"(a v='"&amp;'"<")"},
    {"entities beside UTF-8 and 8-bit letters", "<text>\xC3\xA4&amp;\xE4&lt;</text>", R"(text"ä&ä<")"},
    {"character references in attribute values", "<a v=\"S&#246;k &#xE5;&#x1f600;&#9;&lt;\xE4\"/>",
     "a v='S\xC3\xB6k \xC3\xA5\xF0\x9F\x98\x80\t<\xC3\xA4'"},
    {"character references in element text, one level", "<text>&#229;&#xE4;&amp;#246;</text>",
     R"(text"åä&#246;")"},
    {"character references beside 8-bit letters", "<text>\xE4&#229;</text>", R"(text"äå")"},
    {"references to no character stay as written",
     "<a v=\"&#0;&#xD800;&#xFFFE;&#x110000;&#99999999999;&#1;&#X41;&#x;&#;&#6a;&#65\">&#0;&#x;&#65</a>",
     R"(a v='&#0;&#xD800;&#xFFFE;&#x110000;&#99999999999;&#1;&#X41;&#x;&#;&#6a;&#65'"&#0;&#x;&#65")"},
};

class QvXmlParse : public testing::TestWithParam<KitCase> {};

TEST_P(QvXmlParse, BuildsTheTree)
{
    TQvXmlVerySimple xml;
    xml.LoadFromBytes(GetParam().input);
    EXPECT_EQ(dumpDocument(xml), QString::fromUtf8(GetParam().tree));
}

// Cases are named by their index, because the descriptions contain spaces, which GoogleTest does
// not allow in test names.
INSTANTIATE_TEST_SUITE_P(Cases, QvXmlParse, testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(QvXml, SetTextTakesTheTemplatesForm)
{
    TQvXmlVerySimple xml;
    // SetText takes a QString rather than bytes. TryFindText then finds the "text" element among
    // the document's children and returns its text.
    xml.SetText(QString::fromUtf8("<text prompt=\"Förnamn\">Åkeri</text>"));
    EXPECT_EQ(dumpDocument(xml), QString::fromUtf8(R"(text prompt='Förnamn'"Åkeri")"));
    QString text;
    EXPECT_TRUE(xml.ChildNodes().TryFindText("text", text));
    EXPECT_EQ(text, QString::fromUtf8("Åkeri"));
}

TEST(QvXml, WritesAsTheDocumentCopy)
{
    TQvXmlVerySimple xml;
    xml.LoadFromBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg>\n  <text x=\"1\">\xC3\xA5</text>\n</svg>");
    // Saving adds a byte-order mark, writes every line break as CR LF and keeps the indentation
    // and the element text bytes as read.
    EXPECT_EQ(xml.SaveToBytes(),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<svg>\r\n  <text x=\"1\">\xC3\xA5</text>\r\n</svg>");
}

// Values read from references or from 8-bit bytes go out as references,
// so both this copy and any other reader read back the same text.
TEST(QvXml, WritesAttributeValuesInAsciiAndReadsThemBack)
{
    TQvXmlVerySimple xml;
    xml.LoadFromBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a v=\"S&#246;k &#8364;&#x1F600; a&#10;b\" w=\"F\xF6r\">"
                      "\xC3\xA5</a>");
    xml.Options.exclude(doWriteBOM); // which this copy would read as text
    // A reference read in hex goes out in decimal, for example x1F600 as 128512. The 8-bit byte in
    // w becomes a reference, while the element text stays in UTF-8.
    const QByteArray written = xml.SaveToBytes();
    EXPECT_EQ(written, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                       "<a v=\"S&#246;k &#8364;&#128512; a&#10;b\" w=\"F&#246;r\">\xC3\xA5</a>");
    TQvXmlVerySimple again;
    again.LoadFromBytes(written);
    // Reading the written bytes again must give the same tree as the first read.
    EXPECT_EQ(dumpDocument(again), dumpDocument(xml));
    EXPECT_EQ(dumpDocument(again), QString::fromUtf8("?xml version='1.0' encoding='UTF-8' | a v='Sök €😀 a\nb' w='För'\"å\""));
}

TEST(QvXmlStreamReader, ReadsUpToOneStopCharOrAString)
{
    TQvXmlStreamReader reader("ab<cd-->ef", xmldom::TXmlTextCodec::Bytes);
    // Without etoDeleteStopChar the stop char stays unread, as FirstChar shows; with it the char
    // is consumed.
    EXPECT_EQ(reader.ReadText("<", {}), "ab");
    EXPECT_EQ(reader.FirstChar(), QChar('<'));
    EXPECT_EQ(reader.ReadText("<", {etoDeleteStopChar}), "");
    EXPECT_TRUE(reader.IsUppercaseText("anything")); // always true, consumes nothing
    // etoStopString treats "-->" as a whole string and removes it, so the next read starts at
    // "ef".
    EXPECT_EQ(reader.ReadText("-->", {etoStopString, etoDeleteStopChar}), "cd");
    EXPECT_EQ(reader.ReadText("<", {}), "ef");
    EXPECT_TRUE(reader.EndOfStream());
}

TEST(QvXmlStreamReader, SeveralStopCharsAreNotSupported)
{
    TQvXmlStreamReader reader("a b", xmldom::TXmlTextCodec::Bytes);
    try {
        reader.ReadText(" =", {});
        FAIL() << "no exception";
    } catch (const EXmlError& e) {
        EXPECT_STREQ(e.what(), "todo");
    }
}

struct LookupCase {
    const char* value; // nullptr: attribute absent
    const char* asString;
    int asInteger;
    bool asBoolean;
};

class QvXmlAttributeLookup : public testing::TestWithParam<LookupCase> {};

// FindDefault's result follows the type of its default. Integers parse only from "1" and "42"; a
// present value reads as true only for "1" or lowercase "true", and the default true is used only
// when the attribute is absent.
TEST_P(QvXmlAttributeLookup, FindDefault)
{
    TQvXmlVerySimple xml;
    TQvXmlNode* node = xml.AddChild("a");
    if (GetParam().value)
        node->SetAttribute("v", GetParam().value);
    const TQvXmlAttributeList& list = node->AttributeList;
    EXPECT_EQ(list.FindDefault("v", "dflt"), GetParam().asString);
    EXPECT_EQ(list.FindDefault("v", -7), GetParam().asInteger);
    EXPECT_EQ(list.FindDefault("v", true), GetParam().asBoolean);
}

INSTANTIATE_TEST_SUITE_P(Cases, QvXmlAttributeLookup,
                         testing::Values(LookupCase{nullptr, "dflt", -7, true}, LookupCase{"1", "1", 1, true},
                                         LookupCase{"true", "true", -7, true}, LookupCase{"TRUE", "TRUE", -7, false},
                                         LookupCase{"42", "42", 42, false}, LookupCase{"4x", "4x", -7, false},
                                         LookupCase{"", "", -7, false}));

} // namespace
