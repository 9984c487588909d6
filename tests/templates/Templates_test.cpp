// The templates the program carries, read from its resources as the
// documents and the print dialog read them: every name the documents rely
// on is there, of the right kind, on the page and legible.
#include "CmrTexts.h"
#include "TemplateDrawing.h"

#include "QvGDICtrlObjects.h"
#include "QvGDIGroupObject.h"
#include "QvGDIImageObject.h"
#include "QvGDIShapeObjects.h"
#include "QvGDITextObject.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

namespace {

// Pixels per millimetre at 96 pixels to the inch, so that label sizes can be written in
// millimetres; for example 100 mm × 3.7795 ≈ 377.95 px.
constexpr float Mm = 96.0f / 25.4f;
// Exact values string expected on the search fields, compared as a whole string in
// SearchPromptsAndButtonCaptionsReadBackExactly.
const QString Prompt = QStringLiteral("TextPrompt='Söktext (Namn/Ort)'");

// Goods-table cell names go column by column, rows 1 to rows within each; goods({1, 2}, 2) gives
// edC1R1 edC1R2 edC2R1 edC2R2, and goods({1..7}, 20) gives 140 names.
QStringList goods(std::initializer_list<int> cols, int rows) {
    QStringList names;
    for (int col : cols)
        for (int row = 1; row <= rows; ++row)
            names << QStringLiteral("edC%1R%2").arg(col).arg(row);
    return names;
}

// Gives stem1 to stemN; numbered("Carrier", 4) gives Carrier1 to Carrier4, and a count of 0 gives
// an empty list.
QStringList numbered(const QString& stem, int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << stem + QString::number(i);
    return names;
}

// Splits on single spaces and drops empty parts, so the trailing space in SteIds and any doubled
// space add no empty name.
QStringList split(const char* names) {
    return QString::fromUtf8(names).split(u' ', Qt::SkipEmptyParts);
}

// One row of the parameterised suite below; every TEST_P loads the template FName and checks it
// against these expectations.
struct TTemplateCase {
    // Resource name, given both to TTemplateDrawing and to the ":/resources/" path that
    // UsesOnlyElementsEveryBackEndDraws opens.
    const char* FName;
    // Expected page size in pixels, accepted within 0.05; for A4, 210 × 3.7795 ≈ 793.7 and 297 ×
    // 3.7795 ≈ 1122.5.
    float FWidth, FHeight;
    // Expected count of each control kind. A zero also forbids the kind, because
    // ControlKindsAndCounts compares the number of kinds found with the number of nonzero counts.
    int FEdits, FMemos, FCheckBoxes, FButtons;
    QStringList FControls; // exactly these names, at least
    QStringList FObjects;  // graphic ids
    // When true, the number of distinct control ids must equal FControls.size(), so FControls must
    // hold no duplicate and the template no control beyond it.
    bool FAllControlsNamed; // no control besides FControls
};

// Listed both as required graphic ids and in WaybillShowsThePartOfItsFirstCopy, where only a
// subset of them may be visible.
const QStringList WaybillCopyObjects = split(
    "lblTiEjGenomskrivning lblA_Viktigt lblTiA_Arrow lblStamp lblKoder lblTuM_Kvittens "
    "lblTuM_Datum lblTuM_Namnteckning lblTuM_AviserasNamn lblTuM_AviserasDatum "
    "lblTuM_AviserasKlocka lblTuM_AviserasSign lblTuM_Mottagen lblM_Kontant lineTuM_Mid "
    "lineTuM_H1 lineTuM_H2 lineTiA_H1 lineTiA_H2 polyTiArrowCode");

// Buttons shared by the waybill and the CMR; the waybill's 6 buttons are these 5 plus
// btnSaveDangerous. The delivery note names its 4 buttons itself.
const QStringList DocumentButtons =
    split("btnSaveTemplate btnSaveSender btnSaveReceiver btnSaveGoods btnEditDoc");

// The names here add up to 42 + 5 + 140 = 187, the same as 175 + 1 + 5 + 6 controls, as
// FAllControlsNamed = true requires.
TTemplateCase waybill() {
    return {"WAYBILL", 793.7f, 1122.5f, 175, 1, 5, 6,
            split("edLNotaNr edUtskriftDat edTranspFrtg edAvsAdr1 edAvsAdr2 edAvsPostnummer "
                  "edAvsOrt edAvsGAN edAvsTfn edAvsRef edMotRef edTranspInstr edKod edMotAdr1 "
                  "edMotAdr2 edMotPostnummer edMotOrt edMotGAN edBestOrt cbAvisTfn cbAvisFax "
                  "edAvisering edLevAnv1 edLevAnv2 edEfterkravKr edGironr edEfterkravref "
                  "cbAvsBet cbMotBet cbAnnanBet edFraktbetKod edTranspAvtalNr edFraktbetGAN "
                  "edAntGodkEUR edMotRegNr edAvsPallregNr edLastTillbeh edTypKod edVarunummer "
                  "edKontrolltal memFarligt btnSaveDangerous") +
                DocumentButtons + goods({1, 2, 3, 4, 5, 6, 7}, 20),
            split("fmCount fmWeight fmVolume lblFarligt rectDangerous imgLogo barAvsGAN "
                  "barLNotaNr lblPage lblLMargId lblLMargText rectSender rectReceiver rectGoods") +
                WaybillCopyObjects,
            true};
}

// Each caption id yields two label ids, R1 and R2. The control names here add up to 86, fewer than
// the 109 + 5 controls counted, so FAllControlsNamed must stay false.
TTemplateCase cmr() {
    QStringList captions;
    for (const QString& id : TCmrTexts::Load().CaptionIds())
        captions << QStringLiteral("lbl%1R1").arg(id) << QStringLiteral("lbl%1R2").arg(id);
    return {"CMR", 793.7f, 1122.5f, 109, 0, 0, 5,
            numbered("SenderAddr", 4) + numbered("ConsigneeAddr", 4) +
                split("PlaceDel1 PlaceDel2 PlaceTakeOver1 PlaceTakeOver2 AnnexedDocs1 "
                      "AnnexedDocs2 SendersInst1 SendersInst2 Note1 Note2 edNum1234") +
                numbered("Carrier", 4) + numbered("SuccCarrier", 4) + numbered("CarriersRes", 4) +
                numbered("edChargSend", 4) + numbered("edChargCons", 4) + DocumentButtons +
                goods({1, 2, 3, 4, 5, 6, 7}, 6),
            split("lbl6AR1 lbl24BR2 lblHeadingR1 lblHeadingR2 lblHeadingAR1 lblHeadingAR2 "
                  "lblPageNo lblPageNameR1 lblPageNameR2 lblChargeSend lblChargeCons rectSender "
                  "rectReceiver rectGoods") +
                captions,
            false};
}

// 19 named fields plus goods({1, 2, 4}, 21) = 63 cells give 82 names, matching 78 edits + 4
// buttons; there is no column 3.
TTemplateCase deliveryNote() {
    return {"DELIVERYNOTE", 793.7f, 1122.5f, 78, 0, 0, 4,
            split("Nummer edDatum edERef edVRef edMotAdr1 edMotAdr2 edMotAdr3 edMotPostnummer "
                  "edMotOrt edBuyer edBestAdr1 edBestAdr2 edBestAdr3 edBestPostnr edBestOrt "
                  "btnSaveTemplate btnSaveReceiver btnSaveGoods btnEditDoc") +
                goods({1, 2, 4}, 21),
            split("lblNummer lblFtgLogo lblFtgAdr1 lblFtgAdr2 lblFtgAdr3 lblFtgTelefon lblFtgFax "
                  "lblFtgEPost rectReceiver rectGoods"),
            true};
}

TTemplateCase labelCase(const char* name, float widthMm, float heightMm, const char* ids) {
    return {name, widthMm * Mm, heightMm * Mm, 0, 0, 0, 0, {}, split(ids), true};
}

// Each label carries the ids its column of the label tables names (waybill
// and CMR together); the variant with the waybill number and the 130 x 100
// label have no bar codes and no weight pictogram.
const char* SteIds =
    "edAvsAdr1 edAvsAdr2 edAvsOrt edAvsTfn edUtskriftDat edMotAdr1 edMotAdr2 edMotPostnummer "
    "edMotOrt edLevAnv1 edLevAnv2 xedKolli edWeight sedSTE_LNotaNr sedSTE_Postnumm ";

// The FName values double as test names in INSTANTIATE_TEST_SUITE_P, so they must stay unique and
// made only of letters, digits and underscores. The temporary QByteArray for Label100152STE lives
// until labelCase returns, and split has copied the names by then.
std::vector<TTemplateCase> cases() {
    return {waybill(), cmr(), deliveryNote(),
            labelCase("Label066034E", 66, 34,
                      "edAvsAdr1 edMotAdr1 edMotAdr2 edMotPostnummer edMotOrt xedKolli edWeight"),
            labelCase("Label100152STE", 100, 152,
                      (QByteArray(SteIds) + "edLNotaNr sedSTE_KolliNr barSTE_KolliNr "
                                            "barSTE_Postnummer grpWeight")
                          .constData()),
            labelCase("Label100152STELNotaNr", 100, 152, SteIds),
            labelCase("Label105297STE", 105, 297,
                      "edAvsAdr1 edAvsAdr2 edAvsOrt edAvsAdr1_2 edAvsAdr2_2 edAvsOrt_2 edAvsTfn "
                      "edAvsGAN edUtskriftDat edMotAdr1 edMotAdr2 edMotPostnummer edMotOrt "
                      "edMotAdr1_2 edMotAdr2_2 edMotPostnr_2 edMotOrt_2 edMotAdr1_3 "
                      "edEfterkravKr edGironr edLevAnv1 edLevAnv2 edMotRef_1 edMotRef_2 "
                      "edLNotaNr_1 edLNotaNr_2 edLNotaNr_3 sedSTE_KolliNr1 sedSTE_KolliNr2 "
                      "sedSTE_Postnumm bsKolliId bcSendId_1 bcSendId_2 bcPostnummer xedKolli_1 "
                      "xedKolli_2 edWeight_1 edWeight_2 grpWeight"),
            labelCase("Label130100E", 130, 100,
                      "edAvsAdr1 edAvsAdr2 edAvsAdr3 edAvsGAN edTranspFrtg edMotAdr1 edMotAdr2 "
                      "edMotPostnummer edMotOrt edMotGAN edBestOrt _edBestOrtKod edAvisering "
                      "edLevAnv1 edLevAnv2 edLNotaNr xedKolli edWeight")};
}

// GoogleTest makes a new fixture for each test, so each test loads its template once, on the first
// Drawing() call, and reuses it for all later calls.
class TemplateTest : public ::testing::TestWithParam<TTemplateCase> {
  protected:
    TTemplateDrawing& Drawing() {
        if (!FDrawing)
            FDrawing = std::make_unique<TTemplateDrawing>(QString::fromUtf8(GetParam().FName));
        return *FDrawing;
    }

