// The saved-documents window: what it lists of each index row and file,
// the goods rows of the focused document, the search, deleting index rows
// and choosing a file, by mouse-free use as well.

#include "SavedDocFixtures.h"
#include "SavedDocs.h"

#include "DbTable.h"
#include "QvFMXListView.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using SavedDocsTest = SavedDocTest;

// Collects one column's text from the rows the search leaves visible, in display order, so hidden
// rows never appear in the result.
QStringList VisibleColumn(const TQvFMXListView& AList, int AColumn)
{
    QStringList texts;
    for (int i = 0; i < AList.Rows().VisibleCount(); ++i)
        texts << AList.CellText(AList.Rows().VisibleRow(i), AColumn);
    return texts;
}

// Returns every column of the AIndex-th visible row, the hidden file column 8 included, since
// CellText reads a column whether or not it is shown.
QStringList RowTexts(const TQvFMXListView& AList, int AIndex)
{
    QStringList texts;
    for (int c = 0; c < AList.Columns().Count(); ++c)
        texts << AList.CellText(AList.Rows().VisibleRow(AIndex), c);
    return texts;
}

// Focuses the visible row showing this number, as a click would.
void FocusNumber(TQvFMXListView& AList, const QString& ANumber, bool AAddToSelection = false)
{
    // Matches on column 1, the document number, and looks only at visible rows, so a row that the
    // search hides cannot be focused.
    for (int i = 0; i < AList.Rows().VisibleCount(); ++i) {
        TQvFMXRowItem* row = AList.Rows().VisibleRow(i);
        if (AList.CellText(row, 1) == ANumber) {
            // A plain call drops the earlier selection; passing true keeps it, which builds a
            // selection of several rows.
            if (!AAddToSelection)
                AList.ClearSelected();
            AList.SetSelected(row, true);
            AList.SetFocused(row);
            return;
        }
    }
    // The test is marked failed but goes on, so the checks that follow see whatever row was
    // focused before.
    ADD_FAILURE() << "no row " << ANumber.toStdString();
}

// Local time on the whole hour, noon unless told otherwise: At(2026, 1, 2, 13) is one hour later
// than At(2026, 1, 2), which lets two documents share a day and still differ in order.
QDateTime At(int AYear, int AMonth, int ADay, int AHour = 12)
{
    return QDateTime(QDate(AYear, AMonth, ADay), QTime(AHour, 0));
}

// A shared version-5 waybill; its receiver is stored escaped as "&amp;", so the list must show
// "Berg & Son Bygg".
const QByteArray kBerg = Version5File({{"edTranspFrtg", "Norrby Åkeri AB"},
                                       {"edMotAdr1", "Berg &amp; Son Bygg"},
                                       {"edMotAdr2", "Hamngatan 12"},
                                       {"edMotPostnummer", "652 24"},
                                       {"edMotOrt", "Karlstad"}});

