// Document files: the version-5 layout written byte for byte, every layout
// the reader meets, what it does with odd content, the round trip through
// both, atomic writing and the names a template may have.

#include "DocFileIO.h"
#include "DocTestSupport.h"
#include "LNotaDocControls.h"
#include "LNotaError.h"
#include "PdfTestSupport.h"
#include "Win1252Codec.h"

#include <QDir>

namespace {

// Fixture for the file tests: each test gets a fresh TTestDoc on the base fixture's surface,
// already shown and with distinct weight and volume decimals.
class DocFilesTest : public DocTest {
protected:
    // The base SetUp has to run first, because the document is built on the surface it provides.
    void SetUp() override
    {
        DocTest::SetUp();
        doc = std::make_unique<TTestDoc>(surface.get());
        doc->Show();
        // Weight and volume decimals that tell the columns apart.
        doc->SetDecimals(2, 3);
    }
    // The document is released before the base TearDown, so it never outlives the surface it was
    // built on.
    void TearDown() override
    {
        doc.reset();
        DocTest::TearDown();
    }

    // The saved waybill of 14 March 2026 as a user typed it.
    void FillWaybill()
    {
        // With decimals 2 and 3 from SetUp, the typed "125,5" and "0,8" come back from the saved
        // file as "125,50" and "0,800". The load test expects exactly that.
        const std::pair<const char*, QString> fields[] = {
            {"edTranspFrtg", "Norrby Åkeri AB"}, {"edAvsGAN", "4471203"},     {"edAvsAdr1", "Lindqvist Trä AB"},
            {"edAvsAdr2", "Sågvägen 4"},         {"edAvsOrt", "Bollnäs"},     {"edAvsPostnummer", "821 30"},
            {"edMotAdr1", "Berg & Son Bygg"},    {"edMotAdr2", "Hamngatan 12"}, {"edMotPostnummer", "652 24"},
            {"edMotOrt", "Karlstad"},            {"edUtskriftDat", "2026-03-14"}, {"edLNotaNr", "5123400029"},
            {"edC1R1", "LT-0314"},               {"edC2R1", "3"},             {"edC3R1", "Pall"},
            {"edC4R1", "Trävaror"},              {"edC6R1", "125,5"},         {"edC7R1", "0,8"},
        };
        for (const auto& [name, text] : fields)
            Edit(name)->setText(text);
        Control<QCheckBox>("cbAvisTfn")->setChecked(true);
        Control<QCheckBox>("cbAvsBet")->setChecked(true);
        // The waybill shows its dangerous-goods memo only in that mode.
        Control<QPlainTextEdit>("memFarligt")->hide();
    }

    // Plain concatenation, so DataDir() has to end with a separator.
    QString File(const QString& AName) const { return DataDir() + AName; }

