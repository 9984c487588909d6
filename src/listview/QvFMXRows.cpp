/*
 * Implements the list view's rows and the list that owns them. A row tells the list view through
 * its owner when a shown property changes, and bumps the owner's generation when a text changes.
 * TQvFMXRows holds every row in FItems and the visible ones, in row order, in FVisible. Layout or
 * LayoutVisible give each visible row a stacked top and a visible index, and Find relies on these
 * through its binary search. Adding, removing and sorting go through Adopt, Touch and Layout, so
 * the generation and the count of rows that do not own their texts stay current.
 */
#include "QvFMXRows.h"

#include "QvFMXListView.h"
#include "QvFMXListViewText.h"

#include <algorithm>
#include <numeric>

QStringView TQvFMXRowItem::LowerText(int AColumn, QString& AScratch) const {
    // The base form keeps no copy, so each call lower-cases the text again into AScratch; the
    // returned view is valid only while AScratch lives and is unchanged.
    AScratch = QvFMXLower(Text(AColumn));
    return AScratch;
}

bool TQvFMXRowItem::Contains(int AColumn, QStringView ANeedle) const {
    QString scratch;
    return LowerText(AColumn, scratch).contains(ANeedle);
}

void TQvFMXRowItem::Changed() const {
    // A row not yet adopted by a list has no owner and tells nobody.
    if (FOwner)
        FOwner->ListView()->RowChanged();
}

void TQvFMXRowItem::TextChanged() const {
    if (FOwner)
        FOwner->Touch();
    Changed();
}

void TQvFMXRowItem::SetFlag(TQvFMXRowItemFlag AFlag, bool AOn) {
    FFlags = AOn ? (FFlags | AFlag) : (FFlags & ~AFlag);
}

void TQvFMXRowItem::SetChecked(bool AChecked) {
    SetFlag(qfriChecked, AChecked);
    Changed();
}

void TQvFMXRowItem::SetImageIndex(int AIndex) {
    FImageIndex = AIndex;
    Changed();
}

void TQvFMXRowItem::SetBold(bool ABold) {
    FBold = ABold;
    Changed();
}

QString TQvFMXRowItemVirtual::Text(int AColumn) const {
    return Owner() ? Owner()->ListView()->VirtualText(Data(), AColumn) : QString();
}

TQvFMXRowItemString::TQvFMXRowItemString(const QStringList& ATexts, bool ABold)
    : FText(ATexts.value(0)), FSubItems(ATexts.mid(1)) {
    // The row has no owner yet at this point, so SetBold's Changed notifies nothing. An empty list
    // gives an empty row text and no sub-items.
    SetBold(ABold);
}

QString TQvFMXRowItemString::Text(int AColumn) const {
    if (AColumn == 0)
        return FText;
    return FSubItems.value(AColumn - 1);
}

const QStringList& TQvFMXRowItemString::LowerTexts() const {
    // The cache is built for all columns at once. Once built it holds at least column 0, so an
    // empty list means only "not built yet" or "cleared by SetText".
    if (FLower.isEmpty()) {
        FLower.reserve(FSubItems.size() + 1);
        FLower.append(QvFMXLower(FText));
        for (const QString& sub : FSubItems)
            FLower.append(QvFMXLower(sub));
    }
    return FLower;
}

QStringView TQvFMXRowItemString::LowerText(int AColumn, QString&) const {
    // A view, not a copy: filtering 100 000 rows must not touch every
    // text's reference count.
    const QStringList& lower = LowerTexts();
    // A column outside the row's texts gives an empty view, as Text gives an empty string for a
    // missing sub-item.
    return AColumn >= 0 && AColumn < lower.size() ? QStringView(lower[AColumn]) : QStringView();
}

void TQvFMXRowItemString::SetText(int AColumn, const QString& AText) {
    if (AColumn < 0)
        return;
    if (AColumn == 0) {
        FText = AText;
    } else {
        // Setting column 3 on a row with no sub-items appends three empty ones, then fills index
        // 2.
        while (FSubItems.size() < AColumn)
            FSubItems.append(QString());
        FSubItems[AColumn - 1] = AText;
    }
    FLower.clear();
    TextChanged();
}

TQvFMXRowItem* TQvFMXRows::Item(int AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? FItems[AIndex].get() : nullptr;
}

int TQvFMXRows::IndexOf(const TQvFMXRowItem* ARow) const {
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [ARow](const auto& item) { return item.get() == ARow; });
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TQvFMXRowItem* TQvFMXRows::VisibleRow(int AIndex) const {
    return AIndex >= 0 && AIndex < VisibleCount() ? FVisible[AIndex] : nullptr;
}

TQvFMXRowItem* TQvFMXRows::FirstVisible() const {
    return FVisible.empty() ? nullptr : FVisible.front();
}

TQvFMXRowItem* TQvFMXRows::LastVisible() const {
    return FVisible.empty() ? nullptr : FVisible.back();
}

