// The node model: look-ups, navigation, attributes and the header
// properties of a document.

#include "XmlDump.h"
#include "XmlVerySimple.h"

#include <gtest/gtest.h>

namespace {

// Two sibling elements differ only in case ("item", "Item"), a comment sits between elements, and
// a third "item" holds a number. This lets the look-ups tell name, case and node type apart.
const char* const kSample = R"(<r><item id="1">one</item><Item id="2">two</Item><!--c--><item>3.5</item><x/></r>)";

class XmlNodeTest : public testing::Test {
protected:
    // Each test gets a freshly loaded sample. The ASSERT stops the test before root could be used
    // as null.
    void SetUp() override
    {
        xml.LoadFromBytes(kSample);
        root = xml.DocumentElement();
        ASSERT_NE(root, nullptr);
    }
    TXmlVerySimple xml;
    TXmlNode* root = nullptr;
};

TEST_F(XmlNodeTest, FindMatchesNameAndType)
{
    EXPECT_EQ(root->Find("item")->Text, "one");
    // Names match case-sensitively, so the element with id 2 is found only under "Item".
    EXPECT_EQ(root->Find("item", "id", "2"), nullptr); // case-sensitive by default
    EXPECT_EQ(root->Find("Item", "id", "2")->Text, "two");
    // Given an attribute name without a value, the first "item" with an id attribute is the match.
    EXPECT_EQ(root->Find("item", "id")->Text, "one");
    // An empty name with a type set selects by type alone. The only comment child is "c".
    EXPECT_EQ(root->Find("", {ntComment})->Text, "c");
    EXPECT_EQ(root->Find("", TXmlNodeTypes())->Text, "c"); // an empty set matches every type
    // No child element has an empty name, so nothing matches.
    EXPECT_EQ(root->Find("", {ntElement}), nullptr);
    EXPECT_EQ(root->FindNodes("item").size(), 2u);
    EXPECT_TRUE(root->HasChild("x"));
    EXPECT_FALSE(root->HasChild("y"));

    // Options live on the document and are read at call time. After doCaseInsensitive is included,
    // all three item elements match "ITEM", and attribute names also compare without case.
    xml.Options.include(doCaseInsensitive);
    EXPECT_EQ(root->FindNodes("ITEM").size(), 3u);
    EXPECT_EQ(root->Find("item", "ID", "2")->Text, "two");
}

TEST_F(XmlNodeTest, FindDefaultReadsTextAndNumbers)
{
    // The type of the default selects the overload. The QString form returns the text; the double
    // form parses it and falls back to the default when the node is missing or its text is not a
    // number.
    EXPECT_EQ(root->FindDefault("Item", QString("d")), "two");
    EXPECT_EQ(root->FindDefault("none", QString("d")), "d");
    EXPECT_DOUBLE_EQ(root->FindDefault("none", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(root->FindDefault("item", 1.5), 1.5); // "one" is no number

    // This adds a second top-level element. root still points at "r".
    TXmlNode* number = xml.AddChild("n");
    number->AddChild("v")->SetText(" 3.25 ");
    number->AddChild("w")->SetText("3,25");
    EXPECT_DOUBLE_EQ(number->FindDefault("v", 0.0), 3.25);
    // "3,25" gives the default 0.0, so the decimal comma of a locale is never accepted.
    EXPECT_DOUBLE_EQ(number->FindDefault("w", 0.0), 0.0); // the separator is always "."
}

TEST_F(XmlNodeTest, NavigatesSiblingsAndPaths)
{
    TXmlNode* first = root->FirstChild();
    EXPECT_EQ(first->GetAttr("id"), "1");
    EXPECT_EQ(first->PreviousSibling(), nullptr);
    EXPECT_EQ(first->NextSibling()->Text, "two");
    EXPECT_EQ(root->LastChild()->Name, "x");
    EXPECT_EQ(root->LastChild()->NextSibling(), nullptr);
    // "r" is the last top-level node because the sample has no declaration.
    EXPECT_EQ(root->NextSibling(), nullptr); // last at the top
    EXPECT_EQ(xml.Root()->NextSibling(), nullptr);
    // NextSibling(nullptr) on a list yields its first node.
    EXPECT_EQ(root->ChildNodes.NextSibling(nullptr), first);

    // FindChild walks a slash path from the top level, and each step matches case-sensitively. An
    // empty path gives null.
    EXPECT_EQ(xml.FindChild("r/Item")->Text, "two");
    EXPECT_EQ(xml.FindChild("r/missing"), nullptr);
    EXPECT_EQ(xml.FindChild(""), nullptr);
    EXPECT_EQ(root->FindPathTextDef("item"), "one");
    // A missing step yields an empty string: "x" has no child "y".
    EXPECT_EQ(root->FindPathTextDef("x/y"), "");
    QString text;
    // TryFindText reports by its return value whether a child was found.
    EXPECT_TRUE(root->ChildNodes.TryFindText("Item", text));
    EXPECT_EQ(text, "two");
    EXPECT_FALSE(root->ChildNodes.TryFindText("none", text));
}

TEST_F(XmlNodeTest, OutOfRangeRaises)
{
    // FirstChild on a node without children throws std::out_of_range, while LastChild on the same
    // node returns nullptr.
    EXPECT_THROW(root->LastChild()->FirstChild(), std::out_of_range);
    // root has 5 children (item, Item, comment, item, x), so Get accepts 0 to 4 only.
    EXPECT_THROW(root->ChildNodes.Get(5), std::out_of_range);
    EXPECT_THROW(root->ChildNodes.Get(-1), std::out_of_range);
    EXPECT_THROW(root->AttributeList.Get(0), std::out_of_range);
    // InsertChild accepts positions 0 to 5, where 5 appends; 6 throws.
    EXPECT_THROW(root->InsertChild("z", 6), std::out_of_range);
    EXPECT_EQ(root->LastChild()->LastChild(), nullptr);
}

TEST(XmlNode, BuildingTrimsNamesAndKeepsOrder)
{
    TXmlVerySimple xml;
    // Names are trimmed. InsertChild at 0 puts "b" before "c", and at 2 (the count then) it
    // appends "d" after "c". The new document's declaration is dumped first.
    TXmlNode* a = xml.AddChild(" a ");
    a->AddChild("c");
    a->InsertChild(" b", 0);
    a->InsertChild("d", 2);
    a->AddChild("t", ntText)->SetText("raw");
    EXPECT_EQ(dumpDocument(xml), R"(?xml version='1.0' encoding='utf-8' | a(b | c | d | #text"raw"))");
    // Inserting sets Parent on the new node.
    EXPECT_EQ(a->ChildNodes[1]->Parent, a);
    // DocumentElement skips the declaration and returns the first element.
    EXPECT_EQ(xml.DocumentElement(), a);

    a->Clear();
    EXPECT_FALSE(a->HasChildNodes());
}

TEST(XmlNode, AttributesKeepTheirPlace)
{
    TXmlVerySimple xml;
    TXmlNode* node = xml.AddChild("n");
    // SetAttribute returns the node for chaining. Setting "a" again replaces its value in its
    // original place.
    node->SetAttribute("a", "1")->SetAttribute("b", "2")->SetAttribute("a", "3");
    // Add with only a name makes a bare attribute and adds a second "b" beside the first.
    node->AttributeList.Add("flag");
    node->AttributeList.Add("b"); // no check for an existing name
    EXPECT_EQ(node->AttributeList.AsString(), R"( a="3" b="2" flag b)");
    // GetAttr returns the value of the first attribute with that name.
    EXPECT_EQ(node->GetAttr("b"), "2");
    EXPECT_EQ(node->GetAttr("none"), "");

    // Delete removes only the first "b", leaving the bare one.
    node->AttributeList.Delete("b");
    EXPECT_EQ(node->AttributeList.AsString(), R"( a="3" flag b)");
    EXPECT_EQ(node->AttributeList.Find("b")->AttributeType, atSingle);
    EXPECT_TRUE(node->AttributeList.FindDefault("none", true));
    // The boolean FindDefault reads "3" as false. A missing name gives the default.
    EXPECT_FALSE(node->AttributeList.FindDefault("a", true)); // only "1" is true here
    node->SetAttribute("a", "1");
    EXPECT_TRUE(node->AttributeList.FindDefault("a", false));
}

TEST(XmlNode, TextElement)
{
    TXmlVerySimple xml;
    TXmlNode* node = xml.AddChild("n");
    EXPECT_FALSE(node->IsTextElement());
    node->SetText("v");
    // A node counts as a text element only while it has text and no children.
    EXPECT_TRUE(node->IsTextElement());
    node->AddChild("c");
    EXPECT_FALSE(node->IsTextElement());
}

TEST(XmlDocumentHeader, PropertiesFollowTheDeclaration)
{
    TXmlVerySimple xml;
    EXPECT_EQ(xml.Version(), "1.0");
    EXPECT_EQ(xml.Encoding(), "utf-8");
    EXPECT_EQ(xml.StandAlone(), "");

    // Clear also removes the declaration, so Version reads "" once no header exists.
    xml.Clear();
    EXPECT_EQ(xml.Header(), nullptr);
    EXPECT_EQ(xml.Version(), "");
    xml.AddChild("a");
    // The header is created in front of "a" with the default version and encoding, then given
    // standalone.
    xml.SetStandAlone("yes"); // creates the header in front
    EXPECT_EQ(dumpDocument(xml), "?xml version='1.0' encoding='utf-8' standalone='yes' | a");
}

TEST(XmlEscape, NamedEntitiesOnly)
{
    EXPECT_EQ(TXmlVerySimple::Escape(R"(&<>"')"), "&amp;&lt;&gt;&quot;&apos;");
    // The attribute form leaves the apostrophe as it is, since values are written in double
    // quotes.
    EXPECT_EQ(TXmlAttribute::Escape(R"(&<>"')"), "&amp;&lt;&gt;&quot;'");
    // Unescape handles named entities only, one level deep. "&#65;" and a lone "&" stay as they
    // are.
    EXPECT_EQ(TXmlVerySimple::Unescape("&lt;&gt;&quot;&apos;&amp;amp;&#65;&"), R"(<>"'&amp;&#65;&)");
}

} // namespace
