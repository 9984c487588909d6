/*
 * Test doubles for the options dialog: TMemoryStore keeps secrets in a hash, TOptionsFolder points
 * the program's data, doc and SysVar paths at one temporary folder while it lives, and
 * TOpenOptions gives the dialog the store and then shows it.
 */
#include "OptionsTestSupport.h"

#include "SysVar.h"

#include <QFile>

TSecretResult TMemoryStore::Read(const QString& AKey, QString& AValue)
{
    // NotFound leaves AValue as the caller passed it.
    if (!Secrets.contains(AKey))
        return {TSecretResult::NotFound, {}};
    AValue = Secrets.value(AKey);
    return {TSecretResult::Ok, {}};
}

TSecretResult TMemoryStore::Write(const QString& AKey, const QString& AValue)
{
    Secrets.insert(AKey, AValue);
    return {TSecretResult::Ok, {}};
}

TOptionsFolder::TOptionsFolder()
{
    ProgSysVarPath = ProgDataPath = ProgDocPath = FDir.path() + u'/';
}

TOptionsFolder::~TOptionsFolder()
{
    // The paths are cleared so that no later code uses the deleted temporary folder.
    ProgSysVarPath = ProgDataPath = ProgDocPath = QString();
}

QByteArray TOptionsFolder::Bytes(const char* AName) const
{
    QFile file(File(AName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TOptionsFolder::Write(const char* AName, const QByteArray& AText) const
{
    QFile file(File(AName));
    file.open(QIODevice::WriteOnly);
    file.write(AText);
}

TOpenOptions::TOpenOptions()
{
    // The store must be set before FormShow, which reads the settings.
    Dialog.SecretStore = &Store;
    Dialog.FormShow();
}
