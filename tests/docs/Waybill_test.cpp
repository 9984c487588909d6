// The waybill driven through its live controls over a real database and a
// number series in a scratch folder: numbers and the user's own company on
// a new form, sums as the user types, register picks, goods groups, the
// dangerous-goods declaration, the four copies, saving with its index row,
// and the files of version 5 and of the old Windows programs.

#include "DocTestSupport.h"
#include "ItemGroupMembers.h"
#include "LNotaDocWaybill.h"
#include "QvGDIManager.h"
#include "QvGDITextObject.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "WaybillNumberSeries.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

// Rows 10 to 20 lie under the declaration in dangerous-goods mode.
constexpr int FirstCoveredRow = 10;

// Gives the name of a goods cell, for example Cell(2, 12) is "edC2R12".
QString Cell(int ACol, int ARow)
{
    return QStringLiteral("edC%1R%2").arg(ACol).arg(ARow);
}

// The full waybill number of a serial number.
QString Full(qint64 ASerial)
{
    // For example, Full(512340002) gives "5123400029", the value checked in
    // WaybillNumberSeries_test.cpp.
    return QString::number(ASerial) + CalcCheckDigit(ASerial);
}

class WaybillTest : public DocTest {
protected:
    // Nuvarande starts at 512340000 with 1000 numbers, so the first drawing gives 512340001. The
    // settings are written before the waybill is made, because showing the form draws numbers and
    // reads the sender fields.
    void SetUp() override
    {
        DocTest::SetUp();
        SetSeries(512340000, 1000, 512340000);
        TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
        sysVar.BeginUpdate();
        sysVar.Write(SysVarKeys::SenderName, "Quorvel Frakt AB");
        sysVar.Write(SysVarKeys::SenderAddress, "Hamnvägen 1");
        sysVar.Write(SysVarKeys::SenderZip, "702 27");
        sysVar.Write(SysVarKeys::SenderCity, "Örebro");
        sysVar.Write(SysVarKeys::SenderPhone, "019-10 20 30");
        sysVar.Write(SysVarKeys::SenderGAN, "5566778");
        sysVar.Write(SysVarKeys::SenderPallregNo, "P-88");
        sysVar.Write(SysVarKeys::SenderCarrier1, "Norrby Åkeri AB");
        sysVar.EndUpdate();
        // The petrol text holds CRLF, which the memo later shows as a plain line break. The two
        // row ids are used with FindKey to choose the register row.
        petrol = AddRow(dm.tblWaybillDan, {{"Name", "Bensin"}, {"Text", "UN 1203 Bensin, 3, II\r\nTunnelkod D/E"}});
        paint = AddRow(dm.tblWaybillDan, {{"Name", "Färg"}, {"Text", "UN 1263 Färg, 3, III"}});

        waybill = std::make_unique<TLNotaDocWaybill>(surface.get());
        waybill->Show();
        ShowSurface();
    }
    void TearDown() override
    {
        // The waybill is destroyed before the base TearDown, because it was built on the fixture's
        // surface.
        waybill.reset();
        DocTest::TearDown();
    }

    // The three keys are written in one update, so the series always sees them together.
    static void SetSeries(qint64 AFirst, qint64 ACount, qint64 ACurrent)
    {
        TIniFile ini(ProgDataPath + SysVarFiles::Lastnota);
        ini.BeginUpdate();
        ini.WriteString("Nummerserie", "Första", QString::number(AFirst));
        ini.WriteString("Nummerserie", "Antal", QString::number(ACount));
        ini.WriteString("Nummerserie", "Nuvarande", QString::number(ACurrent));
        ini.EndUpdate();
    }
    // Writes integers in the Doc section; a bool becomes 0 or 1. The form reads them only on
    // NewDoc or ReadOptions, so a test must call one of these after this.
    static void SetOptions(const QList<QPair<const char*, int>>& AValues)
    {
        TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
        for (const auto& [key, value] : AValues)
            sysVar.WriteInteger("Doc", key, value);
    }
    // If no edit has the given name, this returns "", so a missing control compares as an empty
    // field.
    QString Text(const char* AName) const
    {
        QLineEdit* edit = Edit(AName);
        return edit ? edit->text() : QString();
    }
    bool Checked(const char* AName) const { return Control<QCheckBox>(AName)->isChecked(); }
    QString Sum(const char* AId) const { return DrawingText(*surface, AId); }
    // An unknown id fails the test and reads as not visible.
    bool ObjVisible(const QString& AId) const
    {
        const TQvGDIObject* object = surface->SVG()->Find(AId);
        EXPECT_NE(object, nullptr) << AId.toStdString();
        return object && object->Visible();
    }
    QPlainTextEdit* Memo() const { return Control<QPlainTextEdit>("memFarligt"); }
    QString Lastnota(const QString& AName) const { return DataDir() + "Lastnota/" + AName; }
    // Uses the locale's short date format, the same form the date field is compared against.
    QString Today() const { return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat); }

    int petrol = 0;
    int paint = 0;
    std::unique_ptr<TLNotaDocWaybill> waybill;
};

