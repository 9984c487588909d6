#pragma once
// The exception type of the program's own unexpected failures (file system,
// settings files). It carries a user-readable text that the application's
// error handler shows as it is.

#include <QString>

#include <stdexcept>

class ELNotaError : public std::runtime_error {
public:
    explicit ELNotaError(const QString& message);

    // what() holds the same text in UTF-8.
    QString Message() const;
};
