/*
 * A flat, unselectable QTreeView whose rows, columns and model are kept by the view itself. Row
 * changes are wrapped in nested BeginUpdate/EndUpdate pairs. The outermost pair resets the model,
 * lays out the rows and syncs the header. Focus and selection are kept as row flags plus FFocused
 * and FSelected. Filters set visibility flags, and single-column filtering reuses earlier results
 * through FTrail. UpdateHeader copies column widths, visibility and sort state into the
 * QHeaderView.
 */
#include "QvFMXListView.h"

#include "QvFMXListViewModel.h"
#include "QvFMXListViewText.h"

#include <QHeaderView>

#include <algorithm>

// The tree view acts as a plain list: no root decoration, no expanding, no Qt selection or
// editing, and scrolling by pixels.
TQvFMXListView::TQvFMXListView(QWidget* AOwner)
    : QTreeView(AOwner), FColumns(this), FRows(this), FModel(new TQvFMXListViewModel(this)) {
    setModel(FModel);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::StrongFocus);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Header sections cannot be moved or clicked, and may shrink to 0 width, so user widths are
    // limited only by HandleSectionResized.
    header()->setSectionsClickable(false);
    header()->setMinimumSectionSize(0);
    connect(header(), &QHeaderView::sectionResized, this, &TQvFMXListView::HandleSectionResized);
    FFontCell = font();
    FFontHdr = font();
    // The check mark is a three-point path in unit coordinates (0..1), to be scaled to the box
    // size when drawn.
    FPathCheckMark.moveTo(0.2, 0.5);
    FPathCheckMark.lineTo(0.42, 0.74);
    FPathCheckMark.lineTo(0.8, 0.26);
    ApplyStyle();
    UpdateHeader();
}

TQvFMXListView::~TQvFMXListView() {
    // Rows refer back to the list; drop them while the list is whole.
    FFocused = nullptr;
    FSelected.clear();
    FRows.FItems.clear();
}

// ---- rows -----------------------------------------------------------------

TQvFMXRowItem* TQvFMXListView::AppendRow(std::unique_ptr<TQvFMXRowItem> ARow) {
    // Inside an update the outer model reset will cover the new row. Otherwise the model is told
    // that a row is appended after the current visible rows.
    if (IsUpdating())
        return FRows.Append(std::move(ARow), FRowHeight);
    FModel->BeginAppend(FRows.VisibleCount());
    TQvFMXRowItem* row = FRows.Append(std::move(ARow), FRowHeight);
    FModel->EndAppend();
    return row;
}

TQvFMXRowItemString* TQvFMXListView::Add(const QString& AText) {
    return static_cast<TQvFMXRowItemString*>(
        AppendRow(std::make_unique<TQvFMXRowItemString>(AText)));
}

TQvFMXRowItemString* TQvFMXListView::Add(const QStringList& ATexts, bool ABold) {
    return static_cast<TQvFMXRowItemString*>(
        AppendRow(std::make_unique<TQvFMXRowItemString>(ATexts, ABold)));
}

TQvFMXRowItemVirtual* TQvFMXListView::Add(void* AData) {
    return static_cast<TQvFMXRowItemVirtual*>(
        AppendRow(std::make_unique<TQvFMXRowItemVirtual>(AData)));
}

// The parsed format gives the plain text the row is created with and the HTML set as its para
// text.
TQvFMXRowItemString* TQvFMXListView::AddFmt(const QString& AText) {
    const TQvFMXFormattedText formatted = QvFMXParseFormat(AText);
    auto row = std::make_unique<TQvFMXRowItemString>(formatted.Plain);
    row->SetPara(formatted.Html);
    return static_cast<TQvFMXRowItemString*>(AppendRow(std::move(row)));
}

TQvFMXRowItem* TQvFMXListView::AddItem(std::unique_ptr<TQvFMXRowItem> AItem) {
    return AppendRow(std::move(AItem));
}