TQvFMXRowItem* TQvFMXRows::Find(int AY) const {
    // Visible rows are stacked in order, so their tops ascend.
    const auto it = std::upper_bound(FVisible.begin(), FVisible.end(), AY,
                                     [](int y, const TQvFMXRowItem* row) { return y < row->FTop; });
    if (it == FVisible.begin())
        return nullptr;
    TQvFMXRowItem* row = *(it - 1);
    return AY < row->FTop + row->FHeight ? row : nullptr;
}

void TQvFMXRows::Adopt(TQvFMXRowItem* ARow, int AHeight) {
    ARow->FOwner = this;
    ARow->FHeight = AHeight;
    // Every adopted row starts visible. Rows whose texts come from elsewhere are counted, so
    // AllRowsOwnTexts can tell.
    ARow->SetFlag(qfriVisible, true);
    if (!ARow->OwnsTexts())
        ++FOutsideTextRows;
    Touch();
}

TQvFMXRowItem* TQvFMXRows::Append(std::unique_ptr<TQvFMXRowItem> ARow, int AHeight) {
    TQvFMXRowItem* row = ARow.get();
    // This is read before the new row is added. It places the new row right below the current last
    // visible row, without a full Layout.
    const TQvFMXRowItem* last = LastVisible();
    Adopt(row, AHeight);
    row->FTop = last ? last->FTop + last->FHeight : 0;
    row->FVisibleIndex = VisibleCount();
    FItems.push_back(std::move(ARow));
    FVisible.push_back(row);
    return row;
}

TQvFMXRowItem* TQvFMXRows::Insert(int AIndex, std::unique_ptr<TQvFMXRowItem> ARow, int AHeight) {
    TQvFMXRowItem* row = ARow.get();
    Adopt(row, AHeight);
    // An out-of-range index is clamped, so -1 inserts first and any index past the end appends.
    // The full Layout follows because every later row's top and visible index shift.
    FItems.insert(FItems.begin() + std::clamp(AIndex, 0, Count()), std::move(ARow));
    Layout();
    return row;
}

void TQvFMXRows::Clear() {
    // Destroying the rows leaves FVisible holding pointers to freed rows; Layout drops that list
    // without reading it.
    FItems.clear();
    FOutsideTextRows = 0;
    Touch();
    Layout();
}

void TQvFMXRows::RemoveIf(const std::function<bool(const TQvFMXRowItem&)>& APred) {
    std::erase_if(FItems, [&APred](const auto& item) { return APred(*item); });
    // The count is rebuilt from the remaining rows, because the removed ones are already
    // destroyed.
    FOutsideTextRows = static_cast<int>(std::count_if(
        FItems.begin(), FItems.end(), [](const auto& item) { return !item->OwnsTexts(); }));
    Touch();
    Layout();
}

void TQvFMXRows::SortByKeys(const std::vector<QString>& AKeys, bool AAscending) {
    // AKeys is indexed by current row position, so it needs exactly one key per row, in FItems
    // order. The indexes are sorted first, and the rows are then moved into that order.
    std::vector<int> order(FItems.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so rows with equal keys keep the order they were added in.
    std::stable_sort(order.begin(), order.end(), [&AKeys, AAscending](int a, int b) {
        const int cmp = QvFMXCompareText(AKeys[a], AKeys[b]);
        // Descending flips the comparison instead of reversing the result, so equal keys keep the
        // order they were added in, both ways.
        return AAscending ? cmp < 0 : cmp > 0;
    });
    std::vector<std::unique_ptr<TQvFMXRowItem>> sorted;
    sorted.reserve(FItems.size());
    for (int i : order)
        sorted.push_back(std::move(FItems[i]));
    FItems = std::move(sorted);
    Touch();
    Layout();
}

void TQvFMXRows::SetHeights(int AHeight) {
    // Heights change no text or visibility, so the generation stays as it is.
    for (auto& item : FItems)
        item->FHeight = AHeight;
    Layout();
}

void TQvFMXRows::Layout() {
    // Rows just removed may still be listed; every remaining row's place is
    // set below, so the old list is dropped unread.
    FVisible.clear();
    std::vector<TQvFMXRowItem*> visible;
    visible.reserve(FItems.size());
    for (const auto& item : FItems)
        if (item->Visible())
            visible.push_back(item.get());
        else
            item->FVisibleIndex = -1;
    LayoutVisible(std::move(visible));
}

void TQvFMXRows::LayoutVisible(std::vector<TQvFMXRowItem*> ARows) {
    // Rows that were visible lose their flag and index first. Those that stay visible get them
    // back in the loop below, so every row in ARows must be owned by this list.
    for (TQvFMXRowItem* row : FVisible) {
        row->FVisibleIndex = -1;
        row->SetFlag(qfriVisible, false);
    }
    FVisible = std::move(ARows);
    int top = 0;
    for (size_t i = 0; i < FVisible.size(); ++i) {
        TQvFMXRowItem* row = FVisible[i];
        row->SetFlag(qfriVisible, true);
        row->FTop = top;
        row->FVisibleIndex = static_cast<int>(i);
        top += row->FHeight;
    }
}
