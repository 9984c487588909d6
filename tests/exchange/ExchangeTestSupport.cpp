/*
 * Runs outside programs (python3, sqlite3, the command-line tool) and collects their output,
 * writes files under gtest assertions, builds a complete data folder through the data module, and
 * reduces a folder to a map that two folders can be compared by. FillDataFolder creates the
 * database, fills each register and document table, writes the document files, templates and
 * settings files, then closes the tables again. Snapshot reads every .dat table through the
 * sqlite3 tool's dump, so two folders compare by table content and not by file bytes.
 */
#include "ExchangeTestSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

// The input is written in full and the write channel closed before waiting, so a program that
// reads stdin to its end gets it all. A failed start, a crash or a wait past 600000 ms leaves
// status at -1 and out empty, with the reason in err. Otherwise the exit code, the stdout bytes
// and stderr as UTF-8 text are returned.
TToolRun RunTool(const QString& AProgram, const QStringList& AArgs, const QByteArray& AInput)
{
    QProcess process;
    process.start(AProgram, AArgs);
    process.write(AInput);
    process.closeWriteChannel();
    TToolRun run;
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit) {
        run.err = QStringLiteral("%1 did not finish: %2").arg(AProgram, process.errorString());
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A failed open or a short write records a fatal failure but returns from this helper only, so the
// calling test keeps running.
void WriteBytes(const QString& AFileName, const QByteArray& ABytes)
{
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << AFileName.toStdString();
    ASSERT_EQ(file.write(ABytes), ABytes.size());
}

#include "DM.h"

#include <QDir>
#include <QDirIterator>

namespace {

// Inserts one row with the named fields set from their variants and posts it at once. It runs
// outside any transaction unless the caller opened one, as FillDataFolder does for receivers.
void add(TDbTable& table, const QList<QPair<QString, QVariant>>& values)
{
    table.Insert();
    for (const auto& [name, value] : values)
        table.FieldByName(name)->SetAsVariant(value);
    table.Post();
}

void writeFile(const QString& name, const QByteArray& bytes) { WriteBytes(name, bytes); }

} // namespace

// Starts with the UTF-8 byte order mark, then a version 5.00 waybill in lower-case tags with CRLF
// line ends. Tests derive other versions by replacing the text "5.00".
QByteArray WaybillFile(const QString& AName, const QString& ACity)
{
    return "\xEF\xBB\xBF" + QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<metadata>\r\n"
                                           "  <formdata docType=\"waybill\" appName=\"Quorvel Lastnota\" "
                                           "version=\"5.00\"/>\r\n</metadata>\r\n<page1>\r\n"
                                           "  <edMotAdr1 type=\"edit\">%1</edMotAdr1>\r\n"
                                           "  <edMotOrt type=\"edit\">%2</edMotOrt>\r\n</page1>")
                                .arg(AName, ACity)
                                .toUtf8();
}