// Wrapped in an update so the model is reset rather than told of a single insert.
TQvFMXRowItemVirtual* TQvFMXListView::Insert(int AIndex, void* AData) {
    BeginUpdate();
    auto* row = static_cast<TQvFMXRowItemVirtual*>(
        FRows.Insert(AIndex, std::make_unique<TQvFMXRowItemVirtual>(AData), FRowHeight));
    EndUpdate();
    return row;
}

// FFocused is not unflagged, because the rows themselves go. Changed is emitted only when a row
// had focus.
void TQvFMXListView::Clear() {
    BeginUpdate();
    const bool hadFocus = FFocused != nullptr;
    FFocused = nullptr;
    FSelected.clear();
    FRows.Clear();
    EndUpdate();
    if (hadFocus)
        emit Changed();
}

// Rows go by their own selected flag. Focus is dropped even when the focused row stays, and
// Changed then fires.
void TQvFMXListView::DeleteSelected() {
    BeginUpdate();
    const bool hadFocus = FFocused != nullptr;
    if (FFocused)
        FFocused->SetFlag(qfriFocused, false);
    FFocused = nullptr;
    FSelected.clear();
    FRows.RemoveIf([](const TQvFMXRowItem& row) { return row.Selected(); });
    EndUpdate();
    if (hadFocus)
        emit Changed();
}

// The text is empty when no OnGetText handler is set or the handler leaves it unchanged.
QString TQvFMXListView::VirtualText(void* AData, int AColumn) const {
    QString text;
    if (OnGetText)
        OnGetText(const_cast<TQvFMXListView*>(this), AData, AColumn, text);
    return text;
}

void TQvFMXListView::RowChanged() const { viewport()->update(); }

// ---- updates --------------------------------------------------------------

void TQvFMXListView::BeginUpdate() {
    // Only the outermost call resets the model, so nested updates cost a single reset.
    if (FUpdateCount++ == 0)
        FModel->BeginReset();
}

void TQvFMXListView::EndUpdate() { EndUpdateRows(true); }

// An unmatched call at count 0 does nothing, and inner levels only count down. ALayout is false
// when the caller already laid out the visible rows.
void TQvFMXListView::EndUpdateRows(bool ALayout) {
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    if (ALayout)
        FRows.Layout();
    FModel->EndReset();
    UpdateHeader();
    viewport()->update();
}

// ---- focus and selection --------------------------------------------------

void TQvFMXListView::SetFocused(TQvFMXRowItem* ARow) {
    // Setting the same row again is a no-op and emits no Changed signal.
    if (ARow == FFocused)
        return;
    if (FFocused)
        FFocused->SetFlag(qfriFocused, false);
    FFocused = ARow;
    if (FFocused)
        FFocused->SetFlag(qfriFocused, true);
    viewport()->update();
    emit Changed();
}

// Null or unchanged rows are ignored, so a row is never in FSelected twice. FSelected keeps
// selection order.
void TQvFMXListView::SetSelected(TQvFMXRowItem* ARow, bool ASelected) {
    if (!ARow || ARow->Selected() == ASelected)
        return;
    ARow->SetFlag(qfriSelected, ASelected);
    if (ASelected)
        FSelected.push_back(ARow);
    else
        std::erase(FSelected, ARow);
    viewport()->update();
}

void TQvFMXListView::ClearSelected() {
    for (TQvFMXRowItem* row : FSelected)
        row->SetFlag(qfriSelected, false);
    FSelected.clear();
    viewport()->update();
}

void TQvFMXListView::SelectOnly(TQvFMXRowItem* ARow) {
    ClearSelected();
    SetSelected(ARow, true);
}

// Works on visible indices. For example, a from of 5 and a to of 2 select visible rows 2..5. A
// from row that is not visible selects only ATo.
void TQvFMXListView::SelectRange(TQvFMXRowItem* AFrom, TQvFMXRowItem* ATo) {
    const int from = FRows.VisibleIndex(AFrom);
    const int to = FRows.VisibleIndex(ATo);
    if (from < 0) {
        SetSelected(ATo, true);
        return;
    }
    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
        SetSelected(FRows.VisibleRow(i), true);
}

