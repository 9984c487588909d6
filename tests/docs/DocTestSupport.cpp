/*
 * Implements the test document's form layout and handlers and the helpers the document tests use
 * to drive a live surface. DocTest gives each test a new surface over its data directory and
 * releases it in reverse order. The free helpers type keys into a widget, read a drawing text,
 * double-click a list row by its tag and read or write a file.
 */
#include "DocTestSupport.h"

#include "DM.h"
#include "QvGDIManager.h"
#include "SysVar.h"

#include <QFile>
#include <QTest>

TTestDoc::TTestDoc(TQvSVGImage* ASVG)
    : TLNotaDoc(ASVG, QStringLiteral(LNOTA_TEST_DATA_DIR "/form.svg"), QString())
{
    // The names the base document uses to find the sender and receiver edits, the goods rows and
    // the save buttons on this form.
    FLayout.SenderEdit = QStringLiteral("edAvsAdr1");
    FLayout.ReceiverEdit = QStringLiteral("edMotAdr1");
    FLayout.GoodsPrefix = QStringLiteral("edC1R");
    FLayout.GoodsListX = 10;
    FLayout.Buttons = {QStringLiteral("btnSaveTemplate"), QStringLiteral("btnSaveSender"),
                       QStringLiteral("btnSaveReceiver"), QStringLiteral("btnSaveGoods"),
                       QStringLiteral("btnSaveDangerous"), QStringLiteral("btnEditDoc")};
}

// The test's own search edits react to Enter before the base handling runs.
void TTestDoc::HandleEditEnter(QObject* ASender)
{
    EnterSearchEdits(ASender);
    TLNotaDoc::HandleEditEnter(ASender);
}

void TTestDoc::HandleGoodsListDblClick(QObject* /*ASender*/)
{
    // For each row passed in, the seven item fields of the current item record go into columns 1
    // to 7 of that goods row, e.g. row 2 fills edC1R2 to edC7R2.
    CopyGoodsFromList([this](int ARow) {
        const TDbField* fields[] = {DM1->tblItemsPackingMark, DM1->tblItemsItems, DM1->tblItemsPackingType,
                                    DM1->tblItemsItemType, DM1->tblItemsItemNo, DM1->tblItemsWeight,
                                    DM1->tblItemsVolume};
        // fields counts from zero while the edit columns count from one.
        for (int col = 1; col <= 7; ++col)
            FindAndSetEdit(QStringLiteral("edC%1R%2").arg(col).arg(ARow), fields[col - 1]->AsString());
    });
}

// A fixed clock, so stamped dates and times are the same on every run.
QDateTime TTestDoc::Now() const
{
    return QDateTime(QDate(2026, 3, 14), QTime(10, 25, 7));
}

void DocTest::SetUp()
{
    // The base set-up runs first, then ProgDataPath points at this test's data directory and a new
    // surface is made.
    RegisterTest::SetUp();
    ProgDataPath = DataDir();
    surface = std::make_unique<TQvSVGImage>();
}

void DocTest::TearDown()
{
    // The reverse of SetUp: surface first, then the path, then the base tear-down.
    surface.reset();
    ProgDataPath.clear();
    RegisterTest::TearDown();
}

void DocTest::ShowSurface()
{
    ShowActive(*surface);
}

void DocTest::Type(const char* AName, const QString& AText) const
{
    QLineEdit* edit = Edit(AName);
    // A fatal assertion here returns from this helper only, but still fails the test.
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::OtherFocusReason);
    // Focus only takes when the surface is the active window, so ShowSurface must have run.
    ASSERT_TRUE(edit->hasFocus()) << AName;
    TypeKeys(edit, AText);
}

void TypeKeys(QWidget* AWidget, const QString& AText)
{
    for (const QChar c : AText) {
        // ASCII characters go as plain key clicks.
        if (c.unicode() < 0x80)
            QTest::keyClick(AWidget, char(c.unicode()));
        else // Latin-1 letters have their upper case as key code
            QTest::sendKeyEvent(QTest::Click, AWidget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

QString DrawingText(const TQvSVGImage& ASurface, const QString& AId)
{
    // A missing or non-text id fails the test but still yields an empty string.
    auto* text = dynamic_cast<TQvGDITextObject*>(ASurface.SVG()->Find(AId));
    EXPECT_NE(text, nullptr) << AId.toStdString();
    TQvGDITextBaseObject* target = text ? text->FindText() : nullptr;
    return target ? target->FText->GetAsString() : QString();
}

void PickRow(TQvFMXListView& AList, int ATag)
{
    // Searches all rows, not only the visible ones that VisibleTags reads.
    for (int i = 0; i < AList.Rows().Count(); ++i) {
        TQvFMXRowItem* row = AList.Rows().Item(i);
        if (row->Tag() != ATag)
            continue;
        // The row becomes the only selected and focused one and is scrolled into view, so the
        // double-click at its centre lands on it.
        AList.ClearSelected();
        AList.SetSelected(row, true);
        AList.SetFocused(row);
        AList.ScrollToRow(row);
        QTest::mouseDClick(AList.viewport(), Qt::LeftButton, Qt::NoModifier, AList.RowRect(row).center());
        return;
    }
    // Reached only when no row has the tag.
    ADD_FAILURE() << "no row with tag " << ATag;
}

QList<int> VisibleTags(const TQvFMXListView& AList)
{
    QList<int> tags;
    for (int i = 0; i < AList.Rows().VisibleCount(); ++i)
        tags << AList.Rows().VisibleRow(i)->Tag();
    return tags;
}

QByteArray ReadFile(const QString& AFileName)
{
    QFile file(AFileName);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& AFileName, const QByteArray& ABytes)
{
    QFile file(AFileName);
    // WriteOnly truncates earlier content; a short write fails the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(ABytes), ABytes.size());
}
