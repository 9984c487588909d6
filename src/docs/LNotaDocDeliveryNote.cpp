/*
 * A delivery note form built on TLNotaDoc, with 21 goods rows and a running number kept in the
 * user-document ini file. AssignNewNumber draws a number when a note is created or after
 * AfterLoadEditable. FreeFileName turns that number into a file name, moving past numbers whose
 * files already exist, and Save writes the file, adds an index row to tblDeliveryNote and starts a
 * new note. A read-only load takes the shown number from the index row. A pick from the receiver
 * register fills both the consignee block and the buyer block.
 */
#include "LNotaDocDeliveryNote.h"

#include "CommonFuncs.h"
#include "DM.h"
#include "DocUpdateScope.h"
#include "LangText.h"
#include "QvFMXListView.h"
#include "QvGDIManager.h"
#include "QvSVGImage.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QFileInfo>
#include <QLineEdit>

#include <iterator>

namespace {

const QString Resource = QStringLiteral("DELIVERYNOTE");
// Rows is passed to SetCalc in AfterLoadDoc.
constexpr int Rows = 21;
constexpr int GoodsListWidth = 710;

QString UserDocIni()
{
    // This ini file holds the running number and the goods font options.
    return ProgDataPath + SysVarFiles::UserDoc;
}

} // namespace

TLNotaDocDeliveryNote::TLNotaDocDeliveryNote(TQvSVGImage* ASVG, const QString& AFilename)
    : TLNotaDoc(ASVG, AFilename, Resource)
{
    FLayout.SenderEdit = QStringLiteral("edAvsAdr1");
    FLayout.ReceiverEdit = QStringLiteral("edMotAdr1");
    FLayout.GoodsPrefix = QStringLiteral("edC4R");
    FLayout.GoodsListX = 56;
    FLayout.Buttons = {QStringLiteral("btnSaveTemplate"), QStringLiteral("btnSaveSender"),
                       QStringLiteral("btnSaveReceiver"), QStringLiteral("btnSaveGoods"),
                       QStringLiteral("btnEditDoc")};
    FLayout.SenderSearch = false;
    FLayout.SeekStateOnlyWhenShown = true;
    // This only reads the counter into FNumber; the returned text is not used.
    GetCurrNumber();
}

QString TLNotaDocDeliveryNote::UserName() const
{
    return LangText(QStringLiteral("Följesedel"), QStringLiteral("Delivery note"));
}

// ---- the counter ------------------------------------------------------------------

QString TLNotaDocDeliveryNote::GetCurrNumber()
{
    // The counter is read but not advanced; FNumber is set as a side effect.
    FNumber = TIniFile(UserDocIni()).Read(SysVarKeys::NumberCurrent);
    return QString::number(FNumber);
}

QString TLNotaDocDeliveryNote::GetNewNumber()
{
    // Read and moved on in one turn of the file's lock: workstations that
    // share the data folder never draw the same number.
    FNumber = TIniFile(UserDocIni()).Increment(SysVarKeys::NumberCurrent);
    // The answer is always empty; callers read FNumber instead.
    return {};
}

void TLNotaDocDeliveryNote::AssignNewNumber()
{
    // The form shows the counter as it stood before this form moved it on,
    // and is saved under the value it moved it to: both are this form's
    // own, whatever other workstations draw meanwhile.
    GetNewNumber();
    // Worked example: if the counter returns 42, FFileNumber becomes 42, the file is 42.xml, and
    // lblNummer shows 41.
    FFileNumber = FNumber;
    SetObjText(QStringLiteral("lblNummer"), QString::number(FNumber - 1));
}

QString TLNotaDocDeliveryNote::FreeFileName()
{
    // The lambda reads FFileNumber each time it is called, so after every AssignNewNumber it gives
    // the new name.
    const auto file = [this] { return Path() + QString::number(FFileNumber) + QStringLiteral(".xml"); };
    // A file number of 0 means none has been drawn yet for this form.
    if (FFileNumber == 0)
        AssignNewNumber();
    // The shown number is taken before the loop so that the dialog can name the number that was
    // already in use.
    const QString shown = ObjText(QStringLiteral("lblNummer"));
    if (!QFileInfo::exists(file()))
        return file();
    // Another delivery note was saved under this number (a counter set back
    // or copied with an old data folder): it stays as it is, and this one
    // takes the next number that is free.
    do
        AssignNewNumber();
    while (QFileInfo::exists(file()));
    // The dialog appears only when at least one number was skipped.
    InfoDialog(LangText(QStringLiteral("Nummer %1 är redan använt av en sparad följesedel. "
                                       "Följesedeln sparas som nummer %2."),
                        QStringLiteral("Number %1 is already used by a saved delivery note. "
                                       "The delivery note is saved as number %2."))
                   .arg(shown, ObjText(QStringLiteral("lblNummer"))));
    return file();
}

