/*
 * Keeps one TLNotaApplication in a function-local static pointer: the global environment's SetUp
 * makes it before the first test through TestApplication(), and its TearDown resets it after the
 * last.
 */
#include "TestApplication.h"

#include "LNotaApplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TLNotaApplication>& application()
{
    static std::unique_ptr<TLNotaApplication> app;
    return app;
}

class TApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestApplication(); }
    void TearDown() override { application().reset(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

} // namespace

QApplication& TestApplication()
{
    if (!application()) {
        // Offscreen is chosen only when no platform is set, and it must be set before the
        // application is constructed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication keeps argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "lnota-test";
        static char* argv[] = {name, nullptr};
        application() = std::make_unique<TLNotaApplication>(argc, argv);
    }
    return *application();
}
