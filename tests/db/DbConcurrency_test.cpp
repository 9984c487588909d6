// Several programs working on one shared data folder at the same time, as
// workstations do: no row is lost or doubled and nobody sees a lock error.

#include "DM.h"
#include "DbTestSupport.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DbConcurrency, ProgramsInsertEditAndDeleteReceiversTogether)
{
    TScratchDir dir;
    TDM1 dm;
    dm.VerifyDatabase(dir.Path());
    constexpr int kPrograms = 3;
    constexpr int kRowsEach = 120;

    std::vector<std::unique_ptr<QProcess>> programs;
    for (int p = 0; p < kPrograms; ++p) {
        auto program = std::make_unique<QProcess>();
        program->start(LNOTA_DB_STRESS_HELPER,
                       {dir.Path(), QStringLiteral("p%1").arg(p), QString::number(kRowsEach)});
        programs.push_back(std::move(program));
    }
    // This program reads and walks the table meanwhile, as a register window would.
    dm.DataPath = dir.Path();
    dm.OnAskPath = [](bool) { return QString(); };
    dm.OpenTables(true);
    ASSERT_TRUE(dm.IsOpen());
    while (std::any_of(programs.begin(), programs.end(),
                       [](const auto& p) { return p->state() != QProcess::NotRunning; })) {
        for (dm.tblReceivers.Last(); !dm.tblReceivers.Bof(); dm.tblReceivers.Prior())
            dm.tblReceiversName->AsString();
        for (const auto& program : programs)
            program->waitForFinished(20);
    }
    for (const auto& program : programs) {
        program->waitForFinished(-1);
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        const QByteArray errors = program->readAllStandardError();
        EXPECT_EQ(program->exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    }

    QMap<QString, QString> expected; // name -> city
    for (int p = 0; p < kPrograms; ++p)
        for (int i = 0; i < kRowsEach; ++i)
            if (i % 3 != 0)
                expected[QStringLiteral("p%1-%2").arg(p).arg(i)] = i % 2 ? "E" : "";
    QMap<QString, QString> found;
    int rows = 0;
    for (dm.tblReceivers.First(); !dm.tblReceivers.Eof(); dm.tblReceivers.Next(), ++rows)
        found[dm.tblReceiversName->AsString()] = dm.tblReceiversCity->AsString();
    EXPECT_EQ(rows, expected.size()); // nothing doubled
    EXPECT_EQ(found, expected);       // nothing lost, every edit kept
}

} // namespace
