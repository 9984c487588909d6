// The document base on a form: goods-cell names, the pick lists driven from
// the keyboard, the goods cells' formats and sums, read-only mode, the save
// buttons with their register dialogs, the printable page and the logo.

#include "DocTestSupport.h"
#include "ItemGroupMembers.h"
#include "LNotaDocControls.h"
#include "PropsItem.h"
#include "QvGDIManager.h"
#include "SysVarKeys.h"

#include <QTest>

namespace {

// Test document that exposes SumRows and the weight-times-count switch. Cell returns the goods
// cell "edC<col>R<row>" as a line edit, or null if no such line edit is found.
class TFormDoc : public TTestDoc {
public:
    using TTestDoc::TTestDoc;
    using TTestDoc::SumRows;
    void SetMultWeightVolume(bool AValue) { FMultWeightVolume = AValue; }
    QLineEdit* Cell(int ACol, int ARow) const
    {
        return qobject_cast<QLineEdit*>(FindControl(QStringLiteral("edC%1R%2").arg(ACol).arg(ARow)));
    }
};

// Fixture for the form tests. The document is built but not shown; tests call Show when they need
// visible, focusable controls.
class DocFormTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = std::make_unique<TFormDoc>(surface.get());
    }
    void TearDown() override
    {
        doc.reset();
        DocTest::TearDown();
    }
    // Both steps are needed: the document's own Show and the surface's, so that focus changes and
    // visibility behave as on screen.
    void Show()
    {
        doc->Show();
        ShowSurface();
    }
    QPushButton* Button(const char* AName) const { return Control<QPushButton>(AName); }

    std::unique_ptr<TFormDoc> doc;
};

// NameIsRow accepts only "edC", a column digit 1 to 7, "R" and a row of one or more digits from 1
// up, with nothing after it. The prefix is case-sensitive. On refusal col and row are set to -1.
TEST(DocNames, GoodsCellsAreNamedByColumnAndRow)
{
    const struct {
        const char* name;
        int col, row;
    } cases[] = {
        {"edC1R1", 1, 1},  {"edC7R20", 7, 20}, {"edC4R123", 4, 123}, {"edC0R1", -1, -1}, {"edC8R1", -1, -1},
        {"edC2R0", -1, -1}, {"edC2R", -1, -1},  {"edC2X1", -1, -1},   {"edC2R1a", -1, -1}, {"edC2R-1", -1, -1},
        {"edc2R1", -1, -1}, {"edMotAdr1", -1, -1}, {"", -1, -1},
    };
    for (const auto& c : cases) {
        // Both start at 0, so the expected -1 shows that a refused name still writes them.
        int col = 0, row = 0;
        EXPECT_EQ(TTestDoc::NameIsRow(c.name, col, row), c.col > 0) << c.name;
        EXPECT_EQ(col, c.col) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
    }
}