// CreateDatabase and OpenTables(true) come first, and the ASSERT returns from here if the module
// did not open. Receivers are added in one transaction, named "Mottagare 1 åäö" and so on, with
// zips 10001, 10002 and upwards.
void FillDataFolder(const QString& ADir, int AReceivers)
{
    TDM1 dm;
    dm.DataPath = ADir;
    dm.CreateDatabase(ADir);
    dm.OpenTables(true);
    ASSERT_TRUE(dm.IsOpen());
    dm.tblReceivers.StartTransaction();
    for (int i = 1; i <= AReceivers; ++i)
        add(dm.tblReceivers, {{"Name", QStringLiteral("Mottagare %1 åäö").arg(i)},
                              {"Address", QStringLiteral("Gatan %1").arg(i)},
                              {"Zip", QStringLiteral("%1").arg(10000 + i)},
                              {"City", QStringLiteral("Borås")},
                              {"Avisering", 1}});
    dm.tblReceivers.Commit();
    add(dm.tblSenders, {{"Name", QStringLiteral("Avsändaren AB")}, {"City", QStringLiteral("Göteborg")}});
    for (const char* type : {"Pall", "Kartong", "Säck"})
        add(dm.tblItems, {{"ItemType", QString::fromUtf8(type)}, {"Weight", 12.5}});
    // A deleted row leaves a gap the copy must keep: groups name goods by Id.
    dm.tblItems.First();
    // First then Next lands on the second of the three goods rows, so the deleted row sits between
    // the two that remain.
    dm.tblItems.Next();
    dm.tblItems.Delete();
    add(dm.tblItemGroups, {{"Name", QStringLiteral("Grupp")}, {"Items", QStringLiteral("0000000100000003")}});
    add(dm.tblWaybillDan, {{"Name", QStringLiteral("UN 1203")}, {"Text", QStringLiteral("Bensin\r\nklass 3")}});
    add(dm.tblAddresses, {{"Name", QStringLiteral("Kontoret")}, {"EMail", QStringLiteral("a@b.se")}});
    // Each document gets its file in the folder of its kind and an index row whose Filename and
    // Name match that file. CMR and delivery notes reuse the waybill text, so every document file
    // holds a version 5 waybill.
    const struct {
        TDbTable* table;
        const char* folder;
        const char* number;
    } docs[] = {{&dm.tblWaybill, "Lastnota", "370000001"},
                {&dm.tblWaybill, "Lastnota", "370000002"},
                {&dm.tblCMR, "CMR", "1001"},
                {&dm.tblDeliveryNote, "Eget", "5001"}};
    for (const auto& doc : docs) {
        const QString number = QString::fromLatin1(doc.number);
        writeFile(ADir + doc.folder + '/' + number + ".xml", WaybillFile("ACME " + number, QStringLiteral("Borås")));
        add(*doc.table, {{"Number", number},
                         {"Date", QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9))},
                         {"Filename", number + ".xml"},
                         {"Name", QStringLiteral("ACME %1/Borås").arg(number)}});
    }
    // One template per document folder, with bytes that name the folder, so a copy that mixes up
    // folders shows in a snapshot.
    for (const char* folder : {"Lastnota", "CMR", "Eget"})
        writeFile(ADir + folder + "/Standard.tpl", QByteArray("template of ") + folder);
    writeFile(ADir + "SysVar.ini", "[Sender]\r\nName=Avsändaren AB\r\n[Doc]\r\nCopies=2\r\n");
    writeFile(ADir + "Lastnota.ini", "[Serie]\r\nNext=370000003\r\n");
    writeFile(ADir + "CMRLanguages.xlsx", QByteArray("PK\x03\x04 workbook bytes", 22));
    // The tables are closed before returning; the module is local and ends with this function.
    dm.OpenTables(false);
}

// A failed dump is recorded as a failure, but its output, which may be empty, is still stored
// under the path. Hidden files are included. Keys are paths relative to ADir.
QMap<QString, QByteArray> Snapshot(const QString& ADir)
{
    QMap<QString, QByteArray> snapshot;
    QDirIterator it(ADir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(ADir).relativeFilePath(path);
        if (relative.contains(QLatin1String(".lnota-copy-")))
            continue;
        if (relative.endsWith(QLatin1String(".dat"))) {
            const TToolRun dump = RunTool(QStringLiteral("sqlite3"), {path, QStringLiteral(".dump")});
            EXPECT_EQ(dump.status, 0) << dump.err.toStdString();
            snapshot[relative] = dump.out;
        } else {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            snapshot[relative] = file.readAll();
        }
    }
    return snapshot;
}

// True only if the module opens on the folder and the receivers table answers a record count. The
// tables are closed again before returning.
bool OpensAsDatabase(const QString& ADir)
{
    TDM1 dm;
    dm.DataPath = ADir;
    dm.OpenTables(true);
    const bool open = dm.IsOpen() && dm.tblReceivers.RecordCount() >= 0;
    dm.OpenTables(false);
    return open;
}