  private:
    std::unique_ptr<TTemplateDrawing> FDrawing;
};

// The template must load without reported errors and at the page size of its case.
TEST_P(TemplateTest, ReadsWithoutErrorsAtItsPaperSize) {
    EXPECT_TRUE(Drawing().Errors().isEmpty()) << Drawing().Errors().join(u'\n').toStdString();
    EXPECT_NEAR(Drawing().Width(), GetParam().FWidth, 0.05);
    EXPECT_NEAR(Drawing().Height(), GetParam().FHeight, 0.05);
}

// Ids are collected into a set, so a duplicated control id counts once. With FAllControlsNamed
// set, that makes the size check fail.
TEST_P(TemplateTest, CarriesEveryNameTheDocumentsUse) {
    QSet<QString> controls;
    for (const TQvGDIControlObject* control : Drawing().Controls())
        controls.insert(control->Id());
    for (const QString& name : GetParam().FControls)
        EXPECT_TRUE(controls.contains(name)) << "missing control " << name.toStdString();
    if (GetParam().FAllControlsNamed) {
        EXPECT_EQ(controls.size(), GetParam().FControls.size());
    }
    // Graphic objects are looked up without regard to case.
    for (const QString& id : GetParam().FObjects)
        EXPECT_NE(Drawing().Manager().Find(id.toLower()), nullptr) << "missing " << id.toStdString();
}

// Kinds are keyed by the control's type string. The final check fails on any kind outside the
// four; the waybill expects 4 kinds, the CMR 2 and each label 0.
TEST_P(TemplateTest, ControlKindsAndCounts) {
    QHash<QString, int> kinds;
    for (const TQvGDIControlObject* control : Drawing().Controls())
        ++kinds[control->FControl->GetAsString()];
    const TTemplateCase& c = GetParam();
    EXPECT_EQ(kinds.value("TEdit"), c.FEdits);
    EXPECT_EQ(kinds.value("TMemo"), c.FMemos);
    EXPECT_EQ(kinds.value("TCheckBox"), c.FCheckBoxes);
    EXPECT_EQ(kinds.value("TButton"), c.FButtons);
    EXPECT_EQ(kinds.size(), (c.FEdits > 0) + (c.FMemos > 0) + (c.FCheckBoxes > 0) + (c.FButtons > 0));
}

// Hidden controls are included too, and the size is compared as an exact float.
TEST_P(TemplateTest, EveryInputFieldIsArial12) {
    for (const TQvGDIControlObject* control : Drawing().Controls()) {
        EXPECT_EQ(control->FFont.FName->GetAsString(), "Arial") << control->Id().toStdString();
        EXPECT_EQ(control->FFont.FSize->GetAsFloat(), 12.0f) << control->Id().toStdString();
    }
}

// Templates without bar codes pass with no check at all.
TEST_P(TemplateTest, BarCodesAreOfType4) {
    for (TQvGDIObject* object : Drawing().OfType(qgotCtrlBarCode))
        EXPECT_EQ(static_cast<TQvGDICtrlBarCodeObject*>(object)->FBCType->GetAsInteger(), 4)
            << object->Id().toStdString();
}

// Text objects are left out of the first loop; their laid-out runs are checked in the second loop
// against the exact page. Other objects get half a pixel of slack on each side, and only those
// whose GetBounds succeeds are checked.
TEST_P(TemplateTest, NothingLiesOutsideThePage) {
    const QRectF page(0, 0, Drawing().Width(), Drawing().Height());
    for (const TQvGDIObject* object : Drawing().Objects()) {
        float x1, y1, x2, y2;
        if (!dynamic_cast<const TQvGDITextObject*>(object) && object->GetBounds(x1, y1, x2, y2)) {
            EXPECT_TRUE(page.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(x1, y1, x2 - x1, y2 - y1)))
                << object->Id().toStdString() << " " << x1 << "," << y1 << " " << x2 << "," << y2;
        }
    }
    for (const TTextRun& run : Drawing().TextRuns())
        EXPECT_TRUE(page.contains(run.FRect)) << run.FText.toStdString();
}