    std::unique_ptr<TTestDoc> doc;
};

// The reference waybill5.xml is the exact byte image of FillWaybill's form, so any change to the
// writer's layout, order or line ends fails this test.
TEST_F(DocFilesTest, TheSavedWaybillIsWrittenByteForByte)
{
    FillWaybill();
    doc->SaveToFile(File("5123400029.xml"), true);
    const QByteArray expected = ReadFile(LNOTA_TEST_DATA_DIR "/waybill5.xml");
    // An unreadable reference file would yield an empty array, and the comparisons below would
    // then prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ReadFile(File("5123400029.xml")), expected);

    // A template keeps everything but the number.
    doc->SaveToFile(File("Mall.tpl"), false);
    QByteArray withoutNumber = expected;
    // The removed text includes the leading CRLF and two-space indent, so the template has to
    // differ from the document by that one line only.
    withoutNumber.replace("\r\n  <edLNotaNr type=\"edit\">5123400029</edLNotaNr>", "");
    EXPECT_EQ(ReadFile(File("Mall.tpl")), withoutNumber);

    // Visible memos are always written, empty ones as empty elements.
    Control<QPlainTextEdit>("memFarligt")->show();
    doc->SaveToFile(File("memo.xml"), true);
    EXPECT_TRUE(ReadFile(File("memo.xml")).contains("\r\n  <memFarligt type=\"memo\"/>"));
}

// One load scenario: the raw file bytes, the control states expected afterwards and the dialog
// texts expected on the way.
struct LoadCase {
    const char* name;
    QByteArray file;
    // Control name and the state expected: the text of an edit or memo,
    // "1"/"0" for a check box.
    std::vector<std::pair<const char*, QString>> expected;
    // Texts of the dialogs the load has to show, in order. An empty list means the file was
    // accepted.
    QStringList dialogs;
};

// Builds a file in the version-5 layout: XML declaration, a metadata header whose formdata version
// is AVersion, then APage inside page1. Any version other than "5.00" lets a case check that the
// header is refused.
QByteArray Version5(const QByteArray& APage, const QByteArray& AVersion = "5.00")
{
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<metadata>\r\n  <formdata docType=\"waybill\" "
           "appName=\"Quorvel Lastnota\" version=\"" +
           AVersion + "\" date=\"2026-03-14T10:25:07Z\"/>\r\n</metadata>\r\n<page1>\r\n" + APage + "\r\n</page1>";
}

// Builds the older upper-case layout, RECORDS/METADATA/FORMDATA with PAGE1. The page is encoded
// with Win1252::encode, so letters such as ö reach the reader in that single-byte form rather than
// UTF-8.
QByteArray Version3(const QString& APage, const QByteArray& AVersion = "3.00")
{
    return "<RECORDS><METADATA><FORMDATA NAME=\"SIS_LASTNOTA\" VERSION=\"" + AVersion + "\"/></METADATA><PAGE1>" +
           Win1252::encode(APage) + "</PAGE1></RECORDS>";
}

TEST_F(DocFilesTest, TheReaderTakesEachLayoutAndWhatTheFilesHold)
{
    // 5000 characters, to show that a field's text is read back whole.
    const QString longText(5000, u'x');
    // Examples from the cases: version 3 trims " Malmö Å " to "Malmö Å", takes "True" as checked
    // but "1" as unchecked. Numeric cells that don't parse become 0 in the column's format ("0",
    // "0,00"). A col that is not a whole number, or is missing, gives one decimal ("12.345" →
    // "12,3", "0.26" → "0,3", "7" → "7,0"). A numeric cell read with type "edit" keeps "12.5" as
    // written.
    const LoadCase cases[] = {
        {"the saved waybill",
         ReadFile(LNOTA_TEST_DATA_DIR "/waybill5.xml"),
         {{"edTranspFrtg", "Norrby Åkeri AB"}, {"edMotAdr1", "Berg & Son Bygg"}, {"edLNotaNr", "5123400029"},
          {"cbAvisTfn", "1"}, {"cbMotBet", "0"}, {"edC2R1", "3"}, {"edC6R1", "125,50"}, {"edC7R1", "0,800"},
          {"edC5R1", ""}},
         {}},
        {"version 3 in Windows-1252",
         Version3("<edMotOrt TYPE=\"Edit\"> Malmö Å </edMotOrt><cbAvsBet TYPE=\"CheckBox\">True</cbAvsBet>"
                  "<cbAvisTfn TYPE=\"CheckBox\">1</cbAvisTfn><memFarligt TYPE=\"Memo\">nej</memFarligt>"
                  "<edC6R1 TYPE=\"Edit\">12,5</edC6R1>"),
         {{"edMotOrt", "Malmö Å"}, {"cbAvsBet", "1"}, {"cbAvisTfn", "0"}, {"memFarligt", ""}, {"edC6R1", "12,5"}},
         {}},
        {"an encoding named in capitals",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><metadata><formdata version=\"5.00\"/></metadata>"
                    "<page1><edMotOrt type=\"edit\">Sm\xC3\xB6gen</edMotOrt></page1>"),
         {{"edMotOrt", "Smögen"}},
         {}},
        {"version 1", Version3("<edMotOrt TYPE=\"Edit\">Luleå</edMotOrt>", "1.00"), {{"edMotOrt", "Luleå"}}, {}},
        {"a version-3 header of another version",
         Version3("<edMotOrt TYPE=\"Edit\">Luleå</edMotOrt>", "4.00"),
         {{"edMotOrt", ""}},
         {"Ogiltig fil"}},
        {"a version-5 header of another version",
         Version5("  <edMotOrt type=\"edit\">Luleå</edMotOrt>", "4.00"),
         {{"edMotOrt", ""}},
         {"Ogiltig fil"}},
        {"neither layout", "<?xml version=\"1.0\"?><form><edMotOrt>Luleå</edMotOrt></form>", {{"edMotOrt", ""}},
         {"Ogiltig fil"}},
        {"no XML at all", QByteArray("\x00\x01\x02 not xml", 14), {{"edMotOrt", ""}}, {"Ogiltig fil"}},
        {"entities and surrounding blanks",
         Version5("  <edMotAdr1 type=\"edit\">  A &lt;&amp;&gt; &quot;B&quot; &apos;C&apos;  </edMotAdr1>"),
         {{"edMotAdr1", "A <&> \"B\" 'C'"}},
         {}},
        {"memo lines",
         Version5("  <memFarligt type=\"memo\">UN 1203 Bensin\r\n3 II\r\n\r\nTunnel (D/E)\r\n</memFarligt>"),
         {{"memFarligt", "UN 1203 Bensin\n3 II\n\nTunnel (D/E)"}},
         {}},
        {"a long text", Version5("  <edAvsAdr2 type=\"edit\">" + longText.toUtf8() + "</edAvsAdr2>"),
         {{"edAvsAdr2", longText}}, {}},
        {"numeric cells that do not parse",
         Version5("  <edC2R1 type=\"numedit\" col=\"2\">3 st</edC2R1>\r\n  <edC6R1 type=\"numedit\" col=\"6\">abc</edC6R1>"),
         {{"edC2R1", "0"}, {"edC6R1", "0,00"}},
         {}},
        {"a column that is no whole number, and none",
         Version5("  <edC6R1 type=\"numedit\" col=\"6.5\">12.345</edC6R1>\r\n"
                  "  <edC7R1 type=\"numedit\">0.26</edC7R1>\r\n  <edC2R1 type=\"numedit\" col=\"x\">7</edC2R1>"),
         {{"edC6R1", "12,3"}, {"edC7R1", "0,3"}, {"edC2R1", "7,0"}},
         {}},
        {"names of no control and other types",
         Version5("  <edNoSuchField type=\"edit\">x</edNoSuchField>\r\n  <cbAvsBet type=\"check\">True</cbAvsBet>\r\n"
                  "  <cbMotBet type=\"check\">0</cbMotBet>\r\n  <edC6R1 type=\"edit\">12.5</edC6R1>"),
         {{"cbAvsBet", "1"}, {"cbMotBet", "0"}, {"edC6R1", "12.5"}},
         {}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh responder per case, so each case's dialog texts are compared alone.
        TScriptedDialogResponder scripted;
        // Something the file replaces: loading starts from an empty form.
        Edit("edMotOrt")->setText("före");
        WriteFile(File("case.xml"), c.file);
        doc->LoadFromFile(File("case.xml"), true);
        // Check boxes are compared as "1"/"0" and memos by plain text. Every other name is taken
        // to be a line edit.
        for (const auto& [name, text] : c.expected) {
            if (auto* box = surface->findChild<QCheckBox*>(name))
                EXPECT_EQ(box->isChecked() ? "1" : "0", text) << name;
            else if (auto* memo = surface->findChild<QPlainTextEdit*>(name))
                EXPECT_EQ(memo->toPlainText(), text) << name;
            else
                EXPECT_EQ(Edit(name)->text(), text) << name;
        }
        // Compared as a whole list, so an extra or missing dialog fails the case.
        EXPECT_EQ(scripted.Texts(), c.dialogs);
        // A file that was refused leaves an editable, empty form.
        EXPECT_EQ(doc->ReadOnly(), c.dialogs.isEmpty());
    }
}

// A load that finds no file keeps the previously loaded document, its read-only state and its
// fields, and shows no dialog.
TEST_F(DocFilesTest, AMissingFileChangesNothing)
{
    TScriptedDialogResponder scripted;
    WriteFile(File("doc.xml"), ReadFile(LNOTA_TEST_DATA_DIR "/waybill5.xml"));
    doc->LoadFromFile(File("doc.xml"), true);
    doc->LoadFromFile(File("missing.xml"), false);
    EXPECT_TRUE(doc->ReadOnly());
    // "Karlstad" is the edMotOrt value held in waybill5.xml.
    EXPECT_EQ(Edit("edMotOrt")->text(), "Karlstad");
    EXPECT_TRUE(scripted.Shown().isEmpty());
}

// Saves a form full of awkward content, clears it with NewDoc and loads it again. Every edit, memo
// and check box has to come back equal.
TEST_F(DocFilesTest, WhatTheWriterWritesTheReaderReadsBackToTheSameForm)
{
    FillWaybill();
    Control<QPlainTextEdit>("memFarligt")->show();
    // Markup characters, quotes, CRLF line ends and an empty line exercise escaping and the memo's
    // line handling on both sides.
    SetMemoText(Control<QPlainTextEdit>("memFarligt"), "UN 1993 <Brandfarlig> & giftig\r\n\r\nRad 3 \"citat\"");
    Edit("edAvsTfn")->setText("08-12 34 56 'hem'");
    // 3000 non-ASCII characters check that long multi-byte text survives the trip.
    Edit("edBestOrt")->setText(QString(3000, u'ö'));
    // The numbers are typed already formatted for decimals 2 and 3. An unformatted "125,5" would
    // come back as "125,50", and the states would differ.
    Edit("edC6R1")->setText("125,50");
    Edit("edC7R1")->setText("0,800");
    Edit("edC1R2")->setText("Rad två");
    Edit("edC2R2")->setText("12");
    Control<QCheckBox>("cbMotBet")->setChecked(true);
    Control<QCheckBox>("cbAvsBet")->setChecked(false);

    // Snapshot of each direct child that is a line edit, memo or check box, as "name=value" in
    // child order. Other widgets are ignored.
    const auto state = [this] {
        QStringList values;
        for (QWidget* control : surface->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                values << control->objectName() + '=' + edit->text();
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
                values << control->objectName() + '=' + memo->toPlainText();
            else if (auto* box = qobject_cast<QCheckBox*>(control))
                values << control->objectName() + '=' + (box->isChecked() ? "1" : "0");
        }
        return values;
    };
    const QStringList before = state();
    doc->SaveToFile(File("round.xml"), true);
    doc->NewDoc();
    // Shows that NewDoc really changed the form, so the equality after loading is not trivially
    // true.
    ASSERT_NE(state(), before);
    doc->LoadFromFile(File("round.xml"), true);
    EXPECT_EQ(state(), before);
}

TEST_F(DocFilesTest, AFailedWriteLeavesTheEarlierFileAsItWas)
{
    FillWaybill();
    // A stream that fills up midway reports it.
    FailDevice full(100);
    full.open(QIODevice::WriteOnly);
    // SaveToStream has to turn the device's write failure into ELNotaError rather than finish
    // quietly.
    EXPECT_THROW(doc->SaveToStream(full, true), ELNotaError);

    // A file is replaced only by a complete one.
    const QString file = File("kept.xml");
    WriteFile(file, "earlier document");
    // The writer puts part of a document into the file it is given, then throws. The exception has
    // to pass out of WriteFileAtomically unchanged.
    EXPECT_THROW(WriteFileAtomically(file,
                                     [](QIODevice& AFile) {
                                         AFile.write("half of a new docu");
                                         throw ELNotaError("disk full");
                                     }),
                 ELNotaError);
    EXPECT_EQ(ReadFile(file), "earlier document");
    // Hidden files are listed too, so any leftover file whose name starts with "kept" would show
    // up here.
    EXPECT_EQ(QDir(DataDir()).entryList({"kept*"}, QDir::Files | QDir::Hidden), QStringList{"kept.xml"});
    // A folder that is not there takes nothing.
    EXPECT_THROW(doc->SaveToFile(File("no/such/folder/x.xml"), true), ELNotaError);

    // After the failures, a normal save to the same name still writes the full reference bytes.
    doc->SaveToFile(file, true);
    EXPECT_EQ(ReadFile(file), ReadFile(LNOTA_TEST_DATA_DIR "/waybill5.xml"));
}

// SaveTemplate asks for a name through OnAskTemplateName. It refuses any name that leaves
// doc->Path() or holds a control character, showing one error and writing nothing. A good name is
// saved without the number, and then OnFillTemplates runs.
TEST_F(DocFilesTest, TemplatesAreNamedInsideTheDocumentFolderOnly)
{
    FillWaybill();
    const QString folder = doc->Path();
    // The folder must exist so that the good name at the end can be written.
    ASSERT_TRUE(QDir().mkpath(folder));
    int refreshed = 0;
    doc->OnFillTemplates = [&](TLNotaDoc* ASender) {
        EXPECT_EQ(ASender, doc.get());
        ++refreshed;
    };
    QString answer;
    doc->OnAskTemplateName = [&](const QString& APath) {
        EXPECT_EQ(APath, folder);
        return answer;
    };
    // Everything in a folder, hidden entries included, except "." and "..".
    const auto entries = [](const QString& AFolder) {
        return QDir(AFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // Snapshots taken before the refusals, to show that none of them creates a file on either
    // side.
    const QStringList outside = entries(DataDir());
    const QStringList inside = entries(folder);

    // The shown name is the answer relative to the folder, with ".tpl" cut off and the tab shown
    // as "?". "...tpl" therefore shows "..", and a path outside the folder is shown in full
    // without its extension.
    const struct {
        QString file;
        QString shown; // the name in the message
    } refused[] = {
        {folder + "../Mall.tpl", "../Mall"},
        {folder + "sub/Mall.tpl", "sub/Mall"},
        {folder + "..\\Mall.tpl", "..\\Mall"},
        {folder + "c:Mall.tpl", "c:Mall"},
        {folder + "Ny\tmall.tpl", "Ny?mall"},
        {folder + "...tpl", ".."},
        {DataDir() + "Mall.tpl", DataDir() + "Mall"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file.toStdString());
        TScriptedDialogResponder scripted;
        answer = c.file;
        doc->SaveTemplate();
        // Exactly one dialog per refused name, and it has to be an error.
        ASSERT_EQ(scripted.Shown().size(), 1);
        EXPECT_EQ(scripted.Shown()[0].kind, TDialogKind::Error);
        EXPECT_TRUE(scripted.Texts()[0].startsWith('"' + c.shown + '"')) << scripted.Texts()[0].toStdString();
        EXPECT_TRUE(scripted.Texts()[0].contains("styrtecken"));
    }
    // A refused name must not trigger the template list refresh.
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(entries(folder), inside);
    EXPECT_EQ(entries(DataDir()), outside);

    // A fine name is written without the number, and an existing template
    // of that name is replaced.
    answer = folder + "Ålands Mall.tpl";
    WriteFile(answer, "older template");
    doc->SaveTemplate();
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(ReadFile(answer).contains("Norrby Åkeri AB"));
    EXPECT_FALSE(ReadFile(answer).contains("edLNotaNr"));
    // An empty answer saves nothing and does not refresh, as the unchanged count shows.
    answer.clear();
    doc->SaveTemplate();
    EXPECT_EQ(refreshed, 1);
}

} // namespace