void TLNotaDocDeliveryNote::AfterLoadEditable()
{
    AssignNewNumber();
    // An editable copy of a loaded note gets a fresh number and today's date.
    FindAndSetEdit(QStringLiteral("edDatum"), Today());
}

int TLNotaDocDeliveryNote::LabelCount()
{
    // Null entries and counts that are no number add nothing: "3", "" and "2" give 5.
    int count = 0;
    for (const QLineEdit* edit : FEdsCount)
        if (edit)
            count += StrToIntDef(edit->text(), 0);
    return count;
}

// ---- the form ---------------------------------------------------------------------

void TLNotaDocDeliveryNote::Show()
{
    // The font options are set before the base Show, as in the CMR form.
    const TIniFile userDoc(UserDocIni());
    FFontSize = float(userDoc.Read(SysVarKeys::ItemsFontsize));
    FFontBold = userDoc.Read(SysVarKeys::ItemsFontBold);
    TLNotaDoc::Show();
    FillGoods(true);
    // Description, marking and quantity are all the delivery note has.
    TQvFMXListViewColumns& columns = FGoodsList->Columns();
    // A width of 0 keeps the column's current width; only the visibility and alignment are set for
    // such a column.
    const struct {
        int Width;
        bool Visible;
        Qt::Alignment Align;
    } layout[] = {{460, true, Qt::AlignLeft}, {148, true, Qt::AlignLeft},   {0, false, Qt::AlignLeft},
                  {80, true, Qt::AlignRight}, {0, false, Qt::AlignLeft}, {0, false, Qt::AlignLeft},
                  {0, false, Qt::AlignLeft}};
    for (int i = 0; i < columns.Count() && i < int(std::size(layout)); ++i) {
        TQvFMXListViewColumn* column = columns.GetColumn(i);
        if (layout[i].Width > 0)
            column->SetWidth(layout[i].Width);
        column->SetVisible(layout[i].Visible);
        column->SetAlignment(layout[i].Align | Qt::AlignVCenter);
        const bool narrowRight = i == 1 || i == 5 || i == 6;
        const bool wideLeft = i == 2 || i == 3 || i == 4;
        // This is the same margin rule as the CMR goods list: columns 2 to 4 get a left margin of
        // 10, and columns 1, 5 and 6 get a right margin of 2.
        column->SetMargins(wideLeft ? 10 : column->MargLeft(), narrowRight ? 2 : column->MargRight());
    }
    FGoodsList->resize(GoodsListWidth, FGoodsList->height());
}

void TLNotaDocDeliveryNote::HandleSVGAddControl(QWidget* ASender)
{
    HookControl(ASender);
}

void TLNotaDocDeliveryNote::AfterLoadDoc()
{
    SetCalc(FEdsCount, 2, nullptr, Rows);
    CheckLogo(UserDocIni());
}

void TLNotaDocDeliveryNote::NewDoc()
{
    TLNotaDoc::NewDoc();
    const TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
    const QString name = sysVar.Read(SysVarKeys::SenderName);
    {
        const TDocUpdateScope update(FSVG->SVG());
        SetObjText(QStringLiteral("lblFtgAdr1"), name);
        SetObjText(QStringLiteral("lblFtgLogo"), name);
        SetObjText(QStringLiteral("lblFtgAdr2"), sysVar.Read(SysVarKeys::SenderAddress));
        // Zip and city are joined with two blanks and not trimmed, so two empty values still leave
        // the two blanks.
        SetObjText(QStringLiteral("lblFtgAdr3"),
                   sysVar.Read(SysVarKeys::SenderZip) + QStringLiteral("  ") + sysVar.Read(SysVarKeys::SenderCity));
        SetObjText(QStringLiteral("lblFtgTelefon"), sysVar.Read(SysVarKeys::SenderPhone));
        SetObjText(QStringLiteral("lblFtgFax"), sysVar.Read(SysVarKeys::SenderFax));
        SetObjText(QStringLiteral("lblFtgEPost"), sysVar.Read(SysVarKeys::SenderEMail));
    }
    FindAndSetEdit(QStringLiteral("edDatum"), Today());
    // The number is drawn last, after the base NewDoc has reset the form.
    AssignNewNumber();
}

