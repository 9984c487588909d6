#pragma once
// The live picture of a label sheet beside the sheet's controls.

#include "LabelSheet.h"

#include <QWidget>

class TLabelSheetPreview : public QWidget {
    Q_OBJECT
public:
    explicit TLabelSheetPreview(QWidget* AParent = nullptr);

    void SetSheet(const TLabelSheet& ASheet);
    const TLabelSheet& Sheet() const { return FSheet; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TLabelSheet FSheet;
};
