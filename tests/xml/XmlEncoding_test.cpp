// How the document copy turns input bytes into text: by the encoding the
// document holds before loading, and by a byte-order mark when it holds none.

#include "XmlDump.h"
#include "XmlVerySimple.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The state the document is put into before loading. Fresh keeps what a new document holds, Ansi
// sets the encoding "ANSI", and Cleared calls Clear so that no encoding is held and only a
// byte-order mark can choose the decoding.
enum class Before { Fresh, Ansi, Cleared };

// One row: a label, the starting state, the raw bytes given to LoadFromBytes, and the expected
// dumpDocument string written as UTF-8 in the source.
struct EncodingCase {
    const char* what;
    Before before;
    QByteArray input;
    const char* tree;
};

// The UTF-16 rows pass an explicit length because the embedded zero bytes would end a C string
// early: 2 mark bytes plus 8 characters of 2 bytes each give 18.
const EncodingCase kCases[] = {
    {"UTF-8 with mark", Before::Fresh, "\xEF\xBB\xBF<n>\xC3\x85keri</n>", R"(n"Åkeri")"},
    {"UTF-8 without mark", Before::Fresh, "<n>\xC3\x85keri</n>", R"(n"Åkeri")"},
    {"declared encoding is not looked at", Before::Fresh,
     "<?xml version=\"1.0\" encoding=\"windows-1252\"?><n>\xC3\xA4</n>",
     R"(?xml version='1.0' encoding='windows-1252' | n"ä")"},
    {"invalid UTF-8 gives replacement characters", Before::Fresh, "<n>\xC5k</n>", "n\"\xEF\xBF\xBDk\""},
    {"ANSI", Before::Ansi, "<n a=\"\xF6\">\xC5keri \x80</n>", R"(n a='ö'"Åkeri €")"},
    {"ANSI keeps a mark as characters", Before::Ansi, "\xEF\xBB\xBF<a/>", R"(#text"ï»¿" | a)"},
    {"no encoding, UTF-8 mark", Before::Cleared, "\xEF\xBB\xBF<n>\xC3\xB6</n>", R"(n"ö")"},
    {"no encoding, no mark", Before::Cleared, "<n>\xC3\xB6</n>", R"(n"ö")"},
    {"no encoding, UTF-16 little endian", Before::Cleared, QByteArray("\xFF\xFE<\0n\0>\0\xF6\0<\0/\0n\0>\0", 18),
     R"(n"ö")"},
    {"no encoding, UTF-16 big endian", Before::Cleared, QByteArray("\xFE\xFF\0<\0n\0>\0\xF6\0<\0/\0n\0>", 18),
     R"(n"ö")"},
    // Element text is unescaped and decoded in one pass; these hold it to
    // unescaping first and decoding after.
    {"entities past the first eight bytes", Before::Fresh, "<n>abcdefghij&lt;klmnopqrst&amp;amp;</n>",
     R"(n"abcdefghij<klmnopqrst&amp;")"},
    {"entities between letters of every length", Before::Fresh,
     "<n>\xC3\xA4&amp;\xE2\x82\xAC&apos;\xF0\x9F\x98\x80&quot;x</n>", "n\"ä&€'\xF0\x9F\x98\x80\"x\""},
    {"unfinished entities stay", Before::Fresh, "<n>&am &l &quot &</n>", R"(n"&am &l &quot &")"},
    {"a broken letter beside entities", Before::Fresh, "<n>&lt;\xC3&gt;\xE2\x82&amp;</n>",
     "n\"<\xEF\xBF\xBD>\xEF\xBF\xBD\xEF\xBF\xBD&\""},
    {"encoded surrogates and overlong forms are replaced", Before::Fresh, "<n>\xED\xA0\x80|\xC0\x80</n>",
     "n\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD\""},
    {"marks and noncharacters inside text are kept", Before::Fresh, "<n>\xEF\xBB\xBF\xEF\xBF\xBE</n>",
     "n\"\xEF\xBB\xBF\xEF\xBF\xBE\""},
    {"text nodes are decoded but not unescaped", Before::Fresh, "<p><b/>\xC3\xA4 &amp; \xC3</p>",
     "p(b | #text\"ä &amp; \xEF\xBF\xBD\")"},
};

// No members are needed here, because each row of kCases becomes its own test instance.
class XmlEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(XmlEncoding, DecodesTheInput)
{
    TXmlVerySimple xml;
    // SetEncoding and Clear must come before LoadFromBytes, because the state held at load time
    // picks the decoding.
    if (GetParam().before == Before::Ansi)
        xml.SetEncoding("ANSI");
    if (GetParam().before == Before::Cleared)
        xml.Clear();
    xml.LoadFromBytes(GetParam().input);
    // The expected literal holds UTF-8 bytes, so it is decoded with fromUtf8 before being compared
    // with the dump.
    EXPECT_EQ(dumpDocument(xml), QString::fromUtf8(GetParam().tree));
}

// The rows are named "case0", "case1" and so on by index, because the labels contain spaces, which
// test names cannot hold.
INSTANTIATE_TEST_SUITE_P(Cases, XmlEncoding, testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// An 8-bit document of an older version goes in and out unchanged.
TEST(XmlEncodingFiles, AnsiFileRoundTripsThroughFiles)
{
    // The directory and the file in it are removed when dir leaves scope at the end of the test.
    QTemporaryDir dir;
    const QString path = dir.filePath("old.xml");
    // The CR LF line ends and two-space indent match the writer's layout, so saving the loaded
    // tree can reproduce these exact bytes. The 8-bit byte after "Tr" must load as "Trä".
    const QByteArray content = "<?xml version=\"1.0\" encoding=\"ANSI\"?>\r\n<RECORDS>\r\n  <A>Tr\xE4</A>\r\n</RECORDS>";
    {
        // The inner scope closes the file, so its bytes are written out before LoadFromFile opens
        // the same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    TXmlVerySimple xml;
    // The encoding is set before loading: the document's own setting, not the declaration in the
    // file, decides the decoding.
    xml.SetEncoding("ANSI");
    xml.LoadFromFile(path, 4096);
    EXPECT_EQ(xml.FindChild("RECORDS/A")->Text, QString::fromUtf8("Trä"));

    // SaveToFile overwrites the same path. The read-back equals the input, so no byte-order mark
    // is written for "ANSI".
    xml.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

TEST(XmlEncodingFiles, StreamIsReadFromItsPosition)
{
    // If loading started at the buffer's beginning, the bytes "skip" would appear in the tree.
    // Seeking past them shows that LoadFromStream reads from the current position.
    QByteArray bytes = "skip<a/>";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(4);
    TXmlVerySimple xml;
    xml.LoadFromStream(buffer, 4096);
    EXPECT_EQ(dumpDocument(xml), "a");
}

} // namespace
