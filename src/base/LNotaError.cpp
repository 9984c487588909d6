/*
 * Stores the message as UTF-8 text; Message decodes it back.
 */
#include "LNotaError.h"

ELNotaError::ELNotaError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString ELNotaError::Message() const
{
    return QString::fromUtf8(what());
}
