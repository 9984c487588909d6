// The installation as one zip file: the round trip keeps every table and
// file, and no refused, damaged, cancelled or interrupted import changes the
// data folder it was meant to replace.

#include "ZipInstall.h"

#include "DM.h"
#include "DbTestSupport.h"
#include "ExchangeTestSupport.h"
#include "StdDialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Rewrites an archive with Python's zipfile: ACode runs with `src` (the
// archive read) and `dst` (the archive written) open.
void Rewrite(const QString& AFrom, const QString& ATo, const QString& ACode)
{
    // RunTool gets the script text and the two paths as arguments, so sys.argv[1] is AFrom and
    // sys.argv[2] is ATo. The script closes dst only after ACode, so ACode just has to write
    // entries. A failing ASSERT here returns from Rewrite only, and the calling test then goes on
    // with whatever file is at ATo.
    const TToolRun run = RunTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zipfile\nsrc = zipfile.ZipFile(sys.argv[1])\n"
                        "dst = zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED)\n%1\ndst.close()\n")
             .arg(ACode),
         AFrom, ATo});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
}

// writestr(i, ...) reuses each ZipInfo, so names, times and attributes come through unchanged.
// Several cases append one bad entry after this to an otherwise good archive.
const QString kCopyAll = QStringLiteral("for i in src.infolist(): dst.writestr(i, src.read(i))");

// SetUp builds the source folder, opens it to prove it is a database, exports it once to
// Archive(), then calls OpenTables(false). Every test starts from that archive.
class ZipInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDataFolder(Source());
        dm.DataPath = Source();
        dm.OpenTables(true);
        ASSERT_TRUE(dm.IsOpen());
        ASSERT_TRUE(ExportZipped(dm, Archive()));
        dm.OpenTables(false);
    }
    // Source() and Archive() are only ever joined onto dir.Path(), so each test's folders and
    // archives are in its own scratch directory.
    QString Source() const { return dir.Path() + "source/"; }
    QString Archive() const { return dir.Path() + "install.zip"; }

    // Imports AArchive into a fresh data module on ATarget.
    bool Import(const QString& AArchive, const QString& ATarget, const TZipInstallOptions& AOptions = {})
    {
        // The data module lives only for this call. DM1 points at it just while ImportZipped runs
        // and is reset before target is destroyed, so the global never points at a dead object.
        TDM1 target;
        target.DataPath = ATarget;
        DM1 = &target;
        const bool ok = ImportZipped(target, AArchive, AOptions);
        DM1 = nullptr;
        return ok;
    }

    // dir is declared before dm, so dm is destroyed first while its data folder still exists.
    TScratchDir dir;
    TDM1 dm;
    // The responder records each dialog. Tests read Texts() to explain a failed import and Shown()
    // to check the message a fault produced.
    TScriptedDialogResponder dialogs;
};

} // namespace

TEST_F(ZipInstallTest, TheArchiveOpensWithOtherToolsAndHoldsTheLayout)
{
    // unzip -tq checks that the archive reads with another tool.
    EXPECT_EQ(RunTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), Archive()}).status, 0);
    // The script also checks every entry's data and that every entry is deflated. It prints the
    // names in archive order, so the comparison below also fixes their order.
    const TToolRun listed = RunTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None;"
                        "assert all(i.compress_type == 8 for i in z.infolist());"
                        "print('\\n'.join(z.namelist()))"),
         Archive()});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    // SkipEmptyParts drops the empty piece that follows the last printed newline.
    EXPECT_EQ(QString::fromUtf8(listed.out).split('\n', Qt::SkipEmptyParts),
              QStringList({"Data/CMR/doc.dat", "Data/CMR/1001.xml", "Data/CMR/Standard.tpl", "Data/Eget/doc.dat",
                           "Data/Eget/5001.xml", "Data/Eget/Standard.tpl", "Data/Lastnota/doc.dat",
                           "Data/Lastnota/370000001.xml", "Data/Lastnota/370000002.xml",
                           "Data/Lastnota/Standard.tpl", "Data/Lastnota/dangerous.dat", "Data/CMRLanguages.xlsx",
                           "Data/Lastnota.ini", "Data/SysVar.ini", "Data/addresses.dat", "Data/itemgroups.dat",
                           "Data/items.dat", "Data/labels.dat", "Data/mail.dat", "Data/receivers.dat",
                           "Data/sender.dat"}));
}

TEST_F(ZipInstallTest, ARoundTripGivesTheSameTablesAndFiles)
{
    const QString target = dir.Path() + "target/";
    ASSERT_TRUE(Import(Archive(), target)) << dialogs.Texts().join('\n').toStdString();
    // Comparing whole snapshots means the import may neither drop a file nor add one.
    EXPECT_EQ(Snapshot(target), Snapshot(Source()));
    EXPECT_TRUE(OpensAsDatabase(target));
}

TEST_F(ZipInstallTest, AnArchiveWithoutTheDataFolderImportsTheSameWay)
{
    const QString flat = dir.Path() + "flat.zip";
    // len('Data/') is 5, so "Data/CMR/doc.dat" is stored as "CMR/doc.dat".
    Rewrite(Archive(), flat,
            QStringLiteral("for i in src.infolist(): dst.writestr(i.filename[len('Data/'):], src.read(i))"));
    const QString target = dir.Path() + "target/";
    ASSERT_TRUE(Import(flat, target)) << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(Snapshot(target), Snapshot(Source()));
}

