// The logo picture dialog driven offscreen: what it shows for a settings
// file, what OK and Cancel leave in it, the file chooser and pictures that
// cannot be read. The tests run with the Swedish decimal comma.

#include "CoreTestSupport.h"
#include "IniFile.h"
#include "LangText.h"
#include "Picture.h"
#include "StdDialogs.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The section in which the dialog keeps its settings in the ini file.
const QString Section = QStringLiteral("Logotype");

class PictureTest : public ::testing::Test {
protected:
    // The settings file sits in the fixture's temporary directory, so each test starts with a file
    // of its own.
    QString IniName() const { return FDir.filePath(QStringLiteral("Lastnota.ini")); }
    // Saves a solid red picture of the given size, 30×20 by default. The name's extension chooses
    // the format, and a failed save fails the test.
    QString PictureFile(const char* name, QSize size = {30, 20}) const
    {
        const QString file = FDir.filePath(QLatin1String(name));
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(picture.save(file));
        return file;
    }
    // Runs Execute and does AWhileShown inside the modal dialog, which must
    // end by pressing OK or Cancel.
    QString ExecuteWith(const std::function<void()>& AWhileShown)
    {
        // A zero-delay single shot fires once the modal loop inside Execute is running, so the
        // actions run while the dialog is shown.
        QTimer::singleShot(0, &FDialog, [&] {
            AWhileShown();
            // If the actions left the dialog open, it is rejected so that Execute returns and the
            // test does not hang.
            if (FDialog.isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                FDialog.reject();
            }
        });
        // Execute returns the file name: empty after Cancel, and the filename edit's text after
        // OK.
        return FDialog.Execute(IniName());
    }
    QStringList Numbers() const
    {
        // The order is left, top, width, height, the same as the keys Horiz, Vert, Width, Height
        // in the section.
        return {FDialog.edLeft->text(), FDialog.edTop->text(), FDialog.edWidth->text(),
                FDialog.edHeight->text()};
    }
    // A null pixmap means no preview picture is loaded.
    bool PreviewEmpty() const { return FDialog.Image->pixmap().isNull(); }

    QTemporaryDir FDir;
    TfrmPicture FDialog;
    // Lives for the whole test and records every message box instead of showing it. An empty
    // Shown() means none appeared.
    TScriptedDialogResponder FResponder;
};

TEST_F(PictureTest, ShowsTheDefaultsAndCancelLeavesTheFileAlone)
{
    // No Logotype section and CRLF line ends. After Cancel the file is compared byte for byte.
    const QByteArray before("[Nummerserie]\r\nFörsta=300000000\r\n");
    WriteBytes(IniName(), before);
    const QString result = ExecuteWith([&] {
        EXPECT_EQ(FDialog.windowTitle(), QStringLiteral("Bild i document"));
        EXPECT_EQ(FDialog.lblHoriz->text(), QStringLiteral("Placering, horisontellt"));
        EXPECT_EQ(FDialog.btnCancel->text(), QStringLiteral("Avbryt"));
        EXPECT_EQ(FDialog.edFilename->text(), QString());
        // Without a Logotype section the edits show 1, 1, 2, 2.
        EXPECT_EQ(Numbers(), (QStringList{"1", "1", "2", "2"}));
        EXPECT_TRUE(PreviewEmpty());
        // The edits are changed before Cancel, so the unchanged file proves that Cancel discards
        // them.
        FDialog.edWidth->setText(QStringLiteral("7"));
        FDialog.edFilename->setText(QStringLiteral("/any/logo.png"));
        FDialog.btnCancel->click();
    });
    EXPECT_EQ(result, QString());
    EXPECT_EQ(ReadBytes(IniName()), before);
    EXPECT_TRUE(FResponder.Shown().isEmpty());
}