// Dates across all three tables give the order 2026-03-14, 2026-02-01, 2026-01-02, 2025-12-31,
// 2024-06-01. The columns are type, number, receiver, date, street, postal code, city, carrier and
// file. A row whose file is missing or faulty shows a marker as its receiver, empty address
// columns and only the stored name "X.xml" in place of the full path.
TEST_F(SavedDocsTest, ListsEveryTypeNewestFirstWithTheFileOrWhatIsWrongWithIt)
{
    const QByteArray version3 = Version3File(
        {{"edMotAdr1", "Ö-vik Åkeri"}, {"edMotOrt", "Örnsköldsvik"}, {"edTranspFrtg", "DHL"}});
    const QByteArray notXml = "this is no XML at all";
    const QByteArray noPage = Version5FileWithoutPage();
    AddDoc(lndtWaybill, "5123400029", At(2026, 3, 14, 10), &kBerg);
    AddDoc(lndtWaybill, "5123400011", At(2025, 12, 31), &version3);
    // Without content, AddDoc writes only the index row, so the list must report that the file is
    // missing.
    AddDoc(lndtCMR, "C-7", At(2026, 1, 2)); // the file was deleted by hand
    AddDoc(lndtDeliveryNote, "F-3", At(2026, 2, 1), &noPage);
    AddDoc(lndtDeliveryNote, "F-4", At(2024, 6, 1), &notXml);

    TfrmSavedDocs window;
    window.FillList(Sources());
    const TQvFMXListView& list = *window.lvDocs;
    ASSERT_EQ(list.Rows().VisibleCount(), 5);
    // The expected date is built with the current locale's short format, so the check holds
    // whatever the default locale is.
    const QString date = QLocale().toString(At(2026, 3, 14, 10), QLocale::ShortFormat);
    EXPECT_EQ(RowTexts(list, 0),
              QStringList({"Frakt", "5123400029", "Berg & Son Bygg", date, "Hamngatan 12", "652 24",
                           "Karlstad", "Norrby Åkeri AB", FilePath(lndtWaybill, "5123400029")}));
    EXPECT_EQ(RowTexts(list, 1), QStringList({"Följe", "F-3", "[Fel i filen]",
                                              QLocale().toString(At(2026, 2, 1), QLocale::ShortFormat),
                                              "", "", "", "", "F-3.xml"}));
    EXPECT_EQ(RowTexts(list, 2), QStringList({"CMR", "C-7", "[Kan inte hitta filen]",
                                              QLocale().toString(At(2026, 1, 2), QLocale::ShortFormat),
                                              "", "", "", "", "C-7.xml"}));
    // An 8-bit file of an earlier version shows its receiver.
    EXPECT_EQ(RowTexts(list, 3),
              QStringList({"Frakt", "5123400011", "Ö-vik Åkeri",
                           QLocale().toString(At(2025, 12, 31), QLocale::ShortFormat), "", "",
                           "Örnsköldsvik", "DHL", FilePath(lndtWaybill, "5123400011")}));
    // Text that is not XML at all gets the same faulty-file marker as a version-5 file that lacks
    // its page.
    EXPECT_EQ(list.CellText(list.Rows().VisibleRow(4), 2), "[Fel i filen]");
    // Each row knows its index row and table.
    EXPECT_EQ(list.Rows().VisibleRow(2)->Data(), &dm.tblCMR);
    // The file path is kept in column 8 but hidden from view.
    EXPECT_FALSE(list.Columns().GetColumn(8)->Visible());
}

// The CMR boxes map onto the waybill columns: ConsigneeAddr1 becomes the receiver, ConsigneeAddr2
// the street, ConsigneeAddr3 the city and Carrier1 the carrier. The postal code column stays
// empty, and neither ConsigneeAddr4 nor SenderAddr1 appears anywhere.
TEST_F(SavedDocsTest, ACMRNoteShowsItsConsigneeAndCarrier)
{
    // The boxes of a saved CMR note; it has no waybill receiver fields.
    const QByteArray note = Version5File({{"SenderAddr1", "Quorvel Frakt AB"},
                                          {"ConsigneeAddr1", "Café Müller"},
                                          {"ConsigneeAddr2", "Hauptstraße 5"},
                                          {"ConsigneeAddr3", "20095 Hamburg"},
                                          {"ConsigneeAddr4", "Deutschland"},
                                          {"Carrier1", "Norrby Åkeri AB"}},
                                         "cmr");
    AddDoc(lndtCMR, "CMR20260314102507", At(2026, 3, 14), &note);
    TfrmSavedDocs window;
    window.FillList(Sources());
    EXPECT_EQ(RowTexts(*window.lvDocs, 0),
              QStringList({"CMR", "CMR20260314102507", "Café Müller",
                           QLocale().toString(At(2026, 3, 14), QLocale::ShortFormat), "Hauptstraße 5", "",
                           "20095 Hamburg", "Norrby Åkeri AB", FilePath(lndtCMR, "CMR20260314102507")}));
}

