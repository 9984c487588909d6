// The print choices of a data folder: what a run stores comes back, and a
// printer or template not chosen this time leaves the stored one alone for
// the next user of the folder.
#include "IniFile.h"
#include "PrintSettings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(PrintSettings, StoredChoicesComeBack)
{
    QTemporaryDir dir;
    const QString file = PrintSettingsFile(dir.path() + '/');
    TPrintSettings s;
    s.DocPrinter = QStringLiteral("Kontoret");
    s.PrintDoc = false;
    s.Copies = 3;
    s.LabelPrinter = QStringLiteral("Zebra");
    s.Label = QStringLiteral("Etikett 100 x 152 STE");
    s.Sheet = QStringLiteral("66x34x24");
    s.LastOnSheet = 7;
    s.LastUsedSheet = QStringLiteral("66x34x24");
    s.Pages = {true, false, true};
    s.Write(file);
    const TPrintSettings read = TPrintSettings::Read(file, 4);
    EXPECT_EQ(read.DocPrinter, s.DocPrinter);
    EXPECT_FALSE(read.PrintDoc);
    EXPECT_EQ(read.Copies, 3);
    EXPECT_EQ(read.LabelPrinter, s.LabelPrinter);
    EXPECT_EQ(read.Label, s.Label);
    EXPECT_EQ(read.Sheet, s.Sheet);
    EXPECT_EQ(read.LastOnSheet, 7);
    EXPECT_EQ(read.LastUsedSheet, s.LastUsedSheet);
    // A page the file does not know is printed.
    EXPECT_EQ(read.Pages, (QList<bool>{true, false, true, true}));
}

TEST(PrintSettings, UnchosenPrinterAndTemplateKeepTheStoredOnes)
{
    QTemporaryDir dir;
    const QString file = PrintSettingsFile(dir.path() + '/');
    TPrintSettings first;
    first.DocPrinter = QStringLiteral("Kontoret");
    first.LabelPrinter = QStringLiteral("Zebra");
    first.Label = QStringLiteral("Etikett 130 x 100 E");
    first.Write(file);
    TPrintSettings second; // a workstation where those printers are missing
    second.Sheet = QStringLiteral("STE x 2");
    second.Write(file);
    const TPrintSettings read = TPrintSettings::Read(file, 0);
    EXPECT_EQ(read.DocPrinter, QStringLiteral("Kontoret"));
    EXPECT_EQ(read.LabelPrinter, QStringLiteral("Zebra"));
    EXPECT_EQ(read.Label, QStringLiteral("Etikett 130 x 100 E"));
    EXPECT_EQ(read.Sheet, QStringLiteral("STE x 2"));
}

TEST(PrintSettings, MissingFileGivesTheDefaults)
{
    QTemporaryDir dir;
    const TPrintSettings read = TPrintSettings::Read(PrintSettingsFile(dir.path() + '/'), 2);
    EXPECT_TRUE(read.DocPrinter.isEmpty());
    EXPECT_TRUE(read.PrintDoc);
    EXPECT_EQ(read.Copies, 1);
    EXPECT_TRUE(read.PrintLabel);
    EXPECT_EQ(read.LastOnSheet, 1);
    EXPECT_EQ(read.Pages, (QList<bool>{true, true}));
}
