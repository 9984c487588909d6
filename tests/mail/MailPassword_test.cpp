// The SMTP password in the user's secret store: a real Secret Service (a
// keyring daemon on a private session bus, started by the test), the move
// of a password out of "SysVar.ini", and what happens where no store runs.

#include "MailSettings.h"
#include "MailTestSupport.h"
#include "SecretStore.h"
#include "SmtpSender.h"
#include "SysVarKeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Tests how the SMTP password moves from "SysVar.ini" into the Secret Service and how
// LoadMailPassword behaves with a real, a misbehaving and an absent store. The outer test starts
// this same test binary again under dbus-run-session with a private HOME and XDG_RUNTIME_DIR and
// LNOTA_TEST_KEYRING set. It lets only the Keyring tests run there, and each side skips the tests
// meant for the other. SysVarFile writes a settings file that holds the password in clear text.
// LookUp asks secret-tool directly, so the tests check what the store holds without going through
// TKeychainStore.
const QString kPassword = QStringLiteral("hemligt-åäö-42");

// Set only in the inner run started by RunsTheStoreTestsInsideAKeyringSession; every test uses it
// to decide on which side it runs.
bool InKeyringSession() { return qEnvironmentVariableIsSet("LNOTA_TEST_KEYRING"); }

// An unreadable or missing file yields empty bytes, so comparisons against contents still run.
QByteArray FileBytes(const QString& AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "SysVar.ini" of an office whose password earlier versions kept in clear.
class SysVarFile {
public:
    // The port lets the file point at a TTestSmtpServer; the file lives in FDir and is removed
    // with it.
    explicit SysVarFile(int APort = 25)
    {
        TIniFile ini(FileName());
        ini.Write(SysVarKeys::MailSendServer, QStringLiteral("localhost"));
        ini.Write(SysVarKeys::MailSMTPPort, QString::number(APort));
        ini.Write(SysVarKeys::MailSendSecurity, QStringLiteral("2"));
        ini.Write(SysVarKeys::MailSendAuth, true);
        ini.Write(SysVarKeys::MailSendAccount, QStringLiteral("konto"));
        ini.Write(SysVarKeys::MailSendPassword, kPassword);
        // The test CA file lets the TLS connection to the local test server be verified.
        ini.Write(SysVarKeys::MailCAFile, TestCerts().CA);
    }
    QString FileName() const { return FDir.filePath(QStringLiteral("SysVar.ini")); }

private:
    QTemporaryDir FDir;
};

// What the Secret Service itself holds under a key of ours.
QString LookUp(const QString& AKey)
{
    // Looks the key up by the attributes server=Lastnota and user=key; a missing entry, or a tool
    // that fails or exceeds the 10 second wait, yields an empty string.
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               {QStringLiteral("lookup"), QStringLiteral("server"), QStringLiteral("Lastnota"), QStringLiteral("user"), AKey});
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

TEST(MailPassword, RunsTheStoreTestsInsideAKeyringSession)
{
    // Without this skip the inner run would start yet another session.
    if (InKeyringSession())
        GTEST_SKIP() << "this is the run inside";
    // The fresh home and runtime directories give the keyring daemon empty state, apart from the
    // user's real keyring.
    QTemporaryDir home, runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("LNOTA_TEST_KEYRING"), QStringLiteral("1"));
    QProcess inner;
    inner.setProcessEnvironment(env);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("/bin/sh"),
                 QStringLiteral(LNOTA_SOURCE_DIR "/tests/mail/keyring_session.sh"),
                 QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=Keyring.*")});
    ASSERT_TRUE(inner.waitForFinished(120000));
    const QString output = QString::fromUtf8(inner.readAll());
    EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
    // Three Keyring tests exist; requiring all three passed catches an inner run where they were
    // skipped or filtered away, which would still exit 0.
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 3 tests"))) << output.toStdString();
}

class Keyring : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!InKeyringSession())
            GTEST_SKIP() << "runs inside the keyring session only";
    }
    TKeychainStore store;
};

TEST_F(Keyring, KeepsAPasswordUnderItsKey)
{
    QString value;
    // An unknown key must report NotFound, not an error.
    EXPECT_EQ(store.Read(QStringLiteral("SMTP nobody@nowhere"), value).State, TSecretResult::NotFound);
    ASSERT_EQ(store.Write(QStringLiteral("SMTP a@b"), kPassword).State, TSecretResult::Ok);
    ASSERT_EQ(store.Read(QStringLiteral("SMTP a@b"), value).State, TSecretResult::Ok);
    EXPECT_EQ(value, kPassword);
    EXPECT_EQ(LookUp(QStringLiteral("SMTP a@b")), kPassword);
}

