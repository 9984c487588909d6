/*
 * Tests the main window's menus, start-up, settings, saved-document list, templates, version-3
 * name repair and recovery from an interrupted import. The MainWindowTest fixture gives each test
 * its own temporary home, so the data folder, the machine ini and both settings files start empty.
 * Start installs hooks that turn each call into a short text in events, then runs FormCreate. Most
 * tests then compare events and the files the window wrote against exact expected values. Shared
 * settings go to SysVar.ini in the data folder, while this workstation's bounds and database path
 * go to LNotaLocal.ini.
 */
#include "DM.h"
#include "IniFile.h"
#include "InstallRegistry.h"
#include "Main.h"
#include "Options.h"
#include "QvFMXListView.h"
#include "StdDialogs.h"
#include "StagingDir.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "Ver3Name.h"
#include "Win1252Codec.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// A file that cannot be opened reads as an empty array, so comparing it against real contents
// fails instead of throwing.
QByteArray ReadFile(const QString& AFileName) {
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first, so paths such as "CMR/Mall B.tpl" work in a fresh home; the
// ASSERT only ends this helper, not the calling test.
void WriteFile(const QString& AFileName, const QByteArray& AData) {
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AData);
}

// The main window's bounds as a settings file holds them.
QRect StoredBounds(const TIniFile& AIni) {
    // Missing keys read as 0, so a file with no Window section gives QRect(0, 0, 0, 0).
    return {AIni.ReadInteger("Window", "Left", 0), AIni.ReadInteger("Window", "Top", 0),
            AIni.ReadInteger("Window", "Width", 0), AIni.ReadInteger("Window", "Height", 0)};
}

// An action's text as the user reads it, without the mark of its mnemonic.
QString Caption(const QAction* AAction) { return QString(AAction->text()).remove(QLatin1Char('&')); }

// Captions of a menu as the user reads them: "-" for a separator, a submenu
// as its caption followed by its entries in brackets.
QStringList MenuCaptions(const QMenu* AMenu) {
    QStringList captions;
    for (const QAction* action : AMenu->actions()) {
        // Recursion renders a submenu inline, e.g. "Nytt [Lastnota,CMR,Följesedel]", which keeps a
        // whole menu tree comparable as one string.
        if (action->isSeparator())
            captions << QStringLiteral("-");
        else if (action->menu())
            captions << Caption(action) + QStringLiteral(" [") +
                            MenuCaptions(action->menu()).join(QLatin1Char(',')) +
                            QStringLiteral("]");
        else
            captions << Caption(action);
    }
    return captions;
}

// Every test runs with its own home folder, so the documents folder, the
// settings and the database are its own.
class MainWindowTest : public ::testing::Test {
  protected:

    // Environment and machine ini path are redirected before any window exists, so nothing reads
    // or writes the real user's settings.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
        SetMachineIniPath(home.filePath("machine/Lastnota.ini"));
        // The folder a first start is expected to create and open; tests write seed files here
        // before calling Start.
        dataPath = home.path() + QStringLiteral("/Documents/Quorvel/Lastnota5/Data/");
    }

    // The window is destroyed before the temporary home is removed.
    void TearDown() override { window.reset(); }

    // Builds the window with recording hooks and runs the start-up.
    void Start() {
        // Hooks must be set before FormCreate, because start-up itself calls them and those calls
        // are what the tests check.
        window = std::make_unique<TfrmMain>();
        window->Hooks.CreateNummerserie = [this] { events << QStringLiteral("series"); };
        // The type is written as its number, e.g. the waybill gives "show 1" and CMR gives "show
        // 2".
        window->Hooks.ShowDoc = [this](TLNotaDocType AType) {
            events << QStringLiteral("show %1").arg(AType);
        };
        // The flag gives "ro" or "rw", so a saved document opened for reading is told apart from a
        // template opened for editing.
        window->Hooks.LoadFromFile = [this](const QString& AFile, bool AReadOnly) {
            events << QStringLiteral("load %1 %2").arg(AFile, AReadOnly ? "ro" : "rw");
        };
        window->Hooks.UpgradeOld = [this](const QString& APath) {
            events << QStringLiteral("upgrade ") + APath;
        };
        window->FormCreate();
    }

    // Only rows left visible by the list's filter are joined, e.g. "A,b,c"; AColumn picks which
    // text of each row is used.
    QString Visible(const TQvFMXListView* AList, int AColumn = 0) const {
        QStringList texts;
        for (int i = 0; i < AList->Rows().VisibleCount(); ++i)
            texts << AList->Rows().VisibleRow(i)->Text(AColumn);
        return texts.join(QLatin1Char(','));
    }

    QTemporaryDir home;
    QString dataPath;
    // Records the dialogs that were shown, so a test can assert that none appeared or read the
    // text of one.
    TScriptedDialogResponder dialogs;
    std::unique_ptr<TfrmMain> window;
    QStringList events;
};

