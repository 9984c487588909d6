// Tables as zipped XML and as schema: names and values as the online service
// reads them, checked with unzip, Python's zipfile and xmllint.

#include "XmlExport.h"

#include "DbTable.h"
#include "DbTestSupport.h"
#include "ExchangeTestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The names need XmlSafeName: one starts with a digit and holds a space, one has a hyphen, one is
// non-ASCII. The fourth value marks required fields: in the schema, Kund-nr gets no minOccurs
// while 1st line and Å get minOccurs 0.
TTableSchema sampleSchema()
{
    TTableSchema schema;
    schema.Name = QStringLiteral("sample");
    schema.Fields = {
        {QStringLiteral("Id"), TDbFieldType::ftAutoInc, 0, true},
        {QStringLiteral("1st line"), TDbFieldType::ftString, 10, false},
        {QStringLiteral("Kund-nr"), TDbFieldType::ftInteger, 0, true},
        {QStringLiteral("Å"), TDbFieldType::ftFloat, 0, false},
        {QStringLiteral("When"), TDbFieldType::ftDateTime, 0, false},
        {QStringLiteral("Note"), TDbFieldType::ftMemo, 0, false},
    };
    schema.Indexes = {{QString(), QStringLiteral("Id"), ixPrimary}};
    return schema;
}

class XmlExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateAndOpen(table, dir.Path());
        // The text holds XML specials. The note holds CR, LF, tab, form feed and a quote. The time
        // has 89 ms, which the export writes as .089.
        addRow(QStringLiteral("Åke & <b>"), 7, 1.5, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)),
               QStringLiteral("a\r\nb\tc\fd\"e"));
        table.Insert();
        // The second row sets only Kund-nr and an empty string. The export writes _1st_line="" for
        // the empty string and leaves out the null fields entirely.
        table.FieldByName(QStringLiteral("Kund-nr"))->SetAsInteger(8);
        table.FieldByName(QStringLiteral("1st line"))->SetAsString(QStringLiteral(""));
        table.Post();
    }
    void addRow(const QString& text, int number, double value, const QDateTime& when, const QString& note)
    {
        table.Insert();
        table.FieldByName(QStringLiteral("1st line"))->SetAsString(text);
        table.FieldByName(QStringLiteral("Kund-nr"))->SetAsInteger(number);
        table.FieldByName(QStringLiteral("Å"))->SetAsFloat(value);
        table.FieldByName(QStringLiteral("When"))->SetAsDateTime(when);
        table.FieldByName(QStringLiteral("Note"))->SetAsString(note);
        table.Post();
    }

    TScratchDir dir;
    TDbTable table{sampleSchema()};
};

} // namespace

TEST(XmlSafeName, MakesEveryTextANameAndKeepsWhatIsOne)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1st line", "_1st_line"}, {"Kund-nr", "Kund-nr"}, {"Å", "Å"},       {"", "_"},
        {"-x", "_-x"},             {".x", "_.x"},          {"a:b/c", "a_b_c"}, {"Ä ö", "Ä_ö"},
        {"Name", "Name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlSafeName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(XmlAttrEscape, KeepsLineBreaksAsReferencesAndDropsOtherControls)
{
    // CR, LF and tab become numeric references, because XML parsers turn literal whitespace in
    // attribute values into spaces. Form feed, 0x01 and 0x0b are dropped, and é stays as UTF-8.
    EXPECT_EQ(XmlAttrEscape(QStringLiteral("a\r\nb\tc\fd\x01\x0b\"&<>é")),
              QStringLiteral("a&#13;&#10;b&#9;cd&quot;&amp;&lt;&gt;é"));
}

TEST_F(XmlExportTest, RowsAreElementsWithOneAttributePerValue)
{
    const QByteArray xml = DataSetToXml(&table, QStringLiteral("Samples"), QStringLiteral("Sample"));
    // One element per row, with attributes in field order and null fields omitted; for example,
    // 1.5 is written as "1.5".
    EXPECT_EQ(QString::fromUtf8(xml),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Samples>\n"
                             "  <Sample Id=\"1\" _1st_line=\"Åke &amp; &lt;b&gt;\" Kund-nr=\"7\" "
                             "Å=\"1.5\" When=\"2026-03-04T05:06:07.089\" "
                             "Note=\"a&#13;&#10;b&#9;cd&quot;e\"/>\n"
                             "  <Sample Id=\"2\" _1st_line=\"\" Kund-nr=\"8\"/>\n"
                             "</Samples>\n"));
}

TEST_F(XmlExportTest, LeavesTheTableAsItFoundIt)
{
    table.First();
    table.Next();
    DataSetToXml(&table, QStringLiteral("R"), QStringLiteral("r"));
    EXPECT_TRUE(table.Active());
    // After First and Next the cursor is on record 2, and the export must leave it there. A closed
    // table must stay closed after the zipped and schema exports too.
    EXPECT_EQ(table.RecNo(), 2);

    table.Close();
    DataSetToZippedXml(&table, QStringLiteral("R"), QStringLiteral("r"), QStringLiteral("data.xml"));
    DataSetToXmlSchema(&table, QStringLiteral("R"), QStringLiteral("r"));
    EXPECT_FALSE(table.Active());
}