// Hidden controls are skipped. Each run is shrunk by 0.3 px on every side, so a run that only
// touches a field's edge still passes.
TEST_P(TemplateTest, PrintedTextsKeepClearOfInputFields) {
    for (const TQvGDIControlObject* control : Drawing().Controls()) {
        if (!control->Visible())
            continue;
        const QRectF field(control->FX->GetAsFloat(), control->FY->GetAsFloat(),
                           control->FWidth->GetAsFloat(), control->FHeight->GetAsFloat());
        for (const TTextRun& run : Drawing().TextRuns())
            EXPECT_FALSE(run.FRect.adjusted(0.3, 0.3, -0.3, -0.3).intersects(field))
                << '"' << run.FText.toStdString() << "\" over " << control->Id().toStdString();
    }
}

// Texts are placed by their baselines, whatever font size they have.
TEST_P(TemplateTest, EveryTextStandsOnItsBaseline) {
    for (TQvGDIObject* object : Drawing().OfType(qgotText))
        EXPECT_EQ(static_cast<TQvGDITextObject*>(object)->FVAlign->GetEnumVertAlign(), qgvaBaseline)
            << object->Id().toStdString();
}

// The spans of a hidden text stay hidden when the documents show the text,
// so what they show later is one run of its own.
TEST_P(TemplateTest, TextsShownLaterHaveNoSpans) {
    // Only hidden text objects are checked; visible ones may carry spans.
    for (TQvGDIObject* object : Drawing().OfType(qgotText)) {
        if (!object->Visible()) {
            EXPECT_EQ(static_cast<TQvGDITextObject*>(object)->SpanCount(), 0u)
                << object->Id().toStdString();
        }
    }
}