// Showing the form draws twice, 512340001 and then 512340002, and the field shows Full(512340002).
TEST_F(WaybillTest, ANewWaybillHasANumberTheDateAndTheUsersOwnCompany)
{
    // Showing draws twice; the second number is the one shown.
    EXPECT_EQ(Text("edLNotaNr"), "5123400029");
    EXPECT_EQ(TIniFile(ProgDataPath + SysVarFiles::Lastnota).Read(SysVarKeys::NummerserieNuvarande), 512340002);
    EXPECT_EQ(Text("edUtskriftDat"), Today());
    EXPECT_EQ(Text("edAvsAdr1"), "Quorvel Frakt AB");
    EXPECT_EQ(Text("edAvsAdr2"), "Hamnvägen 1");
    // The own company's postal code goes into the place of dispatch.
    EXPECT_EQ(Text("edAvsOrt"), "702 27 Örebro");
    EXPECT_EQ(Text("edAvsPostnummer"), "");
    EXPECT_EQ(Text("edAvsTfn"), "019-10 20 30");
    EXPECT_EQ(Text("edAvsGAN"), "5566778");
    EXPECT_EQ(Text("edAvsPallregNr"), "P-88");
    EXPECT_EQ(Text("edTranspFrtg"), "Norrby Åkeri AB");
    for (const char* sum : {"fmCount", "fmWeight", "fmVolume"})
        EXPECT_EQ(Sum(sum), "0") << sum;
    EXPECT_TRUE(Memo()->isHidden());
    EXPECT_FALSE(ObjVisible("lblFarligt"));
    // Normal mode has 20 goods rows; dangerous-goods mode leaves 9.
    EXPECT_EQ(waybill->DocMaxRow(), 20);

    // Without a postal code no blank is left in front of the city.
    TIniFile(ProgDataPath + SysVarFiles::SysVar).Write(SysVarKeys::SenderZip, "");
    waybill->NewDoc();
    EXPECT_EQ(Text("edAvsOrt"), "Örebro");
    EXPECT_EQ(Text("edLNotaNr"), Full(512340003));
}

