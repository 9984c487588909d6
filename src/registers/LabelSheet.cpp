/*
 * Computes label positions on a sheet in centimetres and maps them to pixels inside a page
 * rectangle that keeps the paper's proportions. PaintLabelSheet gets the page from LabelPageRect
 * and each label from LabelPreviewRect. Both use MapX and MapY, so each position scales by its
 * share of the paper's width or height.
 */
#include "LabelSheet.h"

#include "DM.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kSilver = QColor::fromRgba(0xFFC0C0C0);
const QColor kNavy = QColor::fromRgba(0xFF000080);

// Whole pixels, kept within a range that cannot overflow whatever a sheet
// row holds.
int Pixels(double AValue)
{
    return int(std::lround(std::clamp(AValue, -1e6, 1e6)));
}

int MapX(const TLabelSheet& ASheet, const QRect& APage, double ACm)
{
    // Divides by PaperWidth, so callers need a width above 0, and PaintLabelSheet checks IsValid
    // before mapping. Example: 10.5 cm on 21 cm paper in a 200 px wide page lands 100 px from the
    // page's left.
    return APage.left() + Pixels(ACm / ASheet.PaperWidth * APage.width());
}

int MapY(const TLabelSheet& ASheet, const QRect& APage, double ACm)
{
    return APage.top() + Pixels(ACm / ASheet.PaperHeight * APage.height());
}

void PaintInvalid(QPainter& APainter, QSize ABox)
{
    APainter.fillRect(QRect(QPoint(0, 0), ABox), Qt::white);
    APainter.setPen(QPen(Qt::red, 3));
    APainter.drawLine(0, 0, ABox.width() - 1, ABox.height() - 1);
    APainter.drawLine(ABox.width() - 1, 0, 0, ABox.height() - 1);
}

} // namespace

bool TLabelSheet::IsValid() const
{
    return ColCount >= 1 && RowCount >= 1 && PaperWidth > 0 && PaperHeight > 0 && Width > 0 &&
           Height > 0;
}

double TLabelSheet::LabelLeft(int ACol) const
{
    // Example: with margin 1, width 6 and gap 0.5, column 3 starts at 1 + 2 × 6.5 = 14 cm.
    return XOffs + (ACol - 1) * (Width + ColDist);
}

double TLabelSheet::LabelTop(int ARow) const
{
    return YOffs + (ARow - 1) * (Height + RowDist);
}

namespace {

int CountThatFits(double APaper, double AMargin, double ASize, double AGap)
{
    // A size of 0, or a gap that cancels the size, would divide by zero or by a negative, so one
    // label is reported instead.
    if (ASize <= 0 || ASize + AGap <= 0)
        return 1;
    // One gap is added back because the last label needs none after it. Example: paper 21, margin
    // 1, width 6, gap 0.5 gives room 20.505, and 20.505 / 6.5 floors to 3; three labels end at 20
    // cm.
    const double room = APaper - AMargin + AGap + kLabelSheetSlack;
    return std::clamp(int(std::floor(room / (ASize + AGap))), 1, 999);
}

} // namespace

int TLabelSheet::ColumnsThatFit() const
{
    return CountThatFits(PaperWidth, XOffs, Width, ColDist);
}

int TLabelSheet::RowsThatFit() const
{
    return CountThatFits(PaperHeight, YOffs, Height, RowDist);
}

TLabelSheet CurrentLabelSheet(const TDM1& ADM)
{
    TLabelSheet sheet;
    sheet.Width = ADM.tblLabelsWidth->AsFloat();
    sheet.Height = ADM.tblLabelsHeight->AsFloat();
    sheet.PaperWidth = ADM.tblLabelsPaperWidth->AsFloat();
    sheet.PaperHeight = ADM.tblLabelsPaperHeight->AsFloat();
    sheet.ColDist = ADM.tblLabelsColDist->AsFloat();
    sheet.RowDist = ADM.tblLabelsRowDist->AsFloat();
    sheet.XOffs = ADM.tblLabelsXOffs->AsFloat();
    sheet.YOffs = ADM.tblLabelsYOffs->AsFloat();
    sheet.ColCount = ADM.tblLabelsColCount->AsInteger();
    sheet.RowCount = ADM.tblLabelsRowCount->AsInteger();
    return sheet;
}

QRect LabelPageRect(const TLabelSheet& ASheet, QSize ABox)
{
    const double ratio = ASheet.PaperHeight / ASheet.PaperWidth;
    if (ratio > 1)
        return QRect(0, 0, Pixels(ABox.height() / ratio), ABox.height());
    return QRect(0, 0, ABox.width(), Pixels(ABox.width() * ratio));
}

QRect LabelPreviewRect(const TLabelSheet& ASheet, const QRect& APage, int ARow, int ACol)
{
    // Positions are measured from the sheet's edge, margins included, so
    // the margin is counted once.
    const double left = ASheet.LabelLeft(ACol);
    const double top = ASheet.LabelTop(ARow);
    return QRect(QPoint(MapX(ASheet, APage, left), MapY(ASheet, APage, top)),
                 QPoint(MapX(ASheet, APage, left + ASheet.Width) - 1,
                        MapY(ASheet, APage, top + ASheet.Height) - 1));
}

void PaintLabelSheet(QPainter& APainter, QSize ABox, const TLabelSheet& ASheet)
{
    // The painter's state is saved here and restored on both return paths, so the caller's pen,
    // brush and hints are kept.
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing, false);
    APainter.fillRect(QRect(QPoint(0, 0), ABox), kSilver);
    if (!ASheet.IsValid()) {
        PaintInvalid(APainter, ABox);
        APainter.restore();
        return;
    }
    const QRect page = LabelPageRect(ASheet, ABox);
    APainter.fillRect(page, Qt::white);
    APainter.setPen(QPen(kNavy, 1));
    APainter.setBrush(Qt::NoBrush);
    // Positions beyond the paper's edge are not drawn, however many a sheet
    // row claims.
    for (int row = 1; row <= ASheet.RowCount && ASheet.LabelTop(row) < ASheet.PaperHeight; ++row)
        for (int col = 1; col <= ASheet.ColCount && ASheet.LabelLeft(col) < ASheet.PaperWidth; ++col) {
            const QRect label = LabelPreviewRect(ASheet, page, row, col);
            // drawRect of a 1-pixel pen covers one pixel more than the rectangle.
            APainter.drawRect(label.adjusted(0, 0, -1, -1));
        }
    APainter.setPen(QPen(Qt::red, 1, Qt::DotLine));
    // The two dotted lines cross at the first label's corner, marking the top and left margins.
    const int top = MapY(ASheet, page, ASheet.YOffs);
    const int left = MapX(ASheet, page, ASheet.XOffs);
    APainter.drawLine(page.left(), top, page.right(), top);
    APainter.drawLine(left, page.top(), left, page.bottom());
    APainter.restore();
}
