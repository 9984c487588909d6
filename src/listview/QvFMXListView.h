#pragma once
// The kit's owner-drawn multi-column list: rows kept in memory, filtered by
// substring without rebuilding, sorted by a column, with its own focus and
// selection. Every register window and every pick list of the documents
// uses it. Built on a tree view over a model of the visible rows.

#include "QvFMXFilterTrail.h"
#include "QvFMXListViewColumns.h"
#include "QvFMXRows.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QPainterPath>
#include <QPixmap>
#include <QTreeView>

#include <functional>
#include <vector>

class TQvFMXListViewModel;

struct TQvFMXListViewColors {
    QColor FBrBkg{0xFF, 0xFF, 0xFF};        // row background
    QColor FBrSelected{0xAD, 0xD8, 0xE6};   // selected row
    QColor FBrFocused{0x87, 0xCE, 0xEB};    // focused row
    QColor FBrLines{0xA9, 0xA9, 0xA9};      // grid lines
    QColor FBrHdr{0xD3, 0xD3, 0xD3};        // header background
    QColor FBrHdrFont{0x00, 0x00, 0x00};    // header text
    QColor FBrFont{0x00, 0x00, 0x00};       // cell text
    QColor FBrCheck{0xFF, 0xFF, 0xFF};      // check box face
    QColor FBrCheckLine{0x00, 0x00, 0x00};  // check box frame
    QColor FBrCheckMark{0x00, 0x00, 0x00};  // tick
};

class TQvFMXListView : public QTreeView {
    Q_OBJECT
  public:
    // Texts of virtual rows: (list, row data, raw column, text to set).
    using TGetTextEvent = std::function<void(TQvFMXListView*, void*, int, QString&)>;
    // May draw a cell itself; returns true when it did.
    using TPaintCellEvent =
        std::function<bool(TQvFMXListView*, QPainter&, TQvFMXRowItem*, int, const QRect&)>;

    explicit TQvFMXListView(QWidget* AOwner = nullptr);
    ~TQvFMXListView() override;

    TQvFMXListViewColumns& Columns() { return FColumns; }
    const TQvFMXListViewColumns& Columns() const { return FColumns; }
    TQvFMXRows& Rows() { return FRows; }
    const TQvFMXRows& Rows() const { return FRows; }

    TQvFMXRowItemString* Add(const QString& AText);
    TQvFMXRowItemString* Add(const QStringList& ATexts, bool ABold = false);
    TQvFMXRowItemVirtual* Add(void* AData);
    TQvFMXRowItemString* AddFmt(const QString& AText);
    TQvFMXRowItem* AddItem(std::unique_ptr<TQvFMXRowItem> AItem);
    TQvFMXRowItemVirtual* Insert(int AIndex, void* AData);
    void Clear();
    void DeleteSelected();

    // Nested updates defer the re-layout and the view refresh to the last
    // EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    TQvFMXRowItem* Focused() const { return FFocused; }
    void SetFocused(TQvFMXRowItem* ARow);
    const std::vector<TQvFMXRowItem*>& Selected() const { return FSelected; }
    void SetSelected(TQvFMXRowItem* ARow, bool ASelected);
    void ClearSelected();
    // Makes the first row carrying AData the only selected and the focused
    // row; nullptr when no row carries it.
    TQvFMXRowItem* SelectByData(void* AData);
    void SelectLast();
    TQvFMXRowItem* FirstSelected() const;
    void CheckAll(bool AChecked);

    void SortRows(int AColumn, bool AAscending = true);
    int Filter(const QString& AText, int ACol);
    int Filter(const QString& AText, const QList<int>& ACols);
    int Filter(const QStringList& ATexts, const QList<int>& ACols);
    // The raw text column a column number stands for.
    int MapColumn(int AColumn) const;
    // The text a list column shows for a row.
    QString CellText(const TQvFMXRowItem* ARow, int AColumn) const;

