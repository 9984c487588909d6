/*
 * Paints the label sheet with the template at each free position. While painting it stores each
 * position's rectangle in FClickRects, which mousePressEvent uses to turn a click into a position.
 * The setters only store their value and call update, so every change is shown by the next
 * paintEvent, which reads FSheet, FTemplate and FNext. A click sets FNext itself and emits
 * NextOnSheetClicked.
 */
#include "PrintSheetPreview.h"

#include "LabelTemplate.h"
#include "QvGDITypes.h"
#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPaintObjects.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int NumberPixels = 36;

// The size the template's view box gives, or none.
QSizeF TemplateSize(const TQvGDIManager& AManager)
{
    const TQvGDISvgObject* root = AManager.RootSVG();
    if (!root || !root->FCoords)
        return {};
    return {root->FCoords->FWidth->GetAsFloat(), root->FCoords->FHeight->GetAsFloat()};
}

} // namespace

TPrintSheetPreview::TPrintSheetPreview(QWidget* AParent) : QWidget(AParent)
{
    setFixedSize(210, 297);
}

TPrintSheetPreview::~TPrintSheetPreview() = default;

void TPrintSheetPreview::SetSheet(const std::optional<TLabelSheet>& ASheet)
{
    FSheet = ASheet;
    update();
}

void TPrintSheetPreview::SetTemplate(const QString& AName)
{
    // The old template is dropped first, so a failed load leaves none, and paintEvent then draws
    // only the background.
    FTemplate.reset();
    if (!AName.isEmpty()) {
        auto manager = std::make_unique<TQvGDIManager>();
        try {
            LoadLabelTemplate(*manager, AName);
            FTemplate = std::move(manager);
        } catch (const EQvGDIError&) {
            // Shown without the template; printing reports the fault.
        }
    }
    update();
}

void TPrintSheetPreview::SetNextOnSheet(int APosition)
{
    FNext = APosition;
    update();
}

void TPrintSheetPreview::paintEvent(QPaintEvent*)
{
    // The rectangles are rebuilt on every paint. With no template the list stays empty and clicks
    // do nothing.
    FClickRects.clear();
    if (!FTemplate)
        return;
    QPainter painter(this);
    // A vanished row shows as a sheet without positions.
    const TLabelSheet sheet = FSheet.value_or(TLabelSheet());
    PaintLabelSheet(painter, size(), sheet);
    if (!sheet.IsValid())
        return;
    const QRect page = LabelPageRect(sheet, size());
    // A row or column whose start lies beyond the paper is skipped.
    for (int row = 1; row <= sheet.RowCount && sheet.LabelTop(row) < sheet.PaperHeight; ++row)
        for (int col = 1; col <= sheet.ColCount && sheet.LabelLeft(col) < sheet.PaperWidth; ++col) {
            // Positions count across each row first. With 3 columns, row 2 column 1 has index 3,
            // which is position 4.
            const int index = (row - 1) * sheet.ColCount + col - 1;
            const QRect rect = LabelPreviewRect(sheet, page, row, col);
            // Skipped positions leave default QRects behind, and a default QRect contains no
            // point.
            FClickRects.resize(size_t(index) + 1);
            FClickRects[size_t(index)] = rect;
            PaintPosition(painter, rect, index);
        }
}

void TPrintSheetPreview::PaintPosition(QPainter& APainter, const QRect& ARect, int AIndex)
{
    // Positions before the first unused one are crossed out. With FNext 4, indexes 0 to 2 are
    // crossed.
    if (AIndex < FNext - 1) {
        APainter.save();
        APainter.setPen(QPen(Qt::black, 1));
        APainter.drawLine(ARect.topLeft(), ARect.bottomRight());
        APainter.drawLine(ARect.topRight(), ARect.bottomLeft());
        APainter.restore();
        return;
    }
    const QSizeF drawing = TemplateSize(*FTemplate);
    if (drawing.width() > 0 && drawing.height() > 0) {
        APainter.save();
        TQvGDIFmx gdi(&APainter);
        gdi.FMatrixDrawing->Translate(float(ARect.left()), float(ARect.top()));
        TQvGDIPaintObjects objects(&gdi);
        // The smaller of the two ratios fits the whole template into the rectangle without
        // distorting it.
        objects.SetScale(float(std::min(ARect.width() / drawing.width(), ARect.height() / drawing.height())));
        objects.Paint(0, 0, float(ARect.width()), float(ARect.height()), FTemplate.get(), false, false);
        APainter.restore();
    }
    QFont font = APainter.font();
    font.setBold(true);
    font.setPixelSize(NumberPixels);
    APainter.save();
    APainter.setFont(font);
    APainter.setPen(Qt::black);
    // The number is the print order. With FNext 4, index 3 shows 1 and index 4 shows 2.
    APainter.drawText(ARect, Qt::AlignCenter, QString::number(AIndex - FNext + 2));
    APainter.restore();
}

void TPrintSheetPreview::mousePressEvent(QMouseEvent* AEvent)
{
    int chosen = 0;
    // If several rectangles contain the point, the last one wins.
    for (size_t i = 0; i < FClickRects.size(); ++i)
        if (FClickRects[i].contains(AEvent->position().toPoint()))
            chosen = int(i) + 1;
    // A click outside every position changes nothing and emits nothing.
    if (chosen > 0) {
        FNext = chosen;
        update();
        emit NextOnSheetClicked(chosen);
    }
}
