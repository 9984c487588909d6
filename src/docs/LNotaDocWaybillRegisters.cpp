// What the waybill takes from the registers: a sender or receiver picked in
// the seek list, goods rows from the goods list, and the dangerous-goods
// declaration that replaces goods rows 10 to 20.
#include "LNotaDocWaybill.h"

#include "DM.h"
#include "LNotaDocControls.h"
#include "QvFMXListView.h"
#include "QvGDIManager.h"
#include "QvSVGImage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The goods rows the declaration lies over.
constexpr int FirstCoveredRow = 10;
// Cells edC<col>R<row> of rows 10 through 20 and columns 1 to 7, 77 in all, are the ones
// SetDangerous hides.
constexpr int LastRow = 20;
constexpr int Columns = 7;

} // namespace

// Fills the sender or receiver controls from the register record whose key is the focused item's
// tag. The list stays open when nothing is focused, when the key is not found, or when
// FSeekListTarget names neither party.
void TLNotaDocWaybill::HandleSeekListDblClick(QObject* /*ASender*/)
{
    const TQvFMXRowItem* picked = FSeekList ? FSeekList->Focused() : nullptr;
    if (!picked)
        return;
    if (FSeekListTarget == sltLNotaSender) {
        if (!DM1->tblSenders.FindKey({picked->Tag()}))
            return;
        FindAndSetEdit(QStringLiteral("edAvsGAN"), DM1->tblSendersCustNo->AsString());
        FindAndSetEdit(QStringLiteral("edAvsAdr1"), DM1->tblSendersName->AsString());
        FindAndSetEdit(QStringLiteral("edAvsAdr2"), DM1->tblSendersAddress->AsString());
        FindAndSetEdit(QStringLiteral("edAvsOrt"), DM1->tblSendersCity->AsString());
        FindAndSetEdit(QStringLiteral("edAvsPostnummer"), DM1->tblSendersZip->AsString());
        FindAndSetEdit(QStringLiteral("edAvsTfn"), DM1->tblSendersPhone->AsString());
    } else if (FSeekListTarget == sltLNotaReceiver) {
        if (!DM1->tblReceivers.FindKey({picked->Tag()}))
            return;
        const QString city = DM1->tblReceiversCity->AsString();
        const QString country = DM1->tblReceiversCountry->AsString();
        FindAndSetEdit(QStringLiteral("edMotGAN"), DM1->tblReceiversGAN->AsString());
        FindAndSetEdit(QStringLiteral("edMotAdr1"), DM1->tblReceiversName->AsString());
        FindAndSetEdit(QStringLiteral("edMotAdr2"), DM1->tblReceiversAddress->AsString());
        FindAndSetEdit(QStringLiteral("edMotPostnummer"), DM1->tblReceiversZip->AsString());
        // City and country are joined: "Oslo" and "Norge" give "Oslo, Norge"; an empty country
        // leaves the city alone.
        FindAndSetEdit(QStringLiteral("edMotOrt"), country.isEmpty() ? city : city + QStringLiteral(", ") + country);
        FindAndSetEdit(QStringLiteral("edBestOrt"), DM1->tblReceiversDestCity->AsString());
        FindAndSetEdit(QStringLiteral("edLevAnv1"), DM1->tblReceiversDeliveryNotes1->AsString());
        FindAndSetEdit(QStringLiteral("edLevAnv2"), DM1->tblReceiversDeliveryNotes2->AsString());
        // Notice mode 1 ticks phone and 2 ticks fax; any other value clears both boxes.
        const int notify = DM1->tblReceiversAvisering->AsInteger();
        FindAndSetCheckBox(QStringLiteral("cbAvisTfn"), notify == 1);
        FindAndSetCheckBox(QStringLiteral("cbAvisFax"), notify == 2);
        const QString phoneFax = DM1->tblReceiversPhoneFax->AsString();
        // The one phone-or-fax value goes both to the notice line and to the receiver's phone.
        FindAndSetEdit(QStringLiteral("edAvisering"), phoneFax);
        FindAndSetEdit(QStringLiteral("edMotTfn"), phoneFax);
        FindAndSetEdit(QStringLiteral("edAvsPallregNr"), DM1->tblReceiversPallNr->AsString());
        FindAndSetEdit(QStringLiteral("edTranspFrtg"), DM1->tblReceiversFreightCo->AsString());
        // Payment 1, 2 or 3 ticks the box of one paying party; any other value clears all three.
        const int payment = DM1->tblReceiversPayment->AsInteger();
        FindAndSetCheckBox(QStringLiteral("cbAvsBet"), payment == 1);
        FindAndSetCheckBox(QStringLiteral("cbMotBet"), payment == 2);
        FindAndSetCheckBox(QStringLiteral("cbAnnanBet"), payment == 3);
    } else {
        return;
    }
    FSeekList->hide();
}

void TLNotaDocWaybill::HandleGoodsListDblClick(QObject* /*ASender*/)
{
    // The callback fills goods row ARow through CopyItemToGoodsRow.
    CopyGoodsFromList([this](int ARow) { CopyItemToGoodsRow(ARow); });
}

void TLNotaDocWaybill::HandleDangerousListDblClick(QObject* /*ASender*/)
{
    auto* memo = qobject_cast<QPlainTextEdit*>(FindControl(QStringLiteral("memFarligt")));
    const TQvFMXRowItem* picked = FDangList ? FDangList->Focused() : nullptr;
    // Without the memo or a focused item the list stays open; an unknown key leaves the memo's
    // text as it was but still closes the list.
    if (!memo || !picked)
        return;
    if (DM1->tblWaybillDan.FindKey({picked->Tag()}))
        SetMemoText(memo, DM1->tblWaybillDanText->AsString());
    FDangList->hide();
}

void TLNotaDocWaybill::SetDangerous(bool Value)
{
    // Setting the current value again does nothing, so the memo keeps its text and focus.
    if (Value == FDangerous)
        return;
    FDangerous = Value;
    TQvGDIManager* svg = FSVG->SVG();
    svg->ObjSetVisible(QStringLiteral("lblFarligt"), Value);
    // The frame and the save button show only when the form can be edited; the memo itself shows
    // either way.
    svg->ObjSetVisible(QStringLiteral("rectDangerous"), Value && !FReadOnly);
    if (QWidget* button = FindControl(QStringLiteral("btnSaveDangerous")))
        button->setVisible(Value && !FReadOnly);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(FindControl(QStringLiteral("memFarligt")))) {
        memo->setVisible(Value);
        if (Value) {
            memo->raise();
            memo->setFocus(Qt::OtherFocusReason);
        }
        // The dangerous-goods register stands on the text the user chose.
        TDbTable& texts = DM1->tblWaybillDan;
        // Both on turning on and on turning off, the memo gets the text of the register's current
        // record, or none when the table is closed or past its end.
        SetMemoText(memo, texts.Active() && !texts.Eof() ? DM1->tblWaybillDanText->AsString() : QString());
    }
    // All seven columns of rows 10 to 20 hide while the declaration shows and reappear when it
    // goes.
    for (int row = FirstCoveredRow; row <= LastRow; ++row)
        for (int col = 1; col <= Columns; ++col)
            if (QWidget* cell = FindControl(QStringLiteral("edC%1R%2").arg(col).arg(row)))
                cell->setVisible(!Value);
}
