// The label-sheet register and the picture of a sheet in its dialog.

#include "LabelSheet.h"
#include "LabelSheetPreview.h"
#include "Labels.h"
#include "PropsLabel.h"
#include "QvFMXListView.h"
#include "RegisterTestSupport.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QSpinBox>

namespace {

using LabelsTest = RegisterTest;

// Whole ARGB values, opaque alpha included, as QImage::pixel returns them; every pixel check in
// this file compares against one of these directly.
const QRgb kSilver = 0xFFC0C0C0;
const QRgb kNavy = 0xFF000080;
const QRgb kWhite = 0xFFFFFFFF;
const QRgb kRed = 0xFFFF0000;

// Renders the widget as it looks right now. Converting to ARGB32 gives every grab the same pixel
// format, so pixel comparisons do not depend on the format grab() happens to return.
QImage Picture(QWidget* APreview)
{
    return APreview->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Goes through setValue, so the spin box's valueChanged signal fires as if the user had changed
// it; the cross test below relies on that to repaint the preview.
void SetSpin(const QDialog& ADialog, const char* AName, int AValue)
{
    Child<QSpinBox>(ADialog, AName)->setValue(AValue);
}

TEST_F(LabelsTest, TheWindowListsTheSheetsInTableOrder)
{
    TfrmLabels window;
    // ASSERT rather than EXPECT, because Item(4) below would be out of range with fewer rows.
    ASSERT_EQ(window.lvList->Rows().Count(), 5);
    const TQvFMXRowItem* first = window.lvList->Rows().Item(0);
    QStringList texts;
    for (int c = 0; c < 5; ++c)
        texts << window.lvList->CellText(first, c);
    EXPECT_EQ(texts, QStringList({"130x100x2", "13,00", "10,00", "1", "2"}));
    EXPECT_EQ(window.lvList->CellText(window.lvList->Rows().Item(4), 0), "STE_A4");
    EXPECT_EQ(window.lvList->Columns().GetColumn(1)->Width(), 75);
}

TEST_F(LabelsTest, NewSheetStartsWithA4AndTheLabelsThatFitItAndShowsTheCrossWithoutAColumn)
{
    TfrmLabels window;
    // Queued before acNew fires, and run against the dialog acNew opens, while that dialog is
    // modal.
    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Nytt etikettark");
        EXPECT_EQ(EditText(d, "PaperWidth"), "21,00");
        EXPECT_EQ(EditText(d, "PaperHeight"), "29,70");
        EXPECT_EQ(EditText(d, "Width"), "10,00");
        EXPECT_EQ(EditText(d, "XOffs"), "2,00");
        // 2 + 10 cm wide: one column; 2 + 10 + 1 + 10 cm high: two rows.
        EXPECT_EQ(Child<QSpinBox>(d, "ColCount")->value(), 1);
        EXPECT_EQ(Child<QSpinBox>(d, "RowCount")->value(), 2);
        QWidget* preview = Child<QWidget>(d, "pbPreview");
        const QImage sheet = Picture(preview);
        // With one column and two rows the preview's centre is not red. Once ColCount drops to 0,
        // the error cross takes over: red through the middle, and white off its lines near the
        // right edge.
        EXPECT_NE(sheet.pixel(sheet.width() / 2, sheet.height() / 2), kRed);
        SetSpin(d, "ColCount", 0);
        const QImage cross = Picture(preview);
        EXPECT_EQ(cross.pixel(cross.width() / 2, cross.height() / 2), kRed);
        EXPECT_EQ(cross.pixel(cross.width() - 3, cross.height() / 2), kWhite);
        // Back to one column before saving, so the stored ColCount checked after the dialog is 1.
        SetSpin(d, "ColCount", 1);

        SetEdit(d, "Name", "Mitt ark");
        // Text that is not a number makes OK fail with one message quoting it, and the dialog
        // stays open for the next attempt.
        SetEdit(d, "ColDist", "inte tal");
        PressOk(d);
        EXPECT_NE(d.result(), QDialog::Accepted); // not a number
        // A point decimal is accepted as well and is stored as 1.5.
        SetEdit(d, "ColDist", "1.5");
        PressOk(d);
    });
    window.acNew->trigger();
    EXPECT_EQ(dialogs.Texts(), QStringList({"Ogiltigt tal: inte tal"}));
    ASSERT_TRUE(dm.tblLabels.Locate("Name", {"Mitt ark"}));
    EXPECT_DOUBLE_EQ(dm.tblLabelsPaperHeight->AsFloat(), 29.7);
    EXPECT_DOUBLE_EQ(dm.tblLabelsColDist->AsFloat(), 1.5);
    EXPECT_EQ(dm.tblLabelsColCount->AsInteger(), 1);
    EXPECT_EQ(dm.tblLabelsRowCount->AsInteger(), 2);
    // Six rows: the five in the table plus the saved one, which becomes the focused row.
    EXPECT_EQ(window.lvList->Rows().Count(), 6);
    EXPECT_EQ(window.lvList->CellText(window.lvList->Focused(), 0), "Mitt ark");
}