// W1 keeps its receiver and a goods cell behind a 100000-character memo, so both show only if the
// whole file is read. W2's path is a folder, which exists but cannot be read as a file.
TEST_F(SavedDocsTest, AFileThatCannotBeReadIsListedAsFaultyAndALargeOneIsReadToTheEnd)
{
    // The receiver stands after a memo far longer than one read brings in.
    const QByteArray large = Version5File(
        {{"memAnm", QString(100000, 'x')}, {"edMotAdr1", "Sist"}, {"edC1R1", "Rad"}});
    AddDoc(lndtWaybill, "W1", At(2026, 3, 1), &large);
    AddDoc(lndtWaybill, "W2", At(2026, 2, 1));
    // Creating a folder at the file's path turns the missing-file case into an unreadable-file
    // case, so W2 shows the faulty marker and not the missing one.
    ASSERT_TRUE(QDir().mkpath(FilePath(lndtWaybill, "W2"))); // there, but no file to read
    TfrmSavedDocs window;
    window.FillList(Sources());
    EXPECT_EQ(VisibleColumn(*window.lvDocs, 2), QStringList({"Sist", "[Fel i filen]"}));
    // Only a file that was read shows its full path; W2 shows just its stored name.
    EXPECT_EQ(VisibleColumn(*window.lvDocs, 8), QStringList({FilePath(lndtWaybill, "W1"), "W2.xml"}));
    FocusNumber(*window.lvDocs, "W1");
    EXPECT_EQ(VisibleColumn(*window.lvRows, 0), QStringList({"Rad"}));
    FocusNumber(*window.lvDocs, "W2");
    // Rows().Count() also counts hidden rows, so zero means the goods list was emptied, not merely
    // filtered.
    EXPECT_EQ(window.lvRows->Rows().Count(), 0);
}

// Under the US locale a text sort would put 12/31/25 first. Sorting by moment gives 13:00 on
// 2026-01-02, then noon that day from the CMR table, then 2025-12-31, so the order also mixes the
// tables.
TEST_F(SavedDocsTest, NewestFirstIsByTheMomentNotByTheTextOfTheDate)
{
    // In American dates "12/31/25" sorts after "1/2/26" as text.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AddDoc(lndtWaybill, "old", At(2025, 12, 31));
    AddDoc(lndtCMR, "new", At(2026, 1, 2));
    AddDoc(lndtWaybill, "newest", At(2026, 1, 2, 13));
    TfrmSavedDocs window;
    window.FillList(Sources());
    EXPECT_EQ(VisibleColumn(*window.lvDocs, 1), QStringList({"newest", "new", "old"}));
}