// Selects, focuses and scrolls to the first row, in Item order, whose data matches. It returns
// nullptr when none does.
TQvFMXRowItem* TQvFMXListView::SelectByData(void* AData) {
    for (int i = 0; i < FRows.Count(); ++i) {
        TQvFMXRowItem* row = FRows.Item(i);
        if (row->Data() == AData) {
            SelectOnly(row);
            SetFocused(row);
            ScrollToRow(row);
            return row;
        }
    }
    return nullptr;
}

void TQvFMXListView::SelectLast() {
    TQvFMXRowItem* row = FRows.LastVisible();
    if (!row)
        return;
    SelectOnly(row);
    SetFocused(row);
    ScrollToRow(row);
}

// The earliest row still selected, in selection order.
TQvFMXRowItem* TQvFMXListView::FirstSelected() const {
    return FSelected.empty() ? nullptr : FSelected.front();
}

void TQvFMXListView::CheckAll(bool AChecked) {
    for (int i = 0; i < FRows.Count(); ++i)
        FRows.Item(i)->SetFlag(qfriChecked, AChecked);
    viewport()->update();
}

// ---- sorting and filtering ------------------------------------------------

int TQvFMXListView::MapColumn(int AColumn) const {
    // Numbers past the last column are raw text columns, never a column
    // lookup out of range.
    const TQvFMXListViewColumn* column = FColumns.GetColumn(AColumn);
    // Maps a displayed column to the text index it reads. For example, column 2 with DataIndex 4
    // maps to 4, a column with DataIndex -1 keeps its own number, and an absent column 7 stays 7.
    return column && column->DataIndex() >= 0 ? column->DataIndex() : AColumn;
}

QString TQvFMXListView::CellText(const TQvFMXRowItem* ARow, int AColumn) const {
    return ARow ? ARow->Text(MapColumn(AColumn)) : QString();
}

void TQvFMXListView::SortRows(int AColumn, bool AAscending) {
    // Keys are taken in Item order before sorting. The sort indicator goes on the displayed column
    // AColumn, not the mapped one. An absent column leaves every indicator cleared.
    const int column = MapColumn(AColumn);
    std::vector<QString> keys;
    keys.reserve(FRows.Count());
    for (int i = 0; i < FRows.Count(); ++i)
        keys.push_back(FRows.Item(i)->Text(column));
    BeginUpdate();
    FRows.SortByKeys(keys, AAscending);
    for (int i = 0; i < FColumns.Count(); ++i)
        FColumns.GetColumn(i)->FSortState = TQvFMXListViewColumnSort::Unsorted;
    if (TQvFMXListViewColumn* sorted = FColumns.GetColumn(AColumn))
        sorted->FSortState = AAscending ? TQvFMXListViewColumnSort::Ascending
                                        : TQvFMXListViewColumnSort::Descending;
    EndUpdate();
}

void TQvFMXListView::ShowAllRows() {
    for (int i = 0; i < FRows.Count(); ++i)
        FRows.Item(i)->SetFlag(qfriVisible, true);
    FRows.Touch();
}

int TQvFMXListView::FinishFilter() {
    EndUpdate();
    return FRows.VisibleCount();
}

