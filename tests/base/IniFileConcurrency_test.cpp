// Several programs writing one shared settings file at the same time, as
// workstations on one data folder do: every key any of them wrote is there.

#include "CoreTestSupport.h"
#include "IniFile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(IniFileConcurrency, ProgramsWritingDifferentKeysLoseNone)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("SysVar.ini"));
    // The file starts with a comment and a key of its own, so the check below also shows that the
    // writers keep what was there before them.
    WriteBytes(fileName, "; shared settings\r\n[Doc]\r\nLast=2\r\n");
    constexpr int kPrograms = 4;
    constexpr int kWritesEach = 40;

    std::vector<std::unique_ptr<QProcess>> programs;
    // All helper programs start before any is waited on, so their writes overlap. Each is given
    // the file, the section, its own key prefix and the write count.
    for (int p = 0; p < kPrograms; ++p) {
        auto program = std::make_unique<QProcess>();
        program->start(QStringLiteral(LNOTA_INI_WRITER_HELPER),
                       {fileName, QStringLiteral("Station"), QStringLiteral("p%1").arg(p),
                        QString::number(kWritesEach)});
        programs.push_back(std::move(program));
    }
    for (const auto& program : programs) {
        // waitForFinished takes milliseconds, so each program gets up to five minutes. A crash, a
        // nonzero exit code or any standard error output fails the test.
        ASSERT_TRUE(program->waitForFinished(300000));
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        const QByteArray errors = program->readAllStandardError();
        EXPECT_EQ(program->exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    }

    const TIniFile ini(fileName);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Doc"), QStringLiteral("Last"), 0), 2);
    QStringList missing;
    for (int p = 0; p < kPrograms; ++p)
        for (int i = 0; i < kWritesEach; ++i) {
            // Expected keys are prefix-index holding the index, e.g. p2-7 holding 7. Every fourth
            // index (3, 7, 11 …) also expects p2-7b with the same value.
            QStringList keys{QStringLiteral("p%1-%2").arg(p).arg(i)};
            if (i % 4 == 3)
                keys << keys.first() + QLatin1Char('b');
            for (const QString& key : keys)
                if (ini.ReadInteger(QStringLiteral("Station"), key, -1) != i)
                    missing << key;
        }
    // Lost keys are collected and printed together, so one run shows every missing write.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
    // The locks are gone again and no temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("SysVar.ini")});
}

} // namespace
