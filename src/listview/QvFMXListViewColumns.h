#pragma once
// Columns of the kit's list view: caption, width (with the width before
// automatic sizing), limits, margins, alignment, sort state and the raw text
// column each one shows.

#include <QString>
#include <Qt>

#include <memory>
#include <vector>

class TQvFMXListView;
class TQvFMXListViewColumns;

enum class TQvFMXListViewColumnSort { Off, Unsorted, Ascending, Descending };

class TQvFMXListViewColumn {
  public:
    TQvFMXListViewColumn(TQvFMXListViewColumns* AOwner, int ANumber);

    int Index() const;
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& ACaption);
    int Width() const { return FWidth; }
    // Sets the width and the width before automatic sizing.
    void SetWidth(int AWidth);
    int OrigWidth() const { return FOrigWidth; }
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int AWidth);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int AWidth);
    int MargLeft() const { return FMargLeft; }
    int MargRight() const { return FMargRight; }
    void SetMargins(int ALeft, int ARight);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AVisible);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment AAlignment);
    int FontSize() const { return FFontSize; }
    void SetFontSize(int ASize);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AAutoSize);
    TQvFMXListViewColumnSort SortState() const { return FSortState; }
    int DataIndex() const { return FDataIndex; }
    void SetDataIndex(int AIndex);

  private:
    friend class TQvFMXListView;
    void Changed(bool ASizes) const;

    TQvFMXListViewColumns* FOwner;
    QString FCaption;
    int FWidth = 150;
    int FOrigWidth = 150;
    int FMinWidth = 0;
    int FMaxWidth = 250;
    int FMargLeft = 4;
    int FMargRight = 4;
    bool FVisible = true;
    Qt::Alignment FAlignment = Qt::AlignLeading;
    int FFontSize = 0;
    bool FAutoSize = false;
    TQvFMXListViewColumnSort FSortState = TQvFMXListViewColumnSort::Off;
    int FDataIndex = -1;
};

class TQvFMXListViewColumns {
  public:
    explicit TQvFMXListViewColumns(TQvFMXListView* AOwner) : FOwner(AOwner) {}

    TQvFMXListView* Owner() const { return FOwner; }
    TQvFMXListViewColumn* Add();
    TQvFMXListViewColumn* Add(const QString& ACaption, int AWidth);
    // nullptr when the index is out of range.
    TQvFMXListViewColumn* GetColumn(int AIndex) const;
    TQvFMXListViewColumn* Last() const;
    int Count() const { return static_cast<int>(FItems.size()); }
    int IndexOf(const TQvFMXListViewColumn* AColumn) const;
    int Height() const { return FHeight; }
    void SetHeight(int AHeight);

  private:
    TQvFMXListView* FOwner;
    int FHeight = 20;
    std::vector<std::unique_ptr<TQvFMXListViewColumn>> FItems;
};

// Widths of all columns for a total width: fixed columns keep their width;
// each visible automatic column shares what the visible fixed ones leave in
// proportion to its width before automatic sizing.
std::vector<int> QvFMXAutoWidths(const TQvFMXListViewColumns& AColumns, int ATotalWidth);