TEST_F(MainWindowTest, MenusAndToolBarShowTheActionsInOrder) {
    // No FormCreate runs here, so the database is closed and the enabled states below are those
    // before start-up.
    TfrmMain frm;
    EXPECT_EQ(MenuCaptions(frm.MainMenuFile).join(QLatin1Char('|')),
              QStringLiteral("Adresser|Mottagare|Gods|Avsändare|Etikettark|-|Inställningar|-|"
                             "Lastnota Online|-|Underhåll [Importera installation,Importera "
                             "Zippad installation,Spara installationen som Zip,Reparera "
                             "databasen,Importera ver. 3 mottagarnamn]|-|Avsluta"));
    EXPECT_EQ(MenuCaptions(frm.MainMenuDocument).join(QLatin1Char('|')),
              QStringLiteral("Nytt [Lastnota,CMR,Följesedel]|-|Spara|Spara som PDF|Sparade|-|"
                             "Skriv ut|-|Mallar|-|E-post|Skickad e-post"));
    QStringList tools;
    for (const QAction* action : frm.ToolBar1->actions())
        tools << action->objectName();
    EXPECT_EQ(tools.join(QLatin1Char(',')),
              QStringLiteral("acFileClose,acDocNewWaybill,acDocNewCMR,acDocNewDeliveryNote,"
                             "acDocSave,acDocNew,acDocPrint,acWaybillDangerous,acDocSendMail"));
    EXPECT_EQ(frm.ToolBar1->height(), 40);
    // Actions whose window does not exist yet are disabled; so is everything
    // that needs the database before it is open.
    const struct {
        const char* name;
        const char* caption;
        bool enabled;
    } actions[] = {
        {"acFileClose", "Avsluta", true},
        {"acFileRepairDb", "Reparera databasen", true},
        {"acFileImportVer3RecName", "Importera ver. 3 mottagarnamn", true},
        {"acDocNewWaybill", "Lastnota", false},
        {"acFileOptions", "Inställningar", true},
        {"acDocSave", "Spara", false},
        {"acWaybillDangerous", "Farligt gods", false},
    };
    for (const auto& a : actions) {
        QAction* action = frm.Action(QString::fromLatin1(a.name));
        ASSERT_NE(action, nullptr) << a.name;
        EXPECT_EQ(Caption(action), QString::fromUtf8(a.caption));
        EXPECT_EQ(action->isEnabled(), a.enabled) << a.name;
    }
}

