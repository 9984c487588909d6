#pragma once
// The property dialog of one label sheet, with a live picture of the sheet.

#include "LabelSheet.h"
#include "RegisterProps.h"

class QSpinBox;
class TLabelSheetPreview;

class TfrmPropsLabel : public TfrmRegisterProps {
    Q_OBJECT
public:
    explicit TfrmPropsLabel(QWidget* AParent = nullptr);

    QLineEdit* Name;
    QLineEdit* Width;
    QLineEdit* Height;
    QLineEdit* PaperWidth;
    QLineEdit* PaperHeight;
    QSpinBox* ColCount;
    QSpinBox* RowCount;
    QLineEdit* ColDist;
    QLineEdit* RowDist;
    QLineEdit* XOffs;
    QLineEdit* YOffs;
    TLabelSheetPreview* pbPreview;

    // The sheet as the controls describe it; a text that is no number counts as 0.
    TLabelSheet ControlSheet() const;

protected:
    void RowLoaded() override;
    // The name, then a geometry that places at least one label and fits
    // the paper.
    bool CheckInput() override;

private:
    void UpdatePreview();
};
