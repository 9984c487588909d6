// Package labels of the waybill and the CMR note: each of the five label
// templates loaded from the resources as the print dialog loads it, filled
// once per package; the texts and bar-code values of every label, the bar
// codes as a scanner reads them off the painted label, the weight
// pictogram, the label logo, and the values the labels are made of.

#include "CMRTestSupport.h"
#include "DocTestSupport.h"
#include "LNotaDocCMR.h"
#include "LNotaDocWaybill.h"
#include "LNotaResources.h"
#include "LabelTemplate.h"
#include "LabelValues.h"
#include "QvGDIFmx.h"
#include "QvGDIImageObject.h"
#include "QvGDIManager.h"
#include "QvGDIPaintObjects.h"
#include "QvGDIResource.h"
#include "QvGDITextObject.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

// ---- reading a filled label ------------------------------------------------------

QString LabelText(const TQvGDIManager& ALabel, const QString& AId)
{
    // A missing object or one without text gives a marker naming the id, so a failed comparison
    // shows which object it was.
    auto* text = dynamic_cast<TQvGDITextObject*>(ALabel.Find(AId));
    TQvGDITextBaseObject* target = text ? text->FindText() : nullptr;
    return target ? target->FText->GetAsString() : QStringLiteral("<no text %1>").arg(AId);
}

QString BarcodeValue(const TQvGDIManager& ALabel, const QString& AId)
{
    // A bar code's data is read from its attribute named value.
    const TQvGDIValue* value = ALabel.FindValue(AId, QStringLiteral("value"));
    return value ? value->GetAsString() : QStringLiteral("<no bar code %1>").arg(AId);
}

// What a label object shows: the text of a text object, the value of a bar
// code ("bar"/"bc"/"bs" ids), "<hidden>" for a hidden one.
QString Shown(const TQvGDIManager& ALabel, const QString& AId)
{
    const TQvGDIObject* object = ALabel.Find(AId);
    // A hidden object reads as <hidden> whatever it holds, so a table can require that an object
    // not print.
    if (object && !object->Visible())
        return QStringLiteral("<hidden>");
    // The kind is told from the id prefix alone, e.g. bcSendId_1 gives its bar code value and
    // edMotAdr1 its text.
    const bool barcode = AId.startsWith(QLatin1String("bar")) || AId.startsWith(QLatin1String("bc")) ||
                         AId.startsWith(QLatin1String("bs"));
    return barcode ? BarcodeValue(ALabel, AId) : LabelText(ALabel, AId);
}

