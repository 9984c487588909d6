/*
 * Every column setter stores its value and then reports to the owning list view through Changed,
 * with a flag saying whether the change can alter column sizes. The collection owns its columns,
 * numbers each new one for its default caption and tells the view after each append.
 * QvFMXAutoWidths turns the widths set before automatic sizing into actual widths for a given
 * total width.
 */
#include "QvFMXListViewColumns.h"

#include "QvFMXListView.h"

#include <algorithm>

// The default caption takes ANumber; Add passes Count() + 1, so the third column added is
// captioned "Column 3".
TQvFMXListViewColumn::TQvFMXListViewColumn(TQvFMXListViewColumns* AOwner, int ANumber)
    : FOwner(AOwner), FCaption(QStringLiteral("Column %1").arg(ANumber)) {}

// A linear search through the owner; -1 if the owner does not hold this column.
int TQvFMXListViewColumn::Index() const { return FOwner->IndexOf(this); }

void TQvFMXListViewColumn::Changed(bool ASizes) const {
    FOwner->Owner()->ColumnsChanged(ASizes);
}

void TQvFMXListViewColumn::SetCaption(const QString& ACaption) {
    FCaption = ACaption;
    Changed(false);
}

// Both values are set, so any later automatic sizing works from this width rather than from a
// width it computed earlier.
void TQvFMXListViewColumn::SetWidth(int AWidth) {
    FWidth = FOrigWidth = AWidth;
    Changed(true);
}

void TQvFMXListViewColumn::SetMinWidth(int AWidth) {
    FMinWidth = AWidth;
    Changed(true);
}

void TQvFMXListViewColumn::SetMaxWidth(int AWidth) {
    FMaxWidth = AWidth;
    Changed(true);
}

void TQvFMXListViewColumn::SetMargins(int ALeft, int ARight) {
    FMargLeft = ALeft;
    FMargRight = ARight;
    Changed(false);
}

void TQvFMXListViewColumn::SetVisible(bool AVisible) {
    FVisible = AVisible;
    Changed(true);
}

void TQvFMXListViewColumn::SetAlignment(Qt::Alignment AAlignment) {
    FAlignment = AAlignment;
    Changed(false);
}

void TQvFMXListViewColumn::SetFontSize(int ASize) {
    FFontSize = ASize;
    Changed(false);
}

void TQvFMXListViewColumn::SetAutoSize(bool AAutoSize) {
    FAutoSize = AAutoSize;
    Changed(true);
}

void TQvFMXListViewColumn::SetDataIndex(int AIndex) {
    FDataIndex = AIndex;
    Changed(false);
}

TQvFMXListViewColumn* TQvFMXListViewColumns::Add() {
    // The column is pushed before ColumnAdded runs, so the view already counts it; Add(caption,
    // width) then notifies the view twice more, once for the caption and once for the width.
    FItems.push_back(std::make_unique<TQvFMXListViewColumn>(this, Count() + 1));
    FOwner->ColumnAdded();
    return FItems.back().get();
}

TQvFMXListViewColumn* TQvFMXListViewColumns::Add(const QString& ACaption, int AWidth) {
    TQvFMXListViewColumn* column = Add();
    column->SetCaption(ACaption);
    column->SetWidth(AWidth);
    return column;
}

// Out-of-range indexes give nullptr, and callers such as headerData and PaintCell test for it.
TQvFMXListViewColumn* TQvFMXListViewColumns::GetColumn(int AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? FItems[AIndex].get() : nullptr;
}

TQvFMXListViewColumn* TQvFMXListViewColumns::Last() const { return GetColumn(Count() - 1); }

int TQvFMXListViewColumns::IndexOf(const TQvFMXListViewColumn* AColumn) const {
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [AColumn](const auto& item) { return item.get() == AColumn; });
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TQvFMXListViewColumns::SetHeight(int AHeight) {
    FHeight = AHeight;
    FOwner->ColumnsChanged(false);
}

// Example: a total width of 500 and a visible fixed column of 100 leave rest = 400; visible
// automatic columns of 150 and 50 give autoSum = 200 and get 400*150/200 = 300 and 400*50/200 =
// 100. The sums and products use long long so large widths do not overflow int.
std::vector<int> QvFMXAutoWidths(const TQvFMXListViewColumns& AColumns, int ATotalWidth) {
    long long fixedSum = 0; // S: visible fixed columns
    long long autoSum = 0;  // T: visible automatic columns
    for (int i = 0; i < AColumns.Count(); ++i) {
        const TQvFMXListViewColumn* column = AColumns.GetColumn(i);
        if (column->Visible())
            (column->AutoSize() ? autoSum : fixedSum) += column->OrigWidth();
    }
    const long long rest = ATotalWidth - fixedSum;
    std::vector<int> widths;
    widths.reserve(AColumns.Count());
    for (int i = 0; i < AColumns.Count(); ++i) {
        const TQvFMXListViewColumn* column = AColumns.GetColumn(i);
        // Fixed columns keep their own width. Hidden columns also keep theirs and are left out of
        // both sums.
        if (!column->AutoSize() || !column->Visible())
            widths.push_back(column->OrigWidth());
        else if (rest <= 0 || autoSum <= 0)
            widths.push_back(0);
        else
            widths.push_back(static_cast<int>(rest * column->OrigWidth() / autoSum));
    }
    return widths;
}