TEST_F(DocFormTest, TheSeekListFollowsTypingAndTheKeys)
{
    // Sorted by name the list reads Alm Boden, Ek & Söner, Eken AB, which is the order checked
    // below.
    const int ekBoden = AddRow(dm.tblReceivers, {{"Name", "Ek & Söner"}, {"City", "Boden"}});
    const int ekKalix = AddRow(dm.tblReceivers, {{"Name", "Eken AB"}, {"City", "Kalix"}});
    const int alm = AddRow(dm.tblReceivers, {{"Name", "Alm Boden"}, {"City", "Luleå"}});
    Show();
    TQvFMXListView* list = doc->SeekList();
    QLineEdit* name = Edit("edMotAdr1");

    // Focusing the receiver name field opens the seek list and sets EditSeek to sesReceiver.
    name->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(doc->EditSeek(), sesReceiver);
    EXPECT_EQ(VisibleTags(*list), (QList<int>{alm, ekBoden, ekKalix})); // by name
    // The list sits 2 units below the field, as wide as the field and 100 high.
    EXPECT_EQ(list->geometry(), QRect(name->x(), name->geometry().bottom() + 2, name->width(), 100));
    EXPECT_EQ(EditStyleName(name), "QvLNotaEditStyleFocus");

    // Without "/" only the name counts; with it name and city.
    TypeKeys(name, "BODEN");
    EXPECT_EQ(VisibleTags(*list), QList<int>{alm});
    name->clear();
    TypeKeys(name, "ek/");
    EXPECT_EQ(VisibleTags(*list), (QList<int>{ekBoden, ekKalix}));
    TypeKeys(name, "ka");
    EXPECT_EQ(VisibleTags(*list), QList<int>{ekKalix});
    TypeKeys(name, "x");
    EXPECT_FALSE(list->isVisible()); // nothing left to pick
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_TRUE(list->isVisible());

    // Keys move through the list, Enter picks and goes no further.
    name->clear();
    // A single "e" keeps all three rows, because "Alm Boden" also contains an e, so a match need
    // not be at the start.
    TypeKeys(name, "e");
    EXPECT_EQ(list->Rows().VisibleCount(), 3);
    // No row is focused until the first Down, which focuses the first visible row.
    EXPECT_EQ(list->Focused(), nullptr);
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(list->Focused()->Tag(), alm);
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(list->Focused()->Tag(), ekBoden);
    QTest::keyClick(name, Qt::Key_Up);
    EXPECT_EQ(list->Focused()->Tag(), alm);
    int returns = 0;
    QObject::connect(name, &QLineEdit::returnPressed, [&] { ++returns; });
    // While the list is open, Enter picks the focused row and returnPressed is not emitted. Once
    // Escape has closed the list, Enter reaches the field again.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(doc->SeekPicks, 1);
    EXPECT_EQ(returns, 0);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(doc->SeekPicks, 1);
    EXPECT_EQ(returns, 1);

    // Leaving the field closes the list.
    name->clear();
    TypeKeys(name, "a");
    EXPECT_TRUE(list->isVisible());
    // Leaving the field closes the list, resets EditSeek and restores the plain edit style.
    Edit("edMotAdr2")->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(doc->EditSeek(), sesNone);
    EXPECT_EQ(EditStyleName(name), "QvLNotaEditStyle");

    // Switched off in the settings, the list stays closed.
    TIniFile(DataDir() + "SysVar.ini").Write(SysVarKeys::DocSeekReceiver, false);
    Show();
    Type("edMotAdr1", "e");
    EXPECT_FALSE(doc->SeekList()->isVisible());
}

TEST_F(DocFormTest, GoodsComeFromTheListIntoTheRows)
{
    const int planks = AddRow(dm.tblItems, {{"PackingMark", "P1"}, {"Items", 4}, {"PackingType", "Pall"},
                                            {"ItemType", "Plank"}, {"ItemNo", "A-1"}, {"Weight", 125.5}, {"Volume", 0}});
    const int nails = AddRow(dm.tblItems, {{"PackingMark", "S1"}, {"Items", 1}, {"ItemType", "Spik"}});
    const int glue = AddRow(dm.tblItems, {{"PackingMark", "L1"}, {"Items", 2}, {"ItemType", "Lim"}});
    // The member ids include 9999, which is no item, to stand for a member deleted since the group
    // was saved.
    const int group = AddRow(dm.tblItemGroups, {{"Name", "Sats"}, {"Items", EncodeGroupMembers({nails, 9999, glue, planks})}});
    Show();
    TQvFMXListView* goods = doc->GoodsList();
    // The group carries its id negated and comes first, drawn bold, ahead of the items.
    EXPECT_EQ(VisibleTags(*goods), (QList<int>{-group, glue, planks, nails})); // by description
    EXPECT_TRUE(goods->Rows().Item(0)->Bold());

    Edit("edC1R1")->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(goods->isVisible());
    EXPECT_EQ(doc->EditSeek(), sesGoods);
    // The goods list starts at x 10, 2 units below the first goods cell, while the save button is
    // level with that cell.
    EXPECT_EQ(goods->pos(), QPoint(10, Edit("edC1R1")->geometry().bottom() + 2));
    EXPECT_EQ(Button("btnSaveGoods")->y(), Edit("edC1R1")->y());
    EXPECT_EQ(Edit("edC1R1")->placeholderText(), "Söktext (Godsm./Varuslag)");

    // One goods row, and on to the next row.
    PickRow(*goods, planks);
    EXPECT_EQ(Edit("edC1R1")->text(), "P1");
    EXPECT_EQ(Edit("edC2R1")->text(), "4");
    EXPECT_EQ(Edit("edC4R1")->text(), "Plank");
    EXPECT_EQ(Edit("edC6R1")->text(), "125,5");
    EXPECT_EQ(Edit("edC7R1")->text(), "0");
    EXPECT_TRUE(Edit("edC1R2")->hasFocus());

    // A cell that holds text opens no list.
    Edit("edC1R1")->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(goods->isVisible());

    // A group fills the rows that are left, then the list closes; a member
    // deleted since leaves no empty row.
    Edit("edMotOrt")->setFocus(Qt::OtherFocusReason);
    Edit("edC1R1")->clear();
    Edit("edC1R1")->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(goods->isVisible());
    // The group's members fill rows from the first one, Spik then Lim. The unknown id adds no row.
    PickRow(*goods, -group);
    EXPECT_EQ(Edit("edC4R1")->text(), "Spik");
    EXPECT_EQ(Edit("edC4R2")->text(), "Lim");
    EXPECT_FALSE(goods->isVisible());

    // A register that changed is read again when the list opens.
    AddRow(dm.tblItems, {{"ItemType", "Nytt"}});
    Edit("edC1R2")->clear();
    Edit("edC1R2")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(goods->Rows().Count(), 4);
    dm.tblItems.Tag = 1;
    Edit("edC2R2")->setFocus(Qt::OtherFocusReason);
    Edit("edC1R2")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(goods->Rows().Count(), 5);
    EXPECT_EQ(dm.tblItems.Tag, 0);
}