TEST_F(ZipInstallTest, ImportingOverADatabaseKeepsWhatItReplacesAndWhatItDoesNotKnow)
{
    const QString target = dir.Path() + "target/";
    FillDataFolder(target, 1);
    WriteBytes(target + "notes.txt", "the user's own file");
    ASSERT_TRUE(Import(Archive(), target)) << dialogs.Texts().join('\n').toStdString();
    const auto after = Snapshot(target);
    // Only the names the source has are checked, so notes.txt and the backup can stay in the
    // target without failing this loop.
    for (const auto& [name, content] : Snapshot(Source()).asKeyValueRange())
        EXPECT_EQ(after.value(name), content) << name.toStdString();
    EXPECT_EQ(after.value("notes.txt"), QByteArray("the user's own file"));
    const QStringList kept = QDir(target).entryList({QStringLiteral("receivers.dat.backup-*")}, QDir::Files);
    // Exactly one backup of receivers.dat must be left.
    EXPECT_EQ(kept.size(), 1);
}

// Every fault leaves the folder as it was, and the program still opens it.
TEST_F(ZipInstallTest, FaultsLeaveTheCurrentDataFolderUnchanged)
{
    const QString target = dir.Path() + "target/";
    FillDataFolder(target, 2);
    // One snapshot serves every case, so a case that changes the folder also makes the cases after
    // it fail.
    const auto before = Snapshot(target);

    struct TCase {
        const char* name;
        QString rewrite;        // Python code making the archive from the good one; empty: no archive
        const char* message;    // start of the error shown
        // The default is 8 << 30 = 8589934592 bytes. The "too large" case lowers it to 1000.
        qint64 maxBytes = qint64(8) << 30;
        // At -1 no Cancelled callback is set.
        int cancelAfter = -1;   // cancel at the n-th question
    };
    const TCase cases[] = {
        {"missing archive", QString(), "Kan inte öppna Zip-filen."},
        {"missing index entry",
         QStringLiteral("for i in src.infolist():\n  if i.filename != 'Data/CMR/doc.dat': dst.writestr(i, src.read(i))"),
         "Zip-filen inehåller inte en Lastnota installation."},
        {"entry climbing out", kCopyAll + QStringLiteral("\ndst.writestr('Data/../../x', b'x')"),
         "Zip-filen importeras inte"},
        {"absolute entry", kCopyAll + QStringLiteral("\ndst.writestr('/tmp/lnota-absolute-x', b'x')"),
         "Zip-filen importeras inte"},
        {"drive entry", kCopyAll + QStringLiteral("\ndst.writestr('C:/x', b'x')"), "Zip-filen importeras inte"},
        {"link", kCopyAll + QStringLiteral("\nz = zipfile.ZipInfo('Data/Lastnota/link.xml')\n"
                                           "z.create_system = 3\nz.external_attr = 0o120777 << 16\n"
                                           "dst.writestr(z, '/etc/passwd')"),
         "Zip-filen importeras inte"},
        {"too large", kCopyAll, "Zip-filen importeras inte", 1000},
        {"damaged entry", QStringLiteral("PLACEHOLDER"), "Importen avbröts"},
        {"cancel while unpacking", kCopyAll, "Importen avbröts", qint64(8) << 30, 3},
        {"cancel while copying", kCopyAll, "Importen avbröts", qint64(8) << 30, 40},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = dir.Path() + "case.zip";
        // Removing the archive first means the "missing archive" case, which writes nothing,
        // really finds no file.
        QFile::remove(archive);
        if (c.rewrite == QLatin1String("PLACEHOLDER")) {
            // The stored data of the largest entry damaged: the directory is whole.
            QFile::copy(Archive(), archive);
            QFile file(archive);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            // The local header comes before the central directory, so the first match is the
            // entry's own header. Bytes from 60 past the start of its name are damaged. If the
            // name were missing, indexOf gives -1 and the damage would start at byte 59.
            const qsizetype at = bytes.indexOf("Data/receivers.dat") + 60;
            for (qsizetype i = at; i < at + 200; ++i)
                bytes[i] = char(bytes[i] ^ 0x5A);
            file.seek(0);
            // Writing the same number of bytes from offset 0 overwrites the file in place, so its
            // size does not change.
            file.write(bytes);
        } else if (!c.rewrite.isEmpty()) {
            Rewrite(Archive(), archive, c.rewrite);
        }
        TZipInstallOptions options;
        options.MaxBytes = c.maxBytes;
        int asked = 0;
        if (c.cancelAfter >= 0)
            options.Cancelled = [&asked, &c] { return ++asked >= c.cancelAfter; };
        const qsizetype shown = dialogs.Shown().size();
        EXPECT_FALSE(Import(archive, target, options));
        ASSERT_GT(dialogs.Shown().size(), shown);
        EXPECT_TRUE(dialogs.Shown().last().text.startsWith(QString::fromUtf8(c.message)))
            << dialogs.Shown().last().text.toStdString();
        EXPECT_EQ(Snapshot(target), before);
        // The absolute entry must not have been written outside the target.
        EXPECT_FALSE(QFileInfo::exists("/tmp/lnota-absolute-x"));
        EXPECT_TRUE(OpensAsDatabase(target));
    }
}
