#pragma once
// Hosted input controls are widgets and need a QApplication; tests that
// make them create one on first use (offscreen under CTest).

#include <QApplication>

inline void ensureWidgetApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "lnota-test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv); // lives until the test program ends
}
