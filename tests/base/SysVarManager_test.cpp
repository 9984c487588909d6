/*
 * Tests TSysVarManager, which works on the TSysVar controls among a form's children. Each control
 * is bound through its fieldname to an ini section and key, and the manager reads or writes them
 * all through IniFileName. ReadIni leaves a control's current value where the file has no entry
 * for it. EnableLinkedCtrl enables or disables a control and the chain of controls linked after
 * it. TOptionsForm builds the small form that most tests use.
 */
#include "CoreTestSupport.h"
#include "SysVarManager.h"

#include <QDialog>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// An options form in miniature: bound controls at several depths, and one
// plain control the manager must leave alone.
struct TOptionsForm {
    TOptionsForm()
    {
        // name sits in a layout inside a group box, one level deeper than the other controls, so
        // the manager must reach nested children.
        auto* group = new QGroupBox(&form);
        auto* layout = new QVBoxLayout(group);
        name = new TSysVarEdit(group);
        name->SetFieldname(QStringLiteral("Sender.Name"));
        auth = new TSysVarCheckBox(&form);
        auth->SetFieldname(QStringLiteral("Mail.SendAuth"));
        decimals = new TSysVarSpinEdit(&form);
        decimals->SetFieldname(QStringLiteral("Doc.DecimalsWeight"));
        security = new TSysVarComboBox(&form);
        // The items are added before the fieldname is set, and the combo is stored as its item
        // index.
        security->addItems({"Normal", "Säker med TLS", "Säker med STARTTLS (office 365, gmail)"});
        security->SetFieldname(QStringLiteral("Mail.SendSecurity"));
        noSection = new TSysVarEdit(&form);
        // The fieldname has no dot, so the section becomes "X", as the first test shows.
        noSection->SetFieldname(QStringLiteral("Loose"));
        // A plain QLineEdit with no fieldname, which reading and linking must leave alone.
        plain = new QLineEdit(&form);
        layout->addWidget(name);
    }

    QDialog form;
    // form is declared before manager, so it already exists when the manager is built from it.
    TSysVarManager manager{&form};
    TSysVarEdit* name;
    TSysVarCheckBox* auth;
    TSysVarSpinEdit* decimals;
    TSysVarComboBox* security;
    TSysVarEdit* noSection;
    QLineEdit* plain;
};

TEST(SysVarManager, FieldnameSplitsAtTheFirstDot)
{
    struct Case { const char* fieldname; const char* section; const char* key; };
    const Case cases[] = {
        {"Mail.SMTP_Port", "Mail", "SMTP_Port"}, {"A.b.c", "A", "b.c"}, {"Loose", "X", "Loose"}, {".k", "", "k"},
    };
    for (const Case& c : cases) {
        TSysVarEdit edit;
        edit.SetFieldname(QString::fromUtf8(c.fieldname));
        EXPECT_EQ(edit.Section(), QString::fromUtf8(c.section)) << c.fieldname;
        EXPECT_EQ(edit.Key(), QString::fromUtf8(c.key)) << c.fieldname;
    }
}

TEST(SysVarManager, ReadKeepsCurrentValuesAsDefaults)
{
    QTemporaryDir dir;
    TOptionsForm f;
    f.manager.IniFileName = dir.filePath(QStringLiteral("SysVar.ini"));
    // The file has Sender.Name and Mail.SendSecurity only. SendAuth, DecimalsWeight and X.Loose
    // are absent.
    WriteBytes(f.manager.IniFileName, "[Sender]\r\nName=Åkeri AB\r\n[Mail]\r\nSendSecurity=2\r\n");
    f.auth->setChecked(true);
    f.decimals->setValue(3);
    f.noSection->setText(QStringLiteral("as it was"));
    f.plain->setText(QStringLiteral("untouched"));
    f.manager.ReadIni();
    EXPECT_EQ(f.name->text(), QStringLiteral("Åkeri AB"));
    // SendSecurity=2 selects the third combo item.
    EXPECT_EQ(f.security->currentIndex(), 2);
    // Keys absent from the file keep the values set before ReadIni.
    EXPECT_TRUE(f.auth->isChecked());
    EXPECT_EQ(f.decimals->value(), 3);
    EXPECT_EQ(f.noSection->text(), QStringLiteral("as it was"));
    EXPECT_EQ(f.plain->text(), QStringLiteral("untouched"));
}

TEST(SysVarManager, WriteThenReadRoundTrips)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("SysVar.ini"));
    {
        TOptionsForm f;
        f.manager.IniFileName = fileName;
        f.name->setText(QStringLiteral("Första Frakt"));
        f.auth->setChecked(true);
        f.decimals->setValue(2);
        f.security->setCurrentIndex(1);
        f.noSection->setText(QStringLiteral("x"));
        f.manager.WriteIni();
    }
    const TIniFile ini(fileName);
    // The check box is stored as "1", the combo as its index, the spin edit as its number, and the
    // dotless field under section "X".
    EXPECT_EQ(ini.ReadString("Mail", "SendAuth", {}), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString("Mail", "SendSecurity", {}), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString("Doc", "DecimalsWeight", {}), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString("X", "Loose", {}), QStringLiteral("x"));

    TOptionsForm f;
    f.manager.IniFileName = fileName;
    f.manager.ReadIni();
    EXPECT_EQ(f.name->text(), QStringLiteral("Första Frakt"));
    EXPECT_TRUE(f.auth->isChecked());
    EXPECT_EQ(f.decimals->value(), 2);
    EXPECT_EQ(f.security->currentIndex(), 1);
}

TEST(SysVarManager, EnableLinkedCtrlFollowsTheChain)
{
    TOptionsForm f;
    // The chains are auth → name → plain, and decimals ↔ security forming a loop.
    f.auth->SetLinkedCtrl(f.name);
    f.name->SetLinkedCtrl(f.plain);      // a plain control ends the chain ...
    f.decimals->SetLinkedCtrl(f.security);
    f.security->SetLinkedCtrl(f.decimals); // ... and so does a loop
    // Disabling auth walks down to name and plain. decimals is on no chain from auth and stays
    // enabled.
    TSysVarManager::EnableLinkedCtrl(f.auth, false);
    EXPECT_FALSE(f.auth->isEnabled());
    EXPECT_FALSE(f.name->isEnabled());
    EXPECT_FALSE(f.plain->isEnabled());
    EXPECT_TRUE(f.decimals->isEnabled());

    // The loop decimals → security → decimals ends once both are disabled.
    TSysVarManager::EnableLinkedCtrl(f.decimals, false);
    EXPECT_FALSE(f.decimals->isEnabled());
    EXPECT_FALSE(f.security->isEnabled());
    // The walk goes forward only: plain is enabled, while auth, which links to name, stays
    // disabled.
    TSysVarManager::EnableLinkedCtrl(f.name, true);
    EXPECT_TRUE(f.name->isEnabled());
    EXPECT_TRUE(f.plain->isEnabled());
    EXPECT_FALSE(f.auth->isEnabled());
}

} // namespace
