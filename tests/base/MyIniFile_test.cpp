/*
 * Tests the check-list encoding of TMyIniFile. EncodeCheckList writes one "index:state;" entry per
 * item, with 1 for ticked and 0 for not. DecodeCheckList lays such a string over an existing list
 * of ticks and changes only the entries it can place, so comparing the starting list with the
 * result shows which entries were ignored. The last test writes a QListWidget's check states to an
 * ini key and reads them into a second list.
 */
#include "MyIniFile.h"

#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ticks is taken by value, so each case decodes into its own copy. DecodeCheckList changes that
// copy in place, and Decode returns it.
QList<bool> Decode(const char* value, QList<bool> ticks)
{
    TMyIniFile::DecodeCheckList(QString::fromUtf8(value), ticks);
    return ticks;
}

TEST(MyIniFile, EncodesOneEntryPerItem)
{
    // {true, false, true} gives "0:1;1:0;2:1;", with every entry closed by ";" including the last.
    // An empty list gives an empty string.
    EXPECT_EQ(TMyIniFile::EncodeCheckList({true, false, true}), QStringLiteral("0:1;1:0;2:1;"));
    EXPECT_EQ(TMyIniFile::EncodeCheckList({}), QString());
}

TEST(MyIniFile, DecodeIgnoresWhatDoesNotFit)
{
    struct Case { const char* value; QList<bool> start; QList<bool> expected; };
    // In the fourth case, starting all true, only "2:0" applies and clears index 2. The empty
    // pieces, "-1", "1:" without a state and ":1" without an index are skipped. In the second case
    // "0:1" applies too, but item 0 is already true.
    const Case cases[] = {
        // Item 0 ticked; index 5 out of range, index "x" no number, state 2 unknown.
        {"0:1;5:1;x:0;1:2;", {false, false, false}, {true, false, false}},
        {"0:1;5:1;x:0;1:2;", {true, true, true}, {true, true, true}},
        {"0:1;1:0;2:1;", {false, true, false}, {true, false, true}},
        {";;2:0;;-1:1;1:;:1", {true, true, true}, {true, true, false}},
        {"1:1", {false, false}, {false, true}}, // no closing ";"
        {"", {true, false}, {true, false}},
    };
    // Streaming the value names the failing input in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.value, c.start), c.expected) << c.value;
}

TEST(MyIniFile, CheckListRoundTripsThroughTheFile)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("SysVar.ini"));
    QListWidget written;
    for (const char* page : {"Sida 1", "Sida 2", "Sida 3"}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(page), &written);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    written.item(0)->setCheckState(Qt::Checked);
    written.item(1)->setCheckState(Qt::Unchecked);
    written.item(2)->setCheckState(Qt::Checked);
    TMyIniFile(fileName).WriteCheckListBox(&written, QStringLiteral("Mail"), QStringLiteral("Pages"));
    // A plain TIniFile reads the raw string, pinning the stored format independently of
    // TMyIniFile's own reader.
    EXPECT_EQ(TIniFile(fileName).ReadString("Mail", "Pages", {}), QStringLiteral("0:1;1:0;2:1;"));

    QListWidget read;
    // Four items are read against three stored entries, so the fourth has no entry of its own.
    for (int i = 0; i < 4; ++i)
        new QListWidgetItem(QStringLiteral("p"), &read);
    // With true as the last argument, the item without a stored entry ends up Checked, as the
    // expected list shows.
    TMyIniFile(fileName).ReadCheckListBox(&read, QStringLiteral("Mail"), QStringLiteral("Pages"), true);
    const QList<Qt::CheckState> expected{Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked}; // 4th: default
    for (int i = 0; i < read.count(); ++i)
        EXPECT_EQ(read.item(i)->checkState(), expected[i]) << i;
}

} // namespace
