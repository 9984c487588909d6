/*
 * Builds the label-sheet dialog: bound edits for the label and paper sizes, spacing and offsets in
 * centimetres, spin boxes for the column and row counts, and a TLabelSheetPreview spanning the
 * rows on the right. ControlSheet reads every control into a TLabelSheet; each edit or spin
 * change, RowLoaded and the end of construction pass that sheet to the preview. CheckInput
 * validates the same sheet test by test after the inherited check.
 */
#include "PropsLabel.h"

#include "CommonFuncs.h"
#include "DM.h"
#include "LabelSheetPreview.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "RegisterForms.h"
#include "WidgetFuncs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

TfrmPropsLabel::TfrmPropsLabel(QWidget* AParent)
    : TfrmRegisterProps(DM1->tblLabels,
                        {QStringLiteral("Nytt etikettark"), QStringLiteral("New label sheet"),
                         QStringLiteral("Redigera etikettark"), QStringLiteral("Edit label sheet"),
                         QStringLiteral("Kan inte hitta etikettark"), QStringLiteral("Can not find label sheet"),
                         QStringLiteral("Kan inte hitta etikettarket."), QStringLiteral("Can not find label sheet"),
                         TDialogKind::Info},
                        AParent)
{
    TDM1& dm = *DM1;
    auto* note = new QLabel;
    note->setObjectName(QStringLiteral("lblNote"));
    LangText(note, QStringLiteral("All mått är i centimeter."), QStringLiteral("All units are centimeters"));
    // The note spans grid columns 0 to 2, so the form rows start at 1.
    FGrid->addWidget(note, 0, 0, 1, 3);
    int row = 1;
    // floatEdit adds a labelled edit at the next row and fills it with its start value at two
    // decimals; row is captured by reference, so every helper call advances the same counter.
    const auto floatEdit = [&](const char* sve, const char* eng, const TDbField* field, double start) {
        QLineEdit* edit = AddBoundEdit(FGrid, row++, QString::fromUtf8(sve), QString::fromUtf8(eng), field, 101);
        edit->setText(FloatToStrF(start, 2));
        // Because this connection comes after setText, writing the start value does not reach
        // UpdatePreview, whose pbPreview is only made further down.
        connect(edit, &QLineEdit::textChanged, this, &TfrmPropsLabel::UpdatePreview);
        return edit;
    };
    const auto countSpin = [&](const char* sve, const char* eng, const TDbField* field) {
        AddFormLabel(FGrid, row, QString::fromUtf8(sve), QString::fromUtf8(eng));
        auto* spin = new QSpinBox;
        // Counts are limited to 0..999; 0 is accepted by the spin box and refused later by
        // CheckInput.
        spin->setRange(0, 999);
        BindControl(spin, field, 100);
        FGrid->addWidget(spin, row++, 1);
        connect(spin, &QSpinBox::valueChanged, this, &TfrmPropsLabel::UpdatePreview);
        return spin;
    };
    // hint writes into column 2 of the row just added, hence row - 1, since the helpers have
    // already advanced row.
    const auto hint = [&](const char* text) {
        FGrid->addWidget(new QLabel(QString::fromUtf8(text)), row - 1, 2);
    };
    Name = AddBoundEdit(FGrid, row++, QStringLiteral("Namn"), QStringLiteral("Name"), dm.tblLabelsName);
    Width = floatEdit("Bredd etikett", "Width label", dm.tblLabelsWidth, 10);
    Height = floatEdit("Höjd etikett", "Height label", dm.tblLabelsHeight, 10);
    // Start values: labels 10 × 10 cm, paper A4 at 21 × 29.7 cm, 1 cm between columns and rows, 2
    // cm offsets.
    PaperWidth = floatEdit("Bredd papper", "Width paper", dm.tblLabelsPaperWidth, 21.0);
    hint("A4 = 21,00");
    PaperHeight = floatEdit("Höjd papper", "Height paper", dm.tblLabelsPaperHeight, 29.7);
    hint("A4 = 29,70");
    ColCount = countSpin("Antal kolumner", "Columns", dm.tblLabelsColCount);
    RowCount = countSpin("Antal rader", "Rows", dm.tblLabelsRowCount);
    ColDist = floatEdit("Avst. kolumner", "Column space", dm.tblLabelsColDist, 1);
    RowDist = floatEdit("Avst. rader", "Row space", dm.tblLabelsRowDist, 1);
    XOffs = floatEdit("Förskj. horisontellt", "Horizontal offset", dm.tblLabelsXOffs, 2);
    YOffs = floatEdit("Förskj. vertikalt", "Vertical offset", dm.tblLabelsYOffs, 2);

    pbPreview = new TLabelSheetPreview;
    pbPreview->setObjectName(QStringLiteral("pbPreview"));
    // The preview sits in column 3 from row 0 and spans row rows; by now row is 12, covering the
    // note and all eleven form rows.
    FGrid->addWidget(pbPreview, 0, 3, row, 1, Qt::AlignTop);
    FNameEdit = Name;
    FUniqueName = dm.tblLabelsName;
    // A new sheet starts with as many labels as its start sizes fit, so it
    // is a sheet that can be stored.
    const TLabelSheet start = ControlSheet();
    ColCount->setValue(start.ColumnsThatFit());
    RowCount->setValue(start.RowsThatFit());
    // setValue only emits valueChanged when the count actually changes, so this call makes sure
    // the preview shows the start sheet in every case.
    UpdatePreview();
}