TEST_F(MainWindowTest, FirstStartMakesTheDataFolderAndShowsTheWaybill) {
    Start();
    // Both the settings path and the data path fall back to the same default folder under the
    // home.
    EXPECT_EQ(ProgSysVarPath, dataPath);
    EXPECT_EQ(ProgDataPath, dataPath);
    EXPECT_TRUE(QFileInfo::exists(dataPath + "receivers.dat"));
    ASSERT_TRUE(DM1 && DM1->IsOpen());
    EXPECT_TRUE(dialogs.Shown().isEmpty()); // a new user is asked nothing
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvel Lastnota 5"));
    // The number series comes before any document is shown.
    EXPECT_EQ(events, (QStringList{"series", "show 1"}));
    EXPECT_EQ(window->CurrDocType(), lndtWaybill);
    EXPECT_TRUE(window->Action("acDocNewCMR")->isEnabled());
    EXPECT_TRUE(window->Action("acWaybillDangerous")->isEnabled()); // on the waybill
    // The first size, 1200 x 1000, as far as the screen allows with room
    // for the window's frame.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->geometry()));
    EXPECT_GE(window->width(), std::min(1200, screen.width()) - 40);
    // No template folder exists yet, so the combo holds only the "[Ingen]" entry.
    EXPECT_EQ(window->cbTemplateDefault->count(), 1);
    EXPECT_EQ(window->cbTemplateDefault->currentText(), QStringLiteral("[Ingen]"));

    // Closing is what writes the settings, so the geometry and the document type are changed first
    // and then read back from the files.
    window->setGeometry(30, 40, 1000, 800);
    window->Action("acDocNewDeliveryNote")->trigger();
    window->close();
    const TIniFile sysVar(dataPath + "SysVar.ini");
    // Last records the delivery note triggered just before closing, not the waybill shown at
    // start.
    EXPECT_EQ(sysVar.ReadInteger("Doc", "Last", 0), 3);
    EXPECT_FALSE(sysVar.ReadBool("App", "FirstRun", true));
    EXPECT_FALSE(sysVar.SectionExists("Window")); // the bounds are this workstation's own
    const TIniFile local(dataPath + "LNotaLocal.ini");
    EXPECT_EQ(local.ReadString("Database", "Path", ""), dataPath);
    EXPECT_EQ(StoredBounds(local), QRect(30, 40, 1000, 800));
}

// Each case builds a fresh window in the same home, so the second case starts from the settings
// the first case left behind.
TEST_F(MainWindowTest, OptionsShowTheDocumentAnewAndMoveToAChangedDataFolder) {
    struct Case {
        bool OtherFolder;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        Start();
        events.clear();
        const QString other = home.path() + QStringLiteral("/other%1/").arg(int(c.OtherFolder));
        // Creates database files in the other folder, so the window can open it when the options
        // dialog points there.
        DM1->VerifyDatabase(other); // a folder the path dialog would offer
        // The zero-delay timer runs once the options dialog has become the active modal widget; it
        // fills the fields and presses OK.
        QTimer::singleShot(0, window.get(), [&] {
            auto* options = qobject_cast<TfrmOptions*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            options->edSenderName->setText(QStringLiteral("Nytt Åkeri"));
            if (c.OtherFolder)
                options->edPath->setText(other);
            options->btnOk->click();
        });
        window->Action("acFileOptions")->trigger();
        // Only a new showing of the document follows OK; the number series is not created again.
        EXPECT_EQ(events, QStringList{"show 1"}) << c.OtherFolder;
        // The sender name is read from the first data folder in both cases, even when the data
        // moved elsewhere.
        EXPECT_EQ(TIniFile(dataPath + "SysVar.ini").Read(SysVarKeys::SenderName), QStringLiteral("Nytt Åkeri"));
        const QString expected = c.OtherFolder ? other : dataPath;
        EXPECT_EQ(ProgDataPath, expected);
        EXPECT_EQ(DM1->DataPath, expected);
        EXPECT_TRUE(DM1->IsOpen());
        // The local database path stays empty while the default folder is kept and names the other
        // folder once it is chosen.
        EXPECT_EQ(TIniFile(dataPath + "LNotaLocal.ini").Read(SysVarKeys::DatabasePath),
                  c.OtherFolder ? other : QString());
        // The window is destroyed before the next case builds its own.
        window.reset();
    }
}

