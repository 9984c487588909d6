/*
 * Tests the list view: filters over one or several columns, search as you type, sorting, deleting,
 * focus and selection, row heights, virtual rows whose text comes from a handler, formatted text,
 * column widths and the header, keys, mouse and painting. The fixture makes the shared application
 * once per suite and sets a Swedish locale. It gives every test a fresh 400 by 300 list. Helpers
 * fill rows from '|'-separated strings and read column 0 of the visible rows, or of all rows, as
 * one comma-joined string that the cases compare with. Most tests run a table of cases against the
 * same list, so each case starts from what the one before left.
 */
#include "QvFMXListView.h"
#include "QvFMXListViewText.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "TestApplication.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A heap application that never runs its destructor after the program's
// static objects are gone (that order crashes on exit).
void App() { TestApplication(); }

class ListViewTest : public ::testing::Test {
  protected:
    // Runs once before any fixture's list exists, as the widget needs an application.
    static void SetUpTestSuite() { App(); }

    void SetUp() override {
        // Set before each test because case folding of letters outside ASCII follows the locale,
        // as in "åS" matching "Åsa".
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        list.resize(400, 300);
    }

    // One row per entry; the columns of an entry are separated by '|'.
    void Fill(const QStringList& ARows) {
        for (const QString& row : ARows)
            list.Add(row.split(QLatin1Char('|')));
    }

    // Column 0 of the visible rows, top to bottom, joined by ','.
    QString Visible() const {
        QStringList texts;
        for (int i = 0; i < list.Rows().VisibleCount(); ++i)
            texts << list.Rows().VisibleRow(i)->Text(0);
        return texts.join(QLatin1Char(','));
    }

    QString AllRows() const {
        QStringList texts;
        for (int i = 0; i < list.Rows().Count(); ++i)
            texts << list.Rows().Item(i)->Text(0);
        return texts.join(QLatin1Char(','));
    }

    void Mouse(QEvent::Type AType, TQvFMXRowItem* ARow, Qt::KeyboardModifiers AMods = {},
               QPoint AAt = {}) {
        // A null AAt, the point (0, 0), stands for the row's centre, so a press at the viewport's
        // exact origin cannot be sent. A release carries NoButton as its held buttons because the
        // button is already up.
        const QPoint pos = AAt.isNull() ? list.RowRect(ARow).center() : AAt;
        QMouseEvent event(AType, pos, list.viewport()->mapToGlobal(pos), Qt::LeftButton,
                          AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          AMods);
        QApplication::sendEvent(list.viewport(), &event);
    }

    // Counts the emissions of a signal of the list.
    template <typename Signal> std::shared_ptr<int> Count(Signal ASignal) {
        auto count = std::make_shared<int>(0);
        QObject::connect(&list, ASignal, [count] { ++*count; });
        return count;
    }

    TQvFMXListView list;
};

// ---- filters ----------------------------------------------------------------

struct SingleFilterCase {
    const char* text;
    int column;
    int result;
    const char* visible;
};

// The cases run in turn on the same rows. An empty text shows every row yet returns 0, while any
// other text returns the number of rows it leaves visible.
TEST_F(ListViewTest, SingleColumnFilterShowsRowsContainingTextIgnoringCase) {
    Fill({"Abc|Åsa", "xAB|ö", "b|Åke"});
    const SingleFilterCase cases[] = {
        {"", 0, 0, "Abc,xAB,b"}, // empty shows everything and counts nothing
        {"ab", 0, 2, "Abc,xAB"},
        {"AB", 0, 2, "Abc,xAB"},
        {"b", 0, 3, "Abc,xAB,b"},
        {"zz", 0, 0, ""},
        {"åS", 1, 1, "Abc"}, // letters outside ASCII fold by the locale
        {"a", 7, 0, ""},     // a column the rows do not have
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(list.Filter(QString::fromUtf8(c.text), c.column), c.result);
        EXPECT_EQ(Visible(), QString::fromUtf8(c.visible));
    }
}

// Column 0 ("Ort") reads text column 1, so "malm" given for column 0 matches Malmö in Berit's row,
// and CellText(row, 0) gives Stockholm for Anna's.
TEST_F(ListViewTest, FilterFollowsTheColumnsDataIndex) {
    Fill({"Anna|Stockholm", "Berit|Malmö"});
    list.Columns().Add(QStringLiteral("Ort"), 100)->SetDataIndex(1);
    list.Columns().Add(QStringLiteral("Namn"), 100)->SetDataIndex(0);
    EXPECT_EQ(list.Filter(QStringLiteral("malm"), 0), 1);
    EXPECT_EQ(Visible(), QStringLiteral("Berit"));
    EXPECT_EQ(list.CellText(list.Rows().Item(0), 0), QStringLiteral("Stockholm"));
    // A number at or past the column count is a raw text column.
    EXPECT_EQ(list.MapColumn(2), 2);
}

