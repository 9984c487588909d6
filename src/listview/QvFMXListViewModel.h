#pragma once
// The item model behind the list view: one model row per visible list row,
// one model column per list column. The list paints rows itself; the model
// gives the view its shape, the header its captions and tests the texts.

#include <QAbstractTableModel>

class TQvFMXListView;

class TQvFMXListViewModel : public QAbstractTableModel {
  public:
    explicit TQvFMXListViewModel(TQvFMXListView* AList);

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginAppend(int ARow) { beginInsertRows({}, ARow, ARow); }
    void EndAppend() { endInsertRows(); }
    void BeginAddColumn(int AColumn) { beginInsertColumns({}, AColumn, AColumn); }
    void EndAddColumn() { endInsertColumns(); }
    void HeaderChanged() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }

  private:
    TQvFMXListView* FList;
};