// With weight per package, each row's weight is multiplied by its count: 3×12,5 + 2×10 = 57,5.
// With weight per row, the weights are just added: 12,5 + 10 = 22,5. The third case gives a volume
// of 4×0,25 = 1,00 with two decimals. In the fourth case, 2,5 packages of 4 give 10,0, and its
// count is not compared because the cell is never left.
TEST_F(WaybillTest, TheSumsFollowTheCellsAsTheUserTypes)
{
    const struct {
        const char* Name;
        bool PerPackage;
        int SumWeightDecimals, SumVolumeDecimals;
        QList<QPair<QString, QStringList>> Typed; // cell name, keys
        QString Count, Weight, Volume; // an empty count is not compared
    } cases[] = {
        {"weight per package", true, 1, 0,
         {{"edC2R1", {"3"}}, {"edC6R1", {"12,5"}}, {"edC2R2", {"2"}}, {"edC6R2", {"10"}}}, "5", "57,5", "0"},
        {"weight per row", false, 1, 0,
         {{"edC2R1", {"3"}}, {"edC6R1", {"12,5"}}, {"edC2R2", {"2"}}, {"edC6R2", {"10"}}}, "5", "22,5", "0"},
        {"a count typed after its weight", true, 0, 2,
         {{"edC7R3", {"0,25"}}, {"edC2R3", {"4"}}}, "4", "0", "1,00"},
        // The count's own cell rounds it only when the user leaves it.
        {"two and a half packages", true, 1, 0, {{"edC6R1", {"4"}}, {"edC2R1", {"2,5"}}}, "", "10,0", "0"},
        {"letters count nothing", false, 0, 0, {{"edC2R1", {"tre"}}, {"edC2R4", {"3"}}}, "3", "0", "0"},
        {"the last row", false, 0, 1, {{"edC2R20", {"7"}}, {"edC7R20", {"1,5"}}}, "7", "0", "1,5"},
    };
    for (const auto& c : cases) {
        // These options are written before NewDoc, so the new form picks them up.
        SetOptions({{"MultWeightVolume", c.PerPackage}, {"DecimalsSumWeight", c.SumWeightDecimals},
                    {"DecimalsSumVolume", c.SumVolumeDecimals}, {"DecimalsWeight", 1}, {"DecimalsVolume", 2}});
        waybill->NewDoc();
        for (const auto& [cell, keys] : c.Typed)
            Type(cell.toLatin1().constData(), keys.join(QString()));
        if (!c.Count.isEmpty()) {
            EXPECT_EQ(Sum("fmCount"), c.Count) << c.Name;
        }
        EXPECT_EQ(Sum("fmWeight"), c.Weight) << c.Name;
        EXPECT_EQ(Sum("fmVolume"), c.Volume) << c.Name;
    }
}