// Unlike the single-column filter, an empty text over several columns returns the row count, 3
// here.
TEST_F(ListViewTest, FilterOverSeveralColumnsKeepsRowsMatchingAnyOfThem) {
    Fill({"Anna|Stockholm", "Stina|Göteborg", "Berit|Malmö"});
    EXPECT_EQ(list.Filter(QString(), QList<int>{0, 1}), 3); // empty counts every row
    EXPECT_EQ(list.Filter(QStringLiteral("st"), QList<int>{0, 1}), 2);
    EXPECT_EQ(Visible(), QStringLiteral("Anna,Stina"));
    EXPECT_EQ(list.Filter(QStringLiteral("st"), QList<int>{1}), 1);
    EXPECT_EQ(list.Filter(QStringLiteral("x"), QList<int>{}), 0);
}

struct PairFilterCase {
    QStringList texts;
    QList<int> columns;
    int result;
    const char* visible;
};

// Each text is matched against the column at the same position, and a row must match all of them.
// "VÄG" alone matches Kyrkväg 1, Stovägen, Bergsvägen and VÄGEN 2, so it keeps 4 rows.
TEST_F(ListViewTest, PairFilterKeepsRowsMatchingEveryPair) {
    Fill({"a|Stockholm|Storgatan", "b|STOCKSUND|Kyrkväg 1", "c|Sundsvall|Stovägen",
          "d|Östersund|Bergsvägen", "e|stora mossen|VÄGEN 2"});
    const PairFilterCase cases[] = {
        {{"Sto", "väg"}, {1, 2}, 2, "b,e"},
        {{"Sto", ""}, {1, 2}, 3, "a,b,e"}, // an empty text does not restrict
        {{"", "VÄG"}, {1, 2}, 4, "b,c,d,e"},
        {{"sto", "väg", "zz"}, {1, 2}, 2, "b,e"}, // texts beyond the columns are ignored
        {{}, {1, 2}, 5, "a,b,c,d,e"},
        {{"x", "y"}, {1, 2}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.join(QLatin1Char('/')).toStdString());
        EXPECT_EQ(list.Filter(c.texts, c.columns), c.result);
        EXPECT_EQ(Visible(), QString::fromUtf8(c.visible));
    }
}

// With rows 10 high, delta is the only visible row and is restacked to Top 0, which covers 0 to 9.
// Find(5) therefore hits delta, and Find(10) falls below it. Beta, hidden, keeps the Top 10 it had
// before the filter.
TEST_F(ListViewTest, FilterKeepsRowsAndSelectionAndRestacksVisibleRows) {
    list.SetRowHeight(10);
    Fill({"alfa", "beta", "gamma", "delta"});
    TQvFMXRowItem* beta = list.Rows().Item(1);
    TQvFMXRowItem* delta = list.Rows().Item(3);
    list.SetSelected(beta, true);
    EXPECT_EQ(list.Filter(QStringLiteral("lta"), 0), 1);
    EXPECT_EQ(list.Rows().Count(), 4);
    EXPECT_TRUE(beta->Selected());
    EXPECT_EQ(delta->Top(), 0);
    EXPECT_EQ(beta->Top(), 10); // hidden rows keep their offset
    EXPECT_EQ(list.Rows().FirstVisible(), delta);
    EXPECT_EQ(list.Rows().LastVisible(), delta);
    EXPECT_EQ(list.Rows().Find(5), delta);
    EXPECT_EQ(list.Rows().Find(10), nullptr);
    // A row added under a filter goes below the last visible row.
    TQvFMXRowItem* added = list.Add(QStringLiteral("epsilon"));
    // The new row is placed directly below delta, at 10, not at 40 below all four rows.
    EXPECT_EQ(added->Top(), 10);
    EXPECT_EQ(list.Filter(QStringLiteral("zz"), 0), 0);
    EXPECT_EQ(list.Rows().FirstVisible(), nullptr);
    EXPECT_EQ(list.Rows().LastVisible(), nullptr);
    // With nothing visible, the model offers no rows.
    EXPECT_EQ(list.model()->rowCount(), 0);
}

// ---- search as you type --------------------------------------------------------
// Each keystroke filters again; the list may reuse what the previous texts
// left visible, which must never show other rows than a fresh search would.

