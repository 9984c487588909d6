/*
 * A fixed-size widget that keeps a copy of one label sheet and repaints it through PaintLabelSheet
 * whenever a new sheet is set.
 */
#include "LabelSheetPreview.h"

#include <QPainter>

TLabelSheetPreview::TLabelSheetPreview(QWidget* AParent) : QWidget(AParent)
{
    setFixedSize(210, 297);
}

void TLabelSheetPreview::SetSheet(const TLabelSheet& ASheet)
{
    FSheet = ASheet;
    update();
}

void TLabelSheetPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintLabelSheet(painter, size(), FSheet);
}
