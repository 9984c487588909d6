/*
 * Tests TIniFile against files written byte by byte. It covers the encodings it reads, the
 * Windows-style parsing of sections, keys and comments, and typed reads with defaults. It also
 * covers writes that keep the rest of the file, its encoding and keys another object wrote
 * meanwhile. Further cases are counting with Increment and batching between BeginUpdate and
 * EndUpdate. Damaged, missing or unwritable files give defaults on read and throw ELNotaError on a
 * failed write. Each test gets a fresh temporary folder, and FileName joins a name to it.
 */
#include "CoreTestSupport.h"
#include "IniFile.h"
#include "LNotaError.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Emits the low byte, then the high byte, of each UTF-16 code unit; for example "Ö", U+00D6, gives
// D6 00.
QByteArray Utf16Le(const char* utf8)
{
    QByteArray bytes;
    for (QChar ch : QString::fromUtf8(utf8))
        bytes.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
    return bytes;
}

class IniFileTest : public ::testing::Test {
protected:
    QString FileName(const QString& name = QStringLiteral("test.ini")) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

TEST_F(IniFileTest, ReadsFilesOfEveryEncodingWeMeet)
{
    struct Case { const char* what; QByteArray bytes; };
    // The same three lines in four encodings. Each must give the same number and the same name.
    const Case cases[] = {
        {"Windows-1252 of an older Windows program", QByteArray("[Nummerserie]\r\nF\xF6rsta=100000000\r\nNamn=\xC5kare \x80\r\n")},
        {"UTF-8 without mark", QByteArray("[Nummerserie]\nFörsta=100000000\nNamn=Åkare €\n")},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF[Nummerserie]\nFörsta=100000000\nNamn=Åkare €\n")},
        {"UTF-16 LE with mark", QByteArray("\xFF\xFE") + Utf16Le("[Nummerserie]\r\nFörsta=100000000\r\nNamn=Åkare €\r\n")},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file and reads it with a new TIniFile.
        WriteBytes(FileName(), c.bytes);
        const TIniFile ini(FileName());
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Nummerserie"), QStringLiteral("Första"), 0), 100000000) << c.what;
        EXPECT_EQ(ini.ReadString(QStringLiteral("Nummerserie"), QStringLiteral("Namn"), {}), QStringLiteral("Åkare €")) << c.what;
    }

    // The last byte alone would begin a UTF-8 sequence; it is still "å".
    WriteBytes(FileName(), "[Sender]\r\nCity=Ume\xE5");
    EXPECT_EQ(TIniFile(FileName()).ReadString("Sender", "City", {}), QStringLiteral("Umeå"));
}

TEST_F(IniFileTest, FollowsWindowsLineSemantics)
{
    WriteBytes(FileName(), "; comment=not a key\r\n"
                           "Before=any section\r\n"
                           "[ Mail ]\r\n"
                           "  SMTP_Port  =  587  \r\n"
                           "SendServer=smtp.example.se=x ; kept\r\n"
                           "Quoted=\"a b\"\r\n"
                           "Empty=\r\n"
                           "; SendAuth=1\r\n"
                           "SMTP_Port=25\r\n"
                           "[mail]\r\n"
                           "ReceiveServer=pop.example.se\r\n"
                           "[Broken\r\n"
                           "Third=still mail\r\n"
                           "\r\n"
                           "[FÖRSTA]\rKey=cr only\r");
    const TIniFile ini(FileName());
    struct Case { const char* section; const char* key; const char* expected; };
    const Case cases[] = {
        {"MAIL", "smtp_port", "587"},                  // any case; first entry wins; blanks trimmed
        {"Mail", "SendServer", "smtp.example.se=x ; kept"}, // value after the first "="
        {"Mail", "Quoted", "\"a b\""},                 // no unquoting
        {"Mail", "Empty", ""},
        {"Mail", "ReceiveServer", "pop.example.se"},   // second section of the same name
        {"Mail", "Third", "still mail"},               // a broken header starts no section
        {"första", "KEY", "cr only"},                  // non-ASCII names ignore case; CR line ends
        {"", "Before", "<default>"},                   // keys before any section belong to none
        {"Mail", "; SendAuth", "<default>"},           // comment lines are no entries
        {"Mail", "SendAuth", "<default>"},
        {"Mail", "Missing", "<default>"},
        {"Missing", "SMTP_Port", "<default>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<default>")),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    // Sections whose names differ only in case merge, and they keep the spelling seen first.
    // "[Broken" opens nothing, so Third stays in Mail.
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Mail", "FÖRSTA"}));
    // Keys of both Mail sections are listed in file order, each once. The second SMTP_Port adds no
    // entry.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("mail")),
              (QStringList{"SMTP_Port", "SendServer", "Quoted", "Empty", "ReceiveServer", "Third"}));
}

