#pragma once
// The application object: a QApplication whose event dispatch reports any
// exception that escapes an event handler (see AppErrorHandler.h) and lets
// the program go on, and which installs the terminate handler.

#include <QApplication>

class TLNotaApplication : public QApplication {
public:
    TLNotaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
