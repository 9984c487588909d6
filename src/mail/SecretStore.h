#pragma once
// The user's secret store (Secret Service on Linux, Credential Manager on
// Windows, Keychain on macOS) through Qt Keychain, behind a small interface
// so a caller can be handed another store. The calls wait for the store,
// which may ask the user to unlock it; they need a Qt event loop's thread.

#include <QString>

struct TSecretResult {
    enum TState { Ok, NotFound, Failed };
    TState State = Failed;
    QString Error; // why the store could not be used
};

class TSecretStore {
public:
    virtual ~TSecretStore() = default;
    virtual TSecretResult Read(const QString& AKey, QString& AValue) = 0;
    virtual TSecretResult Write(const QString& AKey, const QString& AValue) = 0;
};

// The platform's store, under the program's own service name.
class TKeychainStore : public TSecretStore {
public:
    TSecretResult Read(const QString& AKey, QString& AValue) override;
    TSecretResult Write(const QString& AKey, const QString& AValue) override;
};