struct TypingStep {
    std::function<void(TQvFMXListView&)> between; // done before the keystroke, may be empty
    const char* text;
    int column;
    const char* visible;
};

class ListViewTypingTest : public ListViewTest {
  protected:
    // After each step it checks that the visible texts, the returned count, the model's row count
    // and the number of rows flagged Visible all agree. It also checks that visible row i sits at
    // i times the row height, so reused results stay stacked like a fresh filter.
    void Type(const std::vector<TypingStep>& ASteps) {
        for (const TypingStep& step : ASteps) {
            SCOPED_TRACE(step.text);
            if (step.between)
                step.between(list);
            const int count = list.Filter(QString::fromUtf8(step.text), step.column);
            EXPECT_EQ(Visible(), QString::fromUtf8(step.visible));
            // An empty single-column text returns 0 while showing every row, so its count is not
            // compared.
            if (*step.text) {
                EXPECT_EQ(count, list.Rows().VisibleCount());
            }
            EXPECT_EQ(list.model()->rowCount(), list.Rows().VisibleCount());
            int flagged = 0;
            for (int i = 0; i < list.Rows().Count(); ++i)
                flagged += list.Rows().Item(i)->Visible();
            EXPECT_EQ(flagged, list.Rows().VisibleCount());
            for (int i = 0; i < list.Rows().VisibleCount(); ++i)
                EXPECT_EQ(list.Rows().VisibleRow(i)->Top(), i * list.RowHeight());
        }
    }
    TQvFMXRowItemString* Row(int AIndex) const {
        return static_cast<TQvFMXRowItemString*>(list.Rows().Item(AIndex));
    }
};

// The steps cover extending the text, removing one or two letters, starting again from empty,
// changing case, changing a letter in the middle and jumping to an unrelated text.
TEST_F(ListViewTypingTest, NarrowingThenBackspaceShowsWhatAFreshSearchShows) {
    Fill({"Storgatan|Malmö", "Stockholm|Lund", "Sundsvall|Stora", "Astor|Kiruna", "Borås|Ystad"});
    Type({{{}, "s", 0, "Storgatan,Stockholm,Sundsvall,Astor,Borås"},
          {{}, "st", 0, "Storgatan,Stockholm,Astor"},
          {{}, "sto", 0, "Storgatan,Stockholm,Astor"},
          {{}, "stor", 0, "Storgatan,Astor"},
          {{}, "storg", 0, "Storgatan"},
          {{}, "storgx", 0, ""},
          {{}, "storg", 0, "Storgatan"},
          {{}, "sto", 0, "Storgatan,Stockholm,Astor"}, // two letters removed at once
          {{}, "s", 0, "Storgatan,Stockholm,Sundsvall,Astor,Borås"},
          {{}, "", 0, "Storgatan,Stockholm,Sundsvall,Astor,Borås"},
          {{}, "TOR", 0, "Storgatan,Astor"}, // letter case is ignored along the way
          {{}, "tork", 0, ""},
          {{}, "torg", 0, "Storgatan"}, // a changed letter, not an extension
          {{}, "ockh", 0, "Stockholm"}}); // a text unrelated to the previous one
}

// "stu" extends "st", yet Stuga was added after "st" and was never checked against it. It must
// still be found.
TEST_F(ListViewTypingTest, RowsAddedOrChangedBetweenKeystrokesAreSearchedToo) {
    Fill({"Stad", "Stol", "Bil"});
    Type({{{}, "st", 0, "Stad,Stol"},
          {[](TQvFMXListView& l) { l.Add(QStringLiteral("Stuga")); }, "stu", 0, "Stuga"},
          {{}, "st", 0, "Stad,Stol,Stuga"},
          {{}, "sto", 0, "Stol"},
          // a row that was visible for the shorter text loses it, then backspace
          {[this](TQvFMXListView&) { Row(1)->SetText(0, QStringLiteral("Bänk")); }, "st", 0,
           "Stad,Stuga"},
          {{}, "sto", 0, ""},
          // a hidden row gets the text being typed
          {[this](TQvFMXListView&) { Row(0)->SetText(0, QStringLiteral("Stora")); }, "stor", 0,
           "Stora"},
          {[this](TQvFMXListView&) { Row(2)->SetText(0, QStringLiteral("Stall")); }, "s", 0,
           "Stora,Stall,Stuga"}});
}

