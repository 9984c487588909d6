// The table layer: cursor walks, editing, field values and lookups.

#include "DbTestSupport.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Name is only 4 characters wide so that cutting text to size can be tested. The other fields give
// one of each remaining type, and the one unnamed index is the primary key on Id.
const TTableSchema kParties{
    QStringLiteral("parties"),
    {{"Id", TDbFieldType::ftAutoInc, 0, false},
     {"Name", TDbFieldType::ftString, 4, false},
     {"City", TDbFieldType::ftString, 40, false},
     {"Count", TDbFieldType::ftInteger, 0, false},
     {"Weight", TDbFieldType::ftFloat, 0, false},
     {"When", TDbFieldType::ftDateTime, 0, false},
     {"Note", TDbFieldType::ftMemo, 0, false}},
    {{QString(), "Id", ixPrimary | ixUnique}}};

// SetUp makes the table file in a fresh folder and opens it. TearDown puts the default locale back
// to C, because QLocale::setDefault holds for the whole process and two tests change it.
class DbTableTest : public ::testing::Test {
protected:
    void SetUp() override { CreateAndOpen(table, dir.Path()); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Afterwards the cursor stands on the posted row. City given as empty text is set as empty
    // text, not left null.
    void Add(const QString& name, const QString& city = {})
    {
        table.Insert();
        table.FieldByName("Name")->SetAsString(name);
        table.FieldByName("City")->SetAsString(city);
        table.Post();
    }
    int Id() const { return table.FieldByName("Id")->AsInteger(); }

    TScratchDir dir;
    TDbTable table{kParties};
};

TEST_F(DbTableTest, WalksBothWaysAcrossManyRowsWithTheEndFlagsOfARecordCursor)
{
    const int rows = 300; // more than one window of the cursor
    for (int i = 0; i < rows; ++i)
        Add(QString::number(i));
    ASSERT_EQ(table.RecordCount(), rows);

    QList<int> forward;
    for (table.First(); !table.Eof(); table.Next())
        forward << Id();
    QList<int> backward;
    for (table.Last(); !table.Bof(); table.Prior())
        backward << Id();
    ASSERT_EQ(forward.size(), rows);
    for (int i = 0; i < rows; ++i) {
        // Ids are given out from 1 in insert order, so the forward and backward walks are each
        // other's reverse.
        EXPECT_EQ(forward[i], i + 1);
        EXPECT_EQ(backward[i], rows - i);
    }

    table.First();
    // Bof holds right after First and stays on Prior without leaving row 1. Eof holds right after
    // Last, before any Next, and Next there keeps row 300.
    EXPECT_TRUE(table.Bof());
    table.Prior();
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(Id(), 1);
    table.Last();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecNo(), rows);
    table.Next();
    EXPECT_EQ(Id(), rows);
    // FindKey searches the primary key. RecNo counts from 1, so for rows inserted in order it
    // equals the Id, at both ends and in between.
    for (int recNo : {1, 129, 257, 300}) {
        ASSERT_TRUE(table.FindKey({recNo}));
        EXPECT_EQ(table.RecNo(), recNo);
    }
}

TEST_F(DbTableTest, AnEmptyTableHasNoCurrentRow)
{
    table.First();
    // With no rows, First and Last both set both end flags, RecNo is -1, fields read null and
    // Delete throws.
    EXPECT_TRUE(table.Eof() && table.Bof());
    table.Last();
    EXPECT_TRUE(table.Eof() && table.Bof());
    EXPECT_EQ(table.RecNo(), -1);
    EXPECT_TRUE(table.FieldByName("Name")->IsNull());
    EXPECT_THROW(table.Delete(), EDbError);
    table.Edit(); // as the engine did: editing nothing starts a new row
    EXPECT_EQ(table.State(), TDbState::dsInsert);
}

TEST_F(DbTableTest, PostStandsOnTheNewRowAndDeleteMovesToTheNext)
{
    for (const char* name : {"a", "b", "c"})
        Add(name);
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "c");
    EXPECT_EQ(Id(), 3);

    // Deleting row 2 moves the cursor to the row after it, c.
    ASSERT_TRUE(table.FindKey({2}));
    table.Delete();
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "c");
    EXPECT_FALSE(table.Eof());
    table.Delete(); // the last row: the cursor ends on the new last row
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "a");
    EXPECT_EQ(table.RecordCount(), 1);
}

