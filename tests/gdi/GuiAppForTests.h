#pragma once
// Fonts and text layout need a QGuiApplication: including this header gives
// the test program one for the whole run (offscreen under CTest), torn down
// before the program exits so leak checkers stay quiet.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <memory>

inline std::unique_ptr<QGuiApplication>& guiApplicationForTests() {
    static std::unique_ptr<QGuiApplication> app;
    return app;
}

// Also callable from a test directly; the application is made once.
inline void ensureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "lnota-test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    guiApplicationForTests() = std::make_unique<QGuiApplication>(argc, argv);
}

class GuiApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { ensureGuiApplication(); }
    void TearDown() override { guiApplicationForTests().reset(); }
};

inline ::testing::Environment* const guiApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);
