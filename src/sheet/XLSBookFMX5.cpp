/*
 * Turns away encrypted workbooks: the desktop reader always throws for them.
 */
#include "XLSBookFMX5.h"

void TXLSBookFMX5::ReadEncrypted(const QByteArray&)
{
    throw EXLSError(QStringLiteral("FMX do not support encryption"));
}
