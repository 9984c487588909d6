// The options dialog driven offscreen: the checks on closing, what OK and
// Cancel write, the keys of others that must survive, the counters, the
// mail port and password, the CMR languages and the database path.

#include "OptionsLogo.h"
#include "OptionsTestSupport.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "WaybillNumberSeries.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// These are every settings file the dialog may write. A rejected OK must leave all of them
// uncreated.
const char* const AllFiles[] = {"SysVar.ini", "Lastnota.ini", "Labels.ini", "CMR.ini", "UserDoc.ini", "Lastnota.che"};

// The number series counts from First, and Current may be at most First plus Count. For example,
// 123456789 plus 100 gives 123456889, which is accepted, while 123456890 is too big. A 23-digit
// Current is also reported as too big. With First empty, Count and Current are not checked, and
// empty Count and Current are accepted. The organisation number must be all digits and 10 long.
TEST(Options, ClosingChecksInTheirOrder)
{
    struct Case {
        const char* First;
        const char* Count;
        const char* Current;
        const char* Org;
        const char* Message; // "" : accepted
    } cases[] = {
        {"12345678", "100", "12345678", "", "Nummer måste innehålla 9 siffror."},
        {"123456789", "100", "123456889", "", ""},
        {"123456789", "100", "123456890", "", "Nuvarande nummer för stort."},
        {"123456789", "100", "99999999999999999999999", "", "Nuvarande nummer för stort."},
        {"", "abc", "x1", "", ""},
        {"123456789", "12a", "", "", "Nummer får bara innehålla siffror."},
        {"123456789", "123456789", "123456789", "", "För många siffror."},
        {"123456789", "", "", "", ""},
        {"", "", "", "556677-8899", "Nummer får bara innehålla siffror."},
        {"", "", "", "556677889", "Organisationsnummer måste ha 10 siffror."},
        {"", "", "", "5566778899", ""},
        // The digits of both come before the lengths of either.
        {"12345678", "", "", "55-", "Nummer får bara innehålla siffror."},
    };
    for (const Case& c : cases) {
        const TOptionsFolder folder;
        TScriptedDialogResponder answers;
        TOpenOptions open;
        TfrmOptions& dialog = open.Dialog;
        // lbPages is set to the general page, yet after OK, whether accepted or not, pcPages is
        // expected to show pgWaybill.
        dialog.lbPages->setCurrentRow(TfrmOptions::pgGeneral);
        dialog.edFirstNumber->setText(QString::fromUtf8(c.First));
        dialog.edNumberCount->setText(QString::fromUtf8(c.Count));
        dialog.edCurrentNumber->setText(QString::fromUtf8(c.Current));
        dialog.edOrgNumber->setText(QString::fromUtf8(c.Org));
        dialog.btnOk->click();
        // An empty Message in a case means OK is expected to close the dialog.
        const bool accepted = !*c.Message;
        const std::string label = std::string(c.First) + "/" + c.Count + "/" + c.Current + "/" + c.Org;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, accepted) << label;
        EXPECT_EQ(answers.Texts(), accepted ? QStringList() : QStringList{QString::fromUtf8(c.Message)}) << label;
        EXPECT_EQ(dialog.pcPages->currentIndex(), int(TfrmOptions::pgWaybill)) << label;
        // Only a rejected OK is checked for unwritten files. An accepted one may write them.
        for (const char* file : AllFiles) {
            if (!accepted) {
                EXPECT_FALSE(QFile::exists(folder.File(file))) << label << " wrote " << file;
            }
        }
    }
}

