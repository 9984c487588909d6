// The object model and file writer: byte layout, encoders, ownership rules
// and the documented failures.

#include "PdfTestSupport.h"
#include "QvGDIPdfCanvas.h"
#include "QvGDIPdfDoc.h"

#include <QBuffer>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Serialises one object on its own, with no object header, so its bytes can be compared directly.
QByteArray Written(const TPdfObject& AObject)
{
    TPdfOutput out;
    AObject.WriteToStream(out);
    return out;
}

std::unique_ptr<TPdfDoc> OnePageDoc()
{
    auto doc = std::make_unique<TPdfDoc>();
    // The clock is set before NewDoc so every date the document takes comes from PinnedTime, and
    // the saved file is the same on every run.
    doc->SetClock(PinnedTime);
    doc->NewDoc();
    doc->AddPage();
    return doc;
}

// Each xref entry is 20 bytes, for example "0000000011 00000 n\r\n". Entry n therefore starts 20 ×
// n bytes after the first entry, which belongs to object 0, and its first ten digits are the
// offset. For object 1 this reads 11.
int XrefOffset(const QByteArray& AFile, int AObject)
{
    const int xref = AFile.indexOf("xref\r\n");
    const int firstEntry = AFile.indexOf("\r\n", xref + 6) + 2;
    return AFile.mid(firstEntry + AObject * 20, 10).toInt();
}

} // namespace

TEST(PdfWriter, EmptyPageHasTheKnownLayout)
{
    const auto doc = OnePageDoc();
    const QByteArray file = SaveToBytes(*doc);

    // All of the layout below depends on this exact size: one extra byte anywhere shifts every
    // later offset.
    EXPECT_EQ(file.size(), 894);
    EXPECT_TRUE(file.startsWith("%PDF-1.2 \r\n1 0 obj\r\n"));
    // Object 1 starts at 11 because "%PDF-1.2 \r\n" is 11 bytes long. Each later offset must also
    // match both its xref entry and an "n 0 obj" at that position.
    const int objectOffsets[] = {11, 66, 188, 253, 442, 522};
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(XrefOffset(file, number), objectOffsets[number - 1]);
        EXPECT_TRUE(file.mid(objectOffsets[number - 1]).startsWith(QByteArray::number(number) + " 0 obj\r\n"));
    }
    // The xref position found here must equal the startxref value written at the end of the file.
    EXPECT_EQ(file.indexOf("xref\r\n0 7\r\n0000000000 65535 f\r\n0000000011 00000 n\r\n"), 668);
    EXPECT_TRUE(file.endsWith("trailer\r\n<<\r\n/Size 7\r\n/Root 1 0 R\r\n/Info 2 0 R\r\n>>\r\nstartxref\r\n668\r\n%%EOF\r\n"));
    // Length 11 counts only "/F0 7.5 Tf\n". The newline the writer adds before "endstream" is not
    // counted.
    EXPECT_TRUE(file.contains("<<\r\n/Length 11\r\n/Filter []\r\n>>\r\nstream\r\n/F0 7.5 Tf\n\nendstream"));
    EXPECT_TRUE(file.contains("/Producer (PowerPdf version 0.9)\r\n/CreationDate (D:20240131154500)\r\n"
                              "/ModDate (D:20240131154500)\r\n>>"));
    // The page is 596 by 842 points. Its one font resource points at object 6, and its contents at
    // object 5.
    EXPECT_TRUE(file.contains("/MediaBox [0 0 596 842 ]\r\n/Resources <<\r\n/Font <<\r\n/F0 6 0 R\r\n>>\r\n"
                              "/XObject <<\r\n>>\r\n/ProcSet [/PDF /Text /ImageC ]\r\n>>\r\n/Contents 5 0 R\r\n"));
    EXPECT_TRUE(file.contains("/Type /Font\r\n/Subtype /Type1\r\n/Encoding /WinAnsiEncoding\r\n/FirstChar 32\r\n"
                              "/LastChar 255\r\n/BaseFont /Helvetica\r\n/Name /F0\r\n>>"));
    EXPECT_FALSE(file.contains("/Widths"));

    const ToolResult check = QpdfCheck(file);
    EXPECT_EQ(check.exitCode, 0) << check.out.constData() << check.err.constData();
}

TEST(PdfWriter, SavingTwiceGivesTheSameFile)
{
    const auto doc = OnePageDoc();
    const QByteArray first = SaveToBytes(*doc);
    EXPECT_EQ(SaveToBytes(*doc), first);
}