TEST_F(WaybillTest, PickedSendersAndReceiversFillTheirFields)
{
    const int lindqvist = AddRow(dm.tblSenders, {{"Name", "Lindqvist Trä AB"}, {"Address", "Sågvägen 4"},
                                                 {"Zip", "821 30"}, {"City", "Bollnäs"}, {"Phone", "0278-123 45"},
                                                 {"CustNo", "4471203"}});
    // The field is cleared first so the typed "lind" becomes the whole search text, which matches
    // only the one sender.
    Edit("edAvsAdr1")->clear();
    Type("edAvsAdr1", "lind");
    ASSERT_TRUE(waybill->SeekList()->isVisible());
    ASSERT_EQ(VisibleTags(*waybill->SeekList()), QList<int>{lindqvist});
    QTest::keyClick(Edit("edAvsAdr1"), Qt::Key_Down);
    QTest::keyClick(Edit("edAvsAdr1"), Qt::Key_Return);
    EXPECT_FALSE(waybill->SeekList()->isVisible());
    // A picked sender keeps postal code and city apart.
    const QStringList sender = {Text("edAvsAdr1"), Text("edAvsAdr2"), Text("edAvsPostnummer"), Text("edAvsOrt"),
                                Text("edAvsTfn"), Text("edAvsGAN")};
    EXPECT_EQ(sender, QStringList({"Lindqvist Trä AB", "Sågvägen 4", "821 30", "Bollnäs", "0278-123 45", "4471203"}));

    const struct {
        const char* Name;
        QList<QPair<QString, QVariant>> Row;
        QString City;
        bool NotifyPhone, NotifyFax, SenderPays, ReceiverPays, OtherPays;
    } cases[] = {
        {"by telephone, receiver pays",
         {{"Name", "Berg & Son Bygg"}, {"City", "Karlstad"}, {"Avisering", 1}, {"Payment", 2}},
         "Karlstad", true, false, false, true, false},
        {"abroad, by fax, another payer",
         {{"Name", "Fjord AS"}, {"City", "Oslo"}, {"Country", "Norge"}, {"Avisering", 2}, {"Payment", 3}},
         "Oslo, Norge", false, true, false, false, true},
        {"no notice, sender pays",
         {{"Name", "Kvarn AB"}, {"City", "Visby"}, {"Avisering", 0}, {"Payment", 1}},
         "Visby", false, false, true, false, false},
    };
    // Each receiver gets the same shared fields, so only notice, payment and country differ
    // between cases. Avisering 1 ticks phone and 2 ticks fax. Payment 1, 2 and 3 tick sender,
    // receiver and other. A country is added to the city after ", ".
    for (const auto& c : cases) {
        QList<QPair<QString, QVariant>> row = c.Row;
        row += {{"Address", "Hamngatan 12"}, {"Zip", "652 24"}, {"GAN", "77"}, {"DestCity", "Terminal"},
                {"DeliveryNotes1", "Ring först"}, {"DeliveryNotes2", "Port 3"}, {"PhoneFax", "054-11"},
                {"PallNr", "PR-9"}, {"FreightCo", "Fjärrfrakt"}};
        const int id = AddRow(dm.tblReceivers, row);
        // Ticks of the previous receiver must not stay.
        for (const char* box : {"cbAvisTfn", "cbAvisFax", "cbAvsBet", "cbMotBet", "cbAnnanBet"})
            Control<QCheckBox>(box)->setChecked(true);
        // Focus goes to another field first, so entering the cleared name field is a new entry
        // that opens the seek list.
        Edit("edMotAdr2")->setFocus(Qt::OtherFocusReason);
        Edit("edMotAdr1")->clear();
        Edit("edMotAdr1")->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waybill->SeekList()->isVisible()) << c.Name;
        PickRow(*waybill->SeekList(), id);
        // Row[0] is the Name pair in every case.
        EXPECT_EQ(Text("edMotAdr1"), c.Row[0].second.toString()) << c.Name;
        EXPECT_EQ(Text("edMotOrt"), c.City) << c.Name;
        const QStringList fields = {Text("edMotAdr2"), Text("edMotPostnummer"), Text("edMotGAN"), Text("edBestOrt"),
                                    Text("edLevAnv1"), Text("edLevAnv2"), Text("edAvisering"),
                                    Text("edAvsPallregNr"), Text("edTranspFrtg")};
        // The receiver's PallNr and FreightCo also overwrite the pallet register and carrier
        // fields of the form, not only receiver fields.
        EXPECT_EQ(fields, QStringList({"Hamngatan 12", "652 24", "77", "Terminal", "Ring först", "Port 3", "054-11",
                                       "PR-9", "Fjärrfrakt"}))
            << c.Name;
        EXPECT_EQ(Checked("cbAvisTfn"), c.NotifyPhone) << c.Name;
        EXPECT_EQ(Checked("cbAvisFax"), c.NotifyFax) << c.Name;
        EXPECT_EQ(Checked("cbAvsBet"), c.SenderPays) << c.Name;
        EXPECT_EQ(Checked("cbMotBet"), c.ReceiverPays) << c.Name;
        EXPECT_EQ(Checked("cbAnnanBet"), c.OtherPays) << c.Name;
        EXPECT_FALSE(waybill->SeekList()->isVisible()) << c.Name;
    }
}