// SysVar.ini and LNotaLocal.ini both hold bounds here; the local ones are applied and the shared
// ones are left as they were.
TEST_F(MainWindowTest, EachWorkstationKeepsItsOwnBounds) {
    // Bounds in the shared file come from an earlier version; this user's own win.
    WriteFile(dataPath + "SysVar.ini", "[Window]\r\nLeft=10\r\nTop=20\r\nWidth=900\r\nHeight=700\r\n"
                                       "[App]\r\nFirstRun=0\r\n");
    WriteFile(dataPath + "LNotaLocal.ini",
              "[Window]\r\nLeft=50\r\nTop=60\r\nWidth=600\r\nHeight=400\r\n");
    Start();
    EXPECT_EQ(window->geometry(), QRect(50, 60, 600, 400));
    window->setGeometry(70, 80, 700, 500);
    window->close();
    EXPECT_EQ(StoredBounds(TIniFile(dataPath + "LNotaLocal.ini")), QRect(70, 80, 700, 500));
    // Left for the workstations that still read them there.
    EXPECT_EQ(StoredBounds(TIniFile(dataPath + "SysVar.ini")), QRect(10, 20, 900, 700));
}

// The bounds come from the shared file here, where earlier versions kept them,
// as this user has none of their own yet.
TEST_F(MainWindowTest, NextStartRestoresDocumentTemplatesAndBounds) {
    // FirstRun=0 keeps start-up from treating this as a new user, and Last=2 asks for the CMR
    // document.
    WriteFile(dataPath + "SysVar.ini", "[Doc]\r\nLast=2\r\n[DefTemplate]\r\nCMR=Mall B\r\n"
                                       "[Window]\r\nLeft=10\r\nTop=40\r\nWidth=700\r\nHeight=500\r\n"
                                       "[App]\r\nFirstRun=0\r\n");
    WriteFile(dataPath + "CMR/Mall B.tpl", "<x/>");
    WriteFile(dataPath + "CMR/Annan.tpl", "<x/>");
    Start();
    EXPECT_EQ(window->CurrDocType(), lndtCMR);
    EXPECT_EQ(window->geometry(), QRect(10, 40, 700, 500));
    EXPECT_EQ(window->cbTemplateDefault->currentText(), QStringLiteral("Mall B"));
    // The stored default template is loaded for editing right after the CMR document is shown.
    EXPECT_EQ(events, (QStringList{"show 2", "load " + dataPath + "CMR/Mall B.tpl rw"}));
    // Choosing "[Ingen]" clears the default template of the current type.
    emit window->cbTemplateDefault->activated(0);
    window->close();
    // The fallback "x" would appear if the key were gone, so an empty result shows the key was
    // written with an empty value.
    EXPECT_EQ(TIniFile(dataPath + "SysVar.ini").ReadString("DefTemplate", "CMR", "x"), QString());
}

TEST_F(MainWindowTest, UnknownLastDocumentShowsNoneAndKeepsTheStoredValue) {
    // 0 and 4 both fall outside the document types, and each of them leads to no document at all.
    for (const char* last : {"0", "4"}) {
        SCOPED_TRACE(last);
        WriteFile(dataPath + "SysVar.ini", QByteArray("[Doc]\r\nLast=") + last + "\r\n");
        events.clear();
        Start();
        EXPECT_EQ(window->CurrDocType(), lndtUnknown);
        // With no known type, neither a series nor any document is shown.
        EXPECT_TRUE(events.isEmpty());
        EXPECT_FALSE(window->Action("acDocNew")->isEnabled());
        window->close();
        // Closing writes back the unknown value exactly as it was stored, not a replacement.
        EXPECT_EQ(TIniFile(dataPath + "SysVar.ini").ReadString("Doc", "Last", ""), last);
        window.reset();
    }
}