TEST(Options, OkWritesEveryPageAndKeepsTheKeysOfOthers)
{
    const TOptionsFolder folder;
    // These files hold keys the dialog has no field for, such as Station2, Window/Left and
    // Other/Key. All of them must survive OK.
    folder.Write("SysVar.ini", "[Sender]\nName=Old\nStation2=kept\n[Window]\nLeft=77\n");
    folder.Write("Lastnota.ini", "[Nummerserie]\nFörsta=123456789\nAntal=100\nNuvarande=123456800\n"
                                 "[Other]\nKey=kept\n");
    folder.Write("UserDoc.ini", "[Printer]\nName=kept\n");
    TScriptedDialogResponder answers;
    TOpenOptions open;
    TfrmOptions& dialog = open.Dialog;
    // The values shown at open are defaults or read from the files. For example, the port is 25
    // with no mail section, and the sender name comes from the file.
    EXPECT_EQ(dialog.edSenderName->text(), QLatin1String("Old"));
    EXPECT_EQ(dialog.edMailPort->text(), QLatin1String("25"));
    EXPECT_TRUE(dialog.cbSeekGoods->isChecked());
    EXPECT_EQ(dialog.cbLanguage->currentIndex(), -1);
    EXPECT_EQ(dialog.edDeliveryNoteFile->text(), QLatin1String("QvDeliveryNote.svg"));
    EXPECT_EQ(dialog.seWaybillFontSize->value(), 11);
    EXPECT_TRUE(dialog.cbWaybillBold->isChecked());
    EXPECT_EQ(dialog.edLabelWidth->text(), QLatin1String("2"));

    // Meanwhile another workstation writes keys of its own and draws a number.
    TIniFile(folder.File("SysVar.ini")).WriteString("Sender", "Station3", "kept too");
    TIniFile(folder.File("Lastnota.ini")).WriteString("Nummerserie", "Nuvarande", "123456801");

    dialog.edSenderName->setText("Åkeri AB");
    dialog.seDecimalsWeight->setValue(2);
    dialog.cbSeekGoods->setChecked(false);
    dialog.seWaybillFontSize->setValue(14);
    dialog.seCMRZoom->setValue(150);
    dialog.edOrgNumber->setText("5566778899");
    dialog.cbOneLabelPerRow->setChecked(true);
    dialog.btnOk->click();
    // On failure, the dialog's messages are shown joined by "|".
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << answers.Texts().join(u'|').toStdString();

    const TIniFile sysVar(folder.File("SysVar.ini"));
    EXPECT_EQ(sysVar.Read(SysVarKeys::SenderName), QStringLiteral("Åkeri AB"));
    EXPECT_EQ(sysVar.Read(SysVarKeys::DocDecimalsWeight), 2);
    EXPECT_FALSE(sysVar.Read(SysVarKeys::DocSeekGoods));
    EXPECT_EQ(sysVar.ReadString("Sender", "Station2", ""), QLatin1String("kept"));
    // Station3 was written after the dialog opened, so keeping it proves OK re-reads the file
    // before writing.
    EXPECT_EQ(sysVar.ReadString("Sender", "Station3", ""), QLatin1String("kept too"));
    EXPECT_EQ(sysVar.ReadInteger("Window", "Left", 0), 77);
    const TIniFile lastnota(folder.File("Lastnota.ini"));
    EXPECT_EQ(lastnota.Read(SysVarKeys::ItemsFontsize), 14);
    EXPECT_EQ(lastnota.Read(SysVarKeys::OrganisationsnummerNummer), QLatin1String("5566778899"));
    EXPECT_EQ(lastnota.ReadString("Other", "Key", ""), QLatin1String("kept"));
    // The series was not touched here: the number drawn meanwhile stays.
    EXPECT_EQ(lastnota.ReadString("Nummerserie", "Nuvarande", ""), QLatin1String("123456801"));
    // Each page writes to its own file: the CMR zoom to CMR.ini and the labels option to
    // Labels.ini.
    EXPECT_EQ(TIniFile(folder.File("CMR.ini")).Read(SysVarKeys::GeneralZoom), 150);
    EXPECT_TRUE(TIniFile(folder.File("Labels.ini")).Read(SysVarKeys::UtskriftEnEtikettPerRad));
    EXPECT_EQ(TIniFile(folder.File("UserDoc.ini")).ReadString("Printer", "Name", ""), QLatin1String("kept"));
}

