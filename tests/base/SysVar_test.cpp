/*
 * Tests ReadSysvar, which fills global SYSVAR_ settings, the data and document paths and the
 * current language from SysVar.ini and LNotaLocal.ini in the settings folder. It also tests
 * ReadInstallPath, which reads a machine-wide ini file. The fixture points HOME and
 * XDG_CONFIG_HOME at a temporary folder, so DefaultSysVarPath lands there, and restores both
 * afterwards. Each test writes the files it needs and calls ReadSysvar, whose results are globals
 * shared with the rest of the process.
 */
#include "CoreTestSupport.h"
#include "InstallRegistry.h"
#include "LangText.h"
#include "SysVar.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SysVarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A user whose home, and so whose documents folder, is temporary.
        FSavedHome = qgetenv("HOME");
        FSavedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", FHome.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", FHome.filePath(QStringLiteral(".config")).toUtf8());
        // The path is computed only after the environment changed, so it falls under the temporary
        // home. mkpath creates it so the tests can write their files there.
        ProgSysVarPath = DefaultSysVarPath();
        QDir().mkpath(ProgSysVarPath);
        // The language starts Swedish, because ReadSysvar leaves it unchanged for some stored
        // values, as the language test shows.
        G_CurrLang = qflSVE;
    }
    void TearDown() override
    {
        qputenv("HOME", FSavedHome);
        qputenv("XDG_CONFIG_HOME", FSavedConfig);
        G_CurrLang = qflSVE;
    }
    // ProgSysVarPath ends in "/", so the name can be appended directly.
    void WriteSysVar(const QByteArray& text) { WriteBytes(ProgSysVarPath + "SysVar.ini", text); }

    QTemporaryDir FHome;
    QByteArray FSavedHome;
    QByteArray FSavedConfig;
};

TEST_F(SysVarTest, DefaultsWithoutAnySettingsFile)
{
    // The settings folder sits under the home's Documents folder and ends with a slash.
    EXPECT_EQ(ProgSysVarPath, FHome.path() + QStringLiteral("/Documents/Quorvel/Lastnota5/Data/"));
    // A stale value set first shows that ReadSysvar resets it to the default when there is no
    // file, rather than keeping it.
    SYSVAR_Mail_SendServer = QStringLiteral("stale");
    ReadSysvar();
    // Without LNotaLocal.ini, both the data and document paths fall back to the settings folder.
    EXPECT_EQ(ProgDataPath, ProgSysVarPath);
    EXPECT_EQ(ProgDocPath, ProgDataPath);
    EXPECT_EQ(SYSVAR_Mail_SendServer, QString());
    EXPECT_EQ(SYSVAR_Mail_SendPort, 25);
    EXPECT_EQ(SYSVAR_Mail_SendSecurity, 0);
    EXPECT_FALSE(SYSVAR_Mail_SendAuth);
    EXPECT_EQ(SYSVAR_Mail_ReceivePort, 110);
    EXPECT_FALSE(SYSVAR_Mail_ReceiveGetAll);
    EXPECT_EQ(G_CurrLang, qflSVE);
}

TEST_F(SysVarTest, DataFolderFromTheLocalFile)
{
    const QString data = FHome.filePath(QStringLiteral("shared/data"));
    struct Case { QString stored; QString expected; };
    // A trailing slash is added when missing and not doubled when present. An empty entry falls
    // back to the settings folder.
    const Case cases[] = {
        {data, data + QLatin1Char('/')},
        {data + QLatin1Char('/'), data + QLatin1Char('/')},
        {QString(), ProgSysVarPath}, // an empty entry is no data folder
    };
    for (const Case& c : cases) {
        // Each case overwrites the local file before reading.
        WriteBytes(ProgSysVarPath + "LNotaLocal.ini", "[Database]\r\nPath=" + c.stored.toUtf8() + "\r\n");
        ReadSysvar();
        EXPECT_EQ(ProgDataPath, c.expected) << c.stored.toStdString();
        EXPECT_EQ(ProgDocPath, c.expected);
    }
}