TEST_F(MainWindowTest, FirstRunOffersTheUpgradeOfAnEarlierInstallation) {
    const QString install = home.path() + "/old";
    // The Doc.dat under Data/Lastnota is what marks the registered folder as an earlier
    // installation.
    WriteFile(install + "/Data/Lastnota/Doc.dat", "x");
    WriteFile(home.path() + "/machine/Lastnota.ini",
              ("[Lastnota]\r\nInstallPath=" + install + "\r\n").toUtf8());
    Start();
    // The path handed to the upgrade has a trailing slash added.
    EXPECT_TRUE(events.contains("upgrade " + install + "/"));
    window->close();
    window.reset();
    events.clear();
    // The first start cleared FirstRun in SysVar.ini, so no upgrade is offered this time.
    Start(); // FirstRun is off now
    EXPECT_FALSE(events.join(' ').contains("upgrade"));
}

TEST_F(MainWindowTest, SavedListShowsNewestFirstAndFilters) {
    Start();
    TDbTable& cmr = DM1->tblCMR;
    const struct {
        const char* number;
        const char* name;
        QDate date;
    } docs[] = {{"1", "Kalles Åkeri/Umeå", {2026, 3, 1}}, {"2", "Berg AB/Kiruna", {2026, 3, 2}},
                {"3", "Kalmar Frakt/Kalmar", {2026, 3, 3}}};
    // Rows are inserted oldest first, so the newest-first order in the list is produced by the
    // window and not by insertion order.
    for (const auto& d : docs) {
        cmr.Insert();
        cmr.FieldByName("Number")->SetAsString(d.number);
        cmr.FieldByName("Name")->SetAsString(QString::fromUtf8(d.name));
        cmr.FieldByName("Date")->SetAsDateTime(QDateTime(d.date, QTime(12, 0)));
        cmr.FieldByName("Filename")->SetAsString(QString::fromUtf8(d.number) + ".xml");
        cmr.Post();
    }
    window->Action("acDocNewCMR")->trigger();
    EXPECT_EQ(Visible(window->lvSaved), QStringLiteral("Kalmar Frakt/Kalmar,Berg AB/Kiruna,Kalles Åkeri/Umeå"));
    // Column 2 holds the file names, while column 1 holds the date in the locale's short format.
    EXPECT_EQ(Visible(window->lvSaved, 2), QStringLiteral("3.xml,2.xml,1.xml"));
    EXPECT_EQ(window->lvSaved->Rows().Item(0)->Text(1),
              QLocale().toString(QDate(2026, 3, 3), QLocale::ShortFormat));
    EXPECT_TRUE(window->lvSaved->header()->isSectionHidden(2));

    // "KAL" keeps both names that contain "Kal", so the search ignores case; Berg AB/Kiruna is
    // hidden.
    window->edSeekSaved->setText("KAL");
    window->findChild<QPushButton*>("btnSeekSaved")->click();
    EXPECT_EQ(Visible(window->lvSaved), QStringLiteral("Kalmar Frakt/Kalmar,Kalles Åkeri/Umeå"));
    // Clearing empties the search field and shows every row again.
    window->findChild<QPushButton*>("btnClearSeekSaved")->click();
    EXPECT_EQ(window->lvSaved->Rows().VisibleCount(), 3);
    EXPECT_TRUE(window->edSeekSaved->text().isEmpty());

    // Row 1 in newest-first order is Berg AB, whose file is 2.xml; a double-click opens it
    // read-only from the CMR folder.
    window->lvSaved->SetFocused(window->lvSaved->Rows().Item(1));
    emit window->lvSaved->DblClick();
    EXPECT_EQ(events.last(), "load " + dataPath + "CMR/2.xml ro");
}