// The steps switch column, filter over pairs, sort, delete, filter on another column, clear and
// add. Sorting by column 0 descending with case ignored puts Stol before Stad ('o' after 'a') and
// Ost last, which gives "Stol,Stad,Ost".
TEST_F(ListViewTypingTest, AnotherColumnSortDeleteOrFilterBetweenKeystrokesStartsAfresh) {
    Fill({"Stad|Ort", "Ost|Stockholm", "Stol|Visby", "Bil|Sala"});
    Type({{{}, "s", 0, "Stad,Ost,Stol"},
          {{}, "sa", 1, "Bil"}, // a longer text, but in another column
          {{}, "sto", 0, "Stol"},
          {[](TQvFMXListView& l) { l.Filter(QStringList{"", "a"}, QList<int>{0, 1}); }, "stol", 0,
           "Stol"},
          {{}, "s", 0, "Stad,Ost,Stol"},
          {[](TQvFMXListView& l) { l.SortRows(0, false); }, "st", 0, "Stol,Stad,Ost"},
          {[this](TQvFMXListView& l) {
               // After that sort, item 0 is Stol, the row that gets deleted.
               l.SetSelected(Row(0), true); // Stol, visible
               l.DeleteSelected();
           },
           "sta", 0, "Stad"},
          {{}, "st", 0, "Stad,Ost"},
          {[](TQvFMXListView& l) { l.Filter(QStringLiteral("a"), QList<int>{1}); }, "sta", 0,
           "Stad"},
          {[](TQvFMXListView& l) { l.Clear(); }, "s", 0, ""},
          {[](TQvFMXListView& l) { l.Add(QStringLiteral("Sten")); }, "st", 0, "Sten"}});
}

// The list cannot see the data strings change, so "sta" after "st" must still find Stall. The
// change to data[0] must also drop Stad when the text gets shorter.
TEST_F(ListViewTypingTest, VirtualRowsAreSearchedAfreshAsTheirTextsMayChangeUnseen) {
    QStringList data{QStringLiteral("Stad"), QStringLiteral("Bil")};
    list.OnGetText = [](TQvFMXListView*, void* AData, int, QString& AText) {
        AText = *static_cast<QString*>(AData);
    };
    list.Add(&data[0]);
    list.Add(&data[1]);
    Type({{{}, "st", 0, "Stad"},
          {[&data](TQvFMXListView&) { data[1] = QStringLiteral("Stall"); }, "sta", 0,
           "Stad,Stall"},
          {[&data](TQvFMXListView&) { data[0] = QStringLiteral("Båt"); }, "st", 0, "Stall"}});
}

// ---- sorting ----------------------------------------------------------------

struct SortCase {
    QStringList rows;
    int column;
    bool ascending;
    const char* expected;
};

