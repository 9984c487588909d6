/*
 * Tests the handling of escaped exceptions: turning one into display text, showing and logging one
 * thrown during event dispatch while dispatching goes on, and logging from the terminate handler
 * in a death-test child. Each test points ProgSysVarPath at its own temporary folder, so crash.log
 * is written and read there.
 */
#include "AppErrorHandler.h"
#include "CoreTestSupport.h"
#include "LNotaError.h"
#include "StdDialogs.h"
#include "SysVar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TThrowingObject : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw ELNotaError(QStringLiteral("Kan inte skriva till C:\\Lastnota\\SysVar.ini"));
        return QObject::event(e);
    }
};

class AppErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ProgSysVarPath is a global shared by every test, so it is saved here and put back in
        // TearDown.
        FSaved = ProgSysVarPath;
        ProgSysVarPath = FDir.path() + QStringLiteral("/settings/");
    }
    void TearDown() override { ProgSysVarPath = FSaved; }
    QString Log() const { return QString::fromUtf8(ReadBytes(FDir.path() + QStringLiteral("/settings/crash.log"))); }

    QTemporaryDir FDir;
    QString FSaved;
};

TEST_F(AppErrorHandlerTest, ExceptionText)
{
    struct Case { std::exception_ptr error; const char* expected; };
    const Case cases[] = {
        {std::make_exception_ptr(ELNotaError(QStringLiteral("Öppna misslyckades"))), "Öppna misslyckades"},
        {std::make_exception_ptr(std::runtime_error("disk full")), "disk full"},
        {std::make_exception_ptr(42), "Okänt fel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExceptionText(c.error), QString::fromUtf8(c.expected));
}

TEST_F(AppErrorHandlerTest, AnExceptionFromAnEventHandlerIsShownLoggedAndSurvived)
{
    TScriptedDialogResponder responder;
    TThrowingObject object;
    QEvent first(QEvent::User);
    QEvent second(QEvent::User);
    // sendEvent returns false because the exception is caught inside dispatch. The second send
    // shows that dispatching still works after the first failure.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &first));
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &second)); // still dispatching
    const QString text = QStringLiteral("Kan inte skriva till C:\\Lastnota\\SysVar.ini");
    EXPECT_EQ(responder.Texts(), (QStringList{text, text}));
    EXPECT_EQ(responder.Shown()[0].kind, TDialogKind::Error);
    // Two failed events give two log lines. Each line ends in a space and the error text, so only
    // the end of the line is compared.
    const QStringList lines = Log().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QLatin1Char(' ') + text)) << lines[1].toStdString();
}

void Fail()
{
    throw std::runtime_error("lost in a noexcept function");
}

// An exception leaving a noexcept function calls std::terminate, which reaches the handler
// installed in the death-test block.
void ThrowThroughNoexcept() noexcept
{
    Fail();
}

TEST_F(AppErrorHandlerTest, TerminateLogsBeforeTheProgramEnds)
{
    // "fast": the child must write below this test's temporary folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The block runs in a child process that ends. Only the log file in the test's temporary
    // folder shows that the handler wrote before the end.
    EXPECT_DEATH(
        {
            TScriptedDialogResponder responder;
            InstallTerminateHandler();
            ThrowThroughNoexcept();
        },
        "");
    EXPECT_TRUE(Log().contains(QStringLiteral(" lost in a noexcept function"))) << Log().toStdString();
}

} // namespace