TEST_F(LabelsTest, ThePageKeepsThePaperProportionsInTheBox)
{
    // The page fills the box in its limiting direction and scales the other. For 29,7 x 21 the
    // width limits at 210 and the height is 21 / 29,7 x 210 ≈ 148. For 10 x 40 the height limits
    // at 297 and the width is 297 x 10 / 40 ≈ 74. A zero width or a non-number gives the cross
    // instead of a page.
    struct Case {
        QString paperWidth, paperHeight;
        bool cross;
        QSize page; // in the 210 x 297 box
    } cases[] = {
        {"21,00", "29,70", false, {210, 297}},
        {"29,7", "21", false, {210, 148}},
        {"10", "40", false, {74, 297}},
        {"0", "29,7", true, {}},
        {"21", "hög", true, {}},
    };
    for (const Case& c : cases) {
        // A fresh dialog each round, so no edit from an earlier case carries over.
        TfrmPropsLabel dialog;
        SetEdit(dialog, "PaperWidth", c.paperWidth);
        SetEdit(dialog, "PaperHeight", c.paperHeight);
        // One 5 x 5 cm label, 1 cm in from the corner, fits inside every page tried.
        SetEdit(dialog, "Width", "5");
        SetEdit(dialog, "Height", "5");
        SetEdit(dialog, "XOffs", "1");
        SetEdit(dialog, "YOffs", "1");
        SetSpin(dialog, "ColCount", 1);
        SetSpin(dialog, "RowCount", 1);
        const QImage image = Picture(dialog.pbPreview);
        const std::string what = (c.paperWidth + " x " + c.paperHeight).toStdString();
        // The preview keeps the 210 x 297 box whatever the paper, so the page sizes in the cases
        // are in its pixels.
        ASSERT_EQ(image.size(), QSize(210, 297));
        if (c.cross) {
            EXPECT_EQ(image.pixel(105, 148), kRed) << what;
            EXPECT_EQ(image.pixel(0, 0), kRed) << what;
            EXPECT_EQ(image.pixel(200, 20), kWhite) << what;
            continue;
        }
        // White inside the page, silver beyond it.
        const QSize page = c.page;
        // Two pixels in from the page's bottom-right corner is still white, so the page reaches
        // its expected size.
        EXPECT_EQ(image.pixel(page.width() - 2, page.height() - 2), kWhite) << what;
        if (page.width() < 210) {
            // One pixel past a page edge narrower than the box must be silver, so the page stops
            // there.
            EXPECT_EQ(image.pixel(page.width() + 1, 10), kSilver) << what;
        }
        if (page.height() < 297) {
            EXPECT_EQ(image.pixel(10, page.height() + 1), kSilver) << what;
        }
        // The label's outline starts one margin in from the page's corner,
        // with the margin lines through that corner.
        const TLabelSheet sheet = dialog.ControlSheet();
        // Uses the same page and label rectangles the painter is expected to draw, so the outline
        // can be found without deriving the scaling again.
        const QRect label = LabelPreviewRect(sheet, LabelPageRect(sheet, image.size()), 1, 1);
        // The 1 cm offset is scaled by page pixels per cm; on A4 that is 1 / 21 x 210 = 10.
        EXPECT_EQ(label.left(), qRound(1 / sheet.PaperWidth * page.width())) << what;
        EXPECT_EQ(image.pixel(label.center().x(), label.bottom()), kNavy) << what;
        EXPECT_EQ(image.pixel(label.right(), label.center().y()), kNavy) << what;
        EXPECT_EQ(image.pixel(label.center()), kWhite) << what;
        // The dotted margin lines go on beyond the label, across and down the page.
        int redAcross = 0, redDown = 0;
        for (int x = label.right() + 1; x < page.width(); ++x)
            redAcross += image.pixel(x, label.top()) == kRed;
        for (int y = label.bottom() + 1; y < page.height(); ++y)
            redDown += image.pixel(label.left(), y) == kRed;
        // More than three red pixels each way shows the line carries on past the label.
        EXPECT_GT(redAcross, 3) << what;
        EXPECT_GT(redDown, 3) << what;
        EXPECT_LT(redAcross, page.width() - label.right() - 1) << what; // dotted, not solid
    }
}

