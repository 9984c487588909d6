// lnota formula: one result on standard output in the user's format, or
// the kit's message on standard error with a failing status.

#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct Case {
    const char* expr;
    const char* lang;
    const char* out;
    const char* err; // start of standard error, "" when nothing
    int status;
};

TEST(VerbFormulaTest, PrintsTheResultOrTheError) {
    const Case cases[] = {
        {"=12+30.5", "sv_SE.UTF-8", "42,5\n", "", 0},
        {"12+30.5", "en_US.UTF-8", "42.5\n", "", 0},
        {" =2^3^2", "en_US.UTF-8", "64\n", "", 0},
        {"\"say \"\"hi\"\"\"", "en_US.UTF-8", "say \"hi\"\n", "", 0},
        {"1<2", "en_US.UTF-8", "TRUE\n", "", 0},
        {"=1/0", "en_US.UTF-8", "#DIV/0!\n", "", 0},
        {"-2^2", "en_US.UTF-8", "#NUM!\n", "", 0},
        {"=1+", "en_US.UTF-8", "", "Error 4006: ", 1},
        {"\"abc", "en_US.UTF-8", "", "Error 4004: ", 1},
        {"SUM(1,2", "en_US.UTF-8", "", "Error 4007: ", 1},
        {"ABS(1,2)", "en_US.UTF-8", "#VALUE!\n", "Error 4021: ABS(1)", 1},
        {"TEXT(1,\"0\")", "en_US.UTF-8", "", "__TODO__", 1},
    };
    for (const Case& c : cases) {
        QProcess lnota;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QLatin1String(c.lang));
        env.insert(QStringLiteral("LC_ALL"), QLatin1String(c.lang));
        lnota.setProcessEnvironment(env);
        lnota.start(QStringLiteral(LNOTA_CLI), {QStringLiteral("formula"), QString::fromUtf8(c.expr)});
        ASSERT_TRUE(lnota.waitForFinished(30000)) << c.expr;
        EXPECT_EQ(lnota.exitCode(), c.status) << c.expr;
        EXPECT_EQ(QString::fromUtf8(lnota.readAllStandardOutput()), QString::fromUtf8(c.out)) << c.expr;
        const QString err = QString::fromUtf8(lnota.readAllStandardError());
        // The platform layer may add notes of its own to standard error.
        if (*c.err)
            EXPECT_TRUE(err.contains(QString::fromUtf8(c.err))) << c.expr << ": " << err.toStdString();
        else
            EXPECT_FALSE(err.contains(QLatin1String("Error"))) << c.expr << ": " << err.toStdString();
    }
}

} // namespace
