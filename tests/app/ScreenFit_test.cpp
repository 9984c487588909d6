// On a 1366 x 768 laptop screen the main window and every register window
// lie wholly on the screen; register windows open where the user left them,
// brought back onto the screen when that was elsewhere.

#include "IniFile.h"
#include "InstallRegistry.h"
#include "Main.h"
#include "MainDocuments.h"
#include "RegisterModal.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The offscreen platform with one screen of the laptop's size, set before the
// test application starts.
const bool kLaptopScreen = [] {
    static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/lnota-screen-XXXXXX.json"));
    if (!config.open())
        return false;
    config.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
                  "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.flush();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
    return true;
}();

QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A register window as it was shown.
struct Shown {
    QString form;
    QRect frame;
    QRect inner;
};

class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kLaptopScreen);
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
        SetMachineIniPath(home.filePath("machine/Lastnota.ini"));
        localIni = home.path() + QStringLiteral("/Documents/Quorvel/Lastnota5/Data/LNotaLocal.ini");
        previousRunner = SetModalRunner([this](QDialog& ADialog) {
            ADialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&ADialog));
            shown << Shown{QString::fromLatin1(ADialog.metaObject()->className()),
                           ADialog.frameGeometry(), ADialog.geometry()};
            if (userMoves)
                userMoves(ADialog);
            ADialog.reject();
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        documents.reset();
        window.reset();
        SetModalRunner(previousRunner);
    }

    void Start()
    {
        documents.reset();
        window = std::make_unique<TfrmMain>();
        documents = std::make_unique<TMainDocuments>(*window);
        window->FormCreate();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Opens every register window from the keyboard.
    void OpenEveryRegister()
    {
        for (char letter : {'d', 'm', 'g', 's', 'e'}) {
            ReactivateMainWindow();
            QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            QTest::keyClick(QApplication::activePopupWidget(), letter);
        }
        ReactivateMainWindow();
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // What the window manager does when a window shown over the main window
    // closes; the offscreen platform leaves it to the program.
    void ReactivateMainWindow()
    {
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTemporaryDir home;
    QString localIni;
    TScriptedDialogResponder dialogs;
    TModalRunner previousRunner;
    QList<Shown> shown;
    std::function<void(QDialog&)> userMoves;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TMainDocuments> documents;
};

const QStringList kRegisters{"TfrmAddresses", "TfrmReceivers", "TfrmItems",
                             "TfrmSenders",   "TfrmLabels",    "TfrmDangerous"};

QStringList Forms(const QList<Shown>& AShown)
{
    QStringList forms;
    for (const auto& s : AShown)
        forms << s.form;
    return forms;
}

TEST_F(ScreenFitTest, MainWindowAndEveryRegisterWindowLieOnTheScreen)
{
    Start();
    // The first size, 1200 x 1000, is made for a larger screen.
    EXPECT_TRUE(Screen().contains(window->frameGeometry())) << window->frameGeometry().height();
    OpenEveryRegister();
    ASSERT_EQ(Forms(shown), kRegisters);
    const QPoint owner = window->geometry().center();
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.form.toStdString());
        EXPECT_TRUE(Screen().contains(s.frame));
        // Never placed before: centred over the main window.
        EXPECT_LE((s.inner.center() - owner).manhattanLength(), 4);
    }
}

TEST_F(ScreenFitTest, BoundsLeftOnALargerScreenComeBackOntoThisOne)
{
    TIniFile local(localIni);
    local.WriteString("Window", "Left", "1900");
    local.WriteString("Window", "Top", "1100");
    local.WriteString("Window", "Width", "1600");
    local.WriteString("Window", "Height", "1150");
    for (const QString& form : kRegisters)
        local.WriteString("Windows", form, "2400,-300,700,500");
    Start();
    EXPECT_TRUE(Screen().contains(window->frameGeometry()));
    OpenEveryRegister();
    ASSERT_EQ(Forms(shown), kRegisters);
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.form.toStdString());
        EXPECT_TRUE(Screen().contains(s.frame));
        EXPECT_EQ(s.inner.size(), QSize(700, 500));
    }
}

TEST_F(ScreenFitTest, EachRegisterWindowOpensWhereTheUserLeftIt)
{
    Start();
    userMoves = [](QDialog& ADialog) { ADialog.setGeometry(40, 60, 610, 400); };
    OpenEveryRegister();
    ASSERT_EQ(Forms(shown), kRegisters);
    // The next start of the program opens them there again.
    Start();
    shown.clear();
    userMoves = nullptr;
    OpenEveryRegister();
    ASSERT_EQ(Forms(shown), kRegisters);
    for (const Shown& s : shown)
        EXPECT_EQ(s.inner, QRect(40, 60, 610, 400)) << s.form.toStdString();
}

TEST(FitToScreenTest, MovesAndShrinksOntoTheAvailableArea)
{
    const QRect screen(0, 0, 1366, 728); // a task bar below
    const QMargins frame(1, 31, 1, 1);
    const struct {
        QRect bounds;
        QRect fitted;
    } cases[] = {
        {{100, 100, 800, 500}, {100, 100, 800, 500}},  // fits: unchanged
        {{83, 0, 1200, 1000}, {83, 31, 1200, 696}},    // the first size: shorter, below the title
        {{1900, 900, 700, 500}, {665, 227, 700, 500}}, // off to the lower right
        {{-800, -50, 700, 500}, {1, 31, 700, 500}},    // off to the upper left
        {{0, 0, 2000, 1000}, {1, 31, 1364, 696}},      // larger than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitToScreen(c.bounds, screen, frame), c.fitted) << c.bounds.x() << ',' << c.bounds.y();
}

} // namespace