TEST_F(IniFileTest, TypedReadsFallBackToTheDefault)
{
    // Big is beyond the int range and Blank is empty, so like Text and Missing they read as the
    // default 5.
    WriteBytes(FileName(), "[S]\nDec=42\nNeg=-7\nHex=$1F\nHex0x=0x10\nText=abc\nBig=99999999999\n"
                           "Blank=\nBool2=2\nBoolText=true\nComma=12,5\nPoint=12.5\nExp=1,5e3\n");
    const TIniFile ini(FileName());
    struct IntCase { const char* key; int expected; };
    for (const IntCase& c : {IntCase{"Dec", 42}, {"Neg", -7}, {"Hex", 31}, {"Hex0x", 16}, {"Text", 5},
                             {"Big", 5}, {"Blank", 5}, {"Missing", 5}})
        EXPECT_EQ(ini.ReadInteger("S", c.key, 5), c.expected) << c.key;

    struct BoolCase { const char* key; bool def; bool expected; };
    // A nonzero number reads as true, and 0 as false (FirstRun below). Text such as true, and an
    // empty value, give the default.
    for (const BoolCase& c : {BoolCase{"Dec", false, true}, {"Bool2", false, true}, {"BoolText", false, false},
                              {"BoolText", true, true}, {"Missing", true, true}, {"Blank", true, true}})
        EXPECT_EQ(ini.ReadBool("S", c.key, c.def), c.expected) << c.key;

    // The user's decimal separator is "," in the tests; a file from a machine
    // with a decimal point reads as well.
    struct FloatCase { const char* key; double expected; };
    // A comma or a point both read as decimal. Text and a missing key give the default -1.
    for (const FloatCase& c : {FloatCase{"Comma", 12.5}, {"Point", 12.5}, {"Exp", 1500}, {"Text", -1}, {"Missing", -1}})
        EXPECT_DOUBLE_EQ(ini.ReadFloat("S", c.key, -1), c.expected) << c.key;
}