// Execute runs the dialog's own loop. The zero-delay timer fires inside that loop, changes fields
// on several pages, and clicks Cancel.
TEST(Options, CancelWritesNothing)
{
    const TOptionsFolder folder;
    folder.Write("SysVar.ini", "[Sender]\nName=Old\n");
    folder.Write("Lastnota.ini", "[Nummerserie]\nFörsta=123456789\nAntal=100\nNuvarande=123456800\n");
    folder.Write("Lastnota.che", "123456790\n");
    TScriptedDialogResponder answers;
    TMemoryStore store;
    TfrmOptions dialog;
    dialog.SecretStore = &store;
    bool needRestart = true;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.edSenderName->setText("New");
        dialog.edNumberCount->setText("200");
        dialog.edMailPassword->setText("secret");
        dialog.seDeliveryNoteNumber->setValue(5000);
        dialog.edPath->setText("/elsewhere");
        dialog.btnCancel->click();
    });
    EXPECT_FALSE(dialog.Execute(needRestart));
    // needRestart starts true and must come back false, even though edPath was changed.
    EXPECT_FALSE(needRestart);
    // The files are compared byte for byte, so Cancel must not rewrite them, even unchanged.
    EXPECT_EQ(folder.Bytes("SysVar.ini"), QByteArray("[Sender]\nName=Old\n"));
    EXPECT_EQ(folder.Bytes("Lastnota.che"), QByteArray("123456790\n"));
    for (const char* file : {"Labels.ini", "CMR.ini", "UserDoc.ini"})
        EXPECT_FALSE(QFile::exists(folder.File(file))) << file;
    // The typed password must not be written to the secret store on Cancel.
    EXPECT_TRUE(store.Secrets.isEmpty());
    EXPECT_TRUE(answers.Texts().isEmpty());
}

// With no series field changed (-1), Lastnota.che stays. Changing any one of First, Count or
// Current writes only that key and deletes the cache file.
TEST(Options, AChangedSeriesIsWrittenAndItsCacheDeleted)
{
    struct Case {
        int Field; // 0 first, 1 count, 2 current; -1 none changed
        bool CacheStays;
    } cases[] = {{-1, true}, {0, false}, {1, false}, {2, false}};
    for (const Case& c : cases) {
        const TOptionsFolder folder;
        folder.Write("Lastnota.ini", "[Nummerserie]\nFörsta=123456789\nAntal=100\nNuvarande=123456800\n");
        folder.Write("Lastnota.che", "123456790\n");
        TScriptedDialogResponder answers;
        TOpenOptions open;
        QLineEdit* const fields[3] = {open.Dialog.edFirstNumber, open.Dialog.edNumberCount,
                                      open.Dialog.edCurrentNumber};
        const char* const typed[3] = {"223456789", "200", "123456850"};
        if (c.Field >= 0)
            fields[c.Field]->setText(QLatin1String(typed[c.Field]));
        open.Dialog.btnOk->click();
        // The typed values are valid: 223456789 has nine digits, and 123456850 is within 123456789
        // plus 100.
        ASSERT_EQ(open.Dialog.result(), QDialog::Accepted) << c.Field;
        EXPECT_EQ(QFile::exists(folder.File("Lastnota.che")), c.CacheStays) << c.Field;
        const TIniFile lastnota(folder.File("Lastnota.ini"));
        const char* const keys[3] = {"Första", "Antal", "Nuvarande"};
        const char* const before[3] = {"123456789", "100", "123456800"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lastnota.ReadString("Nummerserie", QString::fromUtf8(keys[i]), ""),
                      QLatin1String(i == c.Field ? typed[i] : before[i]))
                << c.Field << " " << keys[i];
    }
}

// The new-series button deletes the cache at once, writes First and Current to Lastnota.ini, and
// shows those same values in the fields.
TEST(Options, NewSeriesIsShownAndCountsAsTheOpeningValues)
{
    const TOptionsFolder folder;
    folder.Write("Lastnota.che", "123456790\n");
    TScriptedDialogResponder answers;
    TOpenOptions open;
    open.Dialog.btnNewSeries->click();
    EXPECT_FALSE(QFile::exists(folder.File("Lastnota.che")));
    const TIniFile lastnota(folder.File("Lastnota.ini"));
    EXPECT_EQ(open.Dialog.edFirstNumber->text(), lastnota.ReadString("Nummerserie", "Första", ""));
    EXPECT_EQ(open.Dialog.edFirstNumber->text().size(), 9);
    EXPECT_EQ(open.Dialog.edCurrentNumber->text(), lastnota.ReadString("Nummerserie", "Nuvarande", ""));
    // A number drawn after it is not written back by OK.
    TWaybillNumberSeries(ProgDataPath).GetNewNumber();
    const QString drawn = TIniFile(folder.File("Lastnota.ini")).ReadString("Nummerserie", "Nuvarande", "");
    EXPECT_NE(drawn, open.Dialog.edCurrentNumber->text());
    open.Dialog.btnOk->click();
    EXPECT_EQ(TIniFile(folder.File("Lastnota.ini")).ReadString("Nummerserie", "Nuvarande", ""), drawn);
}