// Empty text shows all rows and returns 0 rather than the visible count. For example, when "ab"
// left rows 1, 4 and 9 visible, typing "abc" tests only those three stored texts.
int TQvFMXListView::Filter(const QString& AText, int ACol) {
    BeginUpdate();
    if (AText.isEmpty()) {
        ShowAllRows();
        FinishFilter();
        return 0;
    }
    const int column = MapColumn(ACol);
    TQvFMXFilterStep step;
    step.Needle = QvFMXLower(AText);
    // Rows whose texts come from elsewhere may have changed since the last
    // keystroke without the list knowing, so then every search starts afresh.
    const TQvFMXFilterStep* start =
        FRows.AllRowsOwnTexts() ? FTrail.StartFor(FRows.Generation(), column, step.Needle)
                                : nullptr;
    // A remembered needle equal to the new one reuses its row set without testing anything.
    if (start && start->Needle == step.Needle) {
        // Back to a remembered text: it is still the latest step.
        FRows.LayoutVisible(start->Rows);
    } else {
        if (start) {
            // Rows the shorter text hid cannot contain the longer one.
            for (size_t i = 0; i < start->Rows.size(); ++i)
                if (start->Text(i).contains(step.Needle))
                    step.Add(start->Rows[i], start->Text(i));
        } else {
            // The full scan sets every row's flag from its lower-case text. scratch gives
            // LowerText room to build texts that are not already stored.
            QString scratch;
            for (const auto& row : FRows.FItems) {
                const QStringView text = row->LowerText(column, scratch);
                const bool keep = text.contains(step.Needle);
                row->SetFlag(qfriVisible, keep);
                if (keep)
                    step.Add(row.get(), text);
            }
        }
        FRows.LayoutVisible(step.Rows);
        if (FRows.AllRowsOwnTexts())
            FTrail.Record(FRows.Generation(), column, std::move(step));
    }
    // No second layout: LayoutVisible has already placed the visible rows.
    EndUpdateRows(false);
    return FRows.VisibleCount();
}

// A row stays visible when any of the given columns contains the text. Empty text leaves all rows
// shown.
int TQvFMXListView::Filter(const QString& AText, const QList<int>& ACols) {
    BeginUpdate();
    ShowAllRows();
    if (!AText.isEmpty()) {
        const QString needle = QvFMXLower(AText);
        QList<int> columns;
        for (int col : ACols)
            columns.append(MapColumn(col));
        for (int i = 0; i < FRows.Count(); ++i) {
            TQvFMXRowItem* row = FRows.Item(i);
            row->SetFlag(qfriVisible, std::any_of(columns.begin(), columns.end(), [&](int col) {
                             return row->Contains(col, needle);
                         }));
        }
    }
    return FinishFilter();
}

// Texts pair with columns by position, and the extra entries on the longer list are ignored. Each
// pair only hides rows, so all pairs must match. For example, texts {"x", "", "y"} with columns
// {0, 1} test only "x" on column 0.
int TQvFMXListView::Filter(const QStringList& ATexts, const QList<int>& ACols) {
    BeginUpdate();
    ShowAllRows();
    const qsizetype pairs = std::min(ATexts.size(), ACols.size());
    for (qsizetype j = 0; j < pairs; ++j) {
        if (ATexts[j].isEmpty())
            continue;
        const QString needle = QvFMXLower(ATexts[j]);
        const int column = MapColumn(ACols[j]);
        for (int i = 0; i < FRows.Count(); ++i) {
            TQvFMXRowItem* row = FRows.Item(i);
            if (row->Visible() && !row->Contains(column, needle))
                row->SetFlag(qfriVisible, false);
        }
    }
    return FinishFilter();
}

// ---- properties -----------------------------------------------------------

void TQvFMXListView::SetRowHeight(int AValue) {
    // Negative or unchanged heights are ignored. Otherwise every row's height is set and the rows
    // are laid out again.
    if (AValue < 0 || AValue == FRowHeight)
        return;
    FRowHeight = AValue;
    BeginUpdate();
    FRows.SetHeights(AValue);
    EndUpdate();
}

void TQvFMXListView::SetShowColumns(bool AValue) {
    FShowColumns = AValue;
    UpdateHeader();
}

void TQvFMXListView::SetSizeColumns(bool AValue) {
    FSizeColumns = AValue;
    UpdateHeader();
}

void TQvFMXListView::SetHorizGridLines(bool AValue) {
    FHorizGridLines = AValue;
    viewport()->update();
}

void TQvFMXListView::SetVertGridLines(bool AValue) {
    FVertGridLines = AValue;
    viewport()->update();
}

