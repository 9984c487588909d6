/*
 * Reports failures that nothing else handled. ExceptionText turns an exception into a message,
 * AppendCrashLog writes it with a timestamp to the log file, and ShowIfPossible shows it only on
 * the application's thread. ReportUnhandledException serves the event loop and the terminate
 * handler serves the end of the program; both swallow anything thrown while reporting.
 */
#include "AppErrorHandler.h"

#include "CommonFuncs.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "StdDialogs.h"
#include "SysVar.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <cstdlib>

namespace {

void ShowIfPossible(const QString& text)
{
    // A dialog needs the application object and its own thread.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        ErrorDialog(text);
}

[[noreturn]] void TerminateHandler()
{
    // A second terminate, from within this reporting or from another thread, goes straight to
    // abort.
    static std::atomic<bool> entered{false};
    if (!entered.exchange(true)) {
        try {
            // This is null when terminate was called without an active exception; a general text
            // is then logged instead.
            const std::exception_ptr error = std::current_exception();
            const QString text = error ? ExceptionText(error)
                                       : LangText(QStringLiteral("Programmet avbröts oväntat."),
                                                  QStringLiteral("The program stopped unexpectedly."));
            AppendCrashLog(text);
            ShowIfPossible(text);
        } catch (...) {
        }
    }
    std::abort();
}

} // namespace

QString ExceptionText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return LangText(QStringLiteral("Okänt fel"), QStringLiteral("Unknown error"));
    }
}

QString CrashLogFileName()
{
    const QString folder = ProgSysVarPath.isEmpty() ? DefaultSysVarPath() : ProgSysVarPath;
    return ITPD(folder) + QStringLiteral("crash.log");
}

void AppendCrashLog(const QString& text)
{
    const QString fileName = CrashLogFileName();
    // Creating the folder first lets the log be written even when its folder does not exist.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile log(fileName);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Each entry is one line: the local time in ISO format, a space and the text.
    const QString entry = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ')
                          + text + QLatin1Char('\n');
    log.write(entry.toUtf8());
}

void ReportUnhandledException(std::exception_ptr error)
{
    try {
        const QString text = ExceptionText(error);
        AppendCrashLog(text);
        ShowIfPossible(text);
    } catch (...) {
        // Reporting must never raise a second failure from the event loop.
    }
}

void InstallTerminateHandler()
{
    std::set_terminate(TerminateHandler);
}