TEST_F(MainWindowTest, FillTemplatesListsTemplateFilesSorted) {
    TfrmMain frm;
    // The waybill type lists its templates from the "Lastnota" folder under the data path.
    ProgDataPath = home.path() + "/data/";
    const QString folder = ProgDataPath + "Lastnota/";
    // Only .tpl files directly in the folder count; the extension matches regardless of case,
    // while the .txt file and the file in a subfolder are left out.
    for (const char* file : {"b.tpl", "A.tpl", "c.TPL", "notes.txt", "sub/x.tpl"})
        WriteFile(folder + file, "<x/>");
    frm.FillTemplates(lndtWaybill);
    // Names appear without the extension and sorted regardless of case, so "A" comes before "b".
    EXPECT_EQ(Visible(frm.lvTemplates), QStringLiteral("A,b,c"));
    // The combo count of 4 is "[Ingen]" followed by the three templates, and it starts on
    // "[Ingen]".
    EXPECT_EQ(frm.cbTemplateDefault->count(), 4);
    EXPECT_EQ(frm.cbTemplateDefault->currentIndex(), 0);
    // A type whose folder does not exist lists nothing.
    frm.FillTemplates(lndtCMR);
    EXPECT_EQ(frm.lvTemplates->Rows().Count(), 0);
    EXPECT_EQ(frm.cbTemplateDefault->count(), 1);
    EXPECT_EQ(frm.cbTemplateDefault->itemText(0), QStringLiteral("[Ingen]"));
}

TEST(MainWindowBounds, DefaultOriginIsCentredAndNeverNegative) {
    const struct {
        QSize screen;
        QPoint origin;
    } cases[] = {
        {{1920, 1080}, {360, 0}},
        {{2560, 1440}, {680, 120}},
        {{1024, 768}, {0, 0}}, // narrower than the window
        {{0, 0}, {0, 0}},
    };
    // The x values fit centring a 1200-wide window, e.g. (1920 - 1200) / 2 = 360; a result below
    // zero becomes 0, as with the 1024-wide screen.
    for (const auto& c : cases)
        EXPECT_EQ(DefaultWindowOrigin(c.screen), c.origin) << c.screen.width();
}

// ---- version-3 receiver names -----------------------------------------------------

const char kVer3Head[] = "<?xml version='1.0'?><FORMDATA NAME='SIS_LASTNOTA' VERSION='3.00'/>";

// A name is taken only when the version-3 header comes before an edMotAdr1 opening tag whose value
// runs on to the closing tag.
TEST(Ver3Name, ReceiverNameLeavesTheSixTrailingCharactersOut) {
    const struct {
        QString text;
        QString name;
    } cases[] = {
        {QString(kVer3Head) + "<edMotAdr1 TYPE='Edit'>Kalle AB&#13;X</edMotAdr1>", "Kalle AB"},
        {"<x/><edMotAdr1 TYPE='Edit'>Kalle AB&#13;X</edMotAdr1>", ""}, // no version-3 marker
        {QString("<edMotAdr1 TYPE='Edit'>Kalle AB&#13;X</edMotAdr1>") + kVer3Head, ""}, // tag first
        {QString(kVer3Head) + "</edMotAdr1><edMotAdr1 TYPE='Edit'>Kalle AB&#13;X", ""},
        {QString(kVer3Head) + "<edMotAdr1 TYPE='Edit'>&#13;X</edMotAdr1>", ""}, // nothing left
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ver3ReceiverName(c.text), c.name) << c.text.toStdString();
}

// The value between the tags ends in six characters that are no part of the
// name; a value no longer than those holds no name, and the text after the
// closing tag is never taken.
TEST(Ver3Name, ShortValuesGiveShortOrNoNames) {
    const struct {
        const char* value;
        const char* name;
    } cases[] = {
        {"", ""}, {"X", ""}, {"&#13;", ""}, {"&#13;X", ""}, {"A&#13;X", "A"},
        {"AB&#13;X", "AB"}, {"ACME&#13;X", "ACME"}, {"Åkeri&#13;X", "Åkeri"}, {"Kalle AB&#13;X", "Kalle AB"},
    };
    // Another field follows each value, so a name taken from past the closing tag would show up as
    // a wrong result.
    for (const auto& c : cases) {
        const QString text = QString(kVer3Head) + "<edMotAdr1 TYPE='Edit'>" + QString::fromUtf8(c.value) +
                             "</edMotAdr1><edMotAdr2 TYPE='Edit'>Storgatan 1&#13;X</edMotAdr2></PAGE1>";
        // "&#13;X" is exactly six characters, so it gives no name, while "A&#13;X" keeps "A".
        EXPECT_EQ(Ver3ReceiverName(text), QString::fromUtf8(c.name)) << c.value;
    }
}