void TQvFMXListView::SetShowBorder(bool AValue) {
    FShowBorder = AValue;
    ApplyStyle();
}

void TQvFMXListView::SetCheckBoxes(bool AValue) {
    FCheckBoxes = AValue;
    viewport()->update();
}

void TQvFMXListView::SetCanFocus(bool AValue) {
    setFocusPolicy(AValue ? Qt::StrongFocus : Qt::NoFocus);
}

void TQvFMXListView::SetColors(const TQvFMXListViewColors& AColors) {
    FColors = AColors;
    ApplyStyle();
}

void TQvFMXListView::SetImages(const QList<QPixmap>& AImages) {
    FImages = AImages;
    viewport()->update();
}

// ---- columns --------------------------------------------------------------

void TQvFMXListView::ColumnAdded() {
    // The model reset lets the view pick up the new column count. During an update the outer reset
    // covers it.
    if (!IsUpdating()) {
        FModel->BeginReset();
        FModel->EndReset();
    }
    UpdateHeader();
}

// Nothing is done during an update, because EndUpdate syncs the header anyway. Header widths are
// recomputed only when ASizes is true.
void TQvFMXListView::ColumnsChanged(bool ASizes) {
    if (IsUpdating())
        return;
    FModel->HeaderChanged();
    if (ASizes)
        UpdateHeader();
    header()->viewport()->update();
    viewport()->update();
}

// FSizingSections marks the resizes below as coming from code, so HandleSectionResized ignores
// them. With no columns, section 0 spans the viewport. When several columns report a sort, the
// last one gets the indicator.
void TQvFMXListView::UpdateHeader() {
    if (IsUpdating())
        return;
    QHeaderView* hdr = header();
    hdr->setVisible(FShowColumns && FColumns.Count() > 0);
    hdr->setFixedHeight(FColumns.Height());
    FSizingSections = true;
    if (FColumns.Count() == 0)
        hdr->resizeSection(0, viewport()->width());
    const std::vector<int> widths = QvFMXAutoWidths(FColumns, viewport()->width());
    int sorted = -1;
    for (int i = 0; i < FColumns.Count(); ++i) {
        TQvFMXListViewColumn* column = FColumns.GetColumn(i);
        column->FWidth = widths[i];
        hdr->setSectionHidden(i, !column->Visible());
        // Only columns that are sizable and not auto-sized can be dragged; all others keep fixed
        // sections.
        hdr->setSectionResizeMode(i, FSizeColumns && !column->AutoSize()
                                         ? QHeaderView::Interactive
                                         : QHeaderView::Fixed);
        hdr->resizeSection(i, widths[i]);
        if (column->SortState() == TQvFMXListViewColumnSort::Ascending ||
            column->SortState() == TQvFMXListViewColumnSort::Descending)
            sorted = i;
    }
    FSizingSections = false;
    hdr->setSortIndicatorShown(sorted >= 0);
    if (sorted >= 0)
        hdr->setSortIndicator(sorted, FColumns.GetColumn(sorted)->SortState() ==
                                              TQvFMXListViewColumnSort::Ascending
                                          ? Qt::AscendingOrder
                                          : Qt::DescendingOrder);
}

// The width is kept as both FWidth and FOrigWidth, so the next UpdateHeader keeps it. For example,
// with Min 50, Max 200 and Orig 250 the upper bound is 250, a drag to 300 gives 250, and a drag to
// 20 gives 50. Taking MinWidth into the maximum keeps the clamp's lower bound at or below its
// upper one.
void TQvFMXListView::HandleSectionResized(int ALogical, int, int ANewSize) {
    TQvFMXListViewColumn* column = FColumns.GetColumn(ALogical);
    if (FSizingSections || !column)
        return;
    // A column set wider than its maximum in code may keep that width.
    const int upper = std::max({column->MaxWidth(), column->OrigWidth(), column->MinWidth()});
    column->FWidth = column->FOrigWidth = std::clamp(ANewSize, column->MinWidth(), upper);
    UpdateHeader();
    viewport()->update();
}