TEST_F(PictureTest, OkWritesTheSectionAndKeepsTheRestOfTheFile)
{
    const QString logo = PictureFile("logo.png");
    // Another section and an extra key inside Logotype are present. The checks in each case show
    // that OK rewrites only the dialog's own keys.
    WriteBytes(IniName(), "[Nummerserie]\r\nFörsta=300000000\r\n[Logotype]\r\nFilename=old.bmp\r\nExtra=x\r\n");
    struct Case { QString file; QStringList typed; QStringList stored; };
    // Spaces are trimmed (" 2 " becomes "2"), "1e1" is stored as "10" and "2.5" as "2,5" in the
    // decimal comma format. An empty file name and a missing file are both accepted and stored as
    // typed.
    const Case cases[] = {
        {logo, {"1,5", " 2 ", "4,25", "3"}, {"1,5", "2", "4,25", "3"}},
        {QString(), {"0", "-1", "1e1", "2.5"}, {"0", "-1", "10", "2,5"}},
        {FDir.filePath("missing.png"), {"1", "1", "2", "2"}, {"1", "1", "2", "2"}},
    };
    // The cases run one after another on the same dialog and file, each OK overwriting the
    // previous values.
    for (const Case& c : cases) {
        const QString result = ExecuteWith([&] {
            FDialog.edFilename->setText(c.file);
            QLineEdit* edits[] = {FDialog.edLeft, FDialog.edTop, FDialog.edWidth, FDialog.edHeight};
            for (int i = 0; i < 4; ++i)
                edits[i]->setText(c.typed[i]);
            FDialog.btnOk->click();
        });
        EXPECT_EQ(result, c.file);
        const TIniFile ini(IniName());
        EXPECT_EQ(ini.ReadString(Section, "Filename", "?"), c.file);
        const QStringList stored{ini.ReadString(Section, "Horiz", {}), ini.ReadString(Section, "Vert", {}),
                                 ini.ReadString(Section, "Width", {}), ini.ReadString(Section, "Height", {})};
        EXPECT_EQ(stored, c.stored) << c.typed.join('|').toStdString();
        EXPECT_EQ(ini.ReadString("Nummerserie", "Första", {}), QStringLiteral("300000000"));
        EXPECT_EQ(ini.ReadString(Section, "Extra", {}), QStringLiteral("x"));
    }
    // Shown again, the stored values come back in the user's format.
    ExecuteWith([&] {
        EXPECT_EQ(Numbers(), (QStringList{"1", "1", "2", "2"}));
        FDialog.btnCancel->click();
    });
    EXPECT_TRUE(FResponder.Shown().isEmpty());
}

TEST_F(PictureTest, ADecimalCommaGoesBackUnchanged)
{
    // Decimal-comma values are shown in the edits as stored, and OK writes them back as they are.
    WriteBytes(IniName(), "[Logotype]\r\nWidth=2,5\r\nHeight=0,1\r\n");
    ExecuteWith([&] {
        EXPECT_EQ(FDialog.edWidth->text(), QStringLiteral("2,5"));
        EXPECT_EQ(FDialog.edHeight->text(), QStringLiteral("0,1"));
        FDialog.btnOk->click();
    });
    const TIniFile ini(IniName());
    EXPECT_EQ(ini.ReadString(Section, "Width", {}), QStringLiteral("2,5"));
    EXPECT_EQ(ini.ReadString(Section, "Height", {}), QStringLiteral("0,1"));
}

TEST_F(PictureTest, OkRefusesASizeOrPositionThatIsNoNumber)
{
    WriteBytes(IniName(), "[Logotype]\r\nWidth=3\r\n");
    // The bytes are read after writing, so every refused OK can be compared against the exact file
    // contents.
    const QByteArray before = ReadBytes(IniName());
    // Each of these is refused: letters, an empty edit, mixed separators as in "1,5.2", and a unit
    // as in "2 cm".
    for (const QString& typed : {QStringLiteral("abc"), QString(), QStringLiteral("1,5.2"), QStringLiteral("2 cm")}) {
        // A fresh responder per pass becomes the current one over FResponder, so its Texts holds
        // only this pass's message.
        TScriptedDialogResponder responder;
        const QString result = ExecuteWith([&] {
            FDialog.edWidth->setText(typed);
            FDialog.btnOk->click();
            // Still open, nothing written, the edit to mend has the focus.
            EXPECT_TRUE(FDialog.isVisible());
            EXPECT_EQ(ReadBytes(IniName()), before);
            EXPECT_EQ(responder.Texts(), QStringList{QStringLiteral("Ogiltigt tal: %1").arg(typed)});
            // The focus check is waived when the dialog is not the active window, since no widget
            // of it then holds the focus.
            EXPECT_TRUE(FDialog.edWidth->hasFocus() || !FDialog.isActiveWindow());
            FDialog.btnCancel->click();
        });
        EXPECT_EQ(result, QString());
    }
    EXPECT_EQ(ReadBytes(IniName()), before);
    // Once mended, OK closes and writes.
    ExecuteWith([&] {
        FDialog.edHeight->setText(QStringLiteral("x"));
        FDialog.btnOk->click();
        FDialog.edHeight->setText(QStringLiteral("4"));
        FDialog.btnOk->click();
    });
    EXPECT_DOUBLE_EQ(TIniFile(IniName()).ReadFloat(Section, "Height", 0), 4.0);
}