// Append stores as Post does (text cut to size) but leaves the table on no
// row, and refuses a row that is not being inserted.
TEST_F(DbTableTest, AppendStoresTheRowAndStandsOnNone)
{
    Add("a");
    // With Name 4 characters wide, "ccccccc" is stored as "cccc". After each Append the cursor is
    // on no row, so Eof holds and fields read null.
    for (const char* name : {"bb", "ccccccc"}) {
        table.Insert();
        table.FieldByName("Name")->SetAsString(name);
        table.Append();
        EXPECT_TRUE(table.Eof());
        EXPECT_TRUE(table.FieldByName("Name")->IsNull());
    }
    QStringList names;
    for (table.First(); !table.Eof(); table.Next())
        names << table.FieldByName("Name")->AsString();
    EXPECT_EQ(names, QStringList({"a", "bb", "cccc"}));
    table.First();
    table.Edit();
    // Append stores only a row in insert state; during Edit it throws, and Cancel goes back to
    // browsing.
    EXPECT_THROW(table.Append(), EDbError);
    table.Cancel();
}

TEST_F(DbTableTest, EditCancelAndFieldsOutsideEditing)
{
    Add("a", "Umeå");
    // Fields can be set only while editing or inserting.
    EXPECT_THROW(table.FieldByName("City")->SetAsString("x"), EDbError);
    table.Edit();
    table.FieldByName("City")->SetAsString("Luleå");
    table.Cancel();
    EXPECT_EQ(table.FieldByName("City")->AsString(), "Umeå");
    table.Edit();
    // Id is an autoincrement field, which refuses a value even in Edit.
    EXPECT_THROW(table.FieldByName("Id")->SetAsInteger(9), EDbError);
    table.FieldByName("City")->SetAsString("Luleå");
    table.First(); // moving on posts the pending change
    EXPECT_EQ(table.FieldByName("City")->AsString(), "Luleå");
}

TEST_F(DbTableTest, NullIsNotEmptyAndTextIsCutToTheFieldSize)
{
    struct Case {
        QString given, stored;
    } cases[] = {{"", ""}, {"abc", "abc"}, {"abcd", "abcd"}, {"abcdef", "abcd"},
                 {"åäöÅÄÖ", "åäöÅ"}};
    // The size counts characters: "åäöÅÄÖ" keeps its first four, though they take more than four
    // bytes in UTF-8. Empty text stays text and is not null.
    for (const Case& c : cases) {
        Add(c.given);
        ASSERT_TRUE(table.FindKey({Id()}));
        EXPECT_FALSE(table.FieldByName("Name")->IsNull()) << c.given.toStdString();
        EXPECT_EQ(table.FieldByName("Name")->AsString(), c.stored);
    }
    table.Insert();
    // Posting a row with nothing set leaves each field null; a null integer reads 0 and a null
    // date reads as an invalid QDateTime.
    table.Post();
    for (const char* field : {"Name", "Count", "Weight", "When", "Note"})
        EXPECT_TRUE(table.FieldByName(field)->IsNull()) << field;
    EXPECT_EQ(table.FieldByName("Count")->AsInteger(), 0);
    EXPECT_FALSE(table.FieldByName("When")->AsDateTime().isValid());

    table.Edit();
    table.FieldByName("Count")->SetAsString(""); // no number: null, as for numeric fields
    table.FieldByName("Note")->SetAsString("");
    table.Post();
    EXPECT_TRUE(table.FieldByName("Count")->IsNull());
    EXPECT_FALSE(table.FieldByName("Note")->IsNull());
}

