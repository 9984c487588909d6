/*
 * Sets Swedish format settings as the default locale through a GoogleTest global environment
 * before any test runs. It also supplies helpers that write a file's bytes, failing the current
 * test if the file cannot be opened, and read them back, giving empty when unreadable.
 */
#include "CoreTestSupport.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The user's format settings of the tests: Swedish, decimal comma.
class TSwedishFormatsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new TSwedishFormatsEnvironment);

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
