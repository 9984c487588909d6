// Takes the lock of a settings file, says "held" on standard output and
// keeps it until killed: a program that dies in the middle of a write.

#include "IniFileLock.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: base_ini_lock_holder_helper FILE\n";
        return 2;
    }
    const TIniFileLock lock(app.arguments()[1]);
    QTextStream(stdout) << "held" << Qt::endl;
    for (;;)
        QThread::sleep(60);
}