// The ids the template's file gives its texts and bar codes.
std::set<QString> FilledIds(const QString& ATemplate)
{
    // The ids come from the template file's own text, independent of what the loaded label holds.
    QFile file(QvGDIFindResource(ATemplate));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ATemplate.toStdString();
    const QString svg = QString::fromUtf8(file.readAll());
    std::set<QString> ids;
    // Matches text and qv:ctrlBarCode elements whose id attribute directly follows the tag name;
    // capture 2 is the id.
    static const QRegularExpression element(QStringLiteral(R"re(<(text|qv:ctrlBarCode) id="([^"]+)")re"));
    for (auto match = element.globalMatch(svg); match.hasNext();)
        ids.insert(match.next().captured(2));
    return ids;
}

// The label painted at four times its size and read by zbarimg: the values
// of every bar code found, sorted.
QStringList Scan(const TQvGDIManager& ALabel, const QString& APng)
{
    // The image size is the root's width and height times Scale, rounded up, e.g. a width of 100,2
    // gives 401 pixels.
    constexpr float Scale = 4;
    const TQvGDISvgObject* root = ALabel.RootSVG();
    QImage image(int(std::ceil(root->FCoords->FWidth->GetAsFloat() * Scale)),
                 int(std::ceil(root->FCoords->FHeight->GetAsFloat() * Scale)), QImage::Format_ARGB32_Premultiplied);
    // The image starts white, as the paper of a label.
    image.fill(Qt::white);
    {
        // The painting objects live only in this block, so they are gone before the image is
        // saved.
        TQvGDIFmx gdi(&image);
        TQvGDIPaintObjects painter(&gdi);
        painter.SetScale(Scale);
        // Paint takes a non-const manager, hence the cast.
        painter.Paint(0, 0, float(image.width()), float(image.height()), const_cast<TQvGDIManager*>(&ALabel), false,
                      false);
    }
    // A failed save yields a single message entry, which then shows in the failed comparison.
    if (!image.save(APng))
        return {QStringLiteral("<cannot write %1>").arg(APng)};
    QProcess zbar;
    // --raw prints each value alone on its line without the symbology name, and -q drops the
    // summary.
    zbar.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
               {QStringLiteral("--raw"), QStringLiteral("-q"), APng});
    // A one-minute limit turns a hang into a failure text instead of a blocked test.
    if (!zbar.waitForFinished(60000))
        return {QStringLiteral("<zbarimg did not finish>")};
    // One value per line; sorting removes any dependence on the order in which bar codes are
    // found.
    QStringList found = QString::fromLatin1(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    found.sort();
    return found;
}

QString Today()
{
    // The print date in the default locale's short form, which CMRLabelTest sets to Swedish.
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// ---- the expected labels ---------------------------------------------------------

// One label as the walk should give it.
struct TExpected {
    // Package is the package's number within its goods row and Packages that row's count, e.g. 2
    // and 4 for the second of four.
    int Package, Packages;
    QString K;          // running number
    QString Weights;    // rounded W / rounded TW
    QString WeightText; // the weight cell
};

using TValueOf = std::function<QString(const TExpected&)>;
// Object id -> what it shows on a label.
using TLabelTable = std::map<QString, TValueOf>;

// A value that is the same on every label.
TValueOf Fixed(const QString& AText)
{
    return [AText](const TExpected&) { return AText; };
}

// E.g. "2 / 4" for the second package of a row of four.
TValueOf Slash()
{
    return [](const TExpected& E) { return QStringLiteral("%1 / %2").arg(E.Package).arg(E.Packages); };
}

// E.g. "2 av 4" for the second package of a row of four.
TValueOf Av()
{
    return [](const TExpected& E) { return QStringLiteral("%1 av %2").arg(E.Package).arg(E.Packages); };
}

// The prefix followed by the running number, e.g. "00" + PackageDigits + "005" for label 5.
TValueOf WithK(const QString& APrefix)
{
    return [APrefix](const TExpected& E) { return APrefix + E.K; };
}

TValueOf Weights()
{
    return [](const TExpected& E) { return E.Weights; };
}

TValueOf WeightText()
{
    return [](const TExpected& E) { return E.WeightText; };
}

// Fills the template once per expected label and compares every object of
// the table; the table must name every text and bar code of the template,
// so that no sample text of the template is left on a printed label.
void CheckLabels(TLNotaDoc& ADoc, const QString& ATemplate, const TLabelTable& ATable,
                 const std::vector<TExpected>& ALabels)
{
    // The same loaded label is filled again for each package.
    TQvGDIManager label;
    LoadLabelTemplate(label, ATemplate);
    // Erasing an id the file lacks does nothing, so a table may name ids that only some templates
    // have.
    std::set<QString> unnamed = FilledIds(ATemplate);
    for (const auto& [id, value] : ATable)
        unnamed.erase(id);
    EXPECT_TRUE(unnamed.empty()) << ATemplate.toStdString() << " has objects the table leaves out: "
                                 << QStringList(unnamed.begin(), unnamed.end()).join(' ').toStdString();
    // BeforeBrint runs once before the fills, and label numbers are passed from 1.
    ADoc.BeforeBrint();
    for (size_t i = 0; i < ALabels.size(); ++i) {
        ADoc.HandleGetPrintLabel(nullptr, ATemplate, &label, int(i + 1));
        for (const auto& [id, value] : ATable) {
            if (!label.Find(id))
                continue; // the variant without it; FilledIds names what each has
            // ALabels[i] holds the expectation for label number i + 1.
            EXPECT_EQ(Shown(label, id), value(ALabels[i]))
                << ATemplate.toStdString() << " label " << i + 1 << " " << id.toStdString();
        }
    }
}

// ---- the waybill -------------------------------------------------------------------

constexpr char OrgNumber[] = "1234567890";
constexpr char WaybillNumber[] = "5123400029"; // serial 512340002, check digit 9
// 1234567890 of OrgNumber followed by 40002, which Last5 gives for WaybillNumber.
constexpr char PackageDigits[] = "123456789040002"; // O + L5

// Before each test, writes the number series and organisation number to the Lastnota file and the
// sender details to the SysVar file, so the drawn waybill number and the sender texts are known in
// advance.
class LabelTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        LNotaInitResources();
        TIniFile lastnota(ProgDataPath + SysVarFiles::Lastnota);
        lastnota.BeginUpdate();
        // The number the waybill draws comes from this series; the tests expect it to be
        // WaybillNumber.
        lastnota.WriteString("Nummerserie", "Första", "512340000");
        lastnota.WriteString("Nummerserie", "Antal", "1000");
        lastnota.WriteString("Nummerserie", "Nuvarande", "512340000");
        lastnota.Write(SysVarKeys::OrganisationsnummerNummer, OrgNumber);
        lastnota.EndUpdate();
        TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
        sysVar.BeginUpdate();
        sysVar.Write(SysVarKeys::SenderName, "Quorvel Frakt AB");
        sysVar.Write(SysVarKeys::SenderAddress, "Hamnvägen 1");
        sysVar.Write(SysVarKeys::SenderZip, "702 27");
        sysVar.Write(SysVarKeys::SenderCity, "Örebro");
        sysVar.Write(SysVarKeys::SenderPhone, "019-10 20 30");
        sysVar.Write(SysVarKeys::SenderGAN, "5566778");
        sysVar.Write(SysVarKeys::SenderCarrier1, "Norrby Åkeri AB");
        sysVar.EndUpdate();
    }

    // A waybill shown with its number drawn, the receiver filled in and
    // goods rows of 3 and 4 packages with an empty row between them and a
    // row of two and a half packages after them.
    std::unique_ptr<TLNotaDocWaybill> MakeWaybill()
    {
        // The edits are looked up by name on the surface once Show has run.
        auto waybill = std::make_unique<TLNotaDocWaybill>(surface.get());
        waybill->Show();
        const QList<QPair<const char*, QString>> fields = {
            {"edMotAdr1", "Mottagaren AB"}, {"edMotAdr2", "Lagervägen 12"}, {"edMotPostnummer", "543 21"},
            {"edMotOrt", "Mottagarby"},     {"edLevAnv1", "Lossning 7-15"}, {"edLevAnv2", "Ring före"},
            {"edMotRef", "Ref 77"},         {"edEfterkravKr", "1500"},      {"edGironr", "123-4567"},
            {"edMotGAN", "87654321"},       {"edBestOrt", "Umeå"},          {"edAvisering", "090-12 34"},
            {"edC2R1", "3"},                {"edC6R1", "12,5"},             {"edC6R2", "4"},
            {"edC2R3", "4"},                {"edC6R3", "13,5"},             {"edC2R4", "2,5"}};
        for (const auto& [name, text] : fields) {
            QLineEdit* edit = Edit(name);
            EXPECT_NE(edit, nullptr) << name;
            // A missing edit is reported, but the remaining ones are still filled.
            if (edit)
                edit->setText(text);
        }
        // SumAll runs only after every text is set, so the sums and the label count are taken from
        // them.
        waybill->SumAll();
        return waybill;
    }

    // Packages 1/3 to 3/3 of row 1 (12,5 kg), then 1/4 to 4/4 of row 3
    // (13,5 kg); 30 kg in all.
    static std::vector<TExpected> SevenLabels()
    {
        // Labels 1 to 3 belong to row 1 (12,5 kg, rounded to 12) and labels 4 to 7 to row 3 (13,5
        // kg, rounded to 14); e.g. i = 4 gives package 2 of 4 with K "005".
        std::vector<TExpected> labels;
        for (int i = 0; i < 7; ++i) {
            const bool first = i < 3;
            // %.3d pads the running number to three digits across all labels.
            labels.push_back({first ? i + 1 : i - 2, first ? 3 : 4, QString::asprintf("%.3d", i + 1),
                              first ? "12 / 30" : "14 / 30", first ? "12,5" : "13,5"});
        }
        return labels;
    }
};

TEST_F(LabelTest, EveryPackageOfAWaybillGetsItsLabelOnEachTemplate)
{
    auto waybill = MakeWaybill();
    // The number drawn from the series set up in SetUp.
    ASSERT_EQ(Edit("edLNotaNr")->text(), WaybillNumber);
    // The empty row and the row of two and a half packages get no label.
    EXPECT_EQ(waybill->LabelCount(), 7);

    const QString n = WaybillNumber;
    const TLabelTable receiver = {
        {"edMotAdr1", Fixed("Mottagaren AB")}, {"edMotAdr2", Fixed("Lagervägen 12")},
        {"edMotPostnummer", Fixed("543 21")},  {"edMotOrt", Fixed("Mottagarby")}};
    // insert keeps the table's own entry wherever an id appears in both tables.
    const auto with = [&receiver](TLabelTable ATable) {
        ATable.insert(receiver.begin(), receiver.end());
        return ATable;
    };
    // edAvsOrt joins zip and city with a space; sedSTE_Postnumm holds the receiver zip with its
    // blank removed, 543 21 giving 54321, and the bar code puts 420 in front of that.
    const TLabelTable ste100152 = with({
        {"edAvsAdr1", Fixed("Quorvel Frakt AB")},
        {"edAvsAdr2", Fixed("Hamnvägen 1")},
        {"edAvsOrt", Fixed("702 27 Örebro")},
        {"edAvsTfn", Fixed("019-10 20 30")},
        {"edUtskriftDat", Fixed(Today())},
        {"edLevAnv1", Fixed("Lossning 7-15")},
        {"edLevAnv2", Fixed("Ring före")},
        {"edLNotaNr", Fixed(n)},
        {"sedSTE_LNotaNr", Fixed(n)},
        {"sedSTE_KolliNr", WithK(QStringLiteral("(00)") + PackageDigits)},
        {"barSTE_KolliNr", WithK(QStringLiteral("00") + PackageDigits)},
        {"sedSTE_Postnumm", Fixed("54321")},
        {"barSTE_Postnummer", Fixed("42054321")},
        {"xedKolli", Slash()},
        {"edWeight", Weights()},
    });
    // edAvsGAN puts (96) before the sender number, and bcSendId_2 joins 93, the waybill number, 96
    // and the sender number without brackets.
    const TLabelTable ste105297 = with({
        {"edAvsAdr1", Fixed("Quorvel Frakt AB")},
        {"edAvsAdr2", Fixed("Hamnvägen 1")},
        {"edAvsOrt", Fixed("702 27 Örebro")},
        {"edAvsAdr1_2", Fixed("Quorvel Frakt AB")},
        {"edAvsAdr2_2", Fixed("Hamnvägen 1")},
        {"edAvsOrt_2", Fixed("702 27 Örebro")},
        {"edAvsTfn", Fixed("019-10 20 30")},
        {"edAvsGAN", Fixed("(96)5566778")},
        {"edUtskriftDat", Fixed(Today())},
        {"edMotAdr1_2", Fixed("Mottagaren AB")},
        {"edMotAdr2_2", Fixed("Lagervägen 12")},
        {"edMotPostnr_2", Fixed("543 21")},
        {"edMotOrt_2", Fixed("Mottagarby")},
        {"edMotAdr1_3", Fixed("Mottagaren AB")},
        {"edEfterkravKr", Fixed("1500")},
        {"edGironr", Fixed("123-4567")},
        {"edLevAnv1", Fixed("Lossning 7-15")},
        {"edLevAnv2", Fixed("Ring före")},
        {"edMotRef_1", Fixed("Ref 77")},
        {"edMotRef_2", Fixed("Ref 77")},
        {"edLNotaNr_1", Fixed(n)},
        {"edLNotaNr_2", Fixed("(93)" + n)},
        {"edLNotaNr_3", Fixed(n)},
        {"sedSTE_KolliNr1", WithK(QStringLiteral("(00)") + PackageDigits)},
        {"sedSTE_KolliNr2", WithK(QStringLiteral("(00)") + PackageDigits)},
        {"sedSTE_Postnumm", Fixed("(420)54321")},
        {"bsKolliId", WithK(QStringLiteral("00") + PackageDigits)},
        {"bcSendId_1", Fixed("543 21")},
        {"bcSendId_2", Fixed("93" + n + "965566778")},
        {"bcPostnummer", Fixed("42054321")},
        {"xedKolli_1", Slash()},
        {"xedKolli_2", Slash()},
        {"edWeight_1", Weights()},
        {"edWeight_2", Weights()},
    });
    // _edBestOrtKod is expected empty even though edBestOrt is filled.
    const TLabelTable e130100 = with({
        {"edAvsAdr1", Fixed("Quorvel Frakt AB")},
        {"edAvsAdr2", Fixed("Hamnvägen 1")},
        {"edAvsAdr3", Fixed("702 27 Örebro")},
        {"edAvsGAN", Fixed("5566778")},
        {"edTranspFrtg", Fixed("Norrby Åkeri AB")},
        {"edMotGAN", Fixed("87654321")},
        {"edBestOrt", Fixed("Umeå")},
        {"_edBestOrtKod", Fixed("")},
        {"edAvisering", Fixed("090-12 34")},
        {"edLevAnv1", Fixed("Lossning 7-15")},
        {"edLevAnv2", Fixed("Ring före")},
        {"edLNotaNr", Fixed(n)},
        {"xedKolli", Av()},
        {"edWeight", WeightText()},
    });
    const TLabelTable small = with({
        {"edAvsAdr1", Fixed("Quorvel Frakt AB")},
        {"xedKolli", Av()},
        {"edWeight", WeightText()},
    });
    // Every template is checked against the same seven labels; both 100152 variants share one
    // table.
    const std::vector<TExpected> labels = SevenLabels();
    CheckLabels(*waybill, "Label100152STE", ste100152, labels);
    CheckLabels(*waybill, "Label100152STELNotaNr", ste100152, labels);
    CheckLabels(*waybill, "Label105297STE", ste105297, labels);
    CheckLabels(*waybill, "Label130100E", e130100, labels);
    CheckLabels(*waybill, "Label066034E", small, labels);
}

TEST_F(LabelTest, TheBarCodesOfAPrintedLabelScanAsTheirValues)
{
    // Without zbarimg the test fails rather than skips.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        << "zbarimg (zbar-tools) is not installed; run scripts/setup.sh";
    auto waybill = MakeWaybill();
    // Each PNG goes into a temporary directory that is removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* Template;
        int Label;
        QStringList Scanned; // sorted
    } cases[] = {
        {"Label100152STE", 5, {"00123456789040002005", "42054321"}},
        {"Label105297STE", 1,
         {"00123456789040002001", "42054321", "543 21", QStringLiteral("93") + WaybillNumber + QStringLiteral("965566778")}},
    };
    for (const auto& c : cases) {
        TQvGDIManager label;
        LoadLabelTemplate(label, c.Template);
        waybill->BeforeBrint();
        // Labels 1 to c.Label are filled in turn, leaving the last one, e.g. the fifth for
        // Label100152STE, whose package bar code ends in 005.
        for (int i = 1; i <= c.Label; ++i)
            waybill->HandleGetPrintLabel(nullptr, c.Template, &label, i);
        // Joining the sorted lists with | prints any mismatch on a single line.
        EXPECT_EQ(Scan(label, dir.filePath(QString::fromLatin1(c.Template) + ".png")).join(" | ").toStdString(),
                  c.Scanned.join(" | ").toStdString())
            << c.Template;
    }
}

TEST_F(LabelTest, TheWeightPictogramMarksHeavyPackages)
{
    auto waybill = MakeWaybill();
    const struct {
        const char* Weight;
        bool Black, Crossed;
    } cases[] = {{"15", false, false}, {"15,5", true, false}, {"25", true, false}, {"26", true, true}};
    for (const char* name : {"Label100152STE", "Label105297STE"}) {
        TQvGDIManager label;
        LoadLabelTemplate(label, name);
        for (const auto& c : cases) {
            // Only row 1's weight changes; label 1 is that row's first package.
            Edit("edC6R1")->setText(c.Weight);
            // BeforeBrint runs again after each change, before the label is refilled.
            waybill->BeforeBrint();
            waybill->HandleGetPrintLabel(nullptr, name, &label, 1);
            const TQvGDIValue* fill = label.FindInGroupValue("grpWeight.rectBox", "fill");
            ASSERT_NE(fill, nullptr) << name;
            // The fill is read as an integer colour: 0 for black and 0xFFFFFF for white.
            EXPECT_EQ(fill->GetAsInteger(), c.Black ? 0 : 0xFFFFFF) << name << " " << c.Weight;
            for (const char* cross : {"grpWeight.polyX1", "grpWeight.polyX2"})
                EXPECT_EQ(label.FindInGroup(cross)->Visible(), c.Crossed) << name << " " << c.Weight << " " << cross;
        }
    }
}

TEST_F(LabelTest, TheLabelLogoComesFromTheLabelSettings)
{
    // A 20 by 10 red PNG is written as the logo file.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = DataDir() + "logo.png";
    ASSERT_TRUE(picture.save(file));
    TIniFile labels(ProgDataPath + SysVarFiles::Labels);
    labels.BeginUpdate();
    labels.Write(SysVarKeys::LogotypeFilename, file);
    labels.WriteString("Logotype", "Horiz", "1");
    // The settings use decimal commas, and the positions are in centimetres.
    labels.WriteString("Logotype", "Vert", "2,54");
    labels.WriteString("Logotype", "Width", "3");
    labels.WriteString("Logotype", "Height", "1,5");
    labels.EndUpdate();

    for (const QString& name : LabelTemplateNames()) {
        TQvGDIManager label;
        LoadLabelTemplate(label, name);
        auto* logo = dynamic_cast<TQvGDIImageObject*>(label.Find("imgLogo"));
        ASSERT_NE(logo, nullptr) << name.toStdString();
        EXPECT_TRUE(logo->Visible()) << name.toStdString();
        EXPECT_TRUE(logo->HasBitmap()) << name.toStdString();
        // Centimetres of the label itself: 96 units per inch.
        EXPECT_NEAR(logo->FX->GetAsFloat(), 37.8, 0.01) << name.toStdString();
        // Horiz 1 gives 96 / 2,54 = 37,80, Vert 2,54 gives exactly 96, Width 3 gives 113,39 and
        // Height 1,5 gives 56,69.
        EXPECT_NEAR(logo->FY->GetAsFloat(), 96, 0.01) << name.toStdString();
        EXPECT_NEAR(logo->FWidth->GetAsFloat(), 113.39, 0.01) << name.toStdString();
        EXPECT_NEAR(logo->FHeight->GetAsFloat(), 56.69, 0.01) << name.toStdString();
    }

    // With a logo file that does not exist, the logo is hidden on the next load.
    labels.Write(SysVarKeys::LogotypeFilename, DataDir() + "gone.png");
    TQvGDIManager label;
    LoadLabelTemplate(label, "Label066034E");
    EXPECT_FALSE(label.Find("imgLogo")->Visible());
}

TEST_F(LabelTest, OnlyLabelTemplatesLoadAsLabels)
{
    TQvGDIManager label;
    // label130100e loads even though the template is named Label130100E.
    EXPECT_NO_THROW(LoadLabelTemplate(label, "label130100e"));
    // A resource that is not a label template and an unknown label name both throw EQvGDIError.
    EXPECT_THROW(LoadLabelTemplate(label, "WAYBILL"), EQvGDIError);
    EXPECT_THROW(LoadLabelTemplate(label, "Label999"), EQvGDIError);
}

// ---- the CMR note ------------------------------------------------------------------

class CMRLabelTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The Swedish locale makes the comma the decimal separator for 30,5 and sets the short
        // date Today gives; TearDown restores the system locale.
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        LNotaInitResources();
        // Documents live in the data directory, and the supplied workbook is copied to FDir's path
        // before the note is made.
        ProgDocPath = ProgDataPath;
        CopySuppliedWorkbook(FDir.path());
        note = std::make_unique<TLNotaDocCMR>(surface.get());
        note->Show();
        const QList<QPair<const char*, QString>> fields = {
            {"SenderAddr1", "Quorvel Frakt AB"}, {"SenderAddr2", "Hamnvägen 1"},
            {"SenderAddr3", "702 27 Örebro"},    {"SenderAddr4", "Sverige"},
            {"ConsigneeAddr1", "Empfänger GmbH"}, {"ConsigneeAddr2", "Hafenstraße 3"},
            {"ConsigneeAddr3", "D-101 15"},      {"ConsigneeAddr4", "Berlin"},
            {"PlaceDel1", "Berlin-Mitte"},       {"SendersInst1", "Vorsicht"},
            {"SendersInst2", "Oben"},            {"edC2R1", "2"},
            {"edC6R1", "16"},                    {"edC2R2", "1"},
            {"edC6R2", "30,5"}};
        for (const auto& [name, text] : fields) {
            QLineEdit* edit = Edit(name);
            // A fatal failure in SetUp stops it, and the test body is then skipped.
            ASSERT_NE(edit, nullptr) << name;
            edit->setText(text);
        }
    }
    void TearDown() override
    {
        // The note goes before the surface it was made on, which DocTest::TearDown releases.
        note.reset();
        ProgDocPath.clear();
        QLocale::setDefault(QLocale::system());
        DocTest::TearDown();
    }

    std::unique_ptr<TLNotaDocCMR> note;
};