TEST_F(LabelsTest, PaintingAHugeOrTinySheetStaysInTheBox)
{
    // The paper is 1e-12 cm wide against 1e12 cm high, which scales to a page with no width, and
    // the counts are near the int limit. The call has to return, and the centre has to stay
    // silver.
    TLabelSheet sheet;
    sheet.Width = 1e-9;
    sheet.Height = 1e9;
    sheet.PaperWidth = 1e-12;
    sheet.PaperHeight = 1e12;
    sheet.ColCount = 2000000000;
    sheet.RowCount = 2000000000;
    // A QImage made this way is not cleared, so the silver checked below must have been painted.
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    PaintLabelSheet(painter, image.size(), sheet);
    painter.end();
    // A page of no width: nothing but the silver box around it.
    EXPECT_EQ(image.pixel(50, 50), kSilver);
}

TEST_F(LabelsTest, RenamingOnlyInLetterCaseIsNoDuplicate)
{
    TfrmLabels window;
    window.lvList->SetFocused(window.lvList->Rows().Item(0));
    window.lvList->SetSelected(window.lvList->Rows().Item(0), true);
    // The first OK takes another sheet's name and is refused with a message. The second differs
    // from the row's own name only in letter case and is accepted.
    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Redigera etikettark");
        EXPECT_EQ(EditText(d, "Name"), "130x100x2");
        EXPECT_EQ(Child<QSpinBox>(d, "RowCount")->value(), 2);
        SetEdit(d, "Name", "STE x 2");
        PressOk(d);
        SetEdit(d, "Name", "130X100X2");
        PressOk(d);
    });
    window.acEdit->trigger();
    EXPECT_EQ(dialogs.Texts(), QStringList({"Namnet \"STE x 2\" finns redan."}));
    // The renamed row is stored in its new letter case.
    EXPECT_EQ(Column(dm.tblLabels, "Name").first(), "130X100X2");

    // The row's tag is the record's key in tblLabels, used to delete it behind the dialog's back.
    const int id = window.lvList->Focused()->Tag();
    // With the record gone, OK reports it missing; Cancel follows in case the dialog is still
    // open.
    modal.Then([&](QDialog& d) {
        DeleteElsewhere(dm.tblLabels, id);
        SetEdit(d, "Name", "Nytt namn");
        PressOk(d);
        PressCancel(d);
    });
    window.acEdit->trigger();
    EXPECT_EQ(dialogs.Texts().last(), "Kan inte hitta etikettarket.");
    // Four left: the deleted record is gone and the failed OK wrote no new one.
    EXPECT_EQ(dm.tblLabels.RecordCount(), 4);

    window.lvList->SetFocused(window.lvList->Rows().Item(1));
    window.lvList->ClearSelected();
    window.lvList->SetSelected(window.lvList->Rows().Item(1), true);
    // Queued before the delete, so the confirmation it asks for is answered Yes.
    dialogs.AddAnswer(QMessageBox::Yes);
    window.acDelete->trigger();
    EXPECT_EQ(dialogs.Texts().last(), "Radera etikettark?");
    EXPECT_EQ(dm.tblLabels.RecordCount(), 3);
}

} // namespace
