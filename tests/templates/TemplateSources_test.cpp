// The committed templates and workbook are exactly what their generators
// write, so nobody edits a generated file by hand and loses it on the next
// run of the generators.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString Source = QStringLiteral(LNOTA_SOURCE_DIR);
const QString Python = QStringLiteral("/usr/bin/python3");

QString runScript(const QString& script, const QString& argument) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // -B: no bytecode caches written into the source tree.
    process.start(Python, {QStringLiteral("-B"), Source + "/scripts/templates/" + script, argument});
    if (!process.waitForFinished(120000))
        return QStringLiteral("did not finish");
    return process.exitCode() == 0 ? QString() : QString::fromUtf8(process.readAll());
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(TemplateSources, CommittedFilesAreWhatTheGeneratorsWrite) {
    ASSERT_TRUE(QFile::exists(Python)) << "python3 with openpyxl is needed; run scripts/setup.sh";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(runScript("make_templates.py", dir.path()).toStdString(), "");
    ASSERT_EQ(runScript("make_cmr_workbook.py", dir.filePath("CMRLanguages.xlsx")).toStdString(), "");
    int compared = 0;
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString written = it.next();
        const QString relative = written.mid(dir.path().size() + 1);
        EXPECT_TRUE(readAll(written) == readAll(Source + "/resources/" + relative))
            << relative.toStdString() << " differs from what the generator writes";
        ++compared;
    }
    EXPECT_EQ(compared, 3 + 5 + 1);
}

} // namespace