TEST_F(DbTableTest, ValuesConvertWithTheUsersFormatSettings)
{
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const QDateTime when(QDate(2026, 1, 5), QTime(9, 7, 3, 250));
    table.Insert();
    // Under the Swedish locale a decimal comma is read, and 7.6 given to an integer field is
    // rounded to 8. The date keeps its 250 milliseconds and the memo its CR LF.
    table.FieldByName("Weight")->SetAsString("12,5");
    table.FieldByName("Count")->SetAsVariant(7.6);
    table.FieldByName("When")->SetAsDateTime(when);
    table.FieldByName("Note")->SetAsString("rad 1\r\nrad 2");
    table.Post();
    EXPECT_DOUBLE_EQ(table.FieldByName("Weight")->AsFloat(), 12.5);
    EXPECT_EQ(table.FieldByName("Weight")->AsString(), "12,5");
    EXPECT_EQ(table.FieldByName("Count")->AsInteger(), 8);
    EXPECT_EQ(table.FieldByName("When")->AsDateTime(), when);
    EXPECT_EQ(table.FieldByName("When")->AsVariant().typeId(), QMetaType::QDateTime);
    EXPECT_EQ(table.FieldByName("Note")->AsString(), "rad 1\r\nrad 2");

    table.Edit();
    // Text that is not wholly a number throws, as does 2^40, which is outside the integer field's
    // range.
    EXPECT_THROW(table.FieldByName("Count")->SetAsString("tolv"), EDbError);
    EXPECT_THROW(table.FieldByName("Weight")->SetAsString("12,5 kg"), EDbError);
    EXPECT_THROW(table.FieldByName("Count")->SetAsVariant(qint64(1) << 40), EDbError);
    table.Cancel();
    // FindField answers a missing name with nullptr, FieldByName with EDbError.
    EXPECT_EQ(table.FindField("Missing"), nullptr);
    EXPECT_THROW(table.FieldByName("Missing"), EDbError);
}

// A number's text has the user's decimal separator but never Qt's minus sign
// U+2212 or its "×10^" exponent, and reads back as the very same value.
TEST_F(DbTableTest, NumberTextsUseAPlainMinusAndExponentAndReadBackEqual)
{
    // Each value goes into the field, comes out as text and goes back in as text. The text holds
    // just enough digits to give the same double, as 0.1 does with "0,1" and -1/3 with sixteen
    // threes.
    struct Case { double value; const char* sv; const char* en; };
    const Case cases[] = {
        {-1.5, "-1,5", "-1.5"},
        {1e20, "1e+20", "1e+20"},
        {-2.5e-20, "-2,5e-20", "-2.5e-20"},
        {1.7976931348623157e308, "1,7976931348623157e+308", "1.7976931348623157e+308"},
        {0.1, "0,1", "0.1"},
        {-1.0 / 3, "-0,3333333333333333", "-0.3333333333333333"},
        {-1234567.25, "-1234567,25", "-1234567.25"},
        {0, "0", "0"},
    };
    for (const QLocale& locale : {QLocale(QLocale::Swedish, QLocale::Sweden),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        const bool swedish = locale.language() == QLocale::Swedish;
        for (const Case& c : cases) {
            table.Insert();
            table.FieldByName("Weight")->SetAsFloat(c.value);
            table.Post();
            const QString text = table.FieldByName("Weight")->AsString();
            EXPECT_EQ(text, QString::fromLatin1(swedish ? c.sv : c.en));
            table.Edit();
            table.FieldByName("Weight")->SetAsString(text);
            table.Post();
            // FindKey moves back onto the posted row before its value is compared exactly with the
            // one given.
            ASSERT_TRUE(table.FindKey({Id()}));
            EXPECT_EQ(table.FieldByName("Weight")->AsFloat(), c.value) << text.toStdString();
        }
    }
}

TEST_F(DbTableTest, LocateFindsTheFirstMatchAndKeepsTheCursorOnAMiss)
{
    // Four rows with Ids 1 to 4. Each case starts on row 4, where a miss must leave the cursor.
    Add("Åsa", "Borås");
    Add("acme", "Umeå");
    Add("ACME", "Luleå");
    Add("Acme", "Umeå");
    // A case-insensitive search returns the first match, row 2 "acme" for "Acme". Several fields
    // are named with ';' and given one value each, and case folding covers å and Å. A null value
    // finds row 1, whose Count was never set, and text given for a number field misses without
    // throwing.
    struct Case {
        QString fields;
        QVariantList values;
        bool caseInsensitive;
        int id; // 0: no row
    } cases[] = {
        {"Name", {"ACME"}, false, 3},
        {"Name", {"Acme"}, true, 2},
        {"Name;City", {"acme", "UMEÅ"}, true, 2},
        {"Name;City", {"ACME", "umeå"}, false, 0},
        {"Name;City", {"åSA", "BORÅS"}, true, 1},
        {"Name", {"åsa"}, false, 0},
        {"Count", {QVariant()}, false, 1},
        {"Count", {"no number"}, false, 0},
    };
    for (const Case& c : cases) {
        table.Last();
        EXPECT_EQ(table.Locate(c.fields, c.values, c.caseInsensitive), c.id != 0)
            << c.fields.toStdString() << " " << c.values.first().toString().toStdString();
        EXPECT_EQ(Id(), c.id ? c.id : 4);
    }
    EXPECT_TRUE(table.FindKey({3}));
    // A FindKey miss leaves the cursor on the row it was on.
    EXPECT_FALSE(table.FindKey({99}));
    EXPECT_EQ(Id(), 3);
}

TEST_F(DbTableTest, TwoTableObjectsOnOneFileSeeEachOthersChanges)
{
    Add("a");
    Add("b");
    TDbTable other{kParties};
    other.SetDirectory(dir.Path());
    other.Open();
    ASSERT_TRUE(other.FindKey({1}));
    // Each object works on the file itself: row 1, deleted through other, is gone for table too,
    // which ends with no rows.
    other.Delete();

    ASSERT_TRUE(table.FindKey({2}));
    other.FindKey({2});
    other.Edit();
    other.FieldByName("City")->SetAsString("Kiruna");
    other.Post();
    table.Edit(); // reads the row as it is now
    EXPECT_EQ(table.FieldByName("City")->AsString(), "Kiruna");
    other.Delete();
    table.FieldByName("Name")->SetAsString("x");
    EXPECT_THROW(table.Post(), EDbError); // the row is gone: nothing is stored
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 0);
}

