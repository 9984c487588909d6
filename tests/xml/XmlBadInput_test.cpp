// Input from outside never crashes either copy: truncated and random bytes
// give a tolerant tree, nesting beyond any real document is refused with
// an error, and I/O failures are reported, never passed over.

#include "QvXmlVerySimple.h"
#include "XmlDump.h"
#include "XmlVerySimple.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One sample that mixes a byte-order mark, a declaration, a document type with an internal subset,
// a comment, entity and character references, character data, a prefixed element and an 8-bit
// byte, so that its prefixes stop inside each construct.
const QByteArray kSample =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!DOCTYPE x [<!ENTITY e \"v\">]>\r\n"
    "<svg xmlns:qv=\"urn:qv\" width=\"10\">\r\n  <!-- note -->\r\n  <text x='1'>\xC3\x85keri &amp; co &#xC5;&#229;</text>"
    "<![CDATA[a<b]]>\r\n  <qv:control value=\"TEdit\" values=\"Text='\xF6&#246;&#x1F600;'\"/>\r\n</svg>";

template <class Document>
void parsesEveryPrefix()
{
    // Every prefix length from 0, the empty input, up to the whole sample is loaded, and the
    // result saved, without any exception.
    for (qsizetype length = 0; length <= kSample.size(); ++length) {
        Document xml;
        EXPECT_NO_THROW(xml.LoadFromBytes(kSample.first(length))) << "prefix of " << length << " bytes";
        EXPECT_NO_THROW(xml.SaveToBytes());
    }
}

TEST(XmlBadInput, EveryTruncationParses)
{
    parsesEveryPrefix<TXmlVerySimple>();
    parsesEveryPrefix<TQvXmlVerySimple>();
}

// Random documents drawn mostly from markup characters, so that every
// branch of the reader is reached; the generator is seeded, so a failure
// repeats.
QByteArray randomDocument(QRandomGenerator& random)
{
    // '<' and '>' appear twice in the alphabet to raise their odds. One byte in four is drawn from
    // all 256 values and the rest from the alphabet, and a document has 0 to 399 bytes.
    static const QByteArray alphabet = "<<>>/!?-=[]\"' \r\n\tabAB019&;#x\x80\xC3\xEF\xBB\xBF";
    QByteArray bytes(random.bounded(400), '\0');
    for (char& c : bytes)
        c = random.bounded(4) == 0 ? char(random.bounded(256)) : alphabet[random.bounded(int(alphabet.size()))];
    return bytes;
}

TEST(XmlBadInput, RandomBytesGiveATree)
{
    // The fixed seed gives the same 3000 documents on every run, and the hex dump in the message
    // reproduces any failing one.
    QRandomGenerator random(20260314);
    for (int i = 0; i < 3000; ++i) {
        const QByteArray input = randomDocument(random);
        TXmlVerySimple xml;
        TQvXmlVerySimple kit;
        ASSERT_NO_THROW(xml.LoadFromBytes(input)) << input.toHex().constData();
        ASSERT_NO_THROW(kit.LoadFromBytes(input)) << input.toHex().constData();
        // What was written reads again.
        TXmlVerySimple again;
        ASSERT_NO_THROW(again.LoadFromBytes(xml.SaveToBytes()));
    }
}

template <class Document>
void nestingLimit(const char* open, const char* close)
{
    // Exactly MaxDepth open elements are accepted, while MaxDepth + 1 throw, even though those
    // have no closing tags at all.
    const int limit = Document::MaxDepth;
    Document xml;
    xml.Options.include(doCompact);
    xml.LoadFromBytes(QByteArray(open).repeated(limit) + QByteArray(close).repeated(limit));
    EXPECT_NE(xml.DocumentElement(), nullptr);
    EXPECT_FALSE(xml.SaveToBytes().isEmpty());

    EXPECT_THROW(xml.LoadFromBytes(QByteArray(open).repeated(limit + 1)), EXmlError);
    // Elements that close at once do not nest.
    EXPECT_NO_THROW(xml.LoadFromBytes(QByteArray("<a/>").repeated(3 * limit)));
    // Leaving levels makes room again.
    EXPECT_NO_THROW(xml.LoadFromBytes((QByteArray(open).repeated(limit) + QByteArray(close).repeated(limit)).repeated(2)));
}

TEST(XmlBadInput, NestingIsLimited)
{
    nestingLimit<TXmlVerySimple>("<a>", "</a>");
    nestingLimit<TQvXmlVerySimple>("<a>", "</a>");
    nestingLimit<TXmlVerySimple>("<!x>", "</a>"); // unknown "<!" markup nests too
}

TEST(XmlBadInput, DeepTreesBuiltInCodeAreWrittenAndFreed)
{
    // The million-level chain is built in a loop. The compact output must end with the innermost
    // empty element followed by 999,999 closing tags.
    const int depth = 1'000'000;
    auto xml = std::make_unique<TXmlVerySimple>();
    xml->Options.include(doCompact);
    TXmlNode* node = xml->AddChild("a");
    for (int i = 1; i < depth; ++i)
        node = node->AddChild("a");
    const QByteArray bytes = xml->SaveToBytes();
    EXPECT_TRUE(bytes.endsWith(QByteArray("<a/>") + QByteArray("</a>").repeated(depth - 1)));
    xml.reset(); // frees a million levels without recursion
}

TEST(XmlBadInput, HugeAttributeValue)
{
    // 8 << 20 = 8,388,608 bytes, which must be read back at full length.
    const QByteArray value(8 << 20, 'v');
    TXmlVerySimple xml;
    xml.LoadFromBytes("<a v=\"" + value + "\"/>");
    EXPECT_EQ(xml.DocumentElement()->GetAttr("v").size(), value.size());
}

struct UnterminatedCase {
    const char* input;
    const char* tree;
};

class XmlUnterminated : public testing::TestWithParam<UnterminatedCase> {};

TEST_P(XmlUnterminated, TakesTheRestOfTheInput)
{
    TXmlVerySimple xml;
    xml.LoadFromBytes(GetParam().input);
    EXPECT_EQ(dumpDocument(xml), GetParam().tree);
}

// Each unclosed construct takes the rest of the input; an unclosed attribute value still gives the
// attribute, x='1'.
INSTANTIATE_TEST_SUITE_P(Cases, XmlUnterminated,
                         testing::Values(UnterminatedCase{"<a><!-- c", R"(a(#comment" c"))"},
                                         UnterminatedCase{"<a><![CDATA[x", R"(a(#cdata"x"))"},
                                         UnterminatedCase{"<?pi x", R"(?pi"pi x")"},
                                         UnterminatedCase{"<!DOCTYPE d [x", R"(#doctype"d [x]")"},
                                         UnterminatedCase{"<a x=\"1", "a x='1'"},
                                         UnterminatedCase{"<a", "a"}));

TEST(XmlFiles, MissingFileRaisesWithItsName)
{
    TXmlVerySimple xml;
    try {
        // The directory does not exist, and the error message must name the file.
        xml.LoadFromFile(QDir::temp().filePath("no-such-dir-lnota/none.xml"));
        FAIL() << "no exception";
    } catch (const EXmlError& e) {
        EXPECT_NE(std::string(e.what()).find("none.xml"), std::string::npos) << e.what();
    }
}

// A device that refuses every write, as a full disk would.
class FailingDevice : public QIODevice {
public:
    // Opened in the constructor, because QIODevice refuses writes to a closed device before ever
    // calling writeData.
    FailingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override
    {
        setErrorString("disk full");
        return -1;
    }
};

TEST(XmlFiles, WriteFailuresRaise)
{
    TXmlVerySimple xml;
    xml.AddChild("a");
    FailingDevice device;
    // Both a refused write and a file in a missing directory must raise rather than pass silently.
    EXPECT_THROW(xml.SaveToStream(device), EXmlError);

    QTemporaryDir dir;
    EXPECT_THROW(xml.SaveToFile(dir.filePath("missing/a.xml")), EXmlError);
}

TEST(XmlFiles, SavingReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.xml");
    TXmlVerySimple xml;
    // The second save is far shorter than the first. The file must then hold exactly "<b/>", with
    // no tail of the 100 characters and no other file left in the directory.
    xml.AddChild("long")->SetText(QString(100, 'x'));
    xml.SaveToFile(path);
    xml.Clear();
    xml.AddChild("b");
    xml.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "<b/>");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.xml"});
}

} // namespace