// Each case clears and refills the list. Sorting is stable, so "ab" and "AB", equal with case
// ignored, keep their input order. Letters outside ASCII order by code value, so Z comes before Ä,
// Å, Ö.
TEST_F(ListViewTest, SortOrdersAllRowsByColumnIgnoringAsciiCase) {
    const SortCase cases[] = {
        {{"b", "A", "c"}, 0, true, "A,b,c"},
        {{"b", "A", "c"}, 0, false, "c,b,A"},
        {{"1|z", "2|X", "3|y"}, 1, true, "2,3,1"},
        {{"ab", "a", "AB", "b"}, 0, true, "a,ab,AB,b"}, // equal keys keep their order
        {{"Ö", "Å", "Ä", "Z"}, 0, true, "Z,Ä,Å,Ö"},     // ordinal beyond ASCII
        {{}, 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        list.Clear();
        Fill(c.rows);
        list.SortRows(c.column, c.ascending);
        EXPECT_EQ(AllRows(), QString::fromUtf8(c.expected));
    }
}

// The descending sort reorders the hidden rows "c" and "a" as well. The visible "bb" and "b" are
// restacked in their new order, with b one row height down.
TEST_F(ListViewTest, SortIncludesHiddenRowsAndMarksTheColumn) {
    list.Columns().Add(QStringLiteral("Namn"), 100);
    list.Columns().Add(QStringLiteral("Ort"), 100);
    Fill({"c", "b", "a", "bb"});
    list.Filter(QStringLiteral("b"), 0);
    list.SortRows(0, false);
    EXPECT_EQ(AllRows(), QStringLiteral("c,bb,b,a"));
    EXPECT_EQ(Visible(), QStringLiteral("bb,b"));
    EXPECT_EQ(list.Rows().VisibleRow(1)->Top(), list.RowHeight());
    EXPECT_EQ(list.Columns().GetColumn(0)->SortState(), TQvFMXListViewColumnSort::Descending);
    EXPECT_EQ(list.Columns().GetColumn(1)->SortState(), TQvFMXListViewColumnSort::Unsorted);
}

// ---- deleting, focus, selection ---------------------------------------------

TEST_F(ListViewTest, DeleteSelectedWithoutSelectionOnlyClearsTheFocus) {
    Fill({"a", "b"});
    list.SetFocused(list.Rows().Item(1));
    const auto changed = Count(&TQvFMXListView::Changed);
    list.DeleteSelected();
    EXPECT_EQ(AllRows(), QStringLiteral("a,b"));
    EXPECT_EQ(list.Focused(), nullptr);
    EXPECT_FALSE(list.Rows().Item(1)->Focused());
    EXPECT_EQ(*changed, 1);
}

// Row a, hidden by the filter, is deleted along with c. Afterwards nothing is selected or focused.
TEST_F(ListViewTest, DeleteSelectedRemovesEverySelectedRowHiddenOnesIncluded) {
    Fill({"a", "b", "c", "d"});
    list.SetSelected(list.Rows().Item(0), true);
    list.SetSelected(list.Rows().Item(2), true);
    list.SetFocused(list.Rows().Item(2));
    list.Filter(QStringLiteral("c"), 0);
    list.DeleteSelected();
    EXPECT_EQ(AllRows(), QStringLiteral("b,d"));
    EXPECT_TRUE(list.Selected().empty());
    EXPECT_EQ(list.Focused(), nullptr);
    EXPECT_EQ(list.FirstSelected(), nullptr);
    EXPECT_EQ(Visible(), QString()); // the filter still hides b and d
}

// Focusing the already focused row emits nothing. Clear emits once because it drops the focus, and
// a second Clear, with no focus left, emits nothing.
TEST_F(ListViewTest, FocusChangesSignalOnlyWhenTheRowChanges) {
    Fill({"a", "b"});
    const auto changed = Count(&TQvFMXListView::Changed);
    list.SetFocused(list.Rows().Item(0));
    list.SetFocused(list.Rows().Item(0));
    list.SetFocused(list.Rows().Item(1));
    EXPECT_EQ(*changed, 2);
    EXPECT_FALSE(list.Rows().Item(0)->Focused());
    list.Clear();
    EXPECT_EQ(*changed, 3);
    EXPECT_EQ(list.Rows().Count(), 0);
    list.Clear(); // no focus left to lose
    EXPECT_EQ(*changed, 3);
}

// SelectByData selects and focuses the row holding that data pointer. A null pointer matches no
// row. FirstSelected still gives row 1 after row 0 is selected too, so it is not the row with the
// lowest index.
TEST_F(ListViewTest, SelectionOperations) {
    int one = 1, two = 2;
    Fill({"a", "b"});
    list.Rows().Item(0)->SetData(&one);
    list.Rows().Item(1)->SetData(&two);
    EXPECT_EQ(list.SelectByData(&two), list.Rows().Item(1));
    EXPECT_EQ(list.Focused(), list.Rows().Item(1));
    EXPECT_EQ(list.SelectByData(nullptr), nullptr);
    list.SetSelected(list.Rows().Item(0), true);
    EXPECT_EQ(list.FirstSelected(), list.Rows().Item(1));
    list.ClearSelected();
    EXPECT_TRUE(list.Selected().empty());
    list.SelectLast();
    EXPECT_EQ(list.FirstSelected(), list.Rows().Item(1));
    list.CheckAll(true);
    EXPECT_TRUE(list.Rows().Item(0)->Checked() && list.Rows().Item(1)->Checked());
}

// ---- row height, virtual rows, formatted rows ---------------------------------

TEST_F(ListViewTest, RowHeightIgnoresNegativeValuesAndRestacksRows) {
    Fill({"a", "b", "c"});
    list.SetRowHeight(-5);
    EXPECT_EQ(list.RowHeight(), 24);
    EXPECT_EQ(list.Rows().Item(2)->Top(), 48);
    list.SetRowHeight(20);
    EXPECT_EQ(list.Rows().Item(2)->Top(), 40);
    EXPECT_EQ(list.Rows().Item(2)->Height(), 20);
    EXPECT_EQ(list.Rows().Find(39), list.Rows().Item(1));
}

// The handler appends the column number to the data string. Insert(0, …) puts Luleå first. The
// filter leaves only Luleå visible, so after the sort the model's first row is still Luleå, while
// the full list starts with the hidden Norrköping.
TEST_F(ListViewTest, VirtualRowsShowWhatTheHandlerReturns) {
    QStringList data{QStringLiteral("Norrköping"), QStringLiteral("Luleå")};
    list.Add(&data[0]);
    EXPECT_EQ(list.Rows().Item(0)->Text(0), QString()); // no handler: empty cells
    list.OnGetText = [](TQvFMXListView*, void* AData, int AColumn, QString& AText) {
        AText = *static_cast<QString*>(AData) + QString::number(AColumn);
    };
    list.Insert(0, &data[1]);
    EXPECT_EQ(AllRows(), QStringLiteral("Luleå0,Norrköping0"));
    EXPECT_EQ(list.Rows().Item(1)->Text(2), QStringLiteral("Norrköping2"));
    EXPECT_EQ(list.Filter(QStringLiteral("LULE"), 0), 1);
    list.SortRows(0, false);
    EXPECT_EQ(AllRows(), QStringLiteral("Norrköping0,Luleå0"));
    EXPECT_EQ(list.model()->index(0, 0).data().toString(), QStringLiteral("Luleå0"));
}

TEST_F(ListViewTest, StringRowTextsAndEditsReachTheFilter) {
    // Passing true as the last argument makes the row bold.
    TQvFMXRowItemString* row = list.Add({QStringLiteral("Anna"), QStringLiteral("Kiruna")}, true);
    EXPECT_TRUE(row->Bold());
    EXPECT_EQ(row->Text(1), QStringLiteral("Kiruna"));
    EXPECT_EQ(row->Text(2), QString());
    EXPECT_EQ(list.Filter(QStringLiteral("kir"), 1), 1);
    // Setting column 3 when only columns 0 and 1 have text fills the gap, leaving three sub-items.
    row->SetText(3, QStringLiteral("Lappland"));
    EXPECT_EQ(row->SubItems().size(), 3);
    row->SetText(1, QStringLiteral("Gällivare"));
    EXPECT_EQ(list.Filter(QStringLiteral("kir"), 1), 0);
    EXPECT_EQ(list.Filter(QStringLiteral("lapp"), 3), 1);
}

// Markers are written in doubled angle brackets and are read without regard to case, as <<I>>
// shows. The HTML escapes '&' and '<' from the plain text, and an unclosed "<<" stays as text.
TEST(ListViewText, FormatMarkersBecomeRichTextAndVanishFromThePlainText) {
    const struct {
        const char* input;
        const char* plain;
        const char* html;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"<<b>>Fet<</b>> & <<I>>kursiv<</i>>", "Fet & kursiv", "<b>Fet</b> &amp; <i>kursiv</i>"},
        {"a<<x>>b", "ab", "ab"},      // unknown markers are dropped
        {"a<<b>>b<<", "ab<<", "a<b>b&lt;&lt;"}, // an open marker is text
    };
    for (const auto& c : cases) {
        const TQvFMXFormattedText result = QvFMXParseFormat(QString::fromUtf8(c.input));
        EXPECT_EQ(result.Plain, QString::fromUtf8(c.plain)) << c.input;
        EXPECT_EQ(result.Html, QString::fromUtf8(c.html)) << c.input;
    }
}

