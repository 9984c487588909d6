/*
 * Provides the workbook fixtures and a locale guard for the sheet tests. SheetFixture runs
 * make_fixtures.py on first use, writing into a temporary folder that lasts as long as the
 * program, and maps a fixture name to its path there. TLocaleScope sets Swedish or US English as
 * the default locale and sets the system locale back when it is destroyed.
 */
#include "SheetFixtures.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdlib>
#include <stdexcept>

QString SheetFixture(const QString& name)
{
    static QTemporaryDir dir;
    // The static lambda runs the script only once; after a failure, every later call throws
    // without trying again.
    static const bool made = [] {
        const QString command = QStringLiteral("/usr/bin/python3 \"%1/tests/sheet/make_fixtures.py\" \"%2\"")
                                    .arg(QStringLiteral(LNOTA_SOURCE_DIR), dir.path());
        // The script is not run when the temporary folder could not be made.
        return dir.isValid() && std::system(command.toLocal8Bit().constData()) == 0;
    }();
    if (!made)
        throw std::runtime_error("make_fixtures.py failed");
    return QDir(dir.path()).filePath(name);
}

TLocaleScope::TLocaleScope(bool swedish)
{
    QLocale::setDefault(swedish ? QLocale(QLocale::Swedish, QLocale::Sweden)
                                : QLocale(QLocale::English, QLocale::UnitedStates));
}

TLocaleScope::~TLocaleScope()
{
    // Sets the system locale, not whatever default was in effect before the scope began.
    QLocale::setDefault(QLocale::system());
}
