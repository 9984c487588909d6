#pragma once
// Shared by the core tests: Swedish format settings for every test and small
// file helpers.

#include <QByteArray>
#include <QString>

void WriteBytes(const QString& fileName, const QByteArray& bytes);
QByteArray ReadBytes(const QString& fileName);
