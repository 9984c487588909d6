#pragma once
// The geometry of a sheet of labels (all lengths in centimetres) and its
// picture: the page in proportion inside a box, every label position
// outlined, the margins marked. The register's preview and the print
// dialog's preview place the labels the same way.

#include <QRect>
#include <QSize>

class QPainter;
class TDM1;

struct TLabelSheet {
    double Width = 0;       // one label
    double Height = 0;
    double PaperWidth = 0;  // the sheet
    double PaperHeight = 0;
    double ColDist = 0;     // gaps between labels
    double RowDist = 0;
    double XOffs = 0;       // margins to the first column and row
    double YOffs = 0;
    int ColCount = 0;
    int RowCount = 0;

    // Whether there is anything to place: at least one row and column and
    // sizes above 0.
    bool IsValid() const;
    // Top left corner of the label at a 1-based row and column, in
    // centimetres from the top left of the sheet.
    double LabelLeft(int ACol) const;
    double LabelTop(int ARow) const;
    // How far the labels reach from the sheet's left and top edge, margin
    // included.
    double UsedWidth() const { return LabelLeft(ColCount) + Width; }
    double UsedHeight() const { return LabelTop(RowCount) + Height; }
    // How many columns and rows of labels this paper holds, at least 1.
    int ColumnsThatFit() const;
    int RowsThatFit() const;
};

// What centimetres may exceed the paper by and still count as fitting: less
// than the two decimals the dialogs show.
constexpr double kLabelSheetSlack = 0.005;

// The sheet of the current row of the label table.
TLabelSheet CurrentLabelSheet(const TDM1& ADM);

// The page at the top left of the box: as high as the box for an upright
// sheet, as wide as the box otherwise.
QRect LabelPageRect(const TLabelSheet& ASheet, QSize ABox);
// The label at a 1-based row and column mapped into the page, in whole pixels.
QRect LabelPreviewRect(const TLabelSheet& ASheet, const QRect& APage, int ARow, int ACol);

// Silver box, white page, navy label outlines and red dotted margins; an
// invalid sheet shows a white box with a red cross.
void PaintLabelSheet(QPainter& APainter, QSize ABox, const TLabelSheet& ASheet);
