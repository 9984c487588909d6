// Reading: the tree the document copy builds from each kind of input,
// including the tolerant cases.

#include "XmlDump.h"
#include "XmlVerySimple.h"

#include <gtest/gtest.h>

namespace {

// One row: a label, the input bytes and the expected dumpDocument string.
struct ParseCase {
    const char* what;
    const char* input;
    const char* tree;
};

// Several rows pin tolerant reading. An end tag closes the current element whatever its name, so
// in "<a><b></a></b><c/>" the "</a>" closes b and "</b>" closes a. Unclosed elements end with the
// input, and stray end tags at the top are dropped. Markup after "!" other than comments, CDATA
// and DOCTYPE becomes an element named "!FOO"; it is never closed, so "a" becomes its child.
const ParseCase kCases[] = {
    {"quote styles and a bare attribute", R"(<a x='1' y="2" z/>)", "a x='1' y='2' z"},
    {"one level of unescaping", "<n>&amp;lt;</n>", R"(n"&lt;")"},
    {"numeric references stay", "<n v=\"&#65;&lt;\">&#65;&lt;&#x42;</n>", R"(n v='&#65;<'"&#65;<&#x42;")"},
    {"entities in attribute values", R"(<a v="&lt;&gt;&quot;&apos;&amp;amp;"/>)", R"(a v='<>"'&amp;')"},
    {"text before, inside and after a child", "<p>a<b>c</b>d</p>", R"(p"a"(b"c" | #text"d"))"},
    {"text nodes keep entities", "<p><b/>x &amp; y</p>", R"(p(b | #text"x &amp; y"))"},
    {"element text is not trimmed", "<a> x </a>", R"(a" x ")"},
    {"white space between elements dropped", "<a>\r\n  <b/>\r\n\t<c/>\n</a>", "a(b | c)"},
    {"two top-level elements", "<a/><b>t</b>", R"(a | b"t")"},
    {"end tags are not compared", "<a><b></a></b><c/>", "a(b) | c"},
    {"unmatched end tag at the top", "</x><a/></y>", "a"},
    {"unclosed elements end with the input", "<a><b>text", R"(a(b"text"))"},
    {"text after the last element", "<a/>tail", R"(a | #text"tail")"},
    {"declaration and instruction", R"(<?xml version="1.0"?><?pi some text?><a/>)",
     R"(?xml version='1.0' | ?pi"pi some text" | a)"},
    {"comment", "<a><!-- c > d --></a>", R"(a(#comment" c > d "))"},
    {"document type", "<!DOCTYPE html><a/>", R"(#doctype"html" | a)"},
    {"document type with internal subset", R"(<!DOCTYPE n [<!ENTITY e "x">]><n/>)",
     R"(#doctype"n [<!ENTITY e "x">]" | n)"},
    {"character data", "<a><![CDATA[x<y&amp;]]></a>", R"(a(#cdata"x<y&amp;"))"},
    {"other markup after ! is a tag", "<!FOO bar><a/>", "!FOO bar(a)"},
    {"a value without quotes is lost", "<a x=1 y=2/>", "a x=''"},
    {"an unquoted value runs to the next quote", R"(<a x=1 y="2"/>)", "a x='2'"},
    {"spaces around =", R"(<a x = "1"/>)", "a x='1'"},
    {"attributes split by tab and line break", "<a\tx=\"1\"\r\n   y='2'/>", "a x='1' y='2'"},
    {"a repeated attribute is kept twice", R"(<a id="1" id="2"/>)", "a id='1' id='2'"},
    {"prefixed names are plain names", R"(<qv:control qv:name="x"/>)", "qv:control qv:name='x'"},
    {"empty input", "", ""},
    {"text only", "just text", R"(#text"just text")"},
    {"a lone < at the end", "<a/><", "a"},
};

class XmlParse : public testing::TestWithParam<ParseCase> {};

TEST_P(XmlParse, BuildsTheTree)
{
    // Loading replaces the whole tree, including the declaration a new document starts with, so
    // only the parsed nodes are dumped.
    TXmlVerySimple xml;
    xml.LoadFromBytes(GetParam().input);
    EXPECT_EQ(dumpDocument(xml), QString::fromUtf8(GetParam().tree));
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlParse, testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(XmlParseWhitespace, PreservedWhenAsked)
{
    TXmlVerySimple xml;
    // This must be set before loading. Then "\n " is kept as the text of a, and the " " after b
    // becomes a text node.
    xml.SetPreserveWhitespace(true);
    xml.LoadFromBytes("<a>\n <b/> </a>");
    EXPECT_EQ(dumpDocument(xml), R"(a"
 "(b | #text" "))");
}

TEST(XmlParseInstructions, AttributesOnlyWhenAsked)
{
    TXmlVerySimple xml;
    xml.LoadFromBytes(R"(<?style href="a.css"?>)");
    // By default an instruction keeps its name followed by its content as text, and has no
    // attributes.
    EXPECT_EQ(dumpDocument(xml), R"(?style"style href="a.css"")");
    // The option affects only later loads, so the same input is read again.
    xml.Options.include(doParseProcessingInstr);
    xml.LoadFromBytes(R"(<?style href="a.css"?>)");
    EXPECT_EQ(dumpDocument(xml), R"(?style"style href="a.css"" href='a.css')");
}

struct DocumentElementCase {
    const char* input;
    // A nullptr name means the input has no document element.
    const char* name; // nullptr: none
};

class XmlDocumentElement : public testing::TestWithParam<DocumentElementCase> {};

// DocumentElement is the first top-level element that was closed: in "<a><b/>", a is never closed,
// so none exists. The element found hangs under Root, not under another node.
TEST_P(XmlDocumentElement, IsTheFirstClosedTopLevelElement)
{
    TXmlVerySimple xml;
    xml.LoadFromBytes(GetParam().input);
    const TXmlNode* element = xml.DocumentElement();
    if (!GetParam().name) {
        EXPECT_EQ(element, nullptr);
        return;
    }
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Name, GetParam().name);
    EXPECT_EQ(element->Parent, xml.Root());
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlDocumentElement,
                         testing::Values(DocumentElementCase{"<?xml version='1.0'?><!--c--><a><b/></a><c/>", "a"},
                                         DocumentElementCase{"<a/><b/>", "a"},
                                         DocumentElementCase{"</x><a></a>", "a"},
                                         DocumentElementCase{"<a><b/>", nullptr}));

TEST(XmlParseHeader, ParsingReplacesEverything)
{
    TXmlVerySimple xml;
    xml.AddChild("old");
    // Loading drops the "old" element. The declaration is kept as read, with its upper-case name,
    // and Version and StandAlone read its attributes.
    xml.LoadFromBytes(R"(<?XML version="1.1" encoding="UTF-8" standalone="yes"?><new/>)");
    EXPECT_EQ(dumpDocument(xml), "?XML version='1.1' encoding='UTF-8' standalone='yes' | new");
    EXPECT_EQ(xml.Version(), "1.1");
    EXPECT_EQ(xml.StandAlone(), "yes");

    // Input without a declaration leaves no header, so Encoding reads "".
    xml.LoadFromBytes("<plain/>");
    EXPECT_EQ(xml.Header(), nullptr);
    EXPECT_EQ(xml.Encoding(), "");
}

} // namespace