// Only what the reader and both back ends draw: no paths, style sheets or
// patterns, and no markup the kit's XML reader would swallow as a comment.
TEST_P(TemplateTest, UsesOnlyElementsEveryBackEndDraws) {
    // The raw bytes of the resource are searched as plain substrings, so a marker also matches
    // inside text or attribute values, and the case must match.
    QFile file(QStringLiteral(":/resources/") + QString::fromUtf8(GetParam().FName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char* markup : {"<path", "<style", "<pattern", "<!DOCTYPE", "<![CDATA["})
        EXPECT_FALSE(bytes.contains(markup)) << markup;
}

// A printed text ends before the next rule, box edge or input field.
TEST_P(TemplateTest, PrintedTextsStayInsideTheirBoxes) {
    for (const TTextRun& run : Drawing().TextRuns()) {
        // The room is measured from the run's left edge on its baseline at its font size, and a
        // run may overrun it by 0.5 px.
        const float room = Drawing().RoomRightOf(float(run.FRect.left()), run.FBaseline, run.FSize);
        EXPECT_LE(run.FRect.width(), room + 0.5)
            << '"' << run.FText.toStdString() << "\" at " << run.FRect.left() << "," << run.FBaseline;
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, TemplateTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.FName); });

// Returns nullptr when the id is missing or names an object that is not a control. The id is
// passed as given, not lowercased.
TQvGDIControlObject* control(TTemplateDrawing& drawing, const QString& id) {
    return dynamic_cast<TQvGDIControlObject*>(drawing.Manager().Find(id));
}