TEST(PdfWriter, SaveStartsAtPositionZeroOfTheDevice)
{
    const auto doc = OnePageDoc();
    QByteArray bytes(2000, 'x');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    buffer.seek(500);
    doc->SaveToStream(buffer);
    EXPECT_TRUE(bytes.startsWith("%PDF-1.2"));
    // SaveToStream rewinds to position 0 even though the device stood at 500, and leaves the
    // position at the file's 894 bytes.
    EXPECT_EQ(buffer.pos(), 894);
}

TEST(PdfWriter, DeviceFailureIsReported)
{
    const auto doc = OnePageDoc();
    // The limit of 100 bytes is far below the 894 a save needs, so the failure comes mid-file and
    // must surface as EPdfWriteError. Saving to a folder that does not exist must fail the same
    // way.
    FailDevice device(100);
    device.open(QIODevice::WriteOnly);
    EXPECT_THROW(doc->SaveToStream(device), EPdfWriteError);
    EXPECT_THROW(doc->SaveToFile("/nonexistent-folder/out.pdf"), EPdfWriteError);
}

TEST(PdfWriter, NamesEscapeDelimitersAndNonPrintables)
{
    const struct {
        QString name;
        QByteArray written;
    } cases[] = {
        {"Catalog", "/Catalog"},
        {"A B", "/A#20B"},
        {"a#b", "/a#23b"},
        {"x/y(z)", "/x#2Fy#28z#29"},
        {"<>[]{}%", "/#3C#3E#5B#5D#7B#7D#25"},
        {QString::fromUtf8("é~"), "/#E9~"},
        {QString("\t"), "/#09"},
    };
    // Delimiters, whitespace and "#" itself are written as "#" plus two hex digits, and é as its
    // code-page byte E9. Printable characters such as "~" stay as they are.
    for (const auto& c : cases)
        EXPECT_EQ(Written(TPdfName(c.name)), c.written) << c.name.toStdString();
}

TEST(PdfWriter, StringsGoOutAsWindows1252OrUtf16)
{
    const QString emoji = QString::fromUtf8("a\xF0\x9F\x98\x80");
    const struct {
        QByteArray written;
        QByteArray expected;
    } cases[] = {
        {Written(TPdfString("a(b)c\\")), "(a\\(b\\)c\\\\)"},
        {Written(TPdfText("\r\n\t\b\f")), "(\\r\\n\\t\\b\\f)"},
        {Written(TPdfText(QString::fromUtf8("Gödåsä €"))), "(G\xF6" "d\xE5s\xE4 \x80)"},
        {Written(TPdfText(QString::fromUtf8("Łódź"))), "(?\xF3" "d?)"},
        {Written(TPdfText(emoji)), "<FEFF001B656E001B0061D83DDE00>"},
        {Written(TPdfString(emoji)), "<0061D83DDE00>"},
    };
    // TPdfString escapes parentheses and backslash, and TPdfText writes control characters as
    // backslash escapes. Text the code page can hold goes out as its bytes, with "?" for what it
    // lacks (Łódź). The emoji string goes out in hex: TPdfText prefixes FEFF, the UTF-16
    // byte-order mark, while TPdfString writes the UTF-16 units alone.
    for (const auto& c : cases)
        EXPECT_EQ(c.written, c.expected);
}