TEST_F(CMRLabelTest, ANoteOfTwoRowsGivesItsLabelsWithoutWaybillValues)
{
    // Row 1 has 2 packages and row 2 has 1, giving 3 labels.
    EXPECT_EQ(note->LabelCount(), 3);
    // 16 kg, 16 kg, 30,5 kg (halfway to the even 30) of 46,5 (to 46).
    const std::vector<TExpected> labels = {
        {1, 2, "001", "16 / 46", "16"}, {2, 2, "002", "16 / 46", "16"}, {1, 1, "003", "30 / 46", "30,5"}};
    const TLabelTable sender = {{"edAvsAdr1", Fixed("Quorvel Frakt AB")}};
    const TLabelTable receiver = {{"edMotAdr1", Fixed("Empfänger GmbH")},
                                  {"edMotAdr2", Fixed("Hafenstraße 3")},
                                  {"edMotPostnummer", Fixed("D-101 15")}};
    // On a clash, the first table's entry is kept.
    const auto with = [](TLabelTable ATable, const TLabelTable& AMore) {
        ATable.insert(AMore.begin(), AMore.end());
        return ATable;
    };
    // On the note, the sender's fourth line, Sverige, fills edAvsTfn and the consignee's fourth
    // line fills edMotOrt.
    const TLabelTable full = with(with(sender, receiver), {
        {"edAvsAdr2", Fixed("Hamnvägen 1")},
        {"edAvsOrt", Fixed("702 27 Örebro")},
        {"edAvsTfn", Fixed("Sverige")},
        {"edUtskriftDat", Fixed(Today())},
        {"edMotOrt", Fixed("Berlin")},
        {"edLevAnv1", Fixed("Vorsicht")},
        {"edLevAnv2", Fixed("Oben")},
    });
    // Without a waybill number the package ids are only the prefix and the running number, e.g.
    // (00)001; D-101 15 gives 10115 once reduced to digits.
    const TLabelTable ste100152 = with(full, {
        {"edLNotaNr", Fixed("")},
        {"sedSTE_LNotaNr", Fixed("")},
        {"sedSTE_KolliNr", WithK("(00)")},
        {"barSTE_KolliNr", WithK("00")},
        {"sedSTE_Postnumm", Fixed("10115")},
        {"barSTE_Postnummer", Fixed("42010115")},
        {"xedKolli", Slash()},
        {"edWeight", Weights()},
    });
    const TLabelTable ste105297 = with(full, {
        {"edAvsAdr1_2", Fixed("Quorvel Frakt AB")},
        {"edAvsAdr2_2", Fixed("Hamnvägen 1")},
        {"edAvsOrt_2", Fixed("702 27 Örebro")},
        {"edAvsGAN", Fixed("(96)")},
        {"edMotAdr1_2", Fixed("Empfänger GmbH")},
        {"edMotAdr2_2", Fixed("Hafenstraße 3")},
        {"edMotPostnr_2", Fixed("D-101 15")},
        {"edMotOrt_2", Fixed("Berlin")},
        {"edMotAdr1_3", Fixed("Empfänger GmbH")},
        {"edEfterkravKr", Fixed("")},
        {"edGironr", Fixed("")},
        {"edMotRef_1", Fixed("")},
        {"edMotRef_2", Fixed("")},
        {"edLNotaNr_1", Fixed("")},
        {"edLNotaNr_2", Fixed("")},
        {"edLNotaNr_3", Fixed("")},
        {"sedSTE_KolliNr1", Fixed("")},
        {"sedSTE_KolliNr2", Fixed("")},
        {"sedSTE_Postnumm", Fixed("(420)10115")},
        {"bcPostnummer", Fixed("42010115")},
        // Without a waybill the sending id and the package identity would
        // be the template's samples.
        {"bsKolliId", Fixed("<hidden>")},
        {"bcSendId_1", Fixed("<hidden>")},
        {"bcSendId_2", Fixed("<hidden>")},
        {"xedKolli_1", Slash()},
        {"xedKolli_2", Slash()},
        {"edWeight_1", Weights()},
        {"edWeight_2", Weights()},
    });
    // On this template edMotOrt shows the delivery place PlaceDel1 instead of the consignee's
    // town.
    const TLabelTable e130100 = with(with(sender, receiver), {
        {"edAvsAdr2", Fixed("Hamnvägen 1")},
        {"edAvsAdr3", Fixed("702 27 Örebro")},
        {"edMotOrt", Fixed("Berlin-Mitte")},
        {"edLevAnv1", Fixed("Vorsicht")},
        {"edLevAnv2", Fixed("Oben")},
        {"edBestOrt", Fixed("")},
        {"_edBestOrtKod", Fixed("")},
        {"edAvisering", Fixed("")},
        {"edLNotaNr", Fixed("")},
        {"edAvsGAN", Fixed("")},
        {"edMotGAN", Fixed("")},
        {"edTranspFrtg", Fixed("")},
        {"xedKolli", Av()},
        {"edWeight", WeightText()},
    });
    // This template leaves edMotOrt empty on the note.
    const TLabelTable small = with(with(sender, receiver), {
        {"edMotOrt", Fixed("")},
        {"xedKolli", Av()},
        {"edWeight", WeightText()},
    });
    CheckLabels(*note, "Label100152STE", ste100152, labels);
    CheckLabels(*note, "Label100152STELNotaNr", ste100152, labels);
    CheckLabels(*note, "Label105297STE", ste105297, labels);
    CheckLabels(*note, "Label130100E", e130100, labels);
    CheckLabels(*note, "Label066034E", small, labels);
}

