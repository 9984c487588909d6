// The pick lists under the input fields: senders or receivers in the seek
// list, goods and goods groups in the goods list, and the stored
// dangerous-goods texts; filtering them while the user types and moving
// through them from the keyboard.
#include "LNotaDoc.h"

#include "DM.h"
#include "ItemGroupMembers.h"
#include "LangText.h"
#include "QvFMXListView.h"
#include "QvGDIManager.h"
#include "QvSVGImage.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Row height shared by all three lists; the sizes below are in the surface's pixels.
constexpr int ListRowHeight = 20;
constexpr int SeekListHeight = 100;
constexpr int GoodsListWidth = 680;
constexpr int GoodsListHeight = 200;
constexpr int DangListHeight = 100;
// Seven columns, matching the seven texts FillGoods adds per row.
constexpr int GoodsColumns = 7;
// The frame around the goods row being entered starts this far above it.
constexpr double GoodsFrameMargin = 5;

// Lists start hidden and cannot take focus, so typing stays in the edit while HandleEditKeyDown
// forwards navigation keys.
TQvFMXListView* NewList(QWidget* ASurface, const QString& AName)
{
    auto* list = new TQvFMXListView(ASurface);
    list->setObjectName(AName);
    list->SetRowHeight(ListRowHeight);
    list->SetShowBorder(true);
    list->SetCanFocus(false);
    list->hide();
    return list;
}

void ShowList(TQvFMXListView* AList, bool AShow)
{
    // Raised so the list is drawn above the form controls it overlaps.
    AList->setVisible(AShow);
    if (AShow)
        AList->raise();
}

// The row of a goods cell: the 6th and 7th characters of its name, or the
// 6th alone.
int CellRow(const QString& AName)
{
    // Example: edC4R12 reads 12 from the 6th and 7th characters; edC4R7 reads 7.
    bool ok = false;
    const int row = AName.mid(5, 2).toInt(&ok);
    return ok ? row : AName.mid(5, 1).toInt();
}

} // namespace

void TLNotaDoc::CreateSeekList()
{
    // Any earlier list is deleted first, so calling again does not stack lists on the surface.
    delete FSeekList.data();
    FSeekList = NewList(FSVG, QStringLiteral("lvSeek"));
    FSeekList->Columns().Add(QStringLiteral("Namn"), 150)->SetAutoSize(true);
    FSeekList->Columns().Add(QStringLiteral("Ort"), 150);
    FSeekList->resize(FSeekList->width(), SeekListHeight);
    TQvFMXListView* list = FSeekList;
    // The lambda captures the new list itself, so a double click passes that list as sender.
    connect(list, &TQvFMXListView::DblClick, this, [this, list] { HandleSeekListDblClick(list); });
}