TEST_F(PictureTest, ChooserOffersPicturesAndShowsTheChosenOne)
{
    // 800×100 is wider than the preview, so the picture must be scaled.
    const QString logo = PictureFile("logo.png", {800, 100});
    const QString start = FDir.filePath(QStringLiteral("start.bmp"));
    // The stored start.bmp does not exist, yet the chooser is expected to open with it
    // preselected.
    WriteBytes(IniName(), QStringLiteral("[Logotype]\r\nFilename=%1\r\n").arg(start).toUtf8());
    QString answer;
    int runs = 0;
    // The hook replaces running the real chooser and returns its result code. An empty answer
    // cancels it.
    FDialog.OnRunFileDialog = [&](QFileDialog& chooser) {
        ++runs;
        EXPECT_EQ(chooser.nameFilters(), (QStringList{"Bilder (*.bmp *.png *.jpg)", "Alla filer (*.*)"}));
        EXPECT_EQ(chooser.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(chooser.selectedFiles().value(0), start);
        if (answer.isEmpty())
            return int(QDialog::Rejected);
        chooser.selectFile(answer);
        return int(QDialog::Accepted);
    };
    const QString result = ExecuteWith([&] {
        EXPECT_TRUE(PreviewEmpty());
        // Both the direct call and click() go through the hook, which is why runs ends at 2.
        FDialog.Button7Click(); // cancelled: nothing changes
        EXPECT_EQ(FDialog.edFilename->text(), start);
        EXPECT_TRUE(PreviewEmpty());
        answer = logo;
        FDialog.Button7->click();
        EXPECT_EQ(FDialog.edFilename->text(), logo);
        // Too wide for the preview: scaled down, proportions kept.
        EXPECT_EQ(FDialog.Image->pixmap().size(), QSize(401, 50));
        FDialog.btnOk->click();
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(result, logo);
    EXPECT_EQ(TIniFile(IniName()).ReadString(Section, "Filename", {}), logo);
}

TEST_F(PictureTest, APictureThatCannotBeReadIsReportedAndTheDialogStaysUsable)
{
    const QString broken = FDir.filePath(QStringLiteral("broken.png"));
    // Text bytes under a .png name, so the file cannot be read as a picture.
    WriteBytes(broken, "not a picture at all");
    const QString good = PictureFile("good.jpg");
    WriteBytes(IniName(), QStringLiteral("[Logotype]\r\nFilename=%1\r\n").arg(broken).toUtf8());
    QString answer = broken;
    FDialog.OnRunFileDialog = [&](QFileDialog& chooser) {
        chooser.selectFile(answer);
        return int(QDialog::Accepted);
    };
    const QString result = ExecuteWith([&] {
        // The stored picture: reported before the dialog shows, which still opens.
        ASSERT_EQ(FResponder.Shown().size(), 1);
        EXPECT_EQ(FResponder.Shown()[0].kind, TDialogKind::Error);
        EXPECT_TRUE(FResponder.Shown()[0].text.startsWith(QStringLiteral("Kan inte läsa bilden ") + broken));
        EXPECT_EQ(FDialog.edFilename->text(), broken);
        EXPECT_TRUE(PreviewEmpty());
        // Chosen again with "...": reported, the name stays for mending.
        FDialog.Button7Click();
        EXPECT_EQ(FResponder.Shown().size(), 2);
        EXPECT_EQ(FDialog.edFilename->text(), broken);
        EXPECT_TRUE(PreviewEmpty());
        answer = good;
        // The good JPEG fills the preview with no further message, so the count stays at 2.
        FDialog.Button7Click();
        EXPECT_FALSE(PreviewEmpty());
        FDialog.btnOk->click();
    });
    EXPECT_EQ(result, good);
    EXPECT_EQ(FResponder.Shown().size(), 2);
}

TEST_F(PictureTest, TextsFollowTheLanguageWhenShown)
{
    // The language is set before Execute so the texts are applied when the dialog is shown. The
    // saved value is put back at the end.
    const TQvFreightLang before = G_CurrLang;
    G_CurrLang = qflENG;
    ExecuteWith([&] {
        EXPECT_EQ(FDialog.lblFilename->text(), QStringLiteral("Filename"));
        EXPECT_EQ(FDialog.lblHoriz->text(), QStringLiteral("Horizontal position"));
        EXPECT_EQ(FDialog.lblVert->text(), QStringLiteral("Vertical position"));
        EXPECT_EQ(FDialog.lblWidth->text(), QStringLiteral("Width"));
        EXPECT_EQ(FDialog.lblHeight->text(), QStringLiteral("Height"));
        EXPECT_EQ(FDialog.lblTxtPict->text(), QStringLiteral("Picture"));
        EXPECT_EQ(FDialog.btnCancel->text(), QStringLiteral("Cancel"));
        // The window title stays Swedish even in English.
        EXPECT_EQ(FDialog.windowTitle(), QStringLiteral("Bild i document"));
        // Labels fit their text on one line.
        EXPECT_GE(FDialog.lblHoriz->width(), FDialog.lblHoriz->sizeHint().width());
        FDialog.btnCancel->click();
    });
    G_CurrLang = before;
}

} // namespace
