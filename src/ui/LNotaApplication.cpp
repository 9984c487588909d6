/*
 * Wraps every event dispatch so that an escaping exception is logged and shown instead of ending
 * the program; the terminate handler is installed at construction.
 */
#include "LNotaApplication.h"

#include "AppErrorHandler.h"

TLNotaApplication::TLNotaApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    InstallTerminateHandler();
}

bool TLNotaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandledException(std::current_exception());
        return false;
    }
}