// Goods cells are named edC<column>R<row>. Row 1 is empty and row 3 holds only a space, so both
// are skipped. Rows 5 and 20 are filled and give the two shown rows, with each of the seven
// columns taken from C1 to C7; edC3R20 lands in the third column.
TEST_F(SavedDocsTest, TheFocusedDocumentShowsItsFilledGoodsRows)
{
    const QByteArray goods = Version5File({{"edMotAdr1", "Lind"},
                                           {"edC1R1", ""},
                                           {"edC4R3", " "},
                                           {"edC1R5", "LT-0314"},
                                           {"edC2R5", "3"},
                                           {"edC4R5", "Trävaror"},
                                           {"edC6R5", "125.5"},
                                           {"edC7R5", "0.8"},
                                           {"edC3R20", "Pall"}});
    const QByteArray version3 = Version3File({{"edMotAdr1", "Gammal"}, {"edC1R1", "Kartong"}});
    AddDoc(lndtWaybill, "W1", At(2026, 3, 1), &goods);
    AddDoc(lndtWaybill, "W3", At(2026, 2, 1), &version3);
    AddDoc(lndtCMR, "C1", At(2026, 1, 1));

    TfrmSavedDocs window;
    window.FillList(Sources());
    // With no document focused, nothing can be chosen or deleted, so both buttons start disabled.
    EXPECT_FALSE(window.btnSelect->isEnabled());
    EXPECT_FALSE(window.btnDelete->isEnabled());
    FocusNumber(*window.lvDocs, "W1");
    EXPECT_TRUE(window.btnSelect->isEnabled());
    EXPECT_TRUE(window.btnDelete->isEnabled());
    ASSERT_EQ(window.lvRows->Rows().VisibleCount(), 2);
    EXPECT_EQ(RowTexts(*window.lvRows, 0),
              QStringList({"LT-0314", "3", "", "Trävaror", "", "125.5", "0.8"}));
    EXPECT_EQ(RowTexts(*window.lvRows, 1), QStringList({"", "", "Pall", "", "", "", ""}));

    // A version-3 file lists its receiver but shows no goods rows.
    FocusNumber(*window.lvDocs, "W3"); // goods of an earlier version are not shown
    EXPECT_EQ(window.lvRows->Rows().Count(), 0);
    // W1 is focused again first, so the empty list for C1 proves that the earlier goods are
    // cleared, not just never filled.
    FocusNumber(*window.lvDocs, "W1");
    FocusNumber(*window.lvDocs, "C1"); // missing file
    EXPECT_EQ(window.lvRows->Rows().Count(), 0);
}

// C-77 is focused first so the test can check what happens when the search hides the focused row;
// "KARL" matches Karlstad regardless of case.
TEST_F(SavedDocsTest, TheSearchNarrowsOnEveryKeystrokeInAnyColumnButTheType)
{
    AddDoc(lndtWaybill, "5123400029", At(2026, 3, 14), &kBerg);
    const QByteArray lind = Version5File({{"edMotAdr1", "Lind Frakt"}, {"edMotOrt", "Borås"}});
    AddDoc(lndtCMR, "C-77", At(2026, 3, 1), &lind);
    AddDoc(lndtDeliveryNote, "F-1", At(2026, 2, 1));

    TfrmSavedDocs window;
    window.FillList(Sources());
    FocusNumber(*window.lvDocs, "C-77");
    QTest::keyClicks(window.edSearch, "KARL");
    EXPECT_EQ(VisibleColumn(*window.lvDocs, 1), QStringList({"5123400029"}));
    // The focused document left the list: nothing to open, no goods shown.
    EXPECT_FALSE(window.btnSelect->isEnabled());
    // Each text is set as a whole; setText narrows the list just as the typed keys did. "frakt"
    // finds only C-77 because its receiver is "Lind Frakt", while the waybill's type "Frakt" is
    // not searched. "kan inte" matches the missing-file marker shown as the receiver, and the
    // empty text brings back all three, newest first.
    for (const auto& [text, numbers] : std::vector<std::pair<QString, QStringList>>{
             {"norrby", {"5123400029"}},     // carrier
             {"652", {"5123400029"}},        // postal code
             {"c-7", {"C-77"}},              // number
             {"borås", {"C-77"}},            // city
             {"kan inte", {"F-1"}},          // the marker of a missing file
             {"frakt", {"C-77"}},            // the receiver, not the type "Frakt"
             {"2026-02", {"F-1"}},           // the date as shown
             {"", {"5123400029", "C-77", "F-1"}}}) {
        window.edSearch->setText(text);
        EXPECT_EQ(VisibleColumn(*window.lvDocs, 1), numbers) << text.toStdString();
    }
}