TEST_F(SysVarTest, MailSettingsAndTheirFallbacks)
{
    struct Case { const char* smtp; const char* security; const char* pop3; int sendPort; int securityValue; int receivePort; };
    // Numbers are taken as stored. Text or an empty value gives the defaults: 25 for SMTP, 0 for
    // security and 110 for POP3, so "Normal" reads as 0.
    const Case cases[] = {
        {"587", "2", "995", 587, 2, 995},
        {"abc", "Normal", "x", 25, 0, 110},
        {"", "", "", 25, 0, 110},
    };
    for (const Case& c : cases) {
        // The other mail entries are the same in every pass; only the two ports and the security
        // value vary.
        WriteSysVar(QByteArray("[Mail]\r\nSenderName=Åkeri AB\r\nSenderAddress=info@example.se\r\n"
                               "SendServer=smtp.example.se\r\nSendAuth=1\r\nSendAccount=acc\r\nSendPassword=pw\r\n"
                               "ReceiveServer=pop.example.se\r\nReceiveAccount=racc\r\nReceivePassword=rpw\r\n"
                               "ReceiveGetAll=1\r\nSMTP_Port=") + c.smtp + "\r\nSendSecurity=" + c.security +
                    "\r\nPOP3_Port=" + c.pop3 + "\r\n");
        ReadSysvar();
        EXPECT_EQ(SYSVAR_Mail_SendPort, c.sendPort) << c.smtp;
        EXPECT_EQ(SYSVAR_Mail_SendSecurity, c.securityValue) << c.security;
        EXPECT_EQ(SYSVAR_Mail_ReceivePort, c.receivePort) << c.pop3;
    }
    // These are checked against the last pass, since every pass wrote the same values.
    EXPECT_EQ(SYSVAR_Mail_SenderName, QStringLiteral("Åkeri AB"));
    EXPECT_EQ(SYSVAR_Mail_SenderAddress, QStringLiteral("info@example.se"));
    EXPECT_EQ(SYSVAR_Mail_SendServer, QStringLiteral("smtp.example.se"));
    EXPECT_TRUE(SYSVAR_Mail_SendAuth);
    EXPECT_EQ(SYSVAR_Mail_SendAccount, QStringLiteral("acc"));
    EXPECT_EQ(SYSVAR_Mail_SendPassword, QStringLiteral("pw"));
    EXPECT_EQ(SYSVAR_Mail_ReceiveServer, QStringLiteral("pop.example.se"));
    EXPECT_EQ(SYSVAR_Mail_ReceiveAccount, QStringLiteral("racc"));
    EXPECT_EQ(SYSVAR_Mail_ReceivePassword, QStringLiteral("rpw"));
    EXPECT_TRUE(SYSVAR_Mail_ReceiveGetAll);
}

TEST_F(SysVarTest, LanguageIndexOfTheOptionsCombo)
{
    struct Case { const char* stored; TQvFreightLang before; TQvFreightLang expected; };
    // 0 selects English and 1 Swedish. Other numbers such as 2 or -5 leave the language unchanged,
    // while an absent entry or text that is no number gives Swedish.
    const Case cases[] = {
        {nullptr, qflENG, qflSVE}, // absent: Swedish
        {"0", qflSVE, qflENG},
        {"1", qflENG, qflSVE},
        {"2", qflSVE, qflSVE},     // unknown: unchanged
        {"2", qflENG, qflENG},
        {"-5", qflENG, qflENG},
        {"text", qflENG, qflSVE},  // no number reads as absent
    };
    for (const Case& c : cases) {
        // The absent case writes an empty SysVar.ini.
        WriteSysVar(c.stored ? QByteArray("[International]\r\nLanguage=") + c.stored + "\r\n" : QByteArray());
        G_CurrLang = c.before;
        ReadSysvar();
        EXPECT_EQ(G_CurrLang, c.expected) << (c.stored ? c.stored : "absent") << " from " << c.before;
    }
}

TEST_F(SysVarTest, InstallPathOfAnEarlierInstallation)
{
    // The machine path is saved and restored at the end so that later tests see the original.
    const QString saved = MachineIniPath();
    const QString machineIni = FHome.filePath(QStringLiteral("etc/Lastnota.ini"));
    SetMachineIniPath(machineIni);
    // A missing file reads as an empty path.
    EXPECT_EQ(ReadInstallPath(), QString()); // no file: no earlier installation
    QDir().mkpath(FHome.filePath(QStringLiteral("etc")));
    WriteBytes(machineIni, "[Lastnota]\r\nInstallPath=/opt/Lastnota4\r\n");
    EXPECT_EQ(ReadInstallPath(), QStringLiteral("/opt/Lastnota4"));
    SetMachineIniPath(saved);
}

} // namespace