// Item i has count i and weight 10×i. The picked group fills rows from the focused one until the
// usable rows run out. From row 18, only items 1 to 3 fit. In dangerous-goods mode, row 8 takes
// only items 1 and 2, because row 10 is covered.
TEST_F(WaybillTest, AGoodsGroupFillsTheRowsLeftOnTheForm)
{
    QList<int> members;
    for (int i = 1; i <= 5; ++i)
        members << AddRow(dm.tblItems, {{"PackingMark", QStringLiteral("M%1").arg(i)}, {"Items", i},
                                        {"PackingType", "Pall"}, {"ItemType", QStringLiteral("Vara %1").arg(i)},
                                        {"ItemNo", QStringLiteral("V%1").arg(i)}, {"Weight", 10 * i},
                                        {"Volume", 0}});
    const int group = AddRow(dm.tblItemGroups, {{"Name", "Fem varor"}, {"Items", EncodeGroupMembers(members)}});
    const struct {
        const char* Name;
        bool Dangerous;
        int FirstRow, LastRow;
    } cases[] = {
        {"row 18 of 20", false, 18, 20},
        {"row 8 above the declaration", true, 8, 9},
    };
    for (const auto& c : cases) {
        // The group was added after SetUp had shown the form, so the form is shown again to load
        // it into the goods list.
        waybill->Show(); // the goods list is filled when the form is shown
        waybill->SetDangerous(c.Dangerous);
        Edit(Cell(1, c.FirstRow).toLatin1().constData())->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waybill->GoodsList()->isVisible()) << c.Name;
        // The group is picked through the tag -group.
        PickRow(*waybill->GoodsList(), -group);
        for (int row = c.FirstRow; row <= c.LastRow; ++row) {
            const int item = row - c.FirstRow + 1;
            const QStringList cells = {Edit(Cell(1, row).toLatin1())->text(), Edit(Cell(2, row).toLatin1())->text(),
                                       Edit(Cell(3, row).toLatin1())->text(), Edit(Cell(4, row).toLatin1())->text(),
                                       Edit(Cell(5, row).toLatin1())->text(), Edit(Cell(6, row).toLatin1())->text(),
                                       Edit(Cell(7, row).toLatin1())->text()};
            EXPECT_EQ(cells, QStringList({QStringLiteral("M%1").arg(item), QString::number(item), "Pall",
                                          QStringLiteral("Vara %1").arg(item), QStringLiteral("V%1").arg(item),
                                          QString::number(10 * item), ""}))
                << c.Name << " row " << row;
        }
        if (c.Dangerous) {
            EXPECT_EQ(Edit("edC1R10")->text(), "") << "nothing goes under the declaration";
        }
        EXPECT_FALSE(waybill->GoodsList()->isVisible()) << c.Name;
        // The counts are 1+2+…+n for n filled rows: 3 rows give 6 and 2 rows give 3.
        const int count = (c.LastRow - c.FirstRow + 1) * (c.LastRow - c.FirstRow + 2) / 2;
        EXPECT_EQ(Sum("fmCount"), QString::number(count)) << c.Name;
    }
}

TEST_F(WaybillTest, TheDangerousGoodsDeclarationTakesThePlaceOfRows10To20)
{
    // A count typed in row 12 before the mode goes on stays in the sums after the row is hidden.
    Type("edC2R12", "4");
    ASSERT_TRUE(dm.tblWaybillDan.FindKey({petrol})); // as the register leaves it after "Välj"
    waybill->SetDangerous(true);
    EXPECT_TRUE(waybill->Dangerous());
    EXPECT_TRUE(Memo()->isVisibleTo(surface.get()));
    EXPECT_EQ(Memo()->toPlainText(), "UN 1203 Bensin, 3, II\nTunnelkod D/E");
    EXPECT_TRUE(ObjVisible("lblFarligt"));
    EXPECT_TRUE(ObjVisible("rectDangerous"));
    EXPECT_EQ(waybill->DocMaxRow(), 9);
    for (int row = 1; row <= 20; ++row)
        for (int col = 1; col <= 7; ++col)
            EXPECT_EQ(Edit(Cell(col, row).toLatin1())->isHidden(), row >= FirstCoveredRow) << col << "/" << row;

    // Choosing again while the mode is on keeps what the user wrote.
    Memo()->setPlainText("UN 1203 Bensin, 3, II, 40 l");
    ASSERT_TRUE(dm.tblWaybillDan.FindKey({paint}));
    // Choosing a different register row while the mode is on must not replace the memo.
    waybill->SetDangerous(true);
    EXPECT_EQ(Memo()->toPlainText(), "UN 1203 Bensin, 3, II, 40 l");

    // Hidden rows still count; they are not saved.
    Type("edC2R1", "1");
    // The count is 4 from hidden row 12 plus 1 from row 1.
    EXPECT_EQ(Sum("fmCount"), "5");
    const QString file = DataDir() + "dangerous.xml";
    waybill->SaveToFile(file, true);
    const QByteArray saved = ReadFile(file);
    // The memo is saved with CRLF line ends, and the hidden row 12 is not saved.
    EXPECT_TRUE(saved.contains("<memFarligt type=\"memo\">UN 1203 Bensin, 3, II, 40 l\r\n</memFarligt>")) << saved.data();
    EXPECT_FALSE(saved.contains("edC2R12"));

    waybill->NewDoc();
    EXPECT_FALSE(waybill->Dangerous());
    EXPECT_TRUE(Memo()->isHidden());
    EXPECT_FALSE(Edit("edC2R12")->isHidden());
    EXPECT_EQ(waybill->DocMaxRow(), 20);

    // The file switches the mode on again and shows its own text.
    waybill->LoadFromFile(file, true);
    // Loading read-only turns the mode back on. The count drops to 1 because row 12 was never
    // saved.
    EXPECT_TRUE(waybill->Dangerous());
    EXPECT_EQ(Memo()->toPlainText(), "UN 1203 Bensin, 3, II, 40 l");
    EXPECT_TRUE(Edit("edC2R12")->isHidden());
    EXPECT_FALSE(ObjVisible("rectDangerous")) << "no highlight frames while read-only";
    EXPECT_EQ(Sum("fmCount"), "1");
}

