#pragma once
// The label sheet in the printer as the print dialog shows it: positions
// already used crossed, the free ones with the label template and the
// order they will be printed in. A click on a position makes it the first
// unused one.

#include "LabelSheet.h"

#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class TQvGDIManager;

class TPrintSheetPreview : public QWidget {
    Q_OBJECT
public:
    explicit TPrintSheetPreview(QWidget* AParent = nullptr);
    ~TPrintSheetPreview() override;

    // None: nothing to place (the row vanished).
    void SetSheet(const std::optional<TLabelSheet>& ASheet);
    // A resource name; empty or unreadable: the preview stays silver.
    void SetTemplate(const QString& AName);
    void SetNextOnSheet(int APosition);
    int NextOnSheet() const { return FNext; }
    // The label positions as last painted, position 1 first.
    const std::vector<QRect>& ClickRects() const { return FClickRects; }

signals:
    void NextOnSheetClicked(int APosition);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;

private:
    void PaintPosition(QPainter& APainter, const QRect& ARect, int AIndex);

    std::optional<TLabelSheet> FSheet;
    std::unique_ptr<TQvGDIManager> FTemplate;
    int FNext = 1;
    std::vector<QRect> FClickRects;
};
