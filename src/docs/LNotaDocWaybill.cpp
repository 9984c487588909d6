/*
 * The domestic waybill on top of TLNotaDoc: the constructor names the fields and buttons the base
 * document works with, and Show reads the goods font, sets the goods list columns and hides the
 * dangerous-goods parts. Numbers come from a TWaybillNumberSeries kept per data folder through
 * Series(). Count, weight and volume fields of the rows are bound after loading so each edit
 * resums into the fm* sum texts. Save writes the file under the current number, records it in the
 * waybill table and then starts a new document.
 */
#include "LNotaDocWaybill.h"

#include "DM.h"
#include "IniFile.h"
#include "LNotaDocControls.h"
#include "LangText.h"
#include "QvFMXListView.h"
#include "QvSVGImage.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "WaybillNumberSeries.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <iterator>

namespace {

// The name of the program's own template that the base document loads the form from.
const QString Resource = QStringLiteral("WAYBILL");
constexpr int Rows = 20;
// With the declaration on, DocMaxRow gives this instead of Rows, so only rows 1 to 9 count as
// goods rows.
constexpr int DangerousRows = 9;
constexpr float DangerousFontSize = 16;

QString LastnotaIni()
{
    return ProgDataPath + SysVarFiles::Lastnota;
}

} // namespace

TLNotaDocWaybill::TLNotaDocWaybill(TQvSVGImage* ASVG, const QString& AFilename)
    : TLNotaDoc(ASVG, AFilename, Resource)
{
    FLayout.SenderEdit = QStringLiteral("edAvsAdr1");
    FLayout.ReceiverEdit = QStringLiteral("edMotAdr1");
    FLayout.GoodsPrefix = QStringLiteral("edC1R");
    FLayout.GoodsListX = 90.7f;
    FLayout.Buttons = {QStringLiteral("btnSaveTemplate"),  QStringLiteral("btnSaveSender"),
                       QStringLiteral("btnSaveReceiver"),  QStringLiteral("btnSaveGoods"),
                       QStringLiteral("btnSaveDangerous"), QStringLiteral("btnEditDoc")};
    FLayout.SeekOnlyWhenEmpty = true;
}

TLNotaDocWaybill::~TLNotaDocWaybill() = default;

QString TLNotaDocWaybill::UserName() const
{
    return LangText(QStringLiteral("Lastnota"), QStringLiteral("Waybill"));
}

QString TLNotaDocWaybill::DocNumber()
{
    return FindControlDef(QStringLiteral("edLNotaNr"));
}

int TLNotaDocWaybill::DocMaxRow()
{
    return FDangerous ? DangerousRows : Rows;
}

// ---- numbers ----------------------------------------------------------------------

TWaybillNumberSeries& TLNotaDocWaybill::Series()
{
    // The series is made on first use and made again when ProgDataPath has changed since; the
    // number drawn so far is carried into the new series, so a folder switch keeps the current
    // number.
    if (!FSeries || FSeriesPath != ProgDataPath) {
        const qint64 current = FSeries ? FSeries->CurrDocNumber() : 0;
        FSeries = std::make_unique<TWaybillNumberSeries>(ProgDataPath);
        FSeries->SetCurrDocNumber(current);
        FSeriesPath = ProgDataPath;
    }
    return *FSeries;
}

QString TLNotaDocWaybill::GetCurrNumber()
{
    return Series().GetCurrNumber();
}

QString TLNotaDocWaybill::GetNewNumber()
{
    return Series().GetNewNumber();
}

QString TLNotaDocWaybill::OrgNumber() const
{
    // A saved waybill printed again, in the program or by the companion,
    // has drawn no number in this run, so the series has not read the
    // organisation number yet; the package identities need it all the same.
    if (FSeries && !FSeries->OrgNumber().isEmpty())
        return FSeries->OrgNumber();
    // Without a series, or with one that has read no organisation number, the value is read from
    // the Lastnota file of the data folder on every call.
    return TIniFile(ProgDataPath + SysVarFiles::Lastnota).Read(SysVarKeys::OrganisationsnummerNummer);
}

void TLNotaDocWaybill::AfterLoadEditable()
{
    // A document opened for editing gets a number through AssignNewNumber, and its print date
    // becomes today's.
    AssignNewNumber();
    FindAndSetEdit(QStringLiteral("edUtskriftDat"), Today());
}

