#pragma once
// A data folder of its own for each options test, the dialog opened on it
// as the main window opens it, and a secret store in memory.

#include "Options.h"
#include "SecretStore.h"

#include <QHash>
#include <QTemporaryDir>

class TMemoryStore : public TSecretStore {
public:
    TSecretResult Read(const QString& AKey, QString& AValue) override;
    TSecretResult Write(const QString& AKey, const QString& AValue) override;
    QHash<QString, QString> Secrets;
};

class TOptionsFolder {
public:
    // The data folder is also the per-user folder, so ReadSysvar finds it.
    TOptionsFolder();
    ~TOptionsFolder();

    QString File(const char* AName) const { return FDir.path() + u'/' + QLatin1String(AName); }
    QByteArray Bytes(const char* AName) const;
    void Write(const char* AName, const QByteArray& AText) const;

private:
    QTemporaryDir FDir;
};

// A dialog on the folder, read as Execute reads it before it shows.
struct TOpenOptions {
    TMemoryStore Store;
    TfrmOptions Dialog;
    TOpenOptions();
};