// Each step given to modal.Then runs on the dialog once Execute shows it modally. F1 is selected
// with W1 and C1, then hidden by the search "berg" because its receiver is "Lind Frakt".
TEST_F(SavedDocsTest, DeletingTwoTypesRemovesTheIndexRowsKeepsTheFilesAndIsReportedOnCancel)
{
    const QByteArray lind = Version5File({{"edMotAdr1", "Lind Frakt"}});
    AddDoc(lndtWaybill, "W1", At(2026, 3, 1), &kBerg);
    AddDoc(lndtCMR, "C1", At(2026, 2, 1), &kBerg);
    AddDoc(lndtCMR, "C2", At(2026, 1, 1), &kBerg);
    AddDoc(lndtDeliveryNote, "F1", At(2025, 1, 1), &lind);

    modal.Then([&](QDialog& d) {
        auto& window = static_cast<TfrmSavedDocs&>(d);
        FocusNumber(*window.lvDocs, "F1");
        FocusNumber(*window.lvDocs, "W1", true);
        FocusNumber(*window.lvDocs, "C1", true);
        // F1 stays selected but the search hides it: the user does not see
        // it, so it is not among what he deletes.
        window.edSearch->setText("berg");
        ASSERT_EQ(window.lvDocs->Selected().size(), 3u);

        // A No answer must leave both the list and the tables unchanged.
        dialogs.AddAnswer(QMessageBox::No);
        window.btnDelete->click();
        // Count() includes the hidden F1, so 4 means no row was removed.
        EXPECT_EQ(window.lvDocs->Rows().Count(), 4);
        EXPECT_EQ(dm.tblWaybill.RecordCount(), 1);

        // A Yes deletes only the visible selected rows, W1 and C1; the hidden F1 survives and
        // shows again once the search is cleared.
        dialogs.AddAnswer(QMessageBox::Yes);
        window.btnDelete->click();
        EXPECT_EQ(VisibleColumn(*window.lvDocs, 1), QStringList({"C2"}));
        // With the deleted rows gone nothing is focused, so Delete turns off.
        EXPECT_FALSE(window.btnDelete->isEnabled());
        window.edSearch->clear();
        EXPECT_EQ(VisibleColumn(*window.lvDocs, 1), QStringList({"C2", "F1"}));
        window.btnClose->click();
    });
    TfrmSavedDocs window;
    // The type starts as a real type so that lndtUnknown afterwards shows Execute overwrites it
    // when the window is closed.
    TLNotaDocType type = lndtWaybill;
    bool deleted = false;
    EXPECT_EQ(window.Execute(Sources(), type, deleted), "");
    EXPECT_EQ(type, lndtUnknown);
    // Closing without a choice still reports that index rows were deleted, so the caller knows its
    // lists changed.
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(modal.AllStepsUsed());
    EXPECT_EQ(dialogs.Texts(), QStringList({"Radera dokument?", "Radera dokument?"}));
    EXPECT_EQ(Column(dm.tblWaybill, "Number"), QStringList());
    EXPECT_EQ(Column(dm.tblCMR, "Number"), QStringList({"C2"}));
    EXPECT_EQ(Column(dm.tblDeliveryNote, "Number"), QStringList({"F1"}));
    // Deleting removes only index rows; the files stay on disk.
    EXPECT_TRUE(QFile::exists(FilePath(lndtWaybill, "W1")));
    EXPECT_TRUE(QFile::exists(FilePath(lndtCMR, "C1")));
}

