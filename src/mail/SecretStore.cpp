/*
 * Runs Qt Keychain read and write jobs under one service name, waits for each one, and turns the
 * job's error into a TSecretResult.
 */
#include "SecretStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Lastnota");

TSecretResult Run(QKeychain::Job& AJob)
{
    // The job lives on the caller's stack, so it must not delete itself. The finished signal is
    // connected before start, so a job that finishes quickly still ends the nested loop.
    AJob.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&AJob, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    AJob.start();
    loop.exec();
    switch (AJob.error()) {
    case QKeychain::NoError: return {TSecretResult::Ok, {}};
    case QKeychain::EntryNotFound: return {TSecretResult::NotFound, {}};
    default: return {TSecretResult::Failed, AJob.errorString()};
    }
}

} // namespace

TSecretResult TKeychainStore::Read(const QString& AKey, QString& AValue)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(AKey);
    const TSecretResult result = Run(job);
    if (result.State == TSecretResult::Ok)
        AValue = job.textData();
    return result;
}

TSecretResult TKeychainStore::Write(const QString& AKey, const QString& AValue)
{
    QKeychain::WritePasswordJob job(kService);
    job.setKey(AKey);
    job.setTextData(AValue);
    return Run(job);
}