TEST(PdfWriter, NumbersUseAPointWhateverTheLocale)
{
    // The Swedish default locale uses a decimal comma, so any number formatted through the locale
    // would break these expectations.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const struct {
        QByteArray written;
        QByteArray expected;
    } cases[] = {
        {PdfText::FloatToStrR(1.5), "1.5"},
        {PdfText::FloatToStrR(2.0), "2"},
        {PdfText::FloatToStrR(0), "0"},
        {PdfText::FloatToStrR(-0.0), "0"},
        {PdfText::FloatToStrR(1.0 / 3), "0.333333333333333"},
        {PdfText::FloatToStrR(123456.75), "123456.75"},
        {PdfText::FloatToStrR(0.0001), "0.0001"},
        // Outside the range the program draws in, still no exponent.
        {PdfText::FloatToStrR(0.00001), "0.00001"},
        {PdfText::FloatToStrR(-2.5e15), "-2500000000000000"},
        {PdfText::FloatToStrR(std::numeric_limits<double>::quiet_NaN()), "0"},
        {PdfText::FloatToStrRX(10), "7.5"},
        {PdfText::FloatToStrRX(85.04), "63.78"},
        {PdfText::FloatToStrRX(-100), "-74.9925"},
        {PdfText::FloatToStrRY(85.04), "778.22"},
        {PdfText::FloatToStrRY(0), "842"},
        {PdfText::FloatToStrRX(1e300), "750000000"},
        {Written(TPdfReal(1.5)), "1.5"},
        {Written(TPdfNumber(-12)), "-12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.written, c.expected);
    // The default locale is restored so later tests format numbers in the C locale. EXPECT
    // failures do not stop the test before this line.
    QLocale::setDefault(QLocale::c());
}

// Coordinates are written from whole ten-thousandths of a point: the general
// number form of the exact value, without the binary noise of 842 - y.
TEST(PdfWriter, CoordinatesAreExactDecimals)
{
    // About 219,000 values spread over both signs. ASSERT stops at the first disagreement, so one
    // bad value does not flood the log.
    for (double v = -1500; v <= 1500; v += 0.0137) {
        const double points = std::trunc(v * 100 + 0.5) / 100 * 0.75;
        const auto exact = [](double AValue) { return PdfText::FloatToStrR(std::round(AValue * 10000) / 10000); };
        ASSERT_EQ(PdfText::FloatToStrRX(v), PdfText::FloatToStrR(points)) << v;
        ASSERT_EQ(PdfText::FloatToStrRY(v), exact(842 - points)) << v;
    }
    // Trace: trunc(112283.33 + 0.5) / 100 = 1122.83, and × 0.75 = 842.1225. Then 842 - 842.1225
    // gives exactly -0.1225, a coordinate just off the page.
    EXPECT_EQ(PdfText::FloatToStrRY(1122.8333), "-0.1225");
}

TEST(PdfWriter, DictionaryReAddMovesTheKeyToTheEnd)
{
    TPdfDictionary dict(nullptr);
    dict.AddNumberItem("A", 1);
    dict.AddNumberItem("B", 2);
    dict.AddInternalItem("Hidden", new TPdfNumber(9));
    dict.AddNumberItem("A", 3);
    // Re-adding "A" drops the old entry and appends the new one at the end. The internal item is
    // kept but never written.
    EXPECT_EQ(Written(dict), "<<\r\n/B 2\r\n/A 3\r\n>>");
    EXPECT_EQ(dict.PdfNumberByName("Hidden")->Value, 9);
    // Typed lookups return nullptr when the stored value has another type, here a number looked up
    // as a name.
    EXPECT_EQ(dict.PdfNameByName("A"), nullptr);
    dict.RemoveItem("B");
    dict.RemoveItem("Hidden");
    // ItemCount includes internal items: A, B and Hidden make 3 before the two removals.
    EXPECT_EQ(dict.ItemCount(), 1);
    EXPECT_EQ(Written(TPdfDictionary(nullptr)), "<<\r\n>>");
}

TEST(PdfWriter, NumberedObjectsAreReferencedNotOwned)
{
    // The xref is declared before the containers so it is destroyed after them, and it keeps
    // ownership of the numbered target throughout.
    TPdfXref xref;
    auto* target = new TPdfName("Target");
    xref.AddObject(target);
    EXPECT_EQ(target->ObjectNumber(), 1);

    TPdfArray array(&xref);
    array.AddItem(target);
    auto* direct = new TPdfNumber(5);
    array.AddItem(direct);
    array.AddItem(direct); // the same instance again is ignored
    // A numbered object is written as an "n 0 R" reference. The second AddItem of the same direct
    // instance is dropped, leaving two items.
    EXPECT_EQ(Written(array), "[1 0 R 5 ]");
    EXPECT_EQ(array.Items(0), target);
    EXPECT_EQ(array.FindName("Target"), target);
    array.RemoveName("Target");
    EXPECT_EQ(array.ItemCount(), 1);
    // RemoveName only takes the reference out of the array; the xref still holds object 1.
    EXPECT_EQ(xref.GetObject(1), target);

    TPdfDictionary orphan(nullptr);
    orphan.AddItem("Ref", target);
    // A dictionary without an xref cannot resolve the reference, so ValueByName gives nullptr, yet
    // writing it still produces the reference.
    EXPECT_EQ(orphan.ValueByName("Ref"), nullptr);
    EXPECT_EQ(Written(orphan), "<<\r\n/Ref 1 0 R\r\n>>");
    EXPECT_EQ(Written(TPdfArray(nullptr)), "[]");
}

TEST(PdfWriter, StreamsAnnounceTheirLengthAndNoCompression)
{
    TPdfXref xref;
    auto* stream = new TPdfStream(&xref);
    xref.AddObject(stream);
    stream->Stream() = "abc";
    stream->Attributes()->PdfArrayByName("Filter")->AddItem(new TPdfName("FlateDecode"));
    TPdfOutput out;
    stream->WriteValueToStream(out);
    // Length is taken from the stream bytes, 3 for "abc". The Filter array is written empty even
    // though FlateDecode was added, so the data is written as given.
    EXPECT_EQ(out, "1 0 obj\r\n<<\r\n/Length 3\r\n/Filter []\r\n>>\r\nstream\r\nabc\nendstream\r\nendobj\r\n");
}

TEST(PdfWriter, DocumentedFailures)
{
    TPdfDoc empty;
    TPdfXref xref;
    auto* numbered = new TPdfNull;
    xref.AddObject(numbered);
    const struct {
        const char* message;
        std::function<void()> call;
    } invalidOperations[] = {
        {"GetCanvas --Document is null", [&] { empty.Canvas(); }},
        {"GetInfo --this method can not use this state..", [&] { empty.Info(); }},
        {"GetRoot --this method can not use this state..", [&] { empty.Root(); }},
        {"GetFont --document is null.", [&] { empty.GetFont("Arial"); }},
        {"AddPage --current pages null.", [&] { empty.AddPage(); }},
        {"SaveToStream --there is no document to save.", [&] { SaveToBytes(empty); }},
        {"SaveToStream --there is no document to save.", [&] { TPdfDoc doc; doc.NewDoc(); SaveToBytes(doc); }},
        {"internal error wrong object type", [&] { TPdfOutput out; TPdfNull().WriteValueToStream(out); }},
        {"AddObject --wrong object type.", [&] { xref.AddObject(numbered); }},
        {"AddObject --wrong object type.", [&] { std::unique_ptr<TPdfObject> ref(TPdfVirtualObject::CreateVirtual(1)); xref.AddObject(ref.get()); }},
        {"GetPage --the Page is nil", [&] { TPdfCanvas(&empty).Page(); }},
    };
    for (const auto& c : invalidOperations) {
        try {
            c.call();
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const EPdfInvalidOperation& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    TPdfDictionary dict(nullptr);
    dict.AddNumberItem("Kept", 1);
    try {
        dict.AddItem("Kept", nullptr);
        ADD_FAILURE();
    } catch (const EPdfInvalidValue& e) {
        // A null value is refused before anything is replaced: "Kept" still holds 1 afterwards.
        EXPECT_STREQ(e.what(), "internal error. wrong object.");
    }
    EXPECT_EQ(dict.PdfNumberByName("Kept")->Value, 1);
    try {
        TPdfVirtualObject plain;
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "virtualObject must be create by CreateVirtual method.");
    }
}

TEST(PdfWriter, InformationTextsAndOrder)
{
    const auto doc = OnePageDoc();
    doc->Info()->SetTitle(QString::fromUtf8("Fraktsedel \xF0\x9F\x9A\x9A"));
    doc->Info()->SetAuthor(QString::fromUtf8("Åsa"));
    EXPECT_EQ(doc->Info()->Author(), QString::fromUtf8("Åsa"));
    const QByteArray file = SaveToBytes(*doc);
    EXPECT_TRUE(file.contains("/Title <FEFF001B656E001B"));
    // Producer and CreationDate come first and ModDate stays last. Title and Author, set later,
    // are written between them in the order they were set.
    EXPECT_TRUE(QRegularExpression("/Producer .*\r\n/CreationDate .*\r\n/Title .*\r\n/Author .*\r\n/ModDate ")
                    .match(QString::fromLatin1(file)).hasMatch());
    EXPECT_EQ(QpdfCheck(file).exitCode, 0);
}

TEST(PdfWriter, FreeDocAndNewDocStartOver)
{
    const auto doc = OnePageDoc();
    doc->FreeDoc();
    EXPECT_FALSE(doc->HasDoc());
    // A second FreeDoc with no document is harmless.
    doc->FreeDoc();
    doc->NewDoc();
    doc->AddPage();
    // After starting over the file has its first size again, so nothing from the freed document
    // survives.
    EXPECT_EQ(SaveToBytes(*doc).size(), 894);
    doc->SetVirtualMode();
    doc->Canvas()->Rectangle(1, 2, 3, 4);
    // In virtual mode drawing adds no operators: the contents keep only the first font line.
    EXPECT_EQ(doc->Canvas()->Contents()->Stream(), "/F0 7.5 Tf\n");
}