// ---- columns ----------------------------------------------------------------

TEST_F(ListViewTest, ColumnsDefaultAndAdd) {
    TQvFMXListViewColumn* first = list.Columns().Add();
    EXPECT_EQ(first->Caption(), QStringLiteral("Column 1"));
    EXPECT_EQ(first->Width(), 150);
    TQvFMXListViewColumn* second = list.Columns().Add(QStringLiteral("Datum"), 75);
    EXPECT_EQ(second->OrigWidth(), 75);
    EXPECT_EQ(list.Columns().Last(), second);
    EXPECT_EQ(list.Columns().GetColumn(2), nullptr);
    EXPECT_EQ(second->Index(), 1);
}

// Visible automatic columns share what the visible fixed columns leave of the total, in proportion
// to their widths. For example, 400 − 100 = 300 split 100:300 gives 75 and 225. A remainder below
// zero gives 0, automatic widths of 0 stay 0, and hidden columns keep their width.
TEST(ListViewColumns, AutoWidthsShareWhatFixedColumnsLeave) {
    App();
    const struct {
        int total;
        std::vector<int> widths;   // width before automatic sizing
        std::vector<bool> autos;   // automatic columns
        std::vector<bool> visible; // visible columns
        std::vector<int> expected;
    } cases[] = {
        {400, {150, 75, 150}, {true, false, false}, {true, true, false}, {325, 75, 150}},
        {400, {100, 100, 300}, {true, false, true}, {true, true, true}, {75, 100, 225}},
        {50, {150, 75}, {true, false}, {true, true}, {0, 75}}, // nothing left
        {400, {0, 75}, {true, false}, {true, true}, {0, 75}},  // automatic widths of 0
        {400, {150, 75}, {true, false}, {false, true}, {150, 75}},
    };
    for (const auto& c : cases) {
        TQvFMXListView view;
        for (size_t i = 0; i < c.widths.size(); ++i) {
            TQvFMXListViewColumn* column = view.Columns().Add(QString(), c.widths[i]);
            column->SetAutoSize(c.autos[i]);
            column->SetVisible(c.visible[i]);
        }
        EXPECT_EQ(QvFMXAutoWidths(view.Columns(), c.total), c.expected) << c.total;
    }
}