// Each case loads its template afresh, and the whole values string must match.
TEST(TemplateValues, SearchPromptsAndButtonCaptionsReadBackExactly) {
    const struct {
        const char* Template;
        const char* Control;
        QString Values;
    } cases[] = {
        {"WAYBILL", "edAvsAdr1", Prompt},
        {"WAYBILL", "edMotAdr1", Prompt},
        {"CMR", "SenderAddr1", Prompt},
        {"CMR", "ConsigneeAddr1", Prompt},
        {"DELIVERYNOTE", "edBuyer", Prompt},
        {"WAYBILL", "btnSaveSender", "Text='Spara'"},
        {"WAYBILL", "btnSaveDangerous", "Text='Spara'"},
        {"CMR", "btnSaveGoods", "Text='Spara'"},
        {"DELIVERYNOTE", "btnSaveReceiver", "Text='Spara'"},
        {"WAYBILL", "btnSaveTemplate", "Text='Spara som mall'"},
        {"CMR", "btnEditDoc", "Text='Redigera'"},
    };
    for (const auto& c : cases) {
        TTemplateDrawing drawing(QString::fromUtf8(c.Template));
        const TQvGDIControlObject* field = control(drawing, c.Control);
        ASSERT_NE(field, nullptr) << c.Control;
        EXPECT_EQ(field->FCtrlValue->GetAsString(), c.Values) << c.Template << " " << c.Control;
    }
}

// The pick lists open under the goods-entry fields at the documents' fixed
// positions; the tables must start there.
TEST(TemplateGeometry, GoodsTablesStartWhereThePickListsOpen) {
    const struct {
        const char* Template;
        const char* FirstCell;
        const char* LastCell;
        float X;
        float MinWidth;
    } cases[] = {
        {"WAYBILL", "edC1R1", "edC7R1", 90.7f, 660},
        {"CMR", "edC1R1", "edC7R1", 68, 680},
        {"DELIVERYNOTE", "edC4R1", "edC2R1", 56, 660},
    };
    // The first cell must lie within 4 px of X, and the last cell's right edge must reach at least
    // X + MinWidth; for the waybill that is 90.7 + 660 = 750.7. In the delivery note, column 4 is
    // the first and column 2 the last.
    for (const auto& c : cases) {
        TTemplateDrawing drawing(QString::fromUtf8(c.Template));
        const TQvGDIControlObject* first = control(drawing, c.FirstCell);
        const TQvGDIControlObject* last = control(drawing, c.LastCell);
        ASSERT_TRUE(first && last) << c.Template;
        EXPECT_NEAR(first->FX->GetAsFloat(), c.X, 4) << c.Template;
        EXPECT_GE(last->GetX2() - c.X, c.MinWidth) << c.Template;
    }
}