TEST_F(Keyring, PasswordInSysVarMovesIntoTheStoreAndOutOfTheFile)
{
    const SysVarFile file;
    TIniFile ini(file.FileName());
    const TSmtpSettings settings = ReadSmtpSettings(ini);
    const TMailPassword moved = LoadMailPassword(ini, settings, store);
    EXPECT_TRUE(moved.Ok);
    EXPECT_EQ(moved.Password, kPassword);
    EXPECT_TRUE(moved.Note.isEmpty()) << moved.Note.toStdString();
    // The key comes from MailSecretKey of the settings read from the file, so migration and later
    // lookups agree on it.
    EXPECT_EQ(LookUp(MailSecretKey(settings)), kPassword);
    const QByteArray bytes = FileBytes(file.FileName());
    // Only the password value must leave the file; the account and other keys stay.
    EXPECT_FALSE(bytes.contains(kPassword.toUtf8())) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("SendAccount=konto")) << "the rest of the file stays";

    // From now on the store gives it.
    TIniFile again(file.FileName());
    const TMailPassword stored = LoadMailPassword(again, settings, store);
    EXPECT_TRUE(stored.Ok);
    EXPECT_EQ(stored.Password, kPassword);
    EXPECT_FALSE(FileBytes(file.FileName()).contains(kPassword.toUtf8()));
}

TEST_F(Keyring, LogsInWithThePasswordFromTheStore)
{
    TTestSmtpServer server({QStringLiteral("starttls"), QStringLiteral("konto"), kPassword, {}});
    const SysVarFile file(server.Port());
    TIniFile ini(file.FileName());
    TSmtpSettings settings = ReadSmtpSettings(ini);
    // This first load does the move; the second must get the password from the store alone.
    ASSERT_TRUE(LoadMailPassword(ini, settings, store).Ok); // moved into the store
    TIniFile again(file.FileName());
    const TMailPassword password = LoadMailPassword(again, settings, store);
    ASSERT_TRUE(password.Ok) << password.Error.toStdString();
    // LoadMailPassword does not fill the settings; the caller copies the password in before
    // sending.
    settings.Password = password.Password;
    TMailMessage message;
    message.From = QStringLiteral("kontor@firma.se");
    message.ToAddress = QStringLiteral("asa@example.se");
    message.Subject = QStringLiteral("Test");
    const TSmtpResult result = TSmtpSender().Send(settings, message);
    EXPECT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(server.Messages().size(), 1);
}

// A store that says it took the password but gives another back.
class TForgetfulStore : public TSecretStore {
public:
    TSecretResult Read(const QString&, QString& AValue) override
    {
        AValue = QStringLiteral("something else");
        return {TSecretResult::Ok, {}};
    }
    TSecretResult Write(const QString&, const QString&) override { return {TSecretResult::Ok, {}}; }
};

// The expectations show that a mismatch on read-back keeps the file byte for byte, still returns
// the file's password, and notes that it stays in "SysVar.ini".
TEST(MailPassword, FileKeepsThePasswordUntilTheStoreProvesItHoldsIt)
{
    const SysVarFile file;
    const QByteArray before = FileBytes(file.FileName());
    TIniFile ini(file.FileName());
    TForgetfulStore store;
    const TMailPassword password = LoadMailPassword(ini, ReadSmtpSettings(ini), store);
    EXPECT_TRUE(password.Ok);
    EXPECT_EQ(password.Password, kPassword);
    EXPECT_TRUE(password.Note.contains(QLatin1String("SysVar.ini"))) << password.Note.toStdString();
    EXPECT_EQ(FileBytes(file.FileName()), before);
}

TEST(MailPassword, WithoutASecretStoreTheUserIsToldAndNothingIsWritten)
{
    if (InKeyringSession())
        GTEST_SKIP() << "a store runs here";
    // No session bus at all, whatever the machine running the tests has.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lastnota-test-bus");
    TKeychainStore store;

    const SysVarFile withPassword;
    const QByteArray before = FileBytes(withPassword.FileName());
    TIniFile ini(withPassword.FileName());
    const TSmtpSettings settings = ReadSmtpSettings(ini);
    const TMailPassword kept = LoadMailPassword(ini, settings, store);
    // With the password still in the file, sending can go on; the note tells the user no store was
    // found, and the file stays unchanged.
    EXPECT_TRUE(kept.Ok) << "the password the file holds still serves this sending";
    EXPECT_TRUE(kept.Note.contains(QStringLiteral("lösenordsförråd"))) << kept.Note.toStdString();
    EXPECT_EQ(FileBytes(withPassword.FileName()), before);

    // Clearing the password in the same file leaves no source at all, so the load fails with an
    // error and an empty password.
    ini.Write(SysVarKeys::MailSendPassword, QString());
    const TMailPassword none = LoadMailPassword(ini, settings, store);
    EXPECT_FALSE(none.Ok);
    EXPECT_TRUE(none.Error.contains(QStringLiteral("Inget lösenordsförråd"))) << none.Error.toStdString();
    EXPECT_TRUE(none.Password.isEmpty());
}

} // namespace
