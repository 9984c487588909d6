// The main window without a mouse: menus by their letters, the document
// commands by their shortcuts, the focus between the panes, and Qt's own
// dialogs in the program's language.

#include "DM.h"
#include "Dangerous.h"
#include "IniFile.h"
#include "InstallRegistry.h"
#include "LangText.h"
#include "LNotaDocWaybill.h"
#include "Main.h"
#include "MainDocuments.h"
#include "QtTranslations.h"
#include "QvFMXListView.h"
#include "RegisterModal.h"
#include "StdDialogs.h"
#include "SysVar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Removes every '&' so a caption compares as the user reads it, e.g. "&Avbryt" becomes "Avbryt";
// an escaped "&&" loses both signs.
QString Stripped(QString AText) { return AText.remove(QLatin1Char('&')); }

// Runs AStep on the modal window Qt shows next, once it is up.
void OnNextModal(std::function<void(QWidget*)> AStep)
{
    // A modal exec blocks the caller, so the step runs from a 10 ms poll of the active modal
    // widget instead. The timer has no parent and keeps polling until a visible modal appears; it
    // stops and schedules its own deletion before running AStep, so AStep fires at most once even
    // if it opens another modal.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, AStep] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            AStep(modal);
        }
    });
    timer->start();
}

// Each test gets a fresh temporary home: HOME, the XDG config folder and the machine ini all point
// into it. Dialogs run through the modal runner are logged by class name in opened and answered by
// modalStep. TearDown restores the previous runner and Swedish, so no test leaks its state into
// the next.
class MainKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
        SetMachineIniPath(home.filePath("machine/Lastnota.ini"));
        // The lambda never shows the dialog itself; without a modalStep the dialog counts as
        // rejected at once, so a register window only leaves its class name in opened.
        previousRunner = SetModalRunner([this](QDialog& ADialog) {
            opened << QString::fromLatin1(ADialog.metaObject()->className());
            return modalStep ? modalStep(ADialog) : int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The documents object was built on a reference to the window, so it must go first.
        documents.reset();
        window.reset();
        SetModalRunner(previousRunner);
        // Swedish is set back both for the program and for Qt's own texts, because the language
        // test switches to English.
        G_CurrLang = qflSVE;
        UseQtLanguage(qflSVE);
    }

    void Start()
    {
        // TMainDocuments is given the window before FormCreate runs.
        window = std::make_unique<TfrmMain>();
        documents = std::make_unique<TMainDocuments>(*window);
        window->FormCreate();
        window->show();
        // Key clicks and window shortcuts only reach an active window. An ASSERT here ends only
        // Start, not the calling test.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Alt + the letter of a top menu, then the letters down to the entry.
    void ChooseFromMenu(Qt::Key ATopLetter, const QList<char>& ALetters)
    {
        // For example Key_A with {'u', '3'} opens the top menu with letter A, then its submenu u,
        // then the entry 3.
        QTest::keyClick(window.get(), ATopLetter, Qt::AltModifier);
        for (char letter : ALetters) {
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr) << "no menu open before " << letter;
            QTest::keyClick(popup, letter);
        }
        // The last letter must trigger an entry, not open another submenu, so no popup may remain.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    QWidget* Focused() const { return QApplication::focusWidget(); }
    bool InDocument(const QWidget* AWidget) const
    {
        return AWidget && window->ScrollBox1->isAncestorOf(AWidget);
    }
    bool InLeftPanel(const QWidget* AWidget) const
    {
        return AWidget && window->panelLeft->isAncestorOf(AWidget);
    }

    QTemporaryDir home;
    // While engaged, the responder collects message texts that the tests read through Texts(). The
    // language test resets it so the program's own message boxes appear.
    std::optional<TScriptedDialogResponder> dialogs{std::in_place};
    TModalRunner previousRunner;
    // Left empty, every dialog through the runner is rejected.
    std::function<int(QDialog&)> modalStep;
    QStringList opened;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TMainDocuments> documents;
};

// Every entry of a menu and of the menu bar has its own letter.
void ExpectUniqueMnemonics(const QList<QAction*>& AEntries, const QString& AWhere)
{
    // Letters are unique per menu level only; the same letter may appear again in a submenu. They
    // are lowered, so "&A" and "&a" clash.
    QSet<QChar> letters;
    for (const QAction* action : AEntries) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        // Fails if there is no '&' or the '&' is the last character. The ASSERT ends only this
        // call, so the remaining entries of this level go unchecked.
        ASSERT_TRUE(amp >= 0 && amp + 1 < text.size()) << (AWhere + ": " + text).toStdString();
        const QChar letter = text.at(amp + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << (AWhere + ": " + text).toStdString();
        letters.insert(letter);
        // Recurses with a path such as "menu bar/<caption>" so a failure names the menu it is in.
        if (action->menu())
            ExpectUniqueMnemonics(action->menu()->actions(), AWhere + '/' + Stripped(text));
    }
}

TEST_F(MainKeyboardTest, EveryMenuEntryHasALetterOfItsOwn)
{
    // The constructor alone builds the menu bar; no Start is needed.
    TfrmMain frm;
    ExpectUniqueMnemonics(frm.menuBar()->actions(), QStringLiteral("menu bar"));
}

TEST_F(MainKeyboardTest, EveryRegisterOpensFromTheKeyboard)
{
    Start();
    ASSERT_EQ(window->CurrDocType(), lndtWaybill);
    const struct {
        QList<char> letters; // after Alt+A
        const char* window;
    } registers[] = {
        {{'d'}, "TfrmAddresses"}, {{'m'}, "TfrmReceivers"}, {{'g'}, "TfrmItems"},
        {{'s'}, "TfrmSenders"},   {{'e'}, "TfrmLabels"},
    };
    for (const auto& r : registers) {
        // Cleared per entry so each letter must open exactly one window, and the right one.
        opened.clear();
        ChooseFromMenu(Qt::Key_A, r.letters);
        EXPECT_EQ(opened, QStringList{QLatin1String(r.window)});
    }
    // The dangerous-goods texts of the waybill stand on the tool bar only.
    opened.clear();
    // Ctrl+Shift+F is the tool bar shortcut, sent to the main window.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(opened, QStringList{"TfrmDangerous"});
}

TEST_F(MainKeyboardTest, DocumentCommandsHaveTheUsualShortcutsAlsoFromAField)
{
    Start();
    const struct {
        const char* action;
        QKeyCombination keys;
    } shortcuts[] = {
        {"acDocNew", Qt::CTRL | Qt::Key_N},         {"acDocSave", Qt::CTRL | Qt::Key_S},
        {"acDocSavePdf", Qt::CTRL | Qt::SHIFT | Qt::Key_S},
        {"acDocSaved", Qt::CTRL | Qt::Key_F},       {"acDocPrint", Qt::CTRL | Qt::Key_P},
        {"acDocTemplates", Qt::CTRL | Qt::Key_T},   {"acDocSendMail", Qt::CTRL | Qt::Key_M},
        {"acDocNewCMR", Qt::CTRL | Qt::Key_2},      {"acFileClose", Qt::CTRL | Qt::Key_Q},
    };
    // Keys are pressed inside a text field of the document, so the test shows they still reach the
    // actions while an edit widget holds the focus.
    auto* field = window->SVGImage->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    for (const auto& s : shortcuts) {
        SCOPED_TRACE(s.action);
        QAction* action = window->Action(QLatin1String(s.action));
        // The menus show the key beside the caption.
        EXPECT_EQ(action->shortcut(), QKeySequence(s.keys));
        int runs = 0;
        // The target is replaced by a counter, so no real new, print, send or close runs. Enabling
        // the action lets a command that is greyed out in this state still fire.
        window->SetTarget(QLatin1String(s.action), [&runs] { ++runs; });
        action->setEnabled(true);
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, s.keys.key(), s.keys.keyboardModifiers());
        // Exactly one: zero means the key was swallowed, two means it was handled twice.
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(MainKeyboardTest, F6AndCtrlTabMoveBetweenTheListsAndTheDocument)
{
    Start();
    // A document just shown is ready for typing.
    QWidget* first = Focused();
    ASSERT_TRUE(InDocument(first));
    // F6 from the document lands on cbTemplateDefault in the left panel.
    QTest::keyClick(first, Qt::Key_F6);
    EXPECT_EQ(Focused(), window->cbTemplateDefault);
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QWidget* inPanel = Focused();
    ASSERT_TRUE(InLeftPanel(inPanel));
    ASSERT_NE(inPanel, window->cbTemplateDefault);
    // Each pane gets the focus back where it left it.
    QTest::keyClick(inPanel, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), first);
    QTest::keyClick(first, Qt::Key_Tab);
    QWidget* second = Focused();
    ASSERT_TRUE(InDocument(second));
    // Shift+F6 and F6 both switch panes, each pane restoring its last focused widget.
    QTest::keyClick(second, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), inPanel);
    QTest::keyClick(inPanel, Qt::Key_F6);
    EXPECT_EQ(Focused(), second);
    // Another document puts the focus into its own form.
    QTest::keyClick(Focused(), Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(window->CurrDocType(), lndtCMR);
    EXPECT_TRUE(InDocument(Focused()));
    EXPECT_TRUE(Focused()->isVisible());
}

TEST_F(MainKeyboardTest, FarligtGodsWorksOnlyOnTheWaybillAndHandsOverTheChosenText)
{
    Start();
    QAction* dangerous = window->Action(QStringLiteral("acWaybillDangerous"));
    EXPECT_TRUE(dangerous->isEnabled());
    // Ctrl+2 (CMR) and Ctrl+3 (delivery note) must disable the action; Ctrl+1 returns to the
    // waybill and enables it again.
    for (const auto& [keys, type] : {std::pair{Qt::Key_2, lndtCMR}, {Qt::Key_3, lndtDeliveryNote}}) {
        QTest::keyClick(window.get(), keys, Qt::ControlModifier);
        ASSERT_EQ(window->CurrDocType(), type);
        EXPECT_FALSE(dangerous->isEnabled());
    }
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    ASSERT_EQ(window->CurrDocType(), lndtWaybill);
    EXPECT_TRUE(dangerous->isEnabled());

    for (const auto& [name, text] : {std::pair{"Bensin", "UN 1203 Bensin, 3, II"},
                                     {"Diesel", "UN 1202 Dieselbrännolja, 3, III"}}) {
        // Two rows are stored before the list opens. The expected pairs take row 0 as Bensin and
        // row 1 as Diesel.
        DM1->tblWaybillDan.Insert();
        DM1->tblWaybillDanName->SetAsString(QString::fromUtf8(name));
        DM1->tblWaybillDanText->SetAsString(QString::fromUtf8(text));
        DM1->tblWaybillDan.Post();
    }
    auto* memo = window->SVGImage->findChild<QPlainTextEdit*>(QStringLiteral("memFarligt"));
    ASSERT_NE(memo, nullptr);
    // "Välj" by Enter on the row reached with the arrow keys; the second
    // choice replaces the first in the waybill that is already in that mode.
    for (const auto& [downs, expected] : {std::pair{0, "UN 1203 Bensin, 3, II"},
                                          {1, "UN 1202 Dieselbrännolja, 3, III"}}) {
        // The step shows the form itself because the runner does not. Home sets the start row,
        // each Down moves one row, and Return chooses the row and closes the form. Its result is
        // handed back as the dialog's result.
        modalStep = [downs = downs](QDialog& ADialog) {
            auto& form = dynamic_cast<TfrmDangerous&>(ADialog);
            form.show();
            form.lvList->setFocus();
            QTest::keyClick(form.lvList, Qt::Key_Home);
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(form.lvList, Qt::Key_Down);
            QTest::keyClick(form.lvList, Qt::Key_Return);
            return form.result();
        };
        // The same shortcut both times; the second pass shows that the memo is overwritten, not
        // appended to.
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(memo->isVisible());
        EXPECT_EQ(memo->toPlainText(), QString::fromUtf8(expected));
    }
}

TEST_F(MainKeyboardTest, Ver3ImportOnAFolderWithoutVersion3WaybillsSaysNothingWasFound)
{
    Start();
    // An empty folder, so there is nothing of version 3 to find.
    const QString folder = home.filePath(QStringLiteral("gammalt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList chooserButtons;
    // The folder chooser is driven by polling the active modal widget. fileNameEdit is the name
    // field of Qt's own dialog.
    OnNextModal([&](QWidget* AModal) {
        auto* chooser = qobject_cast<QFileDialog*>(AModal);
        ASSERT_NE(chooser, nullptr);
        for (const QAbstractButton* button : chooser->findChild<QDialogButtonBox*>()->buttons())
            chooserButtons << Stripped(button->text());
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        // Selecting first makes the typed path replace any prefilled name.
        name->selectAll();
        QTest::keyClicks(name, folder);
        QTest::keyClick(name, Qt::Key_Return);
    });
    ChooseFromMenu(Qt::Key_A, {'u', '3'});
    // The folder chooser speaks Swedish.
    EXPECT_TRUE(chooserButtons.contains(QStringLiteral("Avbryt"))) << chooserButtons.join(',').toStdString();
    // Exactly two messages are expected: the start notice, then the not-found note, and no
    // completion text.
    const QStringList texts = dialogs->Texts();
    ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("Starta import. Det kan ta en stund."));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Inga mottagarnamn"))) << texts[1].toStdString();
    EXPECT_FALSE(texts[1].contains(QStringLiteral("Import klar")));
}

TEST_F(MainKeyboardTest, QuestionsSpeakTheChosenLanguageAndDefaultToNo)
{
    const struct {
        const char* setting; // International/Language
        QLocale::Language locale;
        const char* yes;
        const char* no;
    } cases[] = {
        {"1", QLocale::Swedish, "Ja", "Nej"},
        {"0", QLocale::English, "Yes", "No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // The language setting is written before Start so start-up reads it: "1" gives Swedish,
        // "0" English.
        TIniFile(home.filePath("Documents/Quorvel/Lastnota5/Data/SysVar.ini"))
            .WriteString("International", "Language", QLatin1String(c.setting));
        // A fresh responder absorbs the start-up notes; after the reset the program's own message
        // boxes show.
        dialogs.emplace(); // start-up notes on the number series
        Start();
        dialogs.reset(); // the program's own message boxes from here
        EXPECT_EQ(QLocale().language(), c.locale);
        QStringList buttons;
        QString defaultButton;
        OnNextModal([&](QWidget* AModal) {
            auto* box = qobject_cast<QMessageBox*>(AModal);
            ASSERT_NE(box, nullptr);
            for (const QAbstractButton* button : box->buttons())
                buttons << Stripped(button->text());
            defaultButton = Stripped(box->defaultButton()->text());
            // Return presses the default button; ConfDialog returning false shows that button
            // means No.
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Enter alone keeps what the question is about.
        EXPECT_FALSE(ConfDialog(QStringLiteral("Radera mottagare?")));
        QStringList expected{QLatin1String(c.yes), QLatin1String(c.no)};
        // Sorted because the button order depends on the platform style.
        buttons.sort();
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(defaultButton, QLatin1String(c.no));
        // Reset in this order so the next pass builds a new window that reads the new setting.
        documents.reset();
        window.reset();
    }
}

} // namespace

namespace {

// The language comes from the program's choice; the country is kept from the system locale when
// that pair exists. For example, en_US with Swedish gives sv_SE, and sv_SE with English gives
// en_SE.
TEST(QtLanguageTest, TheLocaleSpeaksTheLanguageAndKeepsTheSystemsCountryWhereItCan)
{
    const struct {
        const char* system;
        TQvFreightLang lang;
        const char* locale;
    } cases[] = {
        {"sv_FI", qflSVE, "sv_FI"}, // the system speaks it: kept
        {"en_US", qflSVE, "sv_SE"}, // no Swedish of the United States
        {"C", qflSVE, "sv_SE"},
        {"sv_SE", qflENG, "en_SE"},
        {"de_DE", qflENG, "en_DE"},
        {"en_GB", qflENG, "en_GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocaleFor(c.lang, QLocale(QLatin1String(c.system))).name(), QLatin1String(c.locale))
            << c.system;
}

} // namespace
