// The CMR note as a form: its options, the goods list, the pick lists of
// senders, receivers and goods, and the counts and weights the labels use.
#include "LNotaDocCMR.h"

#include "CommonFuncs.h"
#include "DM.h"
#include "DocUpdateScope.h"
#include "QvFMXListView.h"
#include "QvSVGImage.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QLineEdit>

#include <iterator>

namespace {

const QString Resource = QStringLiteral("CMR");
constexpr int Rows = 6;
constexpr int GoodsListWidth = 690;
constexpr float GoodsListX = 68;

// "702 27 Örebro"; without one of the two no stray blank is left.
QString ZipCity(const QString& AZip, const QString& ACity)
{
    return (AZip + QLatin1Char(' ') + ACity).trimmed();
}

} // namespace

// The two arrays hold a caption per copy in each language. They keep these defaults until
// SetLanguages replaces the names of the copies that the workbook gives names for.
TLNotaDocCMR::TLNotaDocCMR(TQvSVGImage* ASVG, const QString& AFilename)
    : TLNotaDoc(ASVG, AFilename, Resource),
      FPageNamesLang1{QStringLiteral("1 Original"), QStringLiteral("2 Avsändarens blad"),
                      QStringLiteral("3 Mottagarens blad"), QStringLiteral("4 Fraktbolagest blad"),
                      QStringLiteral("5 Kopia")},
      FPageNamesLang2{QStringLiteral("1 Original"), QStringLiteral("2 Sender's copy"),
                      QStringLiteral("3 Consignees copy"), QStringLiteral("4 Carrier's copy"),
                      QStringLiteral("5 Copy")}
{
    // The sender and receiver edits named here are the same two edits whose prompt text
    // ReadOptions clears when the search for that side is turned off.
    FLayout.SenderEdit = QStringLiteral("SenderAddr1");
    FLayout.ReceiverEdit = QStringLiteral("ConsigneeAddr1");
    FLayout.GoodsPrefix = QStringLiteral("edC1R");
    FLayout.GoodsListX = GoodsListX;
    FLayout.Buttons = {QStringLiteral("btnSaveTemplate"), QStringLiteral("btnSaveSender"),
                       QStringLiteral("btnSaveReceiver"), QStringLiteral("btnSaveGoods"),
                       QStringLiteral("btnEditDoc")};
    FLayout.SeekStateOnlyWhenShown = true;
}

QString TLNotaDocCMR::CmrIni()
{
    // The ini file is opened again on every call, so a changed option takes effect at the next
    // Show, AfterLoadDoc or NewDoc.
    return ProgDataPath + SysVarFiles::CMR;
}

// ---- the form ---------------------------------------------------------------------

void TLNotaDocCMR::Show()
{
    // The font options are set before TLNotaDoc::Show is called, so the base Show already has them
    // in FFontSize and FFontBold.
    const TIniFile cmr(CmrIni());
    FFontSize = float(cmr.Read(SysVarKeys::ItemsFontsize));
    FFontBold = cmr.Read(SysVarKeys::ItemsFontBold);
    TLNotaDoc::Show();
    // These are widths for the first seven columns. The loop stops at whichever count is smaller,
    // so a list with fewer columns uses fewer widths, and any column past the seventh keeps its
    // own width.
    const int widths[] = {115, 102, 95, 101, 83, 85, 83};
    TQvFMXListViewColumns& columns = FGoodsList->Columns();
    for (int i = 0; i < columns.Count() && i < int(std::size(widths)); ++i) {
        TQvFMXListViewColumn* column = columns.GetColumn(i);
        column->SetWidth(widths[i]);
        // Columns 2, 3 and 4 get a left margin of 10, and columns 1, 5 and 6 get a right margin of
        // 2. Every other side keeps the margin the column already has.
        const bool narrowRight = i == 1 || i == 5 || i == 6;
        const bool wideLeft = i == 2 || i == 3 || i == 4;
        column->SetMargins(wideLeft ? 10 : column->MargLeft(), narrowRight ? 2 : column->MargRight());
    }
    // The width is set after the base Show and the column loop; the height stays as it is.
    FGoodsList->resize(GoodsListWidth, FGoodsList->height());
    // This runs last, because SetLanguages ends with SelectPage(0) and so leaves the first copy's
    // names on screen.
    SetLanguages();
}

void TLNotaDocCMR::HandleSVGAddControl(QWidget* ASender)
{
    HookControl(ASender);
}

void TLNotaDocCMR::AfterLoadDoc()
{
    // FEdsCount, handed to SetCalc together with Rows, is the vector whose size LabelSource uses
    // as the number of label rows.
    SetCalc(FEdsCount, 2, nullptr, Rows);
    CheckLogo(CmrIni());
}