// Section 0 is automatic, so it gets the viewport width less Datum's width. The hidden Fil column
// takes nothing. Dragging Datum wider shrinks it to match, and a width of 900 is cut to 250.
TEST_F(ListViewTest, HeaderFollowsColumnsAndUserResizing) {
    list.show();
    list.Columns().Add(QStringLiteral("Mottagare/Ort"), 150)->SetAutoSize(true);
    list.Columns().Add(QStringLiteral("Datum"), 75);
    list.Columns().Add(QStringLiteral("Fil"), 150)->SetVisible(false);
    list.SetShowColumns(true);
    QHeaderView* header = list.header();
    const int total = list.viewport()->width();
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Datum"));
    EXPECT_TRUE(header->isSectionHidden(2));
    EXPECT_EQ(header->sectionSize(0), total - 75);
    header->resizeSection(1, 100); // as a drag of the column edge does
    EXPECT_EQ(list.Columns().GetColumn(1)->Width(), 100);
    EXPECT_EQ(header->sectionSize(0), total - 100);
    header->resizeSection(1, 900); // limited by the maximum width
    EXPECT_EQ(list.Columns().GetColumn(1)->Width(), 250);
    list.SetShowColumns(false);
    EXPECT_FALSE(header->isVisible());
}

// ---- keys and mouse -----------------------------------------------------------

