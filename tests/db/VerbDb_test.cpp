// lnota db dump: a table named with its folder or by its bare name.

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TRun {
    int status;
    QString out;
    QString err;
};

TRun RunLnota(const QStringList& AArgs)
{
    QProcess lnota;
    lnota.start(QStringLiteral(LNOTA_CLI), AArgs);
    EXPECT_TRUE(lnota.waitForFinished(60000));
    return {lnota.exitCode(), QString::fromUtf8(lnota.readAllStandardOutput()),
            QString::fromUtf8(lnota.readAllStandardError())};
}

TEST(VerbDbTest, DumpFindsATableByItsBareNameInASubfolder)
{
    QTemporaryDir dir;
    ASSERT_EQ(RunLnota({"db", "create", dir.path()}).status, 0);
    const struct {
        const char* table;
        int status;
        const char* out; // start of standard output
        const char* err; // part of standard error, "" when none is expected
    } cases[] = {
        {"Lastnota/dangerous", 0, "Id\t", ""},
        {"dangerous", 0, "Id\t", ""},
        {"DANGEROUS", 0, "Id\t", ""},
        {"receivers", 0, "Id\t", ""},
        // Three folders hold an index "doc": the user is told which.
        {"doc", 2, "", "CMR/doc, Eget/doc, Lastnota/doc"},
        {"nosuchtable", 1, "", "nosuchtable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const TRun run = RunLnota({"db", "dump", dir.path(), QString::fromLatin1(c.table)});
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_EQ(run.out.left(qsizetype(qstrlen(c.out))), QLatin1String(c.out));
        if (*c.err) {
            EXPECT_TRUE(run.err.contains(QLatin1String(c.err))) << run.err.toStdString();
        }
    }
}

} // namespace