TEST_F(SavedDocsTest, ChoosingReturnsTheFileAndTheTypeOfItsTable)
{
    AddDoc(lndtWaybill, "W1", At(2026, 3, 1), &kBerg);
    AddDoc(lndtDeliveryNote, "F1", At(2026, 2, 1), &kBerg);
    AddDoc(lndtCMR, "C1", At(2026, 1, 1));
    // One case per table type; a missing file returns its stored name alone, not a path.
    const struct {
        const char* Number;
        TLNotaDocType Type;
        QString File;
    } cases[] = {
        {"F1", lndtDeliveryNote, FilePath(lndtDeliveryNote, "F1")},
        {"C1", lndtCMR, "C1.xml"}, // a missing file: its stored name alone
    };
    // Each pass scripts one step, and deleted starts true, so false afterwards shows that Execute
    // resets it when a document is chosen.
    for (const auto& c : cases) {
        modal.Then([&](QDialog& d) {
            auto& window = static_cast<TfrmSavedDocs&>(d);
            FocusNumber(*window.lvDocs, c.Number);
            window.btnSelect->click();
        });
        TfrmSavedDocs window;
        TLNotaDocType type = lndtUnknown;
        bool deleted = true;
        EXPECT_EQ(window.Execute(Sources(), type, deleted), c.File);
        EXPECT_EQ(type, c.Type);
        EXPECT_FALSE(deleted);
    }
    // A type the caller does not hand over contributes nothing.
    TfrmSavedDocs window;
    // The source is given as type, folder and table; with only CMR handed over, W1 and F1 stay out
    // of the list.
    window.FillList({{lndtCMR, Folder(lndtCMR), &dm.tblCMR}});
    EXPECT_EQ(VisibleColumn(*window.lvDocs, 1), QStringList({"C1"}));
}

TEST_F(SavedDocsTest, KeyboardTypingSearchesArrowsMoveEnterChoosesDeleteDeletesEscapeCloses)
{
    AddDoc(lndtWaybill, "W1", At(2026, 3, 1), &kBerg);
    AddDoc(lndtCMR, "C1", At(2026, 2, 1), &kBerg);
    AddDoc(lndtCMR, "C2", At(2026, 1, 1), &kBerg);

    modal.Then([&](QDialog& d) {
        auto& window = static_cast<TfrmSavedDocs&>(d);
        // The window is shown and activated so that focus changes and key clicks act as they would
        // for a user; hasFocus holds only in an active window.
        ShowActive(window);
        window.lvDocs->setFocus();
        QTest::keyClicks(window.lvDocs, "c"); // typed on the list, lands in the search
        EXPECT_EQ(window.edSearch->text(), "c");
        EXPECT_TRUE(window.edSearch->hasFocus());
        // Arrow keys pressed in the search field move the list's focused row, here onto C2, while
        // the text stays as typed.
        QTest::keyClick(window.edSearch, Qt::Key_Down);
        QTest::keyClick(window.edSearch, Qt::Key_Down);
        EXPECT_EQ(window.lvDocs->CellText(window.lvDocs->Focused(), 1), "C2");
        window.lvDocs->setFocus();
        dialogs.AddAnswer(QMessageBox::Yes);
        // Delete on the list deletes the focused C2 after the Yes answer.
        QTest::keyClick(window.lvDocs, Qt::Key_Delete);
        EXPECT_EQ(Column(dm.tblCMR, "Number"), QStringList({"C1"}));
        // Delete in the search field edits the text.
        window.edSearch->setFocus();
        window.edSearch->setCursorPosition(0);
        // With the cursor at the start, Delete removes the "c", which clears the search and shows
        // all rows again.
        QTest::keyClick(window.edSearch, Qt::Key_Delete);
        EXPECT_EQ(window.edSearch->text(), "");
        // Up moves the focus to W1, and Return chooses it, ending the first dialog.
        QTest::keyClick(window.edSearch, Qt::Key_Up);
        QTest::keyClick(window.edSearch, Qt::Key_Return);
    });
    modal.Then([&](QDialog& d) {
        ShowActive(d);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    TLNotaDocType type = lndtUnknown;
    bool deleted = false;
    {
        TfrmSavedDocs window;
        EXPECT_EQ(window.Execute(Sources(), type, deleted), FilePath(lndtWaybill, "W1"));
    }
    EXPECT_EQ(type, lndtWaybill);
    // The earlier deletion of C2 is still reported even though a document was chosen.
    EXPECT_TRUE(deleted);
    TfrmSavedDocs window;
    EXPECT_EQ(window.Execute(Sources(), type, deleted), "");
    EXPECT_EQ(type, lndtUnknown);
    // Escape closes with no choice and resets both outputs, although deleted was left true by the
    // first dialog.
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(modal.AllStepsUsed());
}

} // namespace
