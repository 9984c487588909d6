// The formula engine against a real spreadsheet program: every formula of
// data/spreadsheet_cases.txt is computed by LibreOffice (recalc.py) and by
// the engine, and the results are compared as a table. Numbers may differ
// by what single precision loses; a formula with a remark is a known
// difference and must still differ, so that the list stays true.

#include "XLSCompile.h"
#include "XLSFormulaEvaluator.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

struct Result {
    QChar kind; // n s b e -
    QString text;
};

QString unescape(QString s) {
    return s.replace(QLatin1String("\\t"), QLatin1String("\t"))
        .replace(QLatin1String("\\n"), QLatin1String("\n"))
        .replace(QLatin1String("\\\\"), QLatin1String("\\"));
}

Result engineResult(const QString& formula, QStringList& messages) {
    const auto sink = [&messages](const QString& text) { messages << text; };
    std::vector<uint8_t> ptgs;
    XLSCompileFormula(formula, sink, [](const QString&, uint32_t&) { return false; }, ptgs);
    TXLSFormulaEvaluator evaluator(sink);
    TXLSFormulaValue v = evaluator.Evaluate(ptgs.data(), ptgs.size());
    if (v.ValType == xfvtAreaList)
        v = v.vArray->front();
    switch (v.ValType) {
    case xfvtFloat: return {u'n', QString::number(v.vFloat, 'g', 17)};
    case xfvtBoolean: return {u'b', v.vBool ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
    case xfvtError: return {u'e', QLatin1String(Xc12CellErrorNames[v.vErr])};
    case xfvtString: return {u's', v.vStr};
    default: return {u'-', QString()};
    }
}

bool agree(const Result& ours, const Result& reference) {
    // An empty text comes back from the workbook as an empty cell.
    if (reference.kind == u'-' && ours.kind == u's' && ours.text.isEmpty())
        return true;
    if (ours.kind != reference.kind)
        return false;
    if (ours.kind != u'n')
        return ours.text == reference.text;
    const double a = ours.text.toDouble(), b = reference.text.toDouble();
    // What single-precision operands and results lose, over a few steps.
    return std::fabs(a - b) <= 1e-6 + 5e-6 * std::fabs(b);
}

TEST(SpreadsheetReferenceTest, EngineAgreesWithLibreOffice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cases = QStringLiteral(LNOTA_TEST_DATA_DIR "/spreadsheet_cases.txt");
    QProcess recalc;
    recalc.setProcessChannelMode(QProcess::ForwardedChannels);
    recalc.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(LNOTA_SOURCE_DIR "/tests/formula/recalc.py"), cases, dir.path()});
    ASSERT_TRUE(recalc.waitForFinished(400000));
    ASSERT_EQ(recalc.exitCode(), 0) << "recalc.py failed (LibreOffice and openpyxl are set up by scripts/setup.sh)";

    QFile casesFile(cases);
    ASSERT_TRUE(casesFile.open(QIODevice::ReadOnly));
    QHash<QString, QString> remarks;
    for (const QString& line : QString::fromUtf8(casesFile.readAll()).split(u'\n')) {
        const qsizetype at = line.indexOf(QLatin1String(" ## "));
        if (at > 0)
            remarks.insert(line.left(at).trimmed(), line.mid(at + 4));
    }
    QFile results(dir.filePath(QStringLiteral("results.tsv")));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));

    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int compared = 0;
    for (const QString& line : QString::fromUtf8(results.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        ASSERT_EQ(f.size(), 3) << line.toStdString();
        const Result reference{f[1].at(0), unescape(f[2])};
        QStringList messages;
        const Result ours = engineResult(f[0], messages);
        const bool same = agree(ours, reference);
        const QString table = QStringLiteral("%1 | LibreOffice %2 %3 | engine %4 %5 %6")
                                  .arg(f[0], reference.kind, reference.text, ours.kind, ours.text,
                                       messages.join(QLatin1String("; ")));
        if (remarks.contains(f[0]))
            EXPECT_FALSE(same) << "agrees now, drop the remark: " << table.toStdString();
        else
            EXPECT_TRUE(same) << table.toStdString();
        ++compared;
    }
    QLocale::setDefault(saved);
    EXPECT_GT(compared, 300);
}

} // namespace