TEST(Options, DeliveryNoteSerialNumberIsTheCounterTheDeliveryNoteDrawsFrom)
{
    const TOptionsFolder folder;
    folder.Write("UserDoc.ini", "[Number]\nCurrent=1234\n");
    TScriptedDialogResponder answers;
    {
        // The first dialog lives in its own scope, so it is destroyed before the second one opens.
        TOpenOptions open;
        EXPECT_EQ(open.Dialog.seDeliveryNoteNumber->value(), 1234);
        open.Dialog.seDeliveryNoteNumber->setValue(5000);
        open.Dialog.btnOk->click();
    }
    // The counter must read 5000 after OK.
    TIniFile userDoc(folder.File("UserDoc.ini"));
    // The delivery note moves the counter on and shows the value before.
    EXPECT_EQ(userDoc.Increment(SysVarKeys::NumberCurrent) - 1, 5000);

    // Untouched, the counter another workstation moved on meanwhile stays.
    TOpenOptions open;
    // Current is set to 6000 after the second dialog has read the counter. OK leaves it because
    // the spin box was not touched.
    userDoc.Write(SysVarKeys::NumberCurrent, 6000);
    open.Dialog.btnOk->click();
    EXPECT_EQ(TIniFile(folder.File("UserDoc.ini")).Read(SysVarKeys::NumberCurrent), 6000);
}

// Each security index sets its port: 0 gives 25, 1 gives 465 and 2 gives 587. This replaces the
// typed 2525 each time. The order 2, 1, 0, 2 covers each choice and a change back.
TEST(Options, SecurityChoiceSetsThePort)
{
    const TOptionsFolder folder;
    TOpenOptions open;
    const char* const ports[] = {"25", "465", "587"};
    for (int index : {2, 1, 0, 2}) {
        open.Dialog.edMailPort->setText("2525");
        open.Dialog.cbMailSecurity->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand,
        // as a user's choice would emit it.
        emit open.Dialog.cbMailSecurity->activated(index);
        EXPECT_EQ(open.Dialog.edMailPort->text(), QLatin1String(ports[index])) << index;
    }
}

// Secrets are keyed as "SMTP account@server". A new account gets its own entry, while the old
// account keeps the password read from the file.
TEST(Options, PasswordGoesToTheSecretStoreNeverIntoTheFile)
{
    const TOptionsFolder folder;
    // An earlier version kept it in the file.
    folder.Write("SysVar.ini", "[Mail]\nSendServer=smtp.example.se\nSendAccount=konto\nSendPassword=gammalt\n");
    TScriptedDialogResponder answers;
    TOpenOptions open;
    EXPECT_EQ(open.Dialog.edMailPassword->text(), QLatin1String("gammalt"));
    // The password has already left SysVar.ini when the dialog opens, before any OK.
    EXPECT_FALSE(folder.Bytes("SysVar.ini").contains("gammalt"));
    open.Dialog.edMailPassword->setText("nytt-lösen");
    open.Dialog.edMailAccount->setText("annat");
    open.Dialog.btnOk->click();
    ASSERT_EQ(open.Dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(folder.Bytes("SysVar.ini").contains("nytt"));
    // The new account holds the typed password.
    EXPECT_EQ(open.Store.Secrets.value("SMTP annat@smtp.example.se"), QStringLiteral("nytt-lösen"));
    // The old account's entry still holds the value moved out of the file at open.
    EXPECT_EQ(open.Store.Secrets.value("SMTP konto@smtp.example.se"), QStringLiteral("gammalt"));
}

// The Swedish locale makes the decimal separator a comma. The block scope ends the folder and
// dialog before the default locale is restored, and the restore keeps later tests on the old
// locale.
TEST(Options, LetterSizesAndDecimalCommaRoundTrip)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    {
        const TOptionsFolder folder;
        folder.Write("Labels.ini", "[Logotype]\nWidth=2,5\nHeight=3,25\n");
        TScriptedDialogResponder answers;
        TOpenOptions open;
        EXPECT_EQ(open.Dialog.edLabelWidth->text(), QStringLiteral("2,5"));
        // Horiz is missing from the file, so it is shown as 1 and written back as 1.
        EXPECT_EQ(open.Dialog.edLabelHoriz->text(), QStringLiteral("1"));
        open.Dialog.edLabelHeight->setText("tre");
        open.Dialog.btnOk->click();
        const TIniFile labels(folder.File("Labels.ini"));
        EXPECT_EQ(labels.ReadString("Logotype", "Width", ""), QStringLiteral("2,5"));
        // The text "tre" is no number, so it is written as 0.
        EXPECT_EQ(labels.ReadString("Logotype", "Height", ""), QStringLiteral("0"));
        EXPECT_EQ(labels.ReadString("Logotype", "Horiz", ""), QStringLiteral("1"));
    }
    QLocale::setDefault(before);
}

