// The main window's register commands open the register windows.

#include "DM.h"
#include "Main.h"
#include "RegisterModal.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MainRegistersTest, EachRegisterCommandOpensItsWindow)
{
    QTemporaryDir dir;
    TDM1 dm;
    dm.VerifyDatabase(dir.path() + '/');
    dm.DataPath = dir.path() + '/';
    dm.OnAskPath = [](bool) { return QString(); };
    dm.OpenTables(true);
    ASSERT_TRUE(dm.IsOpen());
    TfrmMain window;
    DM1 = &dm;

    QStringList shown;
    const TModalRunner previous = SetModalRunner([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    });
    for (const char* name : {"acFileAddresses", "acFileReceivers", "acFileGoods", "acFileSenders",
                             "acFileLabelSheets", "acWaybillDangerous"}) {
        QAction* action = window.Action(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->setEnabled(true); // as with the database open and the waybill shown
        action->trigger();
    }
    SetModalRunner(previous);
    DM1 = nullptr;
    EXPECT_EQ(shown, QStringList({"TfrmAddresses", "TfrmReceivers", "TfrmItems", "TfrmSenders",
                                  "TfrmLabels", "TfrmDangerous"}));
}

} // namespace