    // The navigation keys; returns false for keys the list does not use.
    bool KeyDown(int AKey, Qt::KeyboardModifiers AShift);
    void ScrollToRow(const TQvFMXRowItem* ARow);
    // Where a visible row and its check box lie in viewport coordinates.
    QRect RowRect(const TQvFMXRowItem* ARow) const;
    QRect CheckBoxRect(const TQvFMXRowItem* ARow) const;

    int RowHeight() const { return FRowHeight; }
    void SetRowHeight(int AValue);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool AValue) { FMultiSelect = AValue; }
    bool ShowColumns() const { return FShowColumns; }
    void SetShowColumns(bool AValue);
    bool SizeColumns() const { return FSizeColumns; }
    void SetSizeColumns(bool AValue);
    bool HorizGridLines() const { return FHorizGridLines; }
    void SetHorizGridLines(bool AValue);
    bool VertGridLines() const { return FVertGridLines; }
    void SetVertGridLines(bool AValue);
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool AValue);
    bool CheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool AValue);
    bool CanFocus() const { return focusPolicy() != Qt::NoFocus; }
    void SetCanFocus(bool AValue);
    const TQvFMXListViewColors& Colors() const { return FColors; }
    void SetColors(const TQvFMXListViewColors& AColors);
    void SetImages(const QList<QPixmap>& AImages);

    TGetTextEvent OnGetText;
    TPaintCellEvent OnPaintCell;

  signals:
    void Changed(); // the focused row changed
    void Click();
    void DblClick();

  protected:
    void drawRow(QPainter* APainter, const QStyleOptionViewItem& AOption,
                 const QModelIndex& AIndex) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

  private:
    friend class TQvFMXRowItem;
    friend class TQvFMXRowItemVirtual;
    friend class TQvFMXListViewColumn;
    friend class TQvFMXListViewColumns;

    QString VirtualText(void* AData, int AColumn) const;
    void RowChanged() const;
    void ColumnsChanged(bool ASizes);
    void ColumnAdded();
    void UpdateHeader();
    void ApplyStyle();
    void HandleSectionResized(int ALogical, int AOldSize, int ANewSize);
    TQvFMXRowItem* AppendRow(std::unique_ptr<TQvFMXRowItem> ARow);
    // Ends an update; without ALayout the caller has laid out the rows.
    void EndUpdateRows(bool ALayout);
    void ShowAllRows();
    int FinishFilter();
    void SelectOnly(TQvFMXRowItem* ARow);
    void SelectRange(TQvFMXRowItem* AFrom, TQvFMXRowItem* ATo);
    TQvFMXRowItem* RowAt(const QPoint& APos) const;
    TQvFMXRowItem* KeyTarget(int AKey) const;
    void PaintCell(QPainter& APainter, TQvFMXRowItem* ARow, int AColumn, QRect ARect,
                   bool AFirst) const;
    void PaintCheckBox(QPainter& APainter, const TQvFMXRowItem* ARow, const QRect& ABox) const;

    TQvFMXListViewColors FColors;
    QFont FFontHdr;
    QFont FFontCell;
    QPainterPath FPathCheckMark;
    int FRowHeight = 24;
    QMargins FRowMargins{2, 2, 2, 2};
    bool FMultiSelect = false;
    bool FShowColumns = false;
    bool FSizeColumns = true;
    bool FHorizGridLines = true;
    bool FVertGridLines = false;
    bool FShowBorder = false;
    bool FCheckBoxes = false;
    TQvFMXListViewColumns FColumns;
    TQvFMXRows FRows;
    TQvFMXRowItem* FFocused = nullptr;
    std::vector<TQvFMXRowItem*> FSelected;
    QList<QPixmap> FImages;
    TQvFMXListViewModel* FModel;
    TQvFMXFilterTrail FTrail;
    int FUpdateCount = 0;
    bool FSizingSections = false;
};