TEST(TemplateGeometry, WaybillRowsRunDownTheTableAndTheDangerousGoodsMemoCoversRows10To20) {
    TTemplateDrawing drawing(QStringLiteral("WAYBILL"));
    float previous = 0;
    // The row y values must rise strictly, and all 7 cells of a row must share the y of column 1.
    for (int row = 1; row <= 20; ++row) {
        const TQvGDIControlObject* cell = control(drawing, QStringLiteral("edC1R%1").arg(row));
        ASSERT_NE(cell, nullptr);
        EXPECT_GT(cell->FY->GetAsFloat(), previous);
        previous = cell->FY->GetAsFloat();
        for (int col = 2; col <= 7; ++col)
            EXPECT_EQ(control(drawing, QStringLiteral("edC%1R%2").arg(col).arg(row))->FY->GetAsFloat(),
                      cell->FY->GetAsFloat());
    }
    const TQvGDIControlObject* memo = control(drawing, "memFarligt");
    const QRectF covered(memo->FX->GetAsFloat(), memo->FY->GetAsFloat(), memo->FWidth->GetAsFloat(),
                         memo->FHeight->GetAsFloat());
    const auto* frame = dynamic_cast<TQvGDIRectBaseObject*>(drawing.Manager().Find("rectDangerous"));
    ASSERT_NE(frame, nullptr);
    // Column 4 cell centres lie inside the memo exactly for rows 11–20 and below the frame's top
    // exactly for rows 10–20. So the frame begins between the centres of rows 9 and 10, and the
    // memo between those of rows 10 and 11.
    for (int row = 1; row <= 20; ++row) {
        const TQvGDIControlObject* cell = control(drawing, QStringLiteral("edC4R%1").arg(row));
        const QPointF centre(cell->FX->GetAsFloat() + cell->FWidth->GetAsFloat() / 2,
                             cell->FY->GetAsFloat() + cell->FHeight->GetAsFloat() / 2);
        EXPECT_EQ(covered.contains(centre), row >= 11) << "row " << row;
        EXPECT_EQ(frame->FY->GetAsFloat() < centre.y(), row >= 10) << "row " << row;
    }
}

// The picture holds no bitmap, and its geometry is compared exactly: 105 × 45 at 310, 95.
TEST(TemplateGeometry, WaybillLogoIsAnEmptyPictureAtItsPlace) {
    TTemplateDrawing drawing(QStringLiteral("WAYBILL"));
    const auto* logo = dynamic_cast<TQvGDIImageObject*>(drawing.Manager().Find("imgLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->HasBitmap());
    EXPECT_EQ(logo->FX->GetAsFloat(), 310);
    EXPECT_EQ(logo->FY->GetAsFloat(), 95);
    EXPECT_EQ(logo->FWidth->GetAsFloat(), 105);
    EXPECT_EQ(logo->FHeight->GetAsFloat(), 45);
}

// The template shows part 1: its stamp and code objects, not the receipt.
TEST(TemplateGeometry, WaybillShowsThePartOfItsFirstCopy) {
    // Find is called without lowercasing, and every copy object must exist; 7 of the 20 must be
    // visible and the other 13 hidden.
    TTemplateDrawing drawing(QStringLiteral("WAYBILL"));
    const QSet<QString> firstCopy = {"lblStamp", "lblKoder", "lblTiA_Arrow", "lblTiEjGenomskrivning",
                                     "lineTiA_H1", "lineTiA_H2", "polyTiArrowCode"};
    for (const QString& id : WaybillCopyObjects)
        EXPECT_EQ(drawing.Manager().Find(id)->Visible(), firstCopy.contains(id)) << id.toStdString();
}

TEST(TemplateGeometry, WeightPictogramIsABoxAndAHiddenCross) {
    // The group must hold exactly three members, reached through "group.member" ids. The box must
    // be a rectangle and both crossing polygons hidden; the box's visibility is not checked.
    for (const char* name : {"Label100152STE", "Label105297STE"}) {
        TTemplateDrawing drawing(QString::fromUtf8(name));
        const auto* group = dynamic_cast<TQvGDIGroupObject*>(drawing.Manager().Find("grpWeight"));
        ASSERT_NE(group, nullptr) << name;
        EXPECT_EQ(group->Count(), 3u) << name;
        TQvGDIObject* box = drawing.Manager().FindInGroup("grpWeight.rectBox");
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->Type_(), qgotRect);
        for (const char* cross : {"grpWeight.polyX1", "grpWeight.polyX2"}) {
            TQvGDIObject* line = drawing.Manager().FindInGroup(cross);
            ASSERT_NE(line, nullptr) << name << " " << cross;
            EXPECT_EQ(line->Type_(), qgotPolygon);
            EXPECT_FALSE(line->Visible());
        }
    }
}

} // namespace