TEST_F(ListViewTest, NavigationKeysMoveFocusAndSelection) {
    // Twenty rows of height 20 in a list 100 high.
    list.SetRowHeight(20);
    list.resize(200, 100); // about five rows per page
    for (int i = 0; i < 20; ++i)
        list.Add(QString::number(i));
    // The filter leaves 11 visible rows, at indices 0 to 10. PageDown from 0 lands on 5, from 8 it
    // stops at the last row, 10, and PageUp from 7 lands on 2. Down on the last row stays there.
    list.Filter(QStringLiteral("1"), 0); // 1, 10..19
    const struct {
        int start; // visible index focused before, -1 for none
        int key;
        Qt::KeyboardModifiers mods;
        int expected;
    } cases[] = {
        {-1, Qt::Key_Down, {}, 0}, {0, Qt::Key_Down, {}, 1},  {0, Qt::Key_Up, {}, 0},
        {5, Qt::Key_Home, {}, 0},  {2, Qt::Key_End, {}, 10},  {10, Qt::Key_Down, {}, 10},
        {0, Qt::Key_PageDown, {}, 5}, {8, Qt::Key_PageDown, {}, 10}, {7, Qt::Key_PageUp, {}, 2},
        {3, Qt::Key_Up, Qt::ShiftModifier, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        list.ClearSelected();
        // VisibleRow(-1) stands for no focus, which the first case uses.
        list.SetFocused(list.Rows().VisibleRow(c.start));
        EXPECT_TRUE(list.KeyDown(c.key, c.mods));
        TQvFMXRowItem* target = list.Rows().VisibleRow(c.expected);
        EXPECT_EQ(list.Focused(), target);
        // With Shift held the focus moves but nothing is selected, since the selection was cleared
        // before.
        EXPECT_EQ(target->Selected(), !(c.mods & Qt::ShiftModifier));
        EXPECT_EQ(list.Selected().size(), c.mods & Qt::ShiftModifier ? 0u : 1u);
    }
    EXPECT_FALSE(list.KeyDown(Qt::Key_A, {}));
    list.Filter(QStringLiteral("zz"), 0);
    // Once the filter hides every row, even a navigation key is not handled.
    EXPECT_FALSE(list.KeyDown(Qt::Key_Down, {}));
}

TEST_F(ListViewTest, MouseSelectsFocusesAndTogglesCheckBoxes) {
    list.show();
    Fill({"a", "b", "c", "d"});
    auto row = [this](int i) { return list.Rows().Item(i); };
    const auto clicks = Count(&TQvFMXListView::Click);
    const auto doubles = Count(&TQvFMXListView::DblClick);

    // This plain press comes before multi-select is on and selects row 1. Ctrl-pressing row 3 then
    // adds it, giving 2.
    Mouse(QEvent::MouseButtonPress, row(1));
    list.SetMultiSelect(true);
    Mouse(QEvent::MouseButtonPress, row(3), Qt::ControlModifier);
    EXPECT_EQ(list.Selected().size(), 2u);
    Mouse(QEvent::MouseButtonPress, row(3), Qt::ControlModifier); // toggles off
    EXPECT_FALSE(row(3)->Selected());
    // With row 3 focused, Shift-pressing row 0 selects rows 0 to 3 and moves the focus to row 0.
    Mouse(QEvent::MouseButtonPress, row(0), Qt::ShiftModifier); // from the focused row 3
    EXPECT_EQ(list.Selected().size(), 4u);
    EXPECT_EQ(list.Focused(), row(0));
    Mouse(QEvent::MouseButtonPress, row(2));
    EXPECT_EQ(list.Selected(), std::vector<TQvFMXRowItem*>{row(2)});

    list.SetCheckBoxes(true);
    // Only a release inside the check box toggles it. The release elsewhere in the row leaves it
    // checked.
    Mouse(QEvent::MouseButtonRelease, row(2), {}, list.CheckBoxRect(row(2)).center());
    EXPECT_TRUE(row(2)->Checked());
    Mouse(QEvent::MouseButtonRelease, row(2)); // outside the box
    EXPECT_TRUE(row(2)->Checked());
    // The presses and releases above produce exactly two Click emissions.
    EXPECT_EQ(*clicks, 2);

    Mouse(QEvent::MouseButtonDblClick, row(2));
    // A double click below the last row emits nothing, so only one DblClick is counted.
    Mouse(QEvent::MouseButtonDblClick, nullptr, {}, QPoint(5, 250)); // below the rows
    EXPECT_EQ(*doubles, 1);
}

// ---- painting -----------------------------------------------------------------

TEST_F(ListViewTest, PaintsFocusedSelectedAndPlainRowsInTheirColours) {
    list.SetCheckBoxes(true);
    Fill({"a", "b", "c", ""});
    list.Rows().Item(3)->SetBold(true); // bold rows have no check box
    list.SetSelected(list.Rows().Item(1), true);
    list.SetFocused(list.Rows().Item(0));
    list.Rows().Item(2)->SetChecked(true);
    list.show();
    const QImage image = list.viewport()->grab().toImage();
    // Samples 5 pixels above the row's centre, at x = 300, away from the text. The mask drops
    // alpha, so only the colour is compared.
    auto at = [&](int ARow, int AX) {
        const QRect rect = list.RowRect(list.Rows().Item(ARow));
        return image.pixelColor(AX, rect.center().y() - 5).rgb() & 0xFFFFFF;
    };
    // The focused row, the selected row and a plain row each have their own fill, and the plain
    // row is white.
    EXPECT_EQ(at(0, 300), 0x87CEEBu);
    EXPECT_EQ(at(1, 300), 0xADD8E6u);
    EXPECT_EQ(at(2, 300), 0xFFFFFFu);
    const QRect line = list.RowRect(list.Rows().Item(2));
    // Each row's bottom pixel line is grey.
    EXPECT_EQ(image.pixelColor(300, line.bottom()).rgb() & 0xFFFFFF, 0xA9A9A9u);
    const QRect box = list.CheckBoxRect(list.Rows().Item(2));
    EXPECT_EQ(image.pixelColor(box.left(), box.center().y()).rgb() & 0xFFFFFF, 0u); // frame
    // Keeps two pixels clear of the frame on each side, so only marks inside the box count.
    int ink = 0; // the tick inside the box
    for (int x = box.left() + 2; x < box.right() - 1; ++x)
        for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 3);
    const QRect bold = list.CheckBoxRect(list.Rows().Item(3));
    // Where a check box would be, the bold row is white.
    EXPECT_EQ(image.pixelColor(bold.left(), bold.center().y()).rgb() & 0xFFFFFF, 0xFFFFFFu);
}

// A handler that paints and returns true replaces the default drawing. Pixel (10, 10) lies inside
// the only row's first cell, so it comes out red.
TEST_F(ListViewTest, PaintCellHandlerReplacesTheCell) {
    Fill({"a"});
    list.OnPaintCell = [](TQvFMXListView*, QPainter& APainter, TQvFMXRowItem*, int,
                          const QRect& ARect) {
        APainter.fillRect(ARect, Qt::red);
        return true;
    };
    list.show();
    const QImage image = list.viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 10).rgb() & 0xFFFFFF, 0xFF0000u);
}

} // namespace