// ---- the form ---------------------------------------------------------------------

void TLNotaDocWaybill::Show()
{
    const TIniFile lastnota(LastnotaIni());
    // The goods font settings are read before the base Show runs, so they are in place during it.
    FFontSize = float(lastnota.Read(SysVarKeys::ItemsFontsize));
    FFontBold = lastnota.Read(SysVarKeys::ItemsFontBold);
    TLNotaDoc::Show();
    TQvFMXListViewColumns& columns = FGoodsList->Columns();
    // Widths of the first seven goods columns; the loop stops at whichever is shorter, the list's
    // columns or this table.
    const int widths[] = {158, 43, 45, 187, 66, 82, 80};
    for (int i = 0; i < columns.Count() && i < int(std::size(widths)); ++i) {
        TQvFMXListViewColumn* column = columns.GetColumn(i);
        column->SetWidth(widths[i]);
        // Columns 2 to 4 get a left margin of 10 and columns 1, 5 and 6 a right margin of 2; every
        // other margin keeps its value, so column 0 keeps both.
        const bool number = i == 1 || i == 5 || i == 6;
        const bool text = i == 2 || i == 3 || i == 4;
        column->SetMargins(text ? 10 : column->MargLeft(), number ? 2 : column->MargRight());
    }
    TQvGDIManager* svg = FSVG->SVG();
    // The declaration's label, frame, memo and save button all start hidden; SetDangerous and
    // SetReadOnly show them again.
    svg->ObjSetVisible(QStringLiteral("lblFarligt"), false);
    svg->ObjSetVisible(QStringLiteral("rectDangerous"), false);
    if (QWidget* memo = FindControl(QStringLiteral("memFarligt"))) {
        memo->hide();
        SetFontUnits(memo, DangerousFontSize, memo->font().bold());
    }
    if (QWidget* button = FindControl(QStringLiteral("btnSaveDangerous")))
        button->hide();
    SelectPage(0);
    AssignNewNumber();
    ReadOptions();
}

void TLNotaDocWaybill::HandleSVGAddControl(QWidget* ASender)
{
    HookControl(ASender);
}

void TLNotaDocWaybill::HandleEditEnter(QObject* ASender)
{
    EnterSearchEdits(ASender);
    TLNotaDoc::HandleEditEnter(ASender);
}

void TLNotaDocWaybill::AfterLoadDoc()
{
    // Columns 2, 6 and 7 of the 20 rows are bound; a changed count resums everything, since weight
    // and volume are summed with the counts as well.
    SetCalc(FEdsCount, 2, [this](QLineEdit*) { SumAll(); }, Rows);
    SetCalc(FEdsWeight, 6, [this](QLineEdit*) { SumWeight(); }, Rows);
    SetCalc(FEdsVolume, 7, [this](QLineEdit*) { SumVolume(); }, Rows);
    // The sum fields show 0 until the first edit triggers a sum.
    for (const char* sum : {"fmCount", "fmWeight", "fmVolume"})
        SetObjText(QString::fromLatin1(sum), QStringLiteral("0"));
    CheckLogo(LastnotaIni());
}

void TLNotaDocWaybill::NewDoc()
{
    // Repainting is paused while the form is reset and then put back to what it was before, not
    // simply switched on.
    const bool updates = FSVG->updatesEnabled();
    FSVG->setUpdatesEnabled(false);
    TLNotaDoc::NewDoc();
    // The declaration is switched off before the options refill the sender and a number is
    // assigned.
    SetDangerous(false);
    ReadOptions();
    AssignNewNumber();
    FSVG->setUpdatesEnabled(updates);
}