// Each copy has its own id, page number, margin text and set of visible boxes. The margin text is
// compared in tagged form, with line breaks written as \n. Both barcodes must be the same on every
// page.
TEST_F(WaybillTest, EachCopyShowsItsOwnMarginTextAndBoxes)
{
    const QStringList receipt = {"lblTuM_Kvittens",     "lblTuM_Datum",          "lblTuM_Namnteckning",
                                 "lblTuM_AviserasNamn", "lblTuM_AviserasDatum",  "lblTuM_AviserasKlocka",
                                 "lblTuM_AviserasSign", "lblTuM_Mottagen",       "lineTuM_Mid",
                                 "lineTuM_H1",          "lineTuM_H2"};
    const QStringList stamp = {"lblStamp", "lblKoder", "lblTiA_Arrow", "lineTiA_H1", "lineTiA_H2", "polyTiArrowCode"};
    const QStringList all = receipt + stamp + QStringList{"lblTiEjGenomskrivning", "lblA_Viktigt", "lblM_Kontant"};
    const struct {
        QString Id, Margin;
        QStringList Shown;
    } copies[] = {
        {"Ti", "Transport-\\ninstruktion\\n(registrerings-\\nunderlag)", stamp + QStringList{"lblTiEjGenomskrivning"}},
        {"Tu", "Transport-\\nföretagets\\nutlämnings-\\nkvitto", receipt + QStringList{"lblA_Viktigt"}},
        {"M", "Mottagarens\\nblad", receipt},
        {"A", "Avsändarens\\nblad", stamp},
    };
    EXPECT_EQ(waybill->PageCount(), 4);
    EXPECT_EQ(waybill->PageNames(), QStringList({"1, Transportinstruktioner", "2, Transportföretagets utlämningskvitto",
                                                 "3, Mottagarens blad", "4, Avsändarens blad"}));
    Edit("edAvsGAN")->setText("4471203");
    // The pages run backwards so that no copy inherits what the one before showed.
    for (int page = 3; page >= 0; --page) {
        const auto& copy = copies[page];
        waybill->SelectPage(page);
        EXPECT_EQ(DrawingText(*surface, "lblLMargId"), copy.Id);
        EXPECT_EQ(DrawingText(*surface, "lblPage"), QString::number(page + 1));
        auto* margin = dynamic_cast<TQvGDITextObject*>(surface->SVG()->Find("lblLMargText"));
        ASSERT_NE(margin, nullptr);
        EXPECT_EQ(margin->TaggedText(), copy.Margin) << copy.Id.toStdString();
        for (const QString& id : all)
            EXPECT_EQ(ObjVisible(id), copy.Shown.contains(id)) << copy.Id.toStdString() << " " << id.toStdString();
        EXPECT_EQ(surface->SVG()->FindValue("barLNotaNr", "value")->GetAsString(), "5123400029");
        EXPECT_EQ(surface->SVG()->FindValue("barAvsGAN", "value")->GetAsString(), "4471203");
    }
}