TEST_F(XmlExportTest, AnEmptyTableGivesTheRootAlone)
{
    TScratchDir other;
    TDbTable empty{sampleSchema()};
    CreateAndOpen(empty, other.Path());
    // With no rows, the root element appears alone, opened and closed on separate lines.
    EXPECT_EQ(DataSetToXml(&empty, QStringLiteral("R"), QStringLiteral("r")),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n</R>\n"));
}

TEST_F(XmlExportTest, NoTableIsRefused)
{
    EXPECT_THROW(DataSetToXml(nullptr, QStringLiteral("R"), QStringLiteral("r")), std::invalid_argument);
    EXPECT_THROW(DataSetToXmlSchema(nullptr, QStringLiteral("R"), QStringLiteral("r")),
                 std::invalid_argument);
}

TEST_F(XmlExportTest, TheArchiveHoldsTheDocumentAsItsOnlyEntry)
{
    auto stream = DataSetToZippedXml(&table, QStringLiteral("Samples"), QStringLiteral("Sample"),
                                     QStringLiteral("data.xml"));
    // The stream comes back rewound to position 0, ready to read.
    ASSERT_EQ(stream->pos(), 0);
    const QString zipFile = dir.Path() + "data.zip";
    WriteBytes(zipFile, stream->readAll());
    EXPECT_EQ(RunTool(QStringLiteral("unzip"), {QStringLiteral("-t"), zipFile}).status, 0);
    const TToolRun listed = RunTool(QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral("-c"),
                                     QStringLiteral("import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]);"
                                                    "print([(i.filename,i.compress_type) for i in z.infolist()]);"
                                                    "sys.stdout.buffer.write(z.read('data.xml'))"),
                                     zipFile});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    // The script prints the entry list and then the entry's raw bytes, so the test splits at the
    // first newline. Compress type 8 is deflate in Python's zipfile.
    EXPECT_TRUE(listed.out.startsWith("[('data.xml', 8)]\n")) << listed.out.toStdString();
    EXPECT_EQ(listed.out.mid(listed.out.indexOf('\n') + 1),
              DataSetToXml(&table, QStringLiteral("Samples"), QStringLiteral("Sample")));
}

// The schema describes a row's fields as child elements; an instance of that
// form made from the same rows must validate, and one that breaks a length
// or a type must not.
TEST_F(XmlExportTest, TheSchemaValidatesTheRowsWithXmllint)
{
    const QString schema = DataSetToXmlSchema(&table, QStringLiteral("Samples"), QStringLiteral("Sample"));
    // Schema lines end in CRLF. The maxLength of 10 comes from the field size, and the required
    // Kund-nr has no minOccurs.
    EXPECT_TRUE(schema.contains(QStringLiteral(
        "              <xs:element name=\"_1st_line\" minOccurs=\"0\">\r\n"
        "                <xs:simpleType>\r\n"
        "                  <xs:restriction base=\"xs:string\">\r\n"
        "                    <xs:maxLength value=\"10\"/>\r\n")))
        << schema.toStdString();
    EXPECT_TRUE(schema.contains(QStringLiteral("<xs:element name=\"Kund-nr\" type=\"xs:int\"/>\r\n")));
    EXPECT_TRUE(schema.contains(QStringLiteral("<xs:element name=\"Å\" type=\"xs:double\" minOccurs=\"0\"/>")));
    EXPECT_TRUE(schema.endsWith(QStringLiteral("  </xs:element>\r\n</xs:schema>\r\n")));
    const QString xsd = dir.Path() + "schema.xsd";
    WriteBytes(xsd, schema.toUtf8());

    const struct {
        const char* rows;
        bool valid;
    } cases[] = {
        {"<Sample><Id>1</Id><_1st_line>Åke</_1st_line><Kund-nr>7</Kund-nr><Å>1.5</Å>"
         "<When>2026-03-04T05:06:07.089</When><Note>x</Note></Sample><Sample><Id>2</Id><Kund-nr>8</Kund-nr></Sample>",
         true},
        {"", true},
        {"<Sample><Id>1</Id><_1st_line>12345678901</_1st_line><Kund-nr>7</Kund-nr></Sample>", false},
        {"<Sample><Id>1</Id><Kund-nr>seven</Kund-nr></Sample>", false},
        {"<Sample><Id>1</Id></Sample>", false},
    };
    for (const auto& c : cases) {
        const QString instance = dir.Path() + "instance.xml";
        WriteBytes(instance, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Samples>") + c.rows +
                                 "</Samples>");
        const TToolRun run = RunTool(QStringLiteral("xmllint"),
                                     {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, instance});
        // xmllint exits with 0 only when the instance validates against the schema.
        EXPECT_EQ(run.status == 0, c.valid) << c.rows << "\n" << run.err.toStdString();
    }
}