// ---- the values labels are made of -------------------------------------------------

TEST(LabelValues, TheNumberGivesTheFiveCharactersBeforeItsCheckDigit)
{
    // Numbers of six or more characters give the five before the last one, e.g. 5123400029 gives
    // 40002; shorter ones come back whole.
    const struct {
        const char* Number;
        const char* Last5;
    } cases[] = {{"5123400029", "40002"}, {"123456", "12345"}, {"12345", "12345"}, {"123", "123"}, {"", ""}};
    for (const auto& c : cases) {
        TLabel label;
        label.Number = c.Number;
        EXPECT_EQ(label.Last5(), c.Last5) << c.Number;
    }
}

// Halves go to the even neighbour (12,5 to 12, 13,5 to 14, -2,5 to -2); other fractions round to
// the nearest, and the result is text without decimals.
TEST(LabelValues, WeightsRoundHalfwayToTheEvenNeighbour)
{
    const struct {
        double Value;
        const char* Text;
    } cases[] = {{12.5, "12"}, {13.5, "14"}, {0.5, "0"}, {15.49, "15"}, {-2.5, "-2"}, {1234.6, "1235"}};
    for (const auto& c : cases)
        EXPECT_EQ(LabelRound(c.Value), c.Text) << c.Value;
}

TEST(LabelValues, OnlyWholePositiveCountsArePackages)
{
    const struct {
        const char* Count;
        int Packages;
    } cases[] = {{"3", 3}, {" 4 ", 4}, {"2,5", 0}, {"", 0}, {"0", 0}, {"-2", 0}, {"tre", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LabelPackages(c.Count), c.Packages) << c.Count;
}

TEST(LabelValues, StripBlankKeepsDigitsAndTheDecimalSeparator)
{
    // Which separator is kept depends on the default locale: under Swedish the comma stays, under
    // C it is dropped, so 12,5 kg becomes 125; blanks, including the no-break space, and letters
    // always go.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(StripBlank("543 21"), "54321");
    EXPECT_EQ(StripBlank("S-543\u00a021"), "54321");
    EXPECT_EQ(StripBlank("12,5 kg"), "12,5");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(StripBlank("12,5 kg"), "125");
    // Restored so that later tests see the system locale.
    QLocale::setDefault(QLocale::system());
}

} // namespace
