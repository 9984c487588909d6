/*
 * Registers a GoogleTest global environment that builds the program's application object before
 * any test runs, sets Swedish format settings as the default locale, and destroys the object after
 * all tests. It also provides helpers that write a whole file from bytes and read one back.
 */
#include "CoreTestSupport.h"

#include "LNotaApplication.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // These are static so they stay valid after SetUp returns, because the application object
        // lives until TearDown.
        static int argc = 1;
        static char name[] = "core_test";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<TLNotaApplication>(argc, argv);
        // The user's format settings of the tests: Swedish, decimal comma.
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<TLNotaApplication> FApp;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

} // namespace

void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(bytes);
}

QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