// Files 101 and 104 are Windows-1252 encoded version-3 files, 102 declares version 5.00, and 103
// has no file; only 101 leads to a new name.
TEST_F(MainWindowTest, UpdateVer3NameRepairsOnlyVersion3Files) {
    Start();
    const QString dir = home.path() + "/ver3";
    WriteFile(dir + "/101.xml", Win1252::encode(QString(kVer3Head) +
                                                "<edMotAdr1 TYPE='Edit'>Åkeri AB&#13;X</edMotAdr1>"));
    WriteFile(dir + "/102.xml", "<FORMDATA NAME='SIS_LASTNOTA' VERSION='5.00'/>"
                                "<edMotAdr1 TYPE='Edit'>Fel AB&#13;X</edMotAdr1>");
    WriteFile(dir + "/104.xml", Win1252::encode(QString(kVer3Head) +
                                                "<edMotAdr1 TYPE='Edit'>AB</edMotAdr1><edMotAdr2/>"));
    TDbTable& waybill = DM1->tblWaybill;
    for (const char* number : {"101", "102", "103", "104"}) {
        waybill.Insert();
        waybill.FieldByName("Number")->SetAsString(number);
        waybill.FieldByName("Name")->SetAsString(QStringLiteral("gammalt"));
        waybill.Post();
    }
    window->UpdateVer3Name(dir);
    QStringList names;
    for (waybill.First(); !waybill.Eof(); waybill.Next())
        names << waybill.FieldByName("Number")->AsString() + "=" +
                     waybill.FieldByName("Name")->AsString();
    // Row 104 keeps its old name because its value "AB" is shorter than six characters.
    EXPECT_EQ(names, (QStringList{"101=Åkeri AB", "102=gammalt", "103=gammalt", "104=gammalt"}));
}

// An import killed while it put its files in place (SIGKILL in a child
// process after the first of them) is taken back at the next start, and
// the user is told.
TEST_F(MainWindowTest, StartUpTakesBackAnImportKilledHalfWay) {
    // A first start creates the data folder and tables, and the receivers file saved below serves
    // as the reference.
    Start();
    window->close();
    window.reset();
    const QByteArray receivers = ReadFile(dataPath + "receivers.dat");
    // The fast style forks a child for the block, so the SIGKILL ends only the child and leaves
    // the files it had put in place.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            TStagingDir stage(dataPath);
            WriteFile(stage.Path() + "receivers.dat", "not a table");
            WriteFile(stage.Path() + "sender.dat", "not a table either");
            stage.Commit([](int, int) { raise(SIGKILL); });
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The killed commit has already replaced receivers.dat, which is the half-done state the next
    // start must undo.
    ASSERT_NE(ReadFile(dataPath + "receivers.dat"), receivers);

    Start();
    EXPECT_EQ(ReadFile(dataPath + "receivers.dat"), receivers);
    ASSERT_TRUE(DM1 && DM1->IsOpen());
    // Exactly one dialog reports that the aborted import was taken back.
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_TRUE(dialogs.Shown().first().text.startsWith(QStringLiteral("En import som avbröts har tagits tillbaka")));
    // After the restore no hidden ".lnota-copy-*" folder remains in the data folder.
    EXPECT_TRUE(QDir(dataPath).entryList({QStringLiteral(".lnota-copy-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

} // namespace
