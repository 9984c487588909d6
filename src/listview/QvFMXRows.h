#pragma once
// Rows of the kit's list view: text rows, virtual rows that ask the list for
// their texts, and the owning row list that keeps their vertical layout.
// Rows live in flat vectors so lists of 100 000 rows filter and sort quickly.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TQvFMXListView;
class TQvFMXRows;

enum TQvFMXRowItemFlag : uint8_t {
    qfriVisible = 0x01,
    qfriFocused = 0x02,
    qfriSelected = 0x04,
    qfriChecked = 0x08,
};

// One row of the list. The list owns its rows; a row's data is a reference
// the caller keeps alive.
class TQvFMXRowItem {
  public:
    explicit TQvFMXRowItem(void* AData = nullptr) : FData(AData) {}
    virtual ~TQvFMXRowItem() = default;
    TQvFMXRowItem(const TQvFMXRowItem&) = delete;
    TQvFMXRowItem& operator=(const TQvFMXRowItem&) = delete;

    // The text of a raw text column (0 = the row text, 1.. = sub-items).
    virtual QString Text(int AColumn) const = 0;
    // The text of a raw column as the filters compare it (lower case by the
    // user's locale): a view of the row's own copy where it keeps one, else
    // of AScratch, which it then fills.
    virtual QStringView LowerText(int AColumn, QString& AScratch) const;
    // Whether a lower-case filter text occurs in a raw column.
    bool Contains(int AColumn, QStringView ANeedle) const;
    // True when the row's texts change only through its own setters, which
    // tell the list; rows whose texts come from elsewhere may change unseen.
    virtual bool OwnsTexts() const { return false; }
    // The formatted form of column 0, empty for plain rows.
    virtual QString Para() const { return {}; }

    TQvFMXRows* Owner() const { return FOwner; }
    int Top() const { return FTop; }
    int Height() const { return FHeight; }
    bool HasFlag(TQvFMXRowItemFlag AFlag) const { return (FFlags & AFlag) != 0; }
    bool Visible() const { return HasFlag(qfriVisible); }
    bool Focused() const { return HasFlag(qfriFocused); }
    bool Selected() const { return HasFlag(qfriSelected); }
    bool Checked() const { return HasFlag(qfriChecked); }
    void SetChecked(bool AChecked);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int AIndex);
    bool Bold() const { return FBold; }
    void SetBold(bool ABold);
    int Tag() const { return FTag; }
    void SetTag(int ATag) { FTag = ATag; }
    void* Data() const { return FData; }
    void SetData(void* AData) { FData = AData; }

  protected:
    void Changed() const;
    // A text changed: what the filters remembered about this row is stale.
    void TextChanged() const;

  private:
    friend class TQvFMXRows;
    friend class TQvFMXListView;
    void SetFlag(TQvFMXRowItemFlag AFlag, bool AOn);

    TQvFMXRows* FOwner = nullptr;
    int FTop = 0;
    int FHeight = 0;
    uint8_t FFlags = qfriVisible;
    int FVisibleIndex = -1; // position among the visible rows, -1 when hidden
    int FImageIndex = -1;
    bool FBold = false;
    int FTag = 0;
    void* FData = nullptr;
};

// A row whose texts come from the list's OnGetText handler.
class TQvFMXRowItemVirtual : public TQvFMXRowItem {
  public:
    using TQvFMXRowItem::TQvFMXRowItem;
    QString Text(int AColumn) const override;
};

// A row that keeps its own texts: column 0 and the sub-items 1, 2, ...
class TQvFMXRowItemString : public TQvFMXRowItem {
  public:
    explicit TQvFMXRowItemString(const QString& AText = {}) : FText(AText) {}
    TQvFMXRowItemString(const QStringList& ATexts, bool ABold);

    QString Text(int AColumn) const override;
    QStringView LowerText(int AColumn, QString& AScratch) const override;
    bool OwnsTexts() const override { return true; }
    QString Para() const override { return FPara; }
    const QStringList& SubItems() const { return FSubItems; }
    // Sets the text of a raw column, adding empty sub-items as needed.
    void SetText(int AColumn, const QString& AText);
    void SetPara(const QString& APara) { FPara = APara; }

  private:
    const QStringList& LowerTexts() const;

    QString FText;
    QStringList FSubItems;
    QString FPara;
    // Lower-cased texts, made on the first filter and dropped when a text
    // changes, so typing into a filter does not lower-case every cell again.
    mutable QStringList FLower;
};

// The owning list of rows with the layout of the visible ones.
class TQvFMXRows {
  public:
    explicit TQvFMXRows(TQvFMXListView* AListView) : FListView(AListView) {}

    TQvFMXListView* ListView() const { return FListView; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TQvFMXRowItem* Item(int AIndex) const;
    int IndexOf(const TQvFMXRowItem* ARow) const;

    int VisibleCount() const { return static_cast<int>(FVisible.size()); }
    TQvFMXRowItem* VisibleRow(int AIndex) const;
    int VisibleIndex(const TQvFMXRowItem* ARow) const { return ARow->FVisibleIndex; }
    TQvFMXRowItem* FirstVisible() const;
    TQvFMXRowItem* LastVisible() const;
    // The visible row covering a vertical offset from the first row.
    TQvFMXRowItem* Find(int AY) const;
    // Changes whenever rows are added, removed, reordered or change their
    // texts, or every row is shown again; equal numbers mean the same rows
    // with the same texts and visibility.
    quint64 Generation() const { return FGeneration; }
    // Whether every row owns its texts, so an unchanged generation also
    // means unchanged texts.
    bool AllRowsOwnTexts() const { return FOutsideTextRows == 0; }

  private:
    friend class TQvFMXListView;
    friend class TQvFMXRowItem;
    TQvFMXRowItem* Append(std::unique_ptr<TQvFMXRowItem> ARow, int AHeight);
    TQvFMXRowItem* Insert(int AIndex, std::unique_ptr<TQvFMXRowItem> ARow, int AHeight);
    void Clear();
    void RemoveIf(const std::function<bool(const TQvFMXRowItem&)>& APred);
    // Orders all rows, hidden ones included, by the given keys (one per row).
    void SortByKeys(const std::vector<QString>& AKeys, bool AAscending);
    void SetHeights(int AHeight);
    // Restacks the visible rows; hidden rows keep their old offset.
    void Layout();
    // Makes exactly these rows, in row order, the visible ones and restacks
    // them; only the rows visible before and after are touched.
    void LayoutVisible(std::vector<TQvFMXRowItem*> ARows);
    void Touch() { ++FGeneration; }
    void Adopt(TQvFMXRowItem* ARow, int AHeight);

    TQvFMXListView* FListView;
    std::vector<std::unique_ptr<TQvFMXRowItem>> FItems;
    std::vector<TQvFMXRowItem*> FVisible;
    quint64 FGeneration = 0;
    int FOutsideTextRows = 0;
};