void TLNotaDocCMR::NewDoc()
{
    // The base NewDoc runs first, so the options and sender values set below are not reset by it.
    TLNotaDoc::NewDoc();
    ReadOptions();
    const TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
    // SenderAddr3 is built with ZipCity, in the form that SplitZipCity takes apart again when the
    // sender is saved to the register.
    FindAndSetEdit(QStringLiteral("SenderAddr1"), sysVar.Read(SysVarKeys::SenderName));
    FindAndSetEdit(QStringLiteral("SenderAddr2"), sysVar.Read(SysVarKeys::SenderAddress));
    FindAndSetEdit(QStringLiteral("SenderAddr3"),
                   ZipCity(sysVar.Read(SysVarKeys::SenderZip), sysVar.Read(SysVarKeys::SenderCity)));
    FindAndSetEdit(QStringLiteral("SenderAddr4"), sysVar.Read(SysVarKeys::SenderCountry));
    // The totals of the note before must not stay under an empty table.
    SumCosts();
}

void TLNotaDocCMR::ReadOptions()
{
    ReadGoodsOptions();
    // A name that finds no control, or a control that is not a QLineEdit, makes qobject_cast
    // return null, and the name is skipped.
    const auto clearPrompt = [this](const QString& AName) {
        if (auto* edit = qobject_cast<QLineEdit*>(FindControl(AName)))
            edit->setPlaceholderText(QString());
    };
    if (!FSeekSender)
        clearPrompt(FLayout.SenderEdit);
    if (!FSeekReceiver)
        clearPrompt(FLayout.ReceiverEdit);
}

double TLNotaDocCMR::CalcWeight() const
{
    // Only the weight column of rows 1 to 6 is read. For example, cells "10", "" and "x" add up to
    // 10, because the cells that are no number count as 0.
    double weight = 0;
    for (int row = 1; row <= Rows; ++row)
        weight += StrToFloatDef(FindControlDef(QStringLiteral("edC6R%1").arg(row)), 0);
    return weight;
}

// ---- focus and pick lists -----------------------------------------------------------

void TLNotaDocCMR::HandleEditEnter(QObject* ASender)
{
    // The search edits are handled before the base handler runs.
    EnterSearchEdits(ASender);
    TLNotaDoc::HandleEditEnter(ASender);
}

void TLNotaDocCMR::HandleEditExit(QObject* ASender)
{
    // A null sender gives an empty name, which matches neither prefix, so no sum is made.
    const QString name = ASender ? ASender->objectName() : QString();
    // Leaving a charge edit of either column recalculates both totals.
    if (name.startsWith(QLatin1String("edChargSend")) || name.startsWith(QLatin1String("edChargCons")))
        SumCosts();
    TLNotaDoc::HandleEditExit(ASender);
}

void TLNotaDocCMR::HandleSeekListDblClick(QObject* /*ASender*/)
{
    // With no list or no focused row, nothing happens and the list stays visible.
    const TQvFMXRowItem* picked = FSeekList ? FSeekList->Focused() : nullptr;
    if (!picked)
        return;
    // The Tag of the picked row is used as the register key. If FindKey fails, no field is filled,
    // but the list is still hidden below.
    if (FSeekListTarget == sltLNotaSender && DM1->tblSenders.FindKey({picked->Tag()})) {
        FindAndSetEdit(QStringLiteral("SenderAddr1"), DM1->tblSendersName->AsString());
        FindAndSetEdit(QStringLiteral("SenderAddr2"), DM1->tblSendersAddress->AsString());
        FindAndSetEdit(QStringLiteral("SenderAddr3"),
                       ZipCity(DM1->tblSendersZip->AsString(), DM1->tblSendersCity->AsString()));
        FindAndSetEdit(QStringLiteral("SenderAddr4"), DM1->tblSendersCountry->AsString());
    } else if (FSeekListTarget == sltLNotaReceiver && DM1->tblReceivers.FindKey({picked->Tag()})) {
        // A receiver also fills the place of delivery and the two note lines, which a sender does
        // not have.
        FindAndSetEdit(QStringLiteral("ConsigneeAddr1"), DM1->tblReceiversName->AsString());
        FindAndSetEdit(QStringLiteral("ConsigneeAddr2"), DM1->tblReceiversAddress->AsString());
        FindAndSetEdit(QStringLiteral("ConsigneeAddr3"),
                       ZipCity(DM1->tblReceiversZip->AsString(), DM1->tblReceiversCity->AsString()));
        FindAndSetEdit(QStringLiteral("ConsigneeAddr4"), DM1->tblReceiversCountry->AsString());
        FindAndSetEdit(QStringLiteral("PlaceDel1"), DM1->tblReceiversDestCity->AsString());
        FindAndSetEdit(QStringLiteral("Note1"), DM1->tblReceiversDeliveryNotes1->AsString());
        FindAndSetEdit(QStringLiteral("Note2"), DM1->tblReceiversDeliveryNotes2->AsString());
    }
    FSeekList->hide();
}

void TLNotaDocCMR::HandleGoodsListDblClick(QObject* /*ASender*/)
{
    // Each row taken from the list is copied by CopyItemToGoodsRow.
    CopyGoodsFromList([this](int ARow) { CopyItemToGoodsRow(ARow); });
}