// The field is set to "1", yet the file and the index row use the series number 5123400029. The
// index Name joins the receiver and city with "/". The new form afterwards draws 512340003 and
// 512340004.
TEST_F(WaybillTest, SavingWritesTheFileAndItsIndexRowThenStartsAnother)
{
    Edit("edMotAdr1")->setText("Berg & Son Bygg");
    Edit("edMotOrt")->setText("Karlstad");
    // The number of the series names the file, not what the field shows.
    Edit("edLNotaNr")->setText("1");
    waybill->Save();
    const QString file = Lastnota("5123400029.xml");
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(ReadFile(file).contains("<edMotAdr1 type=\"edit\">Berg &amp; Son Bygg</edMotAdr1>"));
    EXPECT_EQ(Column(dm.tblWaybill, "Number"), QStringList{"5123400029"});
    EXPECT_EQ(Column(dm.tblWaybill, "Filename"), QStringList{"5123400029.xml"});
    EXPECT_EQ(Column(dm.tblWaybill, "Name"), QStringList{"Berg & Son Bygg/Karlstad"});
    // A new form, and again two numbers drawn.
    EXPECT_EQ(Text("edMotAdr1"), "");
    EXPECT_EQ(Text("edLNotaNr"), Full(512340004));
    EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join('\n').toStdString();
}

TEST_F(WaybillTest, ATemplateKeepsTheFormButNotItsNumber)
{
    Edit("edMotAdr1")->setText("Berg & Son Bygg");
    Edit("edUtskriftDat")->setText("2020-01-01");
    const QString name = Lastnota("Karlstad.tpl");
    waybill->OnAskTemplateName = [&name](const QString&) { return name; };
    Control<QPushButton>("btnSaveTemplate")->click();
    ASSERT_TRUE(QFileInfo::exists(name));
    // A template does not store the waybill number.
    EXPECT_FALSE(ReadFile(name).contains("edLNotaNr"));

    waybill->NewDoc();
    // This read is taken after NewDoc has drawn its number. Loading the template read-write gives
    // a form with today's date and Full(drawn+2).
    const qint64 drawn = TIniFile(ProgDataPath + SysVarFiles::Lastnota).Read(SysVarKeys::NummerserieNuvarande);
    waybill->LoadFromFile(name, false);
    EXPECT_FALSE(waybill->ReadOnly());
    EXPECT_EQ(Text("edMotAdr1"), "Berg & Son Bygg");
    // A new waybill of today: one number for the new form, one for the template.
    EXPECT_EQ(Text("edUtskriftDat"), Today());
    EXPECT_EQ(Text("edLNotaNr"), Full(drawn + 2));
}

// With Första 512340000 and Antal 10, the next drawing, 512340011, lies past the series. With
// 999999999, the next drawing has ten digits. In both cases saving must show the message, keep the
// form, and write neither a file nor an index row.
TEST_F(WaybillTest, AWaybillWithoutAUsableNumberIsNotSaved)
{
    const struct {
        const char* Name;
        qint64 First, Count, Current;
        QString Message;
    } cases[] = {
        // Every drawing of an exhausted series gives the same number: a
        // second waybill would replace the first.
        {"an exhausted series", 512340000, 10, 512340010, "Nummren i nummerserien är slut"},
        {"a number of ten digits", 999999000, 1000, 999999999, "Lastnotasnummret är ogiltigt"},
    };
    for (const auto& c : cases) {
        SetSeries(c.First, c.Count, c.Current);
        waybill->NewDoc();
        Edit("edMotAdr1")->setText(c.Name);
        // The count is taken before saving, so only messages shown by this Save are checked.
        const int shownBefore = int(dialogs.Shown().size());
        waybill->Save();
        EXPECT_GT(dialogs.Shown().size(), shownBefore) << c.Name;
        EXPECT_TRUE(dialogs.Texts().last().contains(c.Message)) << c.Name << ": " << dialogs.Texts().last().toStdString();
        EXPECT_EQ(Text("edMotAdr1"), c.Name) << "the form stays as it was";
        EXPECT_EQ(QDir(DataDir() + "Lastnota").entryList({"*.xml"}, QDir::Files), QStringList()) << c.Name;
        EXPECT_EQ(dm.tblWaybill.RecordCount(), 0) << c.Name;
    }
}