void TLNotaDocWaybill::ReadOptions()
{
    // The sender fields are filled from the program's SysVar file in the data folder.
    const TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
    ReadGoodsOptions();
    FindAndSetEdit(QStringLiteral("edUtskriftDat"), Today());
    FindAndSetEdit(QStringLiteral("edAvsAdr1"), sysVar.Read(SysVarKeys::SenderName));
    FindAndSetEdit(QStringLiteral("edAvsAdr2"), sysVar.Read(SysVarKeys::SenderAddress));
    // Without a postal code (or a city) no lone blank is left in the field.
    FindAndSetEdit(QStringLiteral("edAvsOrt"), (QString(sysVar.Read(SysVarKeys::SenderZip)) + QLatin1Char(' ') +
                                                sysVar.Read(SysVarKeys::SenderCity))
                                                   .trimmed());
    FindAndSetEdit(QStringLiteral("edAvsTfn"), sysVar.Read(SysVarKeys::SenderPhone));
    FindAndSetEdit(QStringLiteral("edAvsGAN"), sysVar.Read(SysVarKeys::SenderGAN));
    FindAndSetEdit(QStringLiteral("edAvsPallregNr"), sysVar.Read(SysVarKeys::SenderPallregNo));
    FindAndSetEdit(QStringLiteral("edTranspFrtg"), sysVar.Read(SysVarKeys::SenderCarrier1));
    // With seeking off for sender or receiver, the prompt text of its first field is cleared.
    const auto clearPrompt = [this](const QString& AName) {
        if (auto* edit = qobject_cast<QLineEdit*>(FindControl(AName)))
            edit->setPlaceholderText(QString());
    };
    if (!FSeekSender)
        clearPrompt(QStringLiteral("edAvsAdr1"));
    if (!FSeekReceiver)
        clearPrompt(QStringLiteral("edMotAdr1"));
}

void TLNotaDocWaybill::SetReadOnly(bool Value)
{
    // The base sets the read-only state first; a read-only form then hides the button even while
    // the declaration is on.
    TLNotaDoc::SetReadOnly(Value);
    // The save button of the declaration goes with the declaration.
    if (QWidget* button = FindControl(QStringLiteral("btnSaveDangerous")))
        button->setVisible(FDangerous && !Value);
}

void TLNotaDocWaybill::LoadMemo(QPlainTextEdit* AMemo, const QString& AText)
{
    // Loading the memFarligt memo switches the declaration on before the base loads the text, so
    // the loaded text replaces what SetDangerous filled in.
    if (AMemo->objectName() == QLatin1String("memFarligt"))
        SetDangerous(true);
    TLNotaDoc::LoadMemo(AMemo, AText);
}

// ---- sums -------------------------------------------------------------------------

void TLNotaDocWaybill::SumAll()
{
    // Counts are summed with no decimals and no count list, while weight and volume get FEdsCount
    // passed along with their decimal settings.
    SumRows(FEdsCount, nullptr, 0, QStringLiteral("fmCount"));
    SumWeight();
    SumVolume();
}

void TLNotaDocWaybill::SumWeight()
{
    SumRows(FEdsWeight, &FEdsCount, FDecimalsSumWeight, QStringLiteral("fmWeight"));
}

void TLNotaDocWaybill::SumVolume()
{
    SumRows(FEdsVolume, &FEdsCount, FDecimalsSumVolume, QStringLiteral("fmVolume"));
}

// ---- saving -----------------------------------------------------------------------

void TLNotaDocWaybill::Save()
{
    // The number is asked for once: an invalid one has said so already and
    // names no file.
    const QString number = GetCurrNumber();
    // An empty number means GetCurrNumber has already shown its message.
    if (number.isEmpty())
        return;
    // Every drawing from an exhausted series gives this number; saving under
    // it would replace the waybill saved last the same way.
    if (Series().CurrDocNumber() == TWaybillNumberSeries::ExhaustedNumber) {
        ErrorDialog(LangText(QStringLiteral("Nummren i nummerserien är slut. Var god ange en ny nummerserie"),
                             QStringLiteral("Out of serial numbers. Please enter new serial numbers")));
        return;
    }
    const QString file = DocFileName(number);
    // An empty file name ends the save with nothing written and nothing recorded.
    if (file.isEmpty())
        return;
    SaveToFile(file, true);
    // Only after the file has been written is the index row added: number, the current time, the
    // bare file name and receiver as name/city.
    TDbTable& index = DM1->tblWaybill;
    index.Insert();
    DM1->tblWaybillNumber->SetAsString(number);
    DM1->tblWaybillDate->SetAsDateTime(Now());
    DM1->tblWaybillFilename->SetAsString(QFileInfo(file).fileName());
    DM1->tblWaybillName->SetAsString(FindControlDef(QStringLiteral("edMotAdr1")) + QLatin1Char('/') +
                                     FindControlDef(QStringLiteral("edMotOrt")));
    index.Post();
    NewDoc();
    AssignNewNumber();
}
