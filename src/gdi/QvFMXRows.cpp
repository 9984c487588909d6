/*
 * Rows of a list view and the collection that owns them in display order and lays out the visible
 * ones. FItems owns the rows, FVisible lists the visible rows in the same order without owning
 * them, and FFirstVisible and FLastVisible are indexes into FItems. Each row keeps its owner,
 * flags, height, top and index among the visible rows. Append extends the layout in place, while
 * Insert, Clear, RemoveIf, SortByKeys and SetHeights rebuild it through Layout, which Find and
 * VisibleRow depend on.
 */
#include "QvFMXRows.h"

#include "QvFMXListView.h"
#include "QvFMXListViewText.h"

#include <algorithm>
#include <numeric>

// Recomputed on every call; string rows override this with a cache.
QString TQvFMXRowItem::FilterText(int AColumn) const { return QvFMXLower(Text(AColumn)); }

void TQvFMXRowItem::Changed() const {
    // A row that has not been added yet has no owner, so its changes notify nobody.
    if (FOwner)
        FOwner->ListView()->RowChanged();
}

void TQvFMXRowItem::SetFlag(TQvFMXRowItemFlag AFlag, bool AOn) {
    // Sets or clears only the given bits and leaves the others unchanged.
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
    // A virtual row holds no text of its own: the list view supplies it by Data() and column, and
    // a row without an owner gives an empty string.
    return Owner() ? Owner()->ListView()->VirtualText(Data(), AColumn) : QString();
}

// The first text is column 0 and the rest are subitems; an empty list gives an empty column 0.
TQvFMXRowItemString::TQvFMXRowItemString(const QStringList& ATexts, bool ABold)
    : FText(ATexts.value(0)), FSubItems(ATexts.mid(1)) {
    SetBold(ABold);
}

QString TQvFMXRowItemString::Text(int AColumn) const {
    if (AColumn == 0)
        return FText;
    // value() gives an empty string for a column beyond the subitems.
    return FSubItems.value(AColumn - 1);
}

QString TQvFMXRowItemString::FilterText(int AColumn) const {
    // The lowercase cache covers every column and is built on the first call. Once built it holds
    // at least one entry, so an empty cache means "not built yet"; SetText clears it.
    if (FLower.isEmpty()) {
        FLower.reserve(FSubItems.size() + 1);
        FLower.append(QvFMXLower(FText));
        for (const QString& sub : FSubItems)
            FLower.append(QvFMXLower(sub));
    }
    return FLower.value(AColumn);
}

void TQvFMXRowItemString::SetText(int AColumn, const QString& AText) {
    if (AColumn < 0)
        return;
    if (AColumn == 0) {
        FText = AText;
    } else {
        // Pads missing columns: SetText(3, "x") on a row without subitems appends three empty
        // strings and sets the third, leaving columns 1 and 2 empty.
        while (FSubItems.size() < AColumn)
            FSubItems.append(QString());
        FSubItems[AColumn - 1] = AText;
    }
    FLower.clear();
    Changed();
}

TQvFMXRowItem* TQvFMXRows::Item(int AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? FItems[AIndex].get() : nullptr;
}

int TQvFMXRows::IndexOf(const TQvFMXRowItem* ARow) const {
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [ARow](const auto& item) { return item.get() == ARow; });
    // Linear search; -1 when the row is not in this collection.
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TQvFMXRowItem* TQvFMXRows::VisibleRow(int AIndex) const {
    return AIndex >= 0 && AIndex < VisibleCount() ? FVisible[AIndex] : nullptr;
}

// FFirstVisible indexes FItems, not FVisible, so Item is used here.
TQvFMXRowItem* TQvFMXRows::FirstVisible() const { return Item(FFirstVisible); }

TQvFMXRowItem* TQvFMXRows::LastVisible() const { return Item(FLastVisible); }

TQvFMXRowItem* TQvFMXRows::Find(int AY) const {
    // Visible rows are stacked in order, so their tops ascend.
    const auto it = std::upper_bound(FVisible.begin(), FVisible.end(), AY,
                                     [](int y, const TQvFMXRowItem* row) { return y < row->FTop; });
    if (it == FVisible.begin())
        return nullptr;
    TQvFMXRowItem* row = *(it - 1);
    return AY < row->FTop + row->FHeight ? row : nullptr;
}

TQvFMXRowItem* TQvFMXRows::Append(std::unique_ptr<TQvFMXRowItem> ARow, int AHeight) {
    TQvFMXRowItem* row = ARow.get();
    // No full Layout: the new row is placed under the last visible row and counted as visible.
    const TQvFMXRowItem* last = LastVisible();
    row->FOwner = this;
    row->FHeight = AHeight;
    row->FTop = last ? last->FTop + last->FHeight : 0;
    row->SetFlag(qfriVisible, true);
    row->FVisibleIndex = VisibleCount();
    FItems.push_back(std::move(ARow));
    FVisible.push_back(row);
    FLastVisible = Count() - 1;
    if (FFirstVisible < 0)
        FFirstVisible = FLastVisible;
    return row;
}

TQvFMXRowItem* TQvFMXRows::Insert(int AIndex, std::unique_ptr<TQvFMXRowItem> ARow, int AHeight) {
    TQvFMXRowItem* row = ARow.get();
    row->FOwner = this;
    row->FHeight = AHeight;
    row->SetFlag(qfriVisible, true);
    // The index is clamped, so -5 inserts first and anything past Count() appends; Layout then
    // recomputes every top.
    FItems.insert(FItems.begin() + std::clamp(AIndex, 0, Count()), std::move(ARow));
    Layout();
    return row;
}

void TQvFMXRows::Clear() {
    FItems.clear();
    Layout();
}

void TQvFMXRows::RemoveIf(const std::function<bool(const TQvFMXRowItem&)>& APred) {
    // Removed rows are destroyed, so pointers obtained earlier to those rows no longer hold.
    std::erase_if(FItems, [&APred](const auto& item) { return APred(*item); });
    Layout();
}

void TQvFMXRows::SortByKeys(const std::vector<QString>& AKeys, bool AAscending) {
    // AKeys is indexed by the rows' current positions and needs one key per row. The rows are then
    // moved into the sorted order of those indexes.
    std::vector<int> order(FItems.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so rows with equal keys keep the order they were added in.
    std::stable_sort(order.begin(), order.end(), [&AKeys, AAscending](int a, int b) {
        const int cmp = QvFMXCompareText(AKeys[a], AKeys[b]);
        return AAscending ? cmp < 0 : cmp > 0;
    });
    std::vector<std::unique_ptr<TQvFMXRowItem>> sorted;
    sorted.reserve(FItems.size());
    for (int i : order)
        sorted.push_back(std::move(FItems[i]));
    FItems = std::move(sorted);
    Layout();
}

void TQvFMXRows::SetHeights(int AHeight) {
    for (auto& item : FItems)
        item->FHeight = AHeight;
    Layout();
}

// Hidden rows get -1 as their visible index and keep their old top. For heights 20, hidden and 30,
// the visible rows get tops 0 and 20.
void TQvFMXRows::Layout() {
    FVisible.clear();
    FFirstVisible = FLastVisible = -1;
    int top = 0;
    for (int i = 0; i < Count(); ++i) {
        TQvFMXRowItem* row = FItems[i].get();
        if (!row->Visible()) {
            row->FVisibleIndex = -1;
            continue;
        }
        if (FFirstVisible < 0)
            FFirstVisible = i;
        FLastVisible = i;
        row->FTop = top;
        row->FVisibleIndex = VisibleCount();
        top += row->FHeight;
        FVisible.push_back(row);
    }
}