// Numbers are formatted when the cell loses focus.
TEST_F(DocFormTest, NumberCellsAreFormattedOnLeavingAndSummed)
{
    Show();
    // Weight gets one decimal and volume three. With these, "12,345" in column 6 becomes "12,3",
    // "0,5" in column 7 becomes "0,500", a count of "2,6" rounds to "3", and text that doesn't
    // parse is cleared. Column 1 is text and stays as typed.
    doc->SetDecimals(1, 3);
    const struct {
        const char* cell;
        QString typed, shown;
    } cases[] = {
        {"edC6R1", "12,345", "12,3"}, {"edC6R1", "abc", ""},     {"edC2R1", "3 st", ""},
        {"edC2R1", "2,6", "3"},       {"edC7R1", "0,5", "0,500"}, {"edC1R1", "12,345", "12,345"},
        {"edC6R1", "1.5", "1,5"}, // either decimal separator reads as the user meant
    };
    for (const auto& c : cases) {
        Type(c.cell, c.typed);
        Edit("edMotOrt")->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(Edit(c.cell)->text(), c.shown) << c.cell << " " << c.typed.toStdString();
        Edit(c.cell)->clear();
    }
    // Number cells are right-aligned; the text column is not.
    EXPECT_EQ(Edit("edC6R1")->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(Edit("edC1R1")->alignment() & Qt::AlignRight, 0);
    EXPECT_DOUBLE_EQ(FontSizeUnits(Edit("edC1R1")), 11);
    EXPECT_TRUE(Edit("edC1R1")->font().bold());

    // Weight per package is multiplied by the row's count when asked to.
    Edit("edC2R1")->setText("3");
    Edit("edC6R1")->setText("12,5");
    Edit("edC2R2")->setText("2");
    Edit("edC6R2")->setText("10");
    const std::vector<QLineEdit*> counts{doc->Cell(2, 1), doc->Cell(2, 2)};
    const std::vector<QLineEdit*> weights{doc->Cell(6, 1), doc->Cell(6, 2)};
    doc->SumRows(weights, &counts, 2, "fmWeight");
    EXPECT_EQ(DrawingText(*surface, "fmWeight"), "22,50");
    doc->SetMultWeightVolume(true);
    doc->SumRows(weights, &counts, 2, "fmWeight");
    EXPECT_EQ(DrawingText(*surface, "fmWeight"), "57,50");
    doc->SumRows(counts, nullptr, 0, "fmCount");
    EXPECT_EQ(DrawingText(*surface, "fmCount"), "5");
    // NewDoc also resets the drawn sums, to "0".
    doc->NewDoc();
    EXPECT_EQ(DrawingText(*surface, "fmWeight"), "0");
}

TEST_F(DocFormTest, ReadOnlyModeShowsTheFormAsPrinted)
{
    Show();
    Edit("edAvsGAN")->setPlaceholderText("Kundnummer");
    Edit("edAvsGAN")->setText("44");
    Control<QCheckBox>("cbAvsBet")->setChecked(true);

    // Read-only mode switches the edits to the read-only style, blanks their placeholders, takes
    // them out of the focus chain and lets check boxes ignore the mouse. It hides the save buttons
    // and frames and shows only btnEditDoc.
    doc->SetReadOnly(true);
    EXPECT_EQ(EditStyleName(Edit("edAvsGAN")), "QvLNotaEditStyleReadOnly");
    EXPECT_EQ(Edit("edAvsGAN")->placeholderText(), "");
    EXPECT_TRUE(Edit("edAvsGAN")->isReadOnly());
    EXPECT_EQ(Edit("edAvsGAN")->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(Control<QPlainTextEdit>("memFarligt")->isReadOnly());
    EXPECT_TRUE(Control<QCheckBox>("cbAvsBet")->testAttribute(Qt::WA_TransparentForMouseEvents));
    for (const char* button : {"btnSaveTemplate", "btnSaveSender", "btnSaveReceiver", "btnSaveGoods", "btnSaveDangerous"})
        EXPECT_FALSE(Button(button)->isVisible()) << button;
    EXPECT_TRUE(Button("btnEditDoc")->isVisible());
    for (const char* frame : {"rectSender", "rectReceiver", "rectGoods", "rectDangerous"})
        EXPECT_FALSE(surface->SVG()->Find(frame)->Visible()) << frame;

    // A new document is an editable, empty one.
    doc->NewDoc();
    EXPECT_FALSE(doc->ReadOnly());
    EXPECT_EQ(EditStyleName(Edit("edAvsGAN")), "QvLNotaEditStyle");
    EXPECT_EQ(Edit("edAvsGAN")->placeholderText(), "Kundnummer");
    EXPECT_EQ(Edit("edAvsGAN")->text(), "");
    EXPECT_FALSE(Control<QCheckBox>("cbAvsBet")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("cbAvsBet")->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(Button("btnEditDoc")->isVisible());
    EXPECT_TRUE(Button("btnSaveSender")->isVisible());
    EXPECT_TRUE(surface->SVG()->Find("rectSender")->Visible());
    EXPECT_FALSE(surface->SVG()->Find("rectDangerous")->Visible());
}

TEST_F(DocFormTest, SaveButtonsFillTheRegisterDialogsFromTheForm)
{
    // The stored city "BOLLNÄS" differs from the form's "Bollnäs" only in letter case.
    AddRow(dm.tblSenders, {{"Name", "Lindqvist Trä AB"}, {"City", "BOLLNÄS"}});
    AddRow(dm.tblWaybillDan, {{"Name", "UN 1203"}, {"Text", "Bensin"}});
    Show();
    Edit("edAvsAdr1")->setText("Lindqvist Trä AB");
    Edit("edAvsAdr2")->setText("Sågvägen 4");
    Edit("edAvsPostnummer")->setText("821 30");
    Edit("edAvsOrt")->setText("Bollnäs");
    Edit("edAvsTfn")->setText("0278-123");
    Edit("edAvsGAN")->setText("4471203");

    // The same name and city in another letter case is a duplicate.
    dialogs.AddAnswer(QMessageBox::Ok);
    modal.Then([](QDialog& d) {
        EXPECT_EQ(EditText(d, "Name"), "Lindqvist Trä AB");
        EXPECT_EQ(EditText(d, "Address"), "Sågvägen 4");
        EXPECT_EQ(EditText(d, "Zip"), "821 30");
        EXPECT_EQ(EditText(d, "City"), "Bollnäs");
        EXPECT_EQ(EditText(d, "Phone"), "0278-123");
        EXPECT_EQ(EditText(d, "CustNo"), "4471203");
        PressOk(d);
    });
    Button("btnSaveSender")->click();
    EXPECT_EQ(dialogs.Texts(), QStringList{"Avsändaren finns redan: Lindqvist Trä AB/Bollnäs"});
    // After the duplicate warning is answered, a second sender row is still stored with the form's
    // address.
    EXPECT_EQ(Column(dm.tblSenders, "Address"), (QStringList{"", "Sågvägen 4"}));

    // The goods row being entered.
    Edit("edC1R2")->setFocus(Qt::OtherFocusReason);
    for (int col = 1; col <= 7; ++col)
        doc->Cell(col, 2)->setText(QString("c%1").arg(col));
    // The count cell is given a number, since that is what the dialog's Items field is checked
    // against.
    doc->Cell(2, 2)->setText("5");
    modal.Then([](QDialog& d) {
        auto& item = static_cast<TfrmPropsItem&>(d);
        EXPECT_EQ(item.PackingMark->text(), "c1");
        EXPECT_EQ(item.Items->text(), "5");
        EXPECT_EQ(item.PackingType->text(), "c3");
        EXPECT_EQ(item.ItemType->text(), "c4");
        EXPECT_EQ(item.ItemNo->text(), "c5");
        item.Weight->setText("1");
        item.Volume->setText("2");
        PressOk(d);
    });
    Button("btnSaveGoods")->click();
    EXPECT_EQ(Column(dm.tblItems, "ItemType"), QStringList{"c4"});
    // Saving the item reloads the goods list, which now shows the new item.
    EXPECT_EQ(VisibleTags(*doc->GoodsList()).size(), 1);

    // Dangerous goods: the memo under a new name; a name in use is refused.
    TQvFMXListView* dangerous = doc->DangList();
    ASSERT_NE(dangerous, nullptr);
    EXPECT_FALSE(dangerous->isVisible());
    QPlainTextEdit* memo = Control<QPlainTextEdit>("memFarligt");
    // Unlike the other lists, this one sits only 1 unit below its field.
    EXPECT_EQ(dangerous->geometry(), QRect(memo->x(), memo->geometry().bottom() + 1, memo->width(), 100));
    EXPECT_EQ(dangerous->Rows().Count(), 1);
    SetMemoText(memo, "UN 1965\nGasol");
    // " un 1203 " is refused as in use, so names are compared trimmed and without regard to letter
    // case. The accepted name is stored trimmed, and the memo text is stored with CRLF line ends
    // plus a trailing CRLF.
    dialogs.AddInput(true, "  un 1203 ");
    Button("btnSaveDangerous")->click();
    EXPECT_EQ(dialogs.Texts().last(), "Namnet finns redan");
    dialogs.AddInput(true, " UN 1965 ");
    Button("btnSaveDangerous")->click();
    EXPECT_EQ(Column(dm.tblWaybillDan, "Text"), (QStringList{"Bensin", "UN 1965\r\nGasol\r\n"}));
    EXPECT_EQ(Column(dm.tblWaybillDan, "Name"), (QStringList{"UN 1203", "UN 1965"}));
    EXPECT_EQ(dangerous->Rows().Count(), 2);
    // Every queued answer and modal step has to have been used, so no expected dialog was skipped.
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    EXPECT_TRUE(modal.AllStepsUsed());
}

TEST_F(DocFormTest, APrintedPageCarriesTheFieldsAsDrawing)
{
    Show();
    Edit("edMotAdr1")->setText("Berg & Son");
    Edit("edC2R1")->setText("12");
    SetMemoText(Control<QPlainTextEdit>("memFarligt"), "Rad ett\nRad två");
    Control<QCheckBox>("cbAvsBet")->setChecked(true);
    // A hidden field prints nothing even though it holds text.
    Edit("edMotOrt")->hide();
    Edit("edMotOrt")->setText("hidden");

    // Goods cells then print without bold, as checked for the count below.
    doc->SetGoodsBold(false);

    TQvGDIManager page;
    // Building the print page leaves the document read-only.
    doc->HandleGetPrintPage(nullptr, "Test", &page, 0);
    EXPECT_TRUE(doc->ReadOnly());
    // On the page every control is hidden. What they hold is drawn as separate text and check-box
    // objects.
    for (TQvGDIObject* object : page.FindAllControls()) {
        if (object->Type_() == qgotControl) {
            EXPECT_FALSE(object->Visible()) << object->Id().toStdString();
        }
    }
    for (const char* hidden : {"rectSender", "btnSaveTemplate", "btnEditDoc"})
        EXPECT_FALSE(page.Find(hidden)->Visible()) << hidden;

    const auto* placeholder = static_cast<TQvGDIControlObject*>(page.Find("edMotAdr1"));
    const float x = placeholder->FX->GetAsFloat(), y = placeholder->FY->GetAsFloat();
    // The control's height plus 2 is the field height used for placing the printed text.
    const float height = placeholder->FHeight->GetAsFloat() + 2;
    // What printing added follows the copy of the drawing.
    std::vector<TQvGDITextObject*> texts;
    std::vector<TQvGDICtrlCheckBoxObject*> boxes;
    TQvGDISvgObject* root = page.RootSVG();
    // Items from the surface drawing's own item count onward were added by printing.
    for (size_t i = surface->SVG()->RootSVG()->Count(); i < root->Count(); ++i) {
        if (auto* text = dynamic_cast<TQvGDITextObject*>(root->GetItems(i)))
            texts.push_back(text);
        if (auto* box = dynamic_cast<TQvGDICtrlCheckBoxObject*>(root->GetItems(i)))
            boxes.push_back(box);
    }
    ASSERT_EQ(texts.size(), 3u); // two edits and the memo; the hidden field prints nothing
    EXPECT_EQ(texts[0]->FText->GetAsString(), "Berg & Son");
    EXPECT_FLOAT_EQ(texts[0]->FX->GetAsFloat(), x);
    // Where the PDF page sets it, inside the field.
    EXPECT_FLOAT_EQ(texts[0]->FY->GetAsFloat(), y + 0.75f * height);
    // 1.25 × 10.8 gives a printed size of 13.5.
    EXPECT_FLOAT_EQ(texts[0]->FFont.FSize->GetAsFloat(), 1.25f * 10.8f);
    EXPECT_TRUE(texts[0]->FFont.FBold->GetAsBoolean());
    // In the form's font, the one a PDF page has too, not the screen's.
    EXPECT_EQ(texts[0]->FFont.FName->GetAsString(), placeholder->FFont.FName->GetAsString());
    EXPECT_EQ(texts[0]->FFont.FName->GetAsString(), "Arial");
    EXPECT_EQ(texts[2]->FFont.FName->GetAsString(), "Arial");
    EXPECT_EQ(texts[1]->FHAlign->GetAsInteger(), qgaTrailing); // the count is right-aligned
    EXPECT_EQ(texts[1]->FText->GetAsString(), "12");
    EXPECT_FALSE(texts[1]->FFont.FBold->GetAsBoolean()); // as the goods cells show it
    EXPECT_EQ(texts[2]->FindText()->FText->GetAsString(), "Rad ett");
    EXPECT_EQ(texts[2]->Last()->FText->GetAsString(), "Rad två");
    // Boxes are added in drawing order, so index 1 is cbAvsBet, the only checked one.
    ASSERT_EQ(boxes.size(), 3u); // cbAvisTfn, cbAvsBet, cbMotBet
    EXPECT_FALSE(boxes[0]->FChecked->GetAsBoolean());
    EXPECT_TRUE(boxes[1]->FChecked->GetAsBoolean());
    EXPECT_FALSE(boxes[2]->FChecked->GetAsBoolean());
    const auto* boxPlace = static_cast<TQvGDIControlObject*>(page.Find("cbAvsBet"));
    // The printed box is inset 2 from the control's left, and its height is the control's plus 2,
    // less 4.
    EXPECT_FLOAT_EQ(boxes[1]->FX->GetAsFloat(), boxPlace->FX->GetAsFloat() + 2);
    EXPECT_FLOAT_EQ(boxes[1]->FHeight->GetAsFloat(), boxPlace->FHeight->GetAsFloat() + 2 - 4);
}

TEST_F(DocFormTest, TheLogoComesFromTheSettingsInCentimetres)
{
    Show();
    const QString ini = DataDir() + "UserDoc.ini";
    auto* logo = static_cast<TQvGDIImageObject*>(surface->SVG()->Find("imgLogo"));
    // No logo file named in the settings leaves the logo hidden.
    doc->CheckLogo(ini);
    EXPECT_FALSE(logo->Visible());

    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(DataDir() + "logo.png"));
    TIniFile settings(ini);
    // The three values are written as one update.
    settings.BeginUpdate();
    settings.Write(SysVarKeys::LogotypeFilename, DataDir() + "logo.png");
    // Positions are given in centimetres: 2,54 cm across is 96 units, 5,08 cm wide is 192 units,
    // and the default 1 cm down is 96 / 2,54 ≈ 37,80 units.
    settings.Write(SysVarKeys::LogotypeHoriz, 2.54);
    settings.Write(SysVarKeys::LogotypeWidth, 5.08);
    settings.EndUpdate();
    doc->CheckLogo(ini);
    EXPECT_TRUE(logo->Visible());
    EXPECT_EQ(logo->Bitmap()->Bitmap().size(), QSize(8, 4));
    // Drawing units are 1/96 inch: one inch across, 1 cm down (the default).
    EXPECT_FLOAT_EQ(logo->FX->GetAsFloat(), 96);
    EXPECT_NEAR(logo->FY->GetAsFloat(), 37.80f, 0.01f);
    EXPECT_FLOAT_EQ(logo->FWidth->GetAsFloat(), 192);
    // 75,59 units equals 2 cm, and not half of the 192 width that the picture's 8:4 ratio would
    // give.
    EXPECT_NEAR(logo->FHeight->GetAsFloat(), 75.59f, 0.01f);
}

} // namespace