void TLNotaDoc::CreateGoodsList()
{
    delete FGoodsList.data();
    FGoodsList = NewList(FSVG, QStringLiteral("lvGoods"));
    FGoodsList->SetVertGridLines(true);
    for (int col = 0; col < GoodsColumns; ++col) {
        TQvFMXListViewColumn* column = FGoodsList->Columns().Add();
        // Columns 1, 5 and 6 hold numbers in the seven-field layout and are right-aligned.
        if (col == 1 || col == 5 || col == 6)
            column->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    FGoodsList->resize(GoodsListWidth, GoodsListHeight);
    TQvFMXListView* list = FGoodsList;
    connect(list, &TQvFMXListView::DblClick, this, [this, list] { HandleGoodsListDblClick(list); });
    FillGoods(false);
}

void TLNotaDoc::CreateDangList()
{
    delete FDangList.data();
    // Without the memo no list is made and FDangList stays empty, which FillDangerous checks.
    auto* memo = qobject_cast<QPlainTextEdit*>(FindControl(QStringLiteral("memFarligt")));
    if (!memo)
        return;
    FDangList = NewList(FSVG, QStringLiteral("lvDangerous"));
    FDangList->Columns().Add();
    FDangList->Columns().Add()->SetAutoSize(true);
    FDangList->SetVertGridLines(true);
    // Placed directly below the memo at the memo's width.
    FDangList->setGeometry(memo->x(), memo->y() + memo->height(), memo->width(), DangListHeight);
    TQvFMXListView* list = FDangList;
    connect(list, &TQvFMXListView::DblClick, this, [this, list] { HandleDangerousListDblClick(list); });
    FillDangerous();
}

void TLNotaDoc::HideLists()
{
    // Lists not created yet are skipped.
    for (TQvFMXListView* list : {FSeekList.data(), FGoodsList.data(), FDangList.data()})
        if (list)
            list->hide();
}

// ---- filling ----------------------------------------------------------------------

void TLNotaDoc::SetEditSearch(TLNotaSearchType ATarget, QLineEdit* AEdit, const TDbField* AId,
                              const std::vector<const TDbField*>& AFields, TDbTable& ATable)
{
    FSeekListTarget = ATarget;
    FSeekList->BeginUpdate();
    FSeekList->Clear();
    // Sits one pixel below the edit, as wide as the edit.
    FSeekList->setGeometry(AEdit->x(), AEdit->y() + AEdit->height() + 1, AEdit->width(), SeekListHeight);
    for (ATable.First(); !ATable.Eof(); ATable.Next()) {
        QStringList texts;
        for (const TDbField* field : AFields)
            texts << field->AsString();
        // Each row is tagged with the record's id for the double-click handler.
        FSeekList->Add(texts)->SetTag(AId->AsInteger());
    }
    // Sorted ascending on the first field given.
    FSeekList->SortRows(0, true);
    FSeekList->EndUpdate();
}

void TLNotaDoc::FillGoods(bool AIsDeliveryNote)
{
    FGoodsList->BeginUpdate();
    FGoodsList->Clear();
    const QString group = LangText(QStringLiteral("Grupp"), QStringLiteral("Group"));
    TDbTable& groups = DM1->tblItemGroups;
    // Groups are tagged with their id negated and items with their id as is, e.g. group 5 gets -5;
    // CopyGoodsFromList tells them apart by the sign.
    for (groups.First(); !groups.Eof(); groups.Next())
        FGoodsList->Add({DM1->tblItemGroupsName->AsString(), {}, {}, group, {}, {}, {}}, true)
            ->SetTag(-DM1->tblItemGroupsId->AsInteger());
    TDbTable& items = DM1->tblItems;
    for (items.First(); !items.Eof(); items.Next()) {
        const QString mark = DM1->tblItemsPackingMark->AsString();
        const QString count = DM1->tblItemsItems->AsString();
        const QString description = DM1->tblItemsItemType->AsString();
        // The delivery note shows description, mark and count in columns 0, 1 and 3; other
        // documents show all seven item fields in the order of goods cells 1 to 7.
        const QStringList texts =
            AIsDeliveryNote ? QStringList{description, mark, {}, count, {}, {}, {}}
                            : QStringList{mark, count, DM1->tblItemsPackingType->AsString(), description,
                                          DM1->tblItemsItemNo->AsString(), DM1->tblItemsWeight->AsString(),
                                          DM1->tblItemsVolume->AsString()};
        FGoodsList->Add(texts)->SetTag(DM1->tblItemsId->AsInteger());
    }
    // Sorted ascending on column 3, where groups show the group word.
    FGoodsList->SortRows(3, true);
    FGoodsList->EndUpdate();
}

void TLNotaDoc::FillDangerous()
{
    // Nothing to fill when the dangerous list was never created.
    if (!FDangList)
        return;
    FDangList->BeginUpdate();
    FDangList->Clear();
    TDbTable& texts = DM1->tblWaybillDan;
    for (texts.First(); !texts.Eof(); texts.Next())
        FDangList->Add({DM1->tblWaybillDanName->AsString(), DM1->tblWaybillDanText->AsString()})
            ->SetTag(DM1->tblWaybillDanId->AsInteger());
    FDangList->EndUpdate();
}

void TLNotaDoc::ShowGoods(bool AIsDeliveryNote)
{
    // Any filter left from an earlier row is removed before the row count is checked.
    FGoodsList->Filter(QString(), 0);
    if (!FSeekGoods || FGoodsList->Rows().Count() == 0) {
        FGoodsList->hide();
        return;
    }
    // The goods register marks the items table when it changed them.
    if (DM1->tblItems.Tag != 0) {
        // The mark is cleared before refilling, so the next showing does not refill again.
        DM1->tblItems.Tag = 0;
        FillGoods(AIsDeliveryNote);
    }
    ShowList(FGoodsList, true);
}

// ---- entering, typing, keys ---------------------------------------------------------

void TLNotaDoc::EnterSearchEdits(QObject* ASender)
{
    auto* edit = qobject_cast<QLineEdit*>(ASender);
    if (!edit)
        return;
    const QString name = edit->objectName();
    // Fills the seek list from the table, clears its filter, and shows it when seeking is on, rows
    // exist and, if the layout asks, the edit is still empty.
    const auto enterSeek = [&](TLNotaSearchType ATarget, bool AOn, TLNotaEditSeek ASeek, TDbTable& ATable,
                               const TDbField* AId, const std::vector<const TDbField*>& AFields) {
        SetEditSearch(ATarget, edit, AId, AFields, ATable);
        FSeekList->Filter(QString(), 0);
        const bool show = AOn && FSeekList->Rows().Count() > 0 &&
                          (!FLayout.SeekOnlyWhenEmpty || edit->text().isEmpty());
        ShowList(FSeekList, show);
        // FEditSeek decides which list typing filters; some layouts set it only when the list
        // actually appeared.
        if (show || !FLayout.SeekStateOnlyWhenShown)
            FEditSeek = ASeek;
    };
    if (name == FLayout.SenderEdit) {
        // Sender seeking depends on the layout flag; the receiver always goes through enterSeek.
        if (FLayout.SenderSearch)
            enterSeek(sltLNotaSender, FSeekSender, sesSender, DM1->tblSenders, DM1->tblSendersId,
                      {DM1->tblSendersName, DM1->tblSendersCity});
    } else if (name == FLayout.ReceiverEdit) {
        enterSeek(sltLNotaReceiver, FSeekReceiver, sesReceiver, DM1->tblReceivers, DM1->tblReceiversId,
                  {DM1->tblReceiversName, DM1->tblReceiversCity});
    } else if (!FLayout.GoodsPrefix.isEmpty() && name.startsWith(FLayout.GoodsPrefix) && edit->text().isEmpty()) {
        // Goods lists open only for an empty cell: the list moves to the layout's X just under the
        // cell, and the cell's row is kept in FCurrGoods.
        FGoodsList->move(int(FLayout.GoodsListX), edit->y() + edit->height() + 1);
        FCurrGoods = CellRow(name);
        ShowGoods(Type_() == lndtDeliveryNote);
        if (FBtnSaveGoods)
            FBtnSaveGoods->move(FBtnSaveGoods->x(), edit->y());
        // The goods frame starts the margin above the row's edit.
        FSVG->SVG()->ObjSetValue(QStringLiteral("rectGoods"), QStringLiteral("y"), edit->y() - GoodsFrameMargin);
        FEditSeek = sesGoods;
    }
}

int TLNotaDoc::DoFilter(TQvFMXListView& AList, const QString& AText, const QList<int>& ACols)
{
    // Example: pall/skruv with columns {0, 3} filters pall in column 0 and skruv in column 3; text
    // without a slash filters column 0 only.
    const qsizetype slash = AText.indexOf(QLatin1Char('/'));
    if (slash < 0 || ACols.size() < 2)
        return AList.Filter(AText, 0);
    return AList.Filter(QStringList{AText.left(slash), AText.mid(slash + 1)}, ACols.mid(0, 2));
}

void TLNotaDoc::HandleEditTyping(QObject* ASender)
{
    auto* edit = qobject_cast<QLineEdit*>(ASender);
    if (!edit)
        return;
    TQvFMXListView* list = nullptr;
    bool on = false;
    // Sender and receiver lists split on name and city; goods use columns 0 and 3.
    QList<int> cols{0, 1};
    switch (FEditSeek) {
    case sesSender: list = FSeekList; on = FSeekSender; break;
    case sesReceiver: list = FSeekList; on = FSeekReceiver; break;
    case sesGoods: list = FGoodsList; on = FSeekGoods; cols = {0, 3}; break;
    default: return;
    }
    if (!list)
        return;
    if (!on) {
        list->hide();
        return;
    }
    // The typed text is lowercased with the current locale before filtering.
    const int matched = DoFilter(*list, QLocale().toLower(edit->text()), cols);
    // An empty edit shows the whole list again; otherwise the list hides when nothing matches.
    ShowList(list, matched > 0 || edit->text().isEmpty());
}

void TLNotaDoc::HandleEditKeyDown(QObject* /*Sender*/, int& Key, QChar& KeyChar,
                                  Qt::KeyboardModifiers Shift)
{
    // The seek list wins when both are visible; the dangerous list is never steered from here.
    TQvFMXListView* list = FSeekList && FSeekList->isVisible()     ? FSeekList.data()
                           : FGoodsList && FGoodsList->isVisible() ? FGoodsList.data()
                                                                   : nullptr;
    // Printable keys are left to the edit and to the typing filter.
    if (!list || !KeyChar.isNull())
        return;
    switch (Key) {
    case Qt::Key_Escape:
        HideLists();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Once a row has focus the list moves itself; before that, the first key only selects,
        // focuses and scrolls to the first visible row.
        if (list->Focused()) {
            list->KeyDown(Key, Shift);
        } else if (TQvFMXRowItem* first = list->Rows().FirstVisible()) {
            list->ClearSelected();
            list->SetSelected(first, true);
            list->SetFocused(first);
            list->ScrollToRow(first);
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return picks the focused row just as a double click does, and Key set to 0 tells
        // eventFilter to swallow it; without a focused row the edit gets Return.
        if (list->Focused()) {
            if (list == FSeekList)
                HandleSeekListDblClick(list);
            else
                HandleGoodsListDblClick(list);
            Key = 0;
        }
        break;
    default:
        break;
    }
}

// ---- picking goods ----------------------------------------------------------------

void TLNotaDoc::CopyItemToGoodsRow(int ARow)
{
    const auto cell = [ARow](int ACol) { return QStringLiteral("edC%1R%2").arg(ACol).arg(ARow); };
    FindAndSetEdit(cell(1), DM1->tblItemsPackingMark->AsString());
    // Count, weight and volume go through SkipZeroText; the other fields are copied as stored.
    FindAndSetEdit(cell(2), SkipZeroText(DM1->tblItemsItems->AsString()));
    FindAndSetEdit(cell(3), DM1->tblItemsPackingType->AsString());
    FindAndSetEdit(cell(4), DM1->tblItemsItemType->AsString());
    FindAndSetEdit(cell(5), DM1->tblItemsItemNo->AsString());
    FindAndSetEdit(cell(6), SkipZeroText(DM1->tblItemsWeight->AsString()));
    FindAndSetEdit(cell(7), SkipZeroText(DM1->tblItemsVolume->AsString()));
}

void TLNotaDoc::CopyGoodsFromList(const std::function<void(int ARow)>& ACopyItem)
{
    auto* edit = qobject_cast<QLineEdit*>(FCurrEdit);
    // Works only while a goods cell has focus and the goods list exists.
    if (!edit || FLayout.GoodsPrefix.isEmpty() || !edit->objectName().startsWith(FLayout.GoodsPrefix) || !FGoodsList)
        return;
    const TQvFMXRowItem* picked = FGoodsList->Focused();
    int row = CellRow(edit->objectName());
    // Needs a focused list row and a cell name with a row number of 1 or more.
    if (!picked || row < 1)
        return;
    bool copied = false;
    const auto copy = [&](int AId) {
        // FindKey moves the items table to the record that ACopyItem then reads.
        if (!DM1->tblItems.FindKey({AId}))
            return false; // a goods row deleted since; it leaves no gap
        ACopyItem(row);
        copied = true;
        return true;
    };
    if (picked->Tag() > 0) {
        copy(picked->Tag());
    } else if (picked->Tag() < 0 && DM1->tblItemGroups.FindKey({-picked->Tag()})) {
        // Members fill consecutive rows from the current one, and the loop stops once the row
        // passes DocMaxRow.
        for (const int id : DecodeGroupMembers(DM1->tblItemGroupsItems->AsString())) {
            if (row > DocMaxRow())
                break;
            if (copy(id))
                ++row;
        }
        // Example: starting at row 3 with two members, row ends at 5 and steps back to 4, the last
        // filled, so focus moves on to row 5.
        if (row < DocMaxRow())
            --row;
    }
    if (!copied)
        return;
    // After a single item at row 3 focus moves to row 4; at the last row the list is closed
    // instead.
    if (row < DocMaxRow()) {
        if (QWidget* next = FindControl(FLayout.GoodsPrefix + QString::number(row + 1)))
            next->setFocus(Qt::OtherFocusReason);
    } else {
        FGoodsList->hide();
    }
    // Copied texts do not emit textEdited, so the totals are recomputed here.
    SumAll();
}
