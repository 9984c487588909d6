// Painting of the list view: rows, cells, grid lines, check boxes, images
// and the colours of header and frame.

#include "QvFMXListView.h"
#include "QvFMXListViewModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

namespace {
const int kCheckBoxSize = 14;
const int kGap = 4;
} // namespace

// The palette covers the area drawRow does not paint, and the header's colours go through a style
// sheet because its sections are drawn by the style. Changed colours and border settings appear
// only after this runs.
void TQvFMXListView::ApplyStyle() {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, FColors.FBrBkg);
    pal.setColor(QPalette::Text, FColors.FBrFont);
    setPalette(pal);
    header()->setFont(FFontHdr);
    header()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: %2;"
                       " border: none; border-right: 1px solid %3; border-bottom: 1px solid %3;"
                       " padding-left: 4px; padding-right: 4px; }")
            .arg(FColors.FBrHdr.name(), FColors.FBrHdrFont.name(), FColors.FBrLines.name()));
    setFrameShape(FShowBorder ? QFrame::Box : QFrame::NoFrame);
    viewport()->update();
}

// The top is converted from content to viewport coordinates. The rect spans the whole viewport
// width, not just the columns, and is empty for a null or hidden row, which CheckBoxRect tests
// for.
QRect TQvFMXListView::RowRect(const TQvFMXRowItem* ARow) const {
    if (!ARow || !ARow->Visible())
        return {};
    return {0, ARow->Top() - verticalScrollBar()->value(), viewport()->width(), ARow->Height()};
}

QRect TQvFMXListView::CheckBoxRect(const TQvFMXRowItem* ARow) const {
    const QRect row = RowRect(ARow);
    if (row.isNull())
        return {};
    // The box sits at the left of the first shown section, so it scrolls horizontally with the
    // columns. If every section is hidden, only the scroll offset is used.
    int left = -horizontalScrollBar()->value();
    for (int c = 0; c < FModel->columnCount(); ++c)
        if (!header()->isSectionHidden(c)) {
            left = header()->sectionViewportPosition(c);
            break;
        }
    // The box shrinks to fit the row less its margins: a row of 24 with margins of 2 and 2 keeps
    // 14, and a row of 16 gives 12.
    const int size = std::min(kCheckBoxSize, row.height() - FRowMargins.top() - FRowMargins.bottom());
    return {left + FRowMargins.left(), row.center().y() - size / 2, size, size};
}

void TQvFMXListView::drawRow(QPainter* APainter, const QStyleOptionViewItem& AOption,
                             const QModelIndex& AIndex) const {
    TQvFMXRowItem* row = FRows.VisibleRow(AIndex.row());
    if (!row)
        return;
    const QRect rowRect(0, AOption.rect.y(), viewport()->width(), AOption.rect.height());
    // Focused wins over selected. The fill covers the whole viewport width, so space to the right
    // of the last column takes the row's colour too.
    APainter->fillRect(rowRect, row->Focused()    ? FColors.FBrFocused
                                : row->Selected() ? FColors.FBrSelected
                                                  : FColors.FBrBkg);
    // first marks the first shown column, which alone gets the check box and the image.
    bool first = true;
    for (int c = 0; c < FModel->columnCount(); ++c) {
        if (header()->isSectionHidden(c))
            continue;
        const QRect cell(header()->sectionViewportPosition(c), rowRect.y(), header()->sectionSize(c),
                         rowRect.height());
        PaintCell(*APainter, row, c, cell, first);
        first = false;
        if (FVertGridLines) {
            APainter->setPen(FColors.FBrLines);
            APainter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        }
    }
    if (FHorizGridLines) {
        APainter->setPen(FColors.FBrLines);
        APainter->drawLine(rowRect.left(), rowRect.bottom(), rowRect.right(), rowRect.bottom());
    }
}

// Clipping to the cell keeps text, images and a custom handler from bleeding into neighbouring
// cells. save and restore are paired on both return paths.
void TQvFMXListView::PaintCell(QPainter& APainter, TQvFMXRowItem* ARow, int AColumn, QRect ARect,
                               bool AFirst) const {
    APainter.save();
    APainter.setClipRect(ARect);
    // A handler that returns true replaces all default drawing of the cell.
    if (OnPaintCell && OnPaintCell(const_cast<TQvFMXListView*>(this), APainter, ARow, AColumn, ARect)) {
        APainter.restore();
        return;
    }
    // The top and bottom row margins apply to every cell; the left margin applies only to the
    // first.
    QRect area = ARect.adjusted(0, FRowMargins.top(), 0, -FRowMargins.bottom());
    if (AFirst) {
        area.setLeft(area.left() + FRowMargins.left());
        if (FCheckBoxes && !ARow->Bold()) {
            // The box comes from CheckBoxRect rather than from ARect, so drawing and the mouse hit
            // test use the same rect.
            const QRect box = CheckBoxRect(ARow);
            PaintCheckBox(APainter, ARow, box);
            area.setLeft(box.right() + kGap);
        }
        // The image is a square with the area's height; an index outside the image list draws
        // nothing.
        if (ARow->ImageIndex() >= 0 && ARow->ImageIndex() < FImages.size()) {
            const QRect image(area.left(), area.top(), area.height(), area.height());
            APainter.drawPixmap(image, FImages[ARow->ImageIndex()]);
            area.setLeft(image.right() + kGap);
        }
    }
    const TQvFMXListViewColumn* column = FColumns.GetColumn(AColumn);
    Qt::Alignment alignment = Qt::AlignLeading;
    QFont font = FFontCell;
    // With no matching column, as in a list without columns, the cell keeps leading alignment and
    // the default cell font.
    if (column) {
        area.adjust(column->MargLeft(), 0, -column->MargRight(), 0);
        alignment = column->Alignment();
        if (column->FontSize() > 0)
            font.setPixelSize(column->FontSize());
    }
    font.setBold(ARow->Bold());
    APainter.setFont(font);
    APainter.setPen(FColors.FBrFont);
    // HTML from Para is used only for cells that map to raw column 0. All other text is plain and
    // cut to the width with a trailing ellipsis.
    const QString para = MapColumn(AColumn) == 0 ? ARow->Para() : QString();
    if (para.isEmpty()) {
        const QString text = APainter.fontMetrics().elidedText(CellText(ARow, AColumn),
                                                               Qt::ElideRight, area.width());
        APainter.drawText(area, int(alignment | Qt::AlignVCenter), text);
    } else {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        doc.setHtml(para);
        // The translation centres the laid-out document vertically in the area.
        APainter.translate(area.left(), area.top() + (area.height() - doc.size().height()) / 2);
        doc.drawContents(&APainter, QRectF(0, 0, area.width(), area.height()));
    }
    APainter.restore();
}

void TQvFMXListView::PaintCheckBox(QPainter& APainter, const TQvFMXRowItem* ARow,
                                   const QRect& ABox) const {
    APainter.fillRect(ABox, FColors.FBrCheck);
    APainter.setPen(FColors.FBrCheckLine);
    // The frame is shrunk by one pixel so the outline stays inside the filled box.
    APainter.drawRect(ABox.adjusted(0, 0, -1, -1));
    if (!ARow->Checked())
        return;
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.translate(ABox.topLeft());
    // After scaling, the check mark path is drawn in a unit square stretched to the box. The
    // cosmetic pen keeps its 2-pixel width despite the scale.
    APainter.scale(ABox.width(), ABox.height());
    QPen pen(FColors.FBrCheckMark, 2);
    pen.setCosmetic(true);
    APainter.setPen(pen);
    APainter.drawPath(FPathCheckMark);
    APainter.restore();
}
