#pragma once
// Last line of defence for failures nobody handled: the user sees the error
// text in an error dialog and the text is appended, with the time, to
// "crash.log" in the per-user settings folder, so support can read it later.

#include <QString>

#include <exception>

// The readable text of an exception: what() of a standard exception (our own
// ELNotaError carries a user text), otherwise a general text.
QString ExceptionText(std::exception_ptr error);

// Full name of the crash log (in ProgSysVarPath, or the default per-user
// folder while that is not set yet).
QString CrashLogFileName();

// Appends one entry; failures to write are ignored, nothing else can be done.
void AppendCrashLog(const QString& text);

// Logs the error and shows it; never throws. For the catch of the
// application's event dispatch.
void ReportUnhandledException(std::exception_ptr error);

// An exception that leaves main() or a noexcept function is logged and shown
// before the program ends.
void InstallTerminateHandler();
