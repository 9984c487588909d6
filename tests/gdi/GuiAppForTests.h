#pragma once
// Fonts and text layout need a QGuiApplication; tests that draw text create
// one on first use (offscreen under CTest).

#include <QGuiApplication>

inline void ensureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "lnota-test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv); // lives until the test program ends
}