TEST_F(DbTableTest, FilesAreFoundWithoutRegardToCaseAndBookmarksSurviveAWalk)
{
    Add("a");
    Add("b");
    // A bookmark brings the cursor back to its row after a walk.
    const qint64 mark = table.GetBookmark();
    table.First();
    EXPECT_TRUE(table.GotoBookmark(mark));
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "b");
    table.Close();

    ASSERT_TRUE(QFile::rename(dir.Path() + "parties.dat", dir.Path() + "Parties.DAT"));
    // Without a schema the table is found by name in any case, "PARTIES" for "Parties.DAT", and
    // takes its fields from the file. UpdateDefs then reads field and index definitions equal to
    // the schema the file was made from.
    TDbTable dynamic;
    dynamic.SetDirectory(dir.Path());
    dynamic.SetTableName("PARTIES");
    EXPECT_TRUE(dynamic.Exists());
    dynamic.Open();
    EXPECT_EQ(dynamic.RecordCount(), 2);
    EXPECT_EQ(dynamic.Fields().size(), kParties.Fields.size());
    // A bookmark to no row returns false.
    EXPECT_FALSE(dynamic.GotoBookmark(99));
    dynamic.UpdateDefs();
    EXPECT_EQ(dynamic.FieldDefs, kParties.Fields);
    EXPECT_EQ(dynamic.IndexDefs, kParties.Indexes);
}

TEST_F(DbTableTest, OpeningFailsClearlyForMissingTablesAndFields)
{
    TDbTable missing;
    missing.SetDirectory(dir.Path());
    missing.SetTableName("nothing");
    EXPECT_FALSE(missing.Exists());
    EXPECT_THROW(missing.Open(), EDbError);
    EXPECT_FALSE(QFile::exists(dir.Path() + "nothing.dat")); // opening never creates

    TTableSchema wider = kParties;
    wider.Fields << TDbFieldDef{"Extra", TDbFieldType::ftInteger, 0, false};
    TDbTable persistent{wider};
    persistent.SetDirectory(dir.Path());
    try {
        // Each field of the schema must be in the file. Opening fails with a message naming the
        // missing field, and the table stays closed.
        persistent.Open();
        FAIL() << "a persistent field missing in the file must fail the opening";
    } catch (const EDbError& e) {
        EXPECT_TRUE(e.Message().contains("Extra"));
    }
    EXPECT_FALSE(persistent.Active());
    EXPECT_THROW(CreateAndOpen(persistent, dir.Path()), EDbError); // exists already
}

} // namespace