// Upper-casing the current data path counts as no change and needs no restart. Another folder
// needs a restart and becomes ProgDataPath with a trailing '/', and ProgDocPath follows it.
TEST(Options, DatabasePathChangedOnlyInLetterCaseIsNoChange)
{
    struct Case {
        bool Upper;   // the same folder in other letter case
        bool Another; // another folder
        bool NeedRestart;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        const TOptionsFolder folder;
        const QTemporaryDir other;
        // TOptionsFolder has just set ProgDataPath to its own folder, so this is the path the
        // dialog starts from.
        const QString start = ProgDataPath;
        TScriptedDialogResponder answers;
        TMemoryStore store;
        TfrmOptions dialog;
        dialog.SecretStore = &store;
        bool pathEnabled = true;
        QTimer::singleShot(0, &dialog, [&] {
            // This is read before cbManualPath is checked, so the path field is disabled until a
            // manual path is chosen.
            pathEnabled = dialog.edPath->isEnabled();
            dialog.cbManualPath->setChecked(true);
            if (c.Upper)
                dialog.edPath->setText(start.toUpper());
            if (c.Another)
                dialog.edPath->setText(other.path());
            dialog.btnOk->click();
        });
        bool needRestart = false;
        EXPECT_TRUE(dialog.Execute(needRestart));
        EXPECT_FALSE(pathEnabled);
        EXPECT_EQ(needRestart, c.NeedRestart);
        EXPECT_EQ(ProgDataPath, c.Another ? other.path() + u'/' : start);
        EXPECT_EQ(ProgDocPath, ProgDataPath);
    }
}

TEST(Options, CMRLanguagesFromTheWorkbookOrGermanAndEnglish)
{
    struct Case {
        const char* File; // put into the data folder
        bool Supplied;    // the supplied workbook, else a few bytes of an old one
        QStringList Line1;
        int Line1Index;
        bool Note;
    } cases[] = {
        {"CMRLanguages.xlsx", true, {}, 3, false},
        {"CMR_Languages.xls", false, {"German"}, 0, true},
        {"CMRLanguages.xlsx", false, {"German"}, 0, true},
        {nullptr, false, {"German"}, 0, false},
    };
    for (const Case& c : cases) {
        const TOptionsFolder folder;
        folder.Write("CMR.ini", "[Languages]\nLine1=3\nLine2=0\n");
        if (c.File && c.Supplied)
            QFile::copy(QStringLiteral(LNOTA_SOURCE_DIR "/resources/CMRLanguages.xlsx"), folder.File(c.File));
        else if (c.File)
            folder.Write(c.File, QByteArray("\xD0\xCF\x11\xE0 not a workbook", 24));
        TScriptedDialogResponder answers;
        TOpenOptions open;
        const std::string label = c.File ? c.File : "none";
        // An unreadable workbook is reported only through lblLanguagesNote, never through a
        // message dialog.
        EXPECT_TRUE(answers.Texts().isEmpty()) << label;
        EXPECT_EQ(open.Dialog.cbLangLine1->currentIndex(), c.Line1Index) << label;
        EXPECT_EQ(!open.Dialog.lblLanguagesNote->isHidden(), c.Note) << label;
        if (c.File && !c.Supplied) {
            EXPECT_TRUE(open.Dialog.lblLanguagesNote->text().contains(QLatin1String(c.File))) << label;
        }
        if (c.Supplied) {
            // With the supplied workbook, column 3 has at least six choices and column 0 starts at
            // index 2.
            EXPECT_GE(open.Dialog.cbLangCol[3]->count(), 6) << label;
            EXPECT_EQ(open.Dialog.cbLangCol[0]->currentIndex(), 2) << label;
        } else {
            QStringList line1;
            for (int i = 0; i < open.Dialog.cbLangLine1->count(); ++i)
                line1 << open.Dialog.cbLangLine1->itemText(i);
            EXPECT_EQ(line1, c.Line1) << label;
            EXPECT_EQ(open.Dialog.cbLangLine2->itemText(0), QLatin1String("English")) << label;
            EXPECT_EQ(open.Dialog.cbLangCol[0]->count(), 0) << label;
        }
        // The stand-ins do not overwrite the stored choice.
        open.Dialog.btnOk->click();
        // OK keeps Line1 at 3 in CMR.ini in every case, even when the list shown could not hold
        // that index.
        EXPECT_EQ(TIniFile(folder.File("CMR.ini")).Read(SysVarKeys::LanguagesLine1), 3) << label;
    }
}

