/*
 * The model keeps no data of its own: it reads the visible rows and the columns from the list on
 * each call, so the list must call its reset and insert helpers whenever rows or columns change.
 * data returns each cell's display text and the list's fixed row height; headerData returns the
 * captions and their alignment.
 */
#include "QvFMXListViewModel.h"

#include "QvFMXListView.h"

#include <QSize>

TQvFMXListViewModel::TQvFMXListViewModel(TQvFMXListView* AList)
    : QAbstractTableModel(AList), FList(AList) {}

int TQvFMXListViewModel::rowCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : FList->Rows().VisibleCount();
}

int TQvFMXListViewModel::columnCount(const QModelIndex& AParent) const {
    // A list without columns still shows its row texts in one column.
    return AParent.isValid() ? 0 : std::max(1, FList->Columns().Count());
}

QVariant TQvFMXListViewModel::data(const QModelIndex& AIndex, int ARole) const {
    if (!AIndex.isValid())
        return {};
    switch (ARole) {
    case Qt::DisplayRole:
        return FList->CellText(FList->Rows().VisibleRow(AIndex.row()), AIndex.column());
    case Qt::SizeHintRole:
        // Only the height counts: every row reports RowHeight, which keeps the rows uniform.
        return QSize(0, FList->RowHeight());
    default:
        return {};
    }
}

QVariant TQvFMXListViewModel::headerData(int ASection, Qt::Orientation AOrientation,
                                         int ARole) const {
    const TQvFMXListViewColumn* column = FList->Columns().GetColumn(ASection);
    if (AOrientation != Qt::Horizontal || !column)
        return {};
    switch (ARole) {
    case Qt::DisplayRole:
        return column->Caption();
    case Qt::TextAlignmentRole:
        // AlignVCenter is added so captions stay vertically centred whatever horizontal alignment
        // the column has.
        return QVariant::fromValue(column->Alignment() | Qt::AlignVCenter);
    default:
        return {};
    }
}