TEST_F(WaybillTest, SavedFilesOfVersion5AndOfTheOldProgramsLoadWithEveryValue)
{
    // All values get one decimal, so the stored 310 shows as 310,0. ReadOptions applies the
    // options to the form that is already shown.
    SetOptions({{"DecimalsWeight", 1}, {"DecimalsVolume", 1}, {"DecimalsSumWeight", 1}, {"DecimalsSumVolume", 1}});
    waybill->ReadOptions();
    const struct {
        const char* File;
        QList<QPair<const char*, QString>> Edits;
        QStringList Ticked;
        QString Count, Weight;
    } cases[] = {
        {"waybill5.xml",
         {{"edTranspFrtg", "Norrby Åkeri AB"}, {"edAvsGAN", "4471203"}, {"edAvsAdr1", "Lindqvist Trä AB"},
          {"edAvsAdr2", "Sågvägen 4"}, {"edAvsOrt", "Bollnäs"}, {"edAvsPostnummer", "821 30"},
          {"edMotAdr1", "Berg & Son Bygg"}, {"edMotAdr2", "Hamngatan 12"}, {"edMotPostnummer", "652 24"},
          {"edMotOrt", "Karlstad"}, {"edUtskriftDat", "2026-03-14"}, {"edLNotaNr", "5123400029"},
          {"edC1R1", "LT-0314"}, {"edC2R1", "3"}, {"edC3R1", "Pall"}, {"edC4R1", "Trävaror"}, {"edC6R1", "125,5"},
          {"edC7R1", "0,8"}},
         {"cbAvisTfn", "cbAvsBet"},
         "3", "125,5"},
        {"waybill3.xml",
         {{"edLNotaNr", "5123400011"}, {"edUtskriftDat", "2009-11-02"}, {"edTranspFrtg", "Östgöta Frakt"},
          {"edAvsAdr1", "Lindqvist Trä AB"}, {"edAvsOrt", "821 30 Bollnäs"}, {"edMotAdr1", "Åhléns Lager"},
          {"edMotOrt", "Malmö"}, {"edEfterkravKr", "1 250 €"}, {"edC1R1", "ÅL-17"}, {"edC2R1", "4"},
          {"edC4R1", "Möbler"}, {"edC6R1", "310"}},
         {"cbAvisFax", "cbMotBet"},
         "4", "310,0"},
    };
    const QStringList boxes = {"cbAvisTfn", "cbAvisFax", "cbAvsBet", "cbMotBet", "cbAnnanBet"};
    for (const auto& c : cases) {
        waybill->LoadFromFile(QStringLiteral(LNOTA_TEST_DATA_DIR "/") + c.File, true);
        EXPECT_TRUE(waybill->ReadOnly()) << c.File;
        EXPECT_FALSE(waybill->Dangerous()) << c.File;
        for (const auto& [name, text] : c.Edits)
            EXPECT_EQ(Text(name), text) << c.File << " " << name;
        for (const QString& box : boxes)
            EXPECT_EQ(Checked(box.toLatin1()), c.Ticked.contains(box)) << c.File << " " << box.toStdString();
        EXPECT_EQ(Sum("fmCount"), c.Count) << c.File;
        EXPECT_EQ(Sum("fmWeight"), c.Weight) << c.File;
    }
    EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join('\n').toStdString();

    // "Redigera" makes it a new waybill with a number of its own.
    auto* edit = Control<QPushButton>("btnEditDoc");
    ASSERT_TRUE(edit->isVisibleTo(surface.get()));
    // Nuvarande is read before the click, so one drawing gives Full(before+1). The edited form
    // keeps the content of the last file loaded, waybill3.xml, as a new editable waybill.
    const qint64 before = TIniFile(ProgDataPath + SysVarFiles::Lastnota).Read(SysVarKeys::NummerserieNuvarande);
    edit->click();
    EXPECT_FALSE(waybill->ReadOnly());
    EXPECT_EQ(Text("edLNotaNr"), Full(before + 1));
    EXPECT_EQ(Text("edMotAdr1"), "Åhléns Lager");
}

} // namespace