TEST_F(IniFileTest, WrittenValuesReadBackUnchanged)
{
    // Values that look like a separator, a quote, a comment or a section, characters outside the
    // BMP, and the empty string must all come back as written.
    const QString strings[] = {QStringLiteral("Första Åkeri AB"), QStringLiteral("a=b=c"),
                               QStringLiteral("\"quoted\""), QStringLiteral("; not a comment"),
                               QStringLiteral("[not a section]"), QStringLiteral("€ ✓ 😀"), QString()};
    {
        // The inner scope ends this object before a fresh one reads the file.
        TIniFile ini(FileName());
        for (int i = 0; i < int(std::size(strings)); ++i)
            ini.WriteString(QStringLiteral("Sträng"), QStringLiteral("K%1").arg(i), strings[i]);
        ini.WriteInteger("Nummerserie", "Första", -123456789);
        ini.WriteBool("App", "FirstRun", false);
        ini.WriteFloat("Logotype", "Horiz", 1.25);
    }
    const TIniFile ini(FileName());
    for (int i = 0; i < int(std::size(strings)); ++i)
        EXPECT_EQ(ini.ReadString(QStringLiteral("sträng"), QStringLiteral("k%1").arg(i), QStringLiteral("<none>")), strings[i]);
    EXPECT_EQ(ini.ReadInteger("Nummerserie", "Första", 0), -123456789);
    EXPECT_FALSE(ini.ReadBool("App", "FirstRun", true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Logotype", "Horiz", 0), 1.25);
    // The raw bytes show CRLF line ends, bools stored as 0, and floats written with the user's
    // decimal comma.
    EXPECT_TRUE(ReadBytes(FileName()).contains("[App]\r\nFirstRun=0\r\n"));
    EXPECT_TRUE(ReadBytes(FileName()).contains("Horiz=1,25\r\n"));
}

TEST_F(IniFileTest, RewritingKeepsEverythingElseAndTheEncoding)
{
    // A Windows-1252 file with a comment, a blank line and a line without "=". The expected bytes
    // show that a rewrite changes only the written value. A new key goes at the end of its
    // section, before the blank line, and a new section is appended after a blank line.
    const QByteArray original("; Settings\r\n[Nummerserie]\r\nF\xF6rsta=100\r\nAntal=5\r\n\r\n"
                              "[Other]\r\ngarbage line\r\nx=1\r\n");
    WriteBytes(FileName(), original);
    TIniFile ini(FileName());
    ini.WriteInteger(QStringLiteral("NUMMERSERIE"), QStringLiteral("första"), 101);
    ini.WriteString(QStringLiteral("Nummerserie"), QStringLiteral("Nuvarande"), QStringLiteral("Åtta"));
    ini.WriteString(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(ReadBytes(FileName()),
              QByteArray("; Settings\r\n[Nummerserie]\r\nF\xF6rsta=101\r\nAntal=5\r\nNuvarande=\xC5tta\r\n\r\n"
                         "[Other]\r\ngarbage line\r\nx=1\r\n\r\n[New]\r\nk=v\r\n"));

    // Text that Windows-1252 cannot hold moves the file to UTF-8.
    ini.WriteString(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("Łódź"));
    // The whole file is rewritten in UTF-8, so even the untouched key gets new bytes.
    EXPECT_TRUE(ReadBytes(FileName()).contains("F\xC3\xB6rsta=101"));
    EXPECT_EQ(TIniFile(FileName()).ReadString("New", "k", {}), QStringLiteral("Łódź"));
}

TEST_F(IniFileTest, LineBreaksInValuesCannotAddKeysOrSections)
{
    TIniFile ini(FileName());
    // Each CR and LF in the value comes back as one space, so the value stays on one line.
    ini.WriteString("Sender", "Name", QStringLiteral("Acme\r\n[Mail]\nSendServer=evil.example"));
    const TIniFile reread(FileName());
    EXPECT_EQ(reread.ReadString("Mail", "SendServer", QStringLiteral("<none>")), QStringLiteral("<none>"));
    EXPECT_EQ(reread.ReadString("Sender", "Name", {}), QStringLiteral("Acme  [Mail] SendServer=evil.example"));
}

TEST_F(IniFileTest, WriteKeepsKeysAnotherProgramWroteMeanwhile)
{
    // Both objects exist before either writes. The second write must merge with the file as it is
    // then, not with what mine saw when created.
    TIniFile mine(FileName());
    TIniFile theirs(FileName());
    theirs.WriteString("Doc", "Last", "2");
    mine.WriteString("Window", "Left", "10");
    const TIniFile reread(FileName());
    EXPECT_EQ(reread.ReadInteger("Doc", "Last", 0), 2);
    EXPECT_EQ(reread.ReadInteger("Window", "Left", 0), 10);
}

TEST_F(IniFileTest, IncrementCountsOnFromWhatTheFileHoldsNow)
{
    // Increment writes and returns the new value. A missing key starts from the default, so 1000
    // becomes 1001.
    constexpr TIniKey<int> counter{"Number", "Current", 1000};
    TIniFile mine(FileName());
    EXPECT_EQ(mine.Increment(counter), 1001); // a missing key counts from its default
    TIniFile theirs(FileName());
    EXPECT_EQ(theirs.Increment(counter), 1002);
    // Not from what this object read before the other program counted.
    EXPECT_EQ(mine.Increment(counter), 1003);
    EXPECT_EQ(TIniFile(FileName()).Read(counter), 1003);

    // At the int maximum, Increment throws, both on its own and inside an update.
    mine.WriteString("Number", "Current", QString::number(std::numeric_limits<int>::max()));
    EXPECT_THROW(mine.Increment(counter), ELNotaError);
    mine.BeginUpdate();
    EXPECT_THROW(mine.Increment(counter), ELNotaError);
    mine.EndUpdate();
}

TEST_F(IniFileTest, UpdateWritesOnceAtTheEnd)
{
    TIniFile ini(FileName());
    ini.BeginUpdate();
    ini.WriteInteger("Window", "Width", 800);
    ini.WriteInteger("Window", "Height", 600);
    // Until EndUpdate nothing reaches the disk, yet reads on the same object already see the
    // pending values.
    EXPECT_FALSE(QFile::exists(FileName()));
    EXPECT_EQ(ini.ReadInteger("Window", "Width", 0), 800);
    ini.EndUpdate();
    EXPECT_EQ(TIniFile(FileName()).ReadInteger("window", "height", 0), 600);
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    // DeleteKey removes the key from every section of that name regardless of case, so both x
    // lines go while the empty [a] header stays. EraseSection drops [B] with its line, and the
    // rewrite uses CRLF.
    WriteBytes(FileName(), "[A]\nx=1\ny=2\n[B]\nz=3\n[a]\nx=4\n");
    TIniFile ini(FileName());
    ini.DeleteKey("a", "X");
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    EXPECT_TRUE(ini.ValueExists("A", "y"));
    ini.EraseSection("b");
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_EQ(ReadBytes(FileName()), QByteArray("[A]\r\ny=2\r\n[a]\r\n"));
}

TEST_F(IniFileTest, DamagedOrMissingFilesGiveDefaults)
{
    QByteArray binary;
    // 4096 bytes of varied values make a file that is not text at all.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919) % 256));
    struct Case { const char* what; QByteArray bytes; };
    // Each damaged file must read as defaults and still accept a write that reads back.
    const Case cases[] = {
        {"binary", binary},
        {"NUL bytes and brackets", QByteArray("[\0]\n=\n[]\n]=[\n\0=\0\n", 18)},
        {"a lone high byte", QByteArray("[App]\nFirstRun=\xFF\n")},
        {"odd UTF-16 with lone surrogates", QByteArray("\xFF\xFE[\0A\0]\0\n\0\xDC\xDC\xDC", 13)},
        {"empty", QByteArray()},
        {"only line breaks", QByteArray("\r\n\r\r\n\n")},
    };
    for (const Case& c : cases) {
        WriteBytes(FileName(), c.bytes);
        TIniFile ini(FileName());
        EXPECT_TRUE(ini.ReadBool("App", "FirstRun", true)) << c.what;
        EXPECT_EQ(ini.ReadInteger("Doc", "Last", 1), 1) << c.what;
        ini.WriteInteger("Doc", "Last", 3); // and the file stays writable
        EXPECT_EQ(TIniFile(FileName()).ReadInteger("Doc", "Last", 1), 3) << c.what;
    }
    EXPECT_EQ(TIniFile(FileName(QStringLiteral("missing.ini"))).ReadString("A", "b", QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST_F(IniFileTest, WritesWorkAgainOnceAnUnreadableFileIsBack)
{
    struct Case { const char* what; bool inUpdate; };
    // Each case first fails on an unreadable file. Then, once the file is back, it must write
    // normally in both write styles.
    const Case cases[] = {{"single write", false}, {"update", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("%1.ini").arg(c.inUpdate);
        // Unreadable for a while: a folder stands where the file belongs.
        ASSERT_TRUE(QDir(FDir.path()).mkdir(name));
        TIniFile ini(FileName(name));
        const auto write = [&] {
            if (c.inUpdate)
                ini.BeginUpdate();
            ini.WriteInteger("Doc", "Lost", 1);
            if (c.inUpdate)
                ini.EndUpdate();
        };
        // The write fails whether it is immediate or deferred to EndUpdate.
        EXPECT_THROW(write(), ELNotaError);
        EXPECT_EQ(ini.ReadInteger("Doc", "Lost", 0), 0); // a failed write shows nothing

        ASSERT_TRUE(QDir(FDir.path()).rmdir(name));
        // After a real file replaces the folder, the same object succeeds with a single write and
        // with an update, and keeps the existing key. The failed Lost key does not come back.
        WriteBytes(FileName(name), "[Doc]\r\nLast=2\r\n");
        ini.WriteInteger("Doc", "Current", 5);
        ini.BeginUpdate();
        ini.WriteInteger("Doc", "Batch", 6);
        ini.EndUpdate();
        EXPECT_EQ(ReadBytes(FileName(name)), QByteArray("[Doc]\r\nLast=2\r\nCurrent=5\r\nBatch=6\r\n"));
    }
}

TEST_F(IniFileTest, WriteCreatesAMissingFolder)
{
    const QString nested = FDir.filePath(QStringLiteral("Quorvel/Lastnota5/Data/LNotaLocal.ini"));
    // All three missing folder levels are created by the write.
    TIniFile(nested).WriteString("Database", "Path", "/data/");
    EXPECT_EQ(TIniFile(nested).ReadString("Database", "Path", {}), QStringLiteral("/data/"));
}

TEST_F(IniFileTest, FailedWritesThrowAndReplaceNothing)
{
    // A settings "file" that cannot be read must not be replaced by one key.
    QDir(FDir.path()).mkdir(QStringLiteral("folder.ini"));
    TIniFile folder(FileName(QStringLiteral("folder.ini")));
    EXPECT_EQ(folder.ReadInteger("A", "b", 7), 7);
    // The write throws and the folder stays a folder, not replaced by a file.
    EXPECT_THROW(folder.WriteInteger("A", "b", 1), ELNotaError);
    EXPECT_TRUE(QFileInfo(FileName(QStringLiteral("folder.ini"))).isDir());

    // A folder that cannot be created.
    WriteBytes(FileName(QStringLiteral("plain")), "x");
    TIniFile below(FileName(QStringLiteral("plain/sub/test.ini")));
    EXPECT_THROW(below.WriteInteger("A", "b", 1), ELNotaError);
    EXPECT_EQ(ReadBytes(FileName(QStringLiteral("plain"))), QByteArray("x"));
}

} // namespace