// Each logo's file name lives in its own document's ini file: CMR.ini, Lastnota.ini for the
// waybill and UserDoc.ini for the delivery note. Choosing or removing a logo writes at once.
TEST(Options, LogoChosenRemovedAndUnreadable)
{
    const TOptionsFolder folder;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.File("logo.png")));
    folder.Write("broken.png", "no picture");
    // broken.png exists but holds no picture, so it cannot be read as an image.
    folder.Write("CMR.ini", "[Logotype]\nFilename=" + folder.File("broken.png").toUtf8() + "\nWidth=3\n");
    TScriptedDialogResponder answers;
    TMemoryStore store;
    TfrmOptions dialog;
    dialog.SecretStore = &store;
    QStringList asked;
    // The callback replaces the file picker. It gets the ini file of the logo being chosen, writes
    // the file name there itself, and returns the path.
    dialog.OnChoosePicture = [&](const QString& AIniFile) {
        asked << AIniFile;
        TIniFile(AIniFile).Write(SysVarKeys::LogotypeFilename, folder.File("logo.png"));
        return folder.File("logo.png");
    };
    dialog.FormShow();
    // The unreadable picture is cleared when the dialog opens; the rest stays.
    const TIniFile cmr(folder.File("CMR.ini"));
    // FormShow cleared only the file name of the unreadable logo. Its width of 3 is kept.
    EXPECT_EQ(cmr.Read(SysVarKeys::LogotypeFilename), QString());
    EXPECT_EQ(cmr.Read(SysVarKeys::LogotypeWidth), 3.0);
    EXPECT_FALSE(dialog.CMRLogo->btnRemove->isEnabled());

    dialog.WaybillLogo->btnSelect->click();
    // Only the waybill's file was asked for, so the ini file passed matches the logo whose button
    // was clicked.
    EXPECT_EQ(asked, QStringList{folder.File("Lastnota.ini")});
    EXPECT_TRUE(dialog.WaybillLogo->btnRemove->isEnabled());
    EXPECT_FALSE(dialog.WaybillLogo->imgPreview->pixmap().isNull());
    dialog.DeliveryNoteLogo->btnSelect->click();
    // Remove clears the file name just written, so the delivery note's ini file ends up with an
    // empty file name.
    dialog.DeliveryNoteLogo->btnRemove->click();
    EXPECT_TRUE(dialog.DeliveryNoteLogo->imgPreview->pixmap().isNull());
    EXPECT_FALSE(dialog.DeliveryNoteLogo->btnRemove->isEnabled());
    // Both were written at once; Cancel does not undo them.
    dialog.btnCancel->click();
    EXPECT_EQ(TIniFile(folder.File("Lastnota.ini")).Read(SysVarKeys::LogotypeFilename), folder.File("logo.png"));
    EXPECT_EQ(TIniFile(folder.File("UserDoc.ini")).Read(SysVarKeys::LogotypeFilename), QString());
    EXPECT_TRUE(answers.Texts().isEmpty());
}

} // namespace