void TLNotaDocDeliveryNote::HandleEditEnter(QObject* ASender)
{
    EnterSearchEdits(ASender);
    TLNotaDoc::HandleEditEnter(ASender);
}

void TLNotaDocDeliveryNote::HandleSeekListDblClick(QObject* /*ASender*/)
{
    const TQvFMXRowItem* picked = FSeekList ? FSeekList->Focused() : nullptr;
    // A pick only counts for the receiver target. Otherwise, or when the key is not found, the
    // method returns without hiding the list.
    if (FSeekListTarget != sltLNotaReceiver || !picked || !DM1->tblReceivers.FindKey({picked->Tag()}))
        return;
    const QString name = DM1->tblReceiversName->AsString();
    const QString address = DM1->tblReceiversAddress->AsString();
    const QString zip = DM1->tblReceiversZip->AsString();
    const QString city = DM1->tblReceiversCity->AsString();
    FindAndSetEdit(QStringLiteral("edMotAdr1"), name);
    FindAndSetEdit(QStringLiteral("edMotAdr2"), address);
    FindAndSetEdit(QStringLiteral("edMotPostnummer"), zip);
    FindAndSetEdit(QStringLiteral("edMotOrt"), city);
    // The buyer block gets the same name, address, zip and city as the consignee.
    FindAndSetEdit(QStringLiteral("edBuyer"), name);
    FindAndSetEdit(QStringLiteral("edBestAdr1"), address);
    FindAndSetEdit(QStringLiteral("edBestPostnr"), zip);
    FindAndSetEdit(QStringLiteral("edBestOrt"), city);
    FSeekList->hide();
}

void TLNotaDocDeliveryNote::HandleGoodsListDblClick(QObject* /*ASender*/)
{
    // Each picked row fills the marking, count and type cells of that goods row.
    CopyGoodsFromList([this](int ARow) {
        const QString row = QString::number(ARow);
        FindAndSetEdit(QStringLiteral("edC1R") + row, DM1->tblItemsPackingMark->AsString());
        FindAndSetEdit(QStringLiteral("edC2R") + row, SkipZeroText(DM1->tblItemsItems->AsString()));
        FindAndSetEdit(QStringLiteral("edC4R") + row, DM1->tblItemsItemType->AsString());
    });
}

// ---- files ------------------------------------------------------------------------

void TLNotaDocDeliveryNote::Save()
{
    // FreeFileName may draw further numbers, and show its dialog, before anything is written.
    const QString file = FreeFileName();
    SaveToFile(file, true);
    TDbTable& index = DM1->tblDeliveryNote;
    index.Insert();
    // The index row stores the shown number, while the file name comes from FFileNumber; in the
    // example above these are 41 and 42.xml.
    DM1->tblDeliveryNoteNumber->SetAsString(ObjText(QStringLiteral("lblNummer")));
    DM1->tblDeliveryNoteDate->SetAsDateTime(Now());
    DM1->tblDeliveryNoteFilename->SetAsString(QFileInfo(file).fileName());
    DM1->tblDeliveryNoteName->SetAsString(FindControlDef(QStringLiteral("edMotAdr1")) + QLatin1Char('/') +
                                          FindControlDef(QStringLiteral("edMotAdr2")));
    index.Post();
    // NewDoc draws the next number for the following note.
    NewDoc();
}

void TLNotaDocDeliveryNote::LoadFromFile(const QString& AFileName, bool AReadOnly)
{
    // A path that is not an existing file is ignored without any message.
    if (!QFileInfo(AFileName).isFile())
        return;
    TLNotaDoc::LoadFromFile(AFileName, AReadOnly);
    if (!AReadOnly || !ReadOnly())
        return; // a new delivery note with its own number, or a file that was refused
    // The file does not hold its number; its index row does.
    TDbTable& index = DM1->tblDeliveryNote;
    // When no index row matches the file name, the number label is left empty.
    const bool indexed = index.Locate(QStringLiteral("Filename"), {QFileInfo(AFileName).fileName()}, true);
    SetObjText(QStringLiteral("lblNummer"), indexed ? DM1->tblDeliveryNoteNumber->AsString() : QString());
}