bool TfrmPropsLabel::CheckInput()
{
    // Inherited check first; the geometry tests then run in a fixed order and the first failing
    // one returns what Accept gives for it, so one message shows at a time.
    if (!TfrmRegisterProps::CheckInput())
        return false;
    const TLabelSheet sheet = ControlSheet();
    // cm formats a length with two decimals for the messages below.
    const auto cm = [](double AValue) { return FloatToStrF(AValue, 2); };
    if (sheet.Width <= 0)
        return Accept(LangText(QStringLiteral("Etikettens bredd måste vara större än 0."),
                               QStringLiteral("The label's width must be above 0.")), Width);
    if (sheet.Height <= 0)
        return Accept(LangText(QStringLiteral("Etikettens höjd måste vara större än 0."),
                               QStringLiteral("The label's height must be above 0.")), Height);
    if (sheet.PaperWidth <= 0)
        return Accept(LangText(QStringLiteral("Papperets bredd måste vara större än 0."),
                               QStringLiteral("The paper's width must be above 0.")), PaperWidth);
    if (sheet.PaperHeight <= 0)
        return Accept(LangText(QStringLiteral("Papperets höjd måste vara större än 0."),
                               QStringLiteral("The paper's height must be above 0.")), PaperHeight);
    // ColCount and RowCount come from spin boxes limited to 0..999, so only 0 can fail these two
    // tests.
    if (sheet.ColCount < 1)
        return Accept(LangText(QStringLiteral("Arket måste ha minst en kolumn."),
                               QStringLiteral("The sheet needs at least one column.")), ColCount);
    if (sheet.RowCount < 1)
        return Accept(LangText(QStringLiteral("Arket måste ha minst en rad."),
                               QStringLiteral("The sheet needs at least one row.")), RowCount);
    // Spacing and offsets are read again from their edits rather than from sheet, so the failing
    // edit itself can be handed to Accept.
    for (QLineEdit* edit : {ColDist, RowDist, XOffs, YOffs})
        if (EditToFloat(edit) < 0)
            return Accept(LangText(QStringLiteral("Avstånd och förskjutningar kan inte vara negativa."),
                                   QStringLiteral("Spaces and offsets can not be negative.")), edit);
    // kLabelSheetSlack lets the used width pass the paper width by that margin before the sheet is
    // refused; the message gives the requested count, the reach and the paper width in
    // centimetres, and the count that fits.
    if (sheet.UsedWidth() > sheet.PaperWidth + kLabelSheetSlack)
        return Accept(LangText(QStringLiteral("%1 kolumner får inte plats på papperets bredd: de når %2 cm "
                                              "från kanten, papperet är %3 cm brett. Antal kolumner som "
                                              "får plats: %4."),
                               QStringLiteral("%1 columns do not fit the paper's width: they reach %2 cm "
                                              "from the edge, the paper is %3 cm wide. Columns that fit: "
                                              "%4."))
                          .arg(sheet.ColCount)
                          .arg(cm(sheet.UsedWidth()), cm(sheet.PaperWidth))
                          .arg(sheet.ColumnsThatFit()),
                      ColCount);
    // Same test for the height, reported against the RowCount spin box.
    if (sheet.UsedHeight() > sheet.PaperHeight + kLabelSheetSlack)
        return Accept(LangText(QStringLiteral("%1 rader får inte plats på papperets höjd: de når %2 cm "
                                              "från kanten, papperet är %3 cm högt. Antal rader som "
                                              "får plats: %4."),
                               QStringLiteral("%1 rows do not fit the paper's height: they reach %2 cm "
                                              "from the edge, the paper is %3 cm high. Rows that fit: "
                                              "%4."))
                          .arg(sheet.RowCount)
                          .arg(cm(sheet.UsedHeight()), cm(sheet.PaperHeight))
                          .arg(sheet.RowsThatFit()),
                      RowCount);
    return true;
}

// Builds a fresh TLabelSheet from the controls on every call, with nothing cached, so the preview
// and CheckInput always see the current texts and values.
TLabelSheet TfrmPropsLabel::ControlSheet() const
{
    TLabelSheet sheet;
    sheet.Width = EditToFloat(Width);
    sheet.Height = EditToFloat(Height);
    sheet.PaperWidth = EditToFloat(PaperWidth);
    sheet.PaperHeight = EditToFloat(PaperHeight);
    sheet.ColDist = EditToFloat(ColDist);
    sheet.RowDist = EditToFloat(RowDist);
    sheet.XOffs = EditToFloat(XOffs);
    sheet.YOffs = EditToFloat(YOffs);
    sheet.ColCount = ColCount->value();
    sheet.RowCount = RowCount->value();
    return sheet;
}

// Overrides the inherited RowLoaded hook to redraw the preview from the controls' current
// contents.
void TfrmPropsLabel::RowLoaded()
{
    UpdatePreview();
}

// Connected to every size edit and both count spins, so the picture follows each keystroke and
// step.
void TfrmPropsLabel::UpdatePreview()
{
    pbPreview->SetSheet(ControlSheet());
}
