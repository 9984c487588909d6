#pragma once
// Shared by the core tests: the application object every test program runs
// under (the program's own TLNotaApplication) and small file helpers.

#include <QByteArray>
#include <QString>

void WriteBytes(const QString& fileName, const QByteArray& bytes);
QByteArray ReadBytes(const QString& fileName);
