// The save buttons of the form: a sender, a receiver, a goods row or a
// dangerous-goods text into its register, through the register's own
// dialog pre-filled from the form; the template button.
#include "LNotaDoc.h"

#include "DM.h"
#include "LNotaDocControls.h"
#include "LangText.h"
#include "PropsItem.h"
#include "PropsReceiver.h"
#include "PropsSender.h"
#include "StdDialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Whether the table has a row with this name and city, in any letter case.
bool HasNameAndCity(TDbTable& ATable, const QString& AName, const QString& ACity)
{
    return ATable.Locate(QStringLiteral("Name;City"), {AName, ACity}, true);
}

// Asks whether a name and city already in the register go in again.
bool ConfirmDuplicate(TDbTable& ATable, const QString& AName, const QString& ACity, const QString& ASVE,
                      const QString& AENG)
{
    // With no matching row nothing is asked and the caller goes on.
    if (!HasNameAndCity(ATable, AName, ACity))
        return true;
    // The message is the language text followed by name and city, and the dialog's answer becomes
    // this function's result.
    return ErrorDialog(LangText(ASVE, AENG) + AName + QLatin1Char('/') + ACity,
                       QMessageBox::Ok | QMessageBox::Cancel);
}

} // namespace

void TLNotaDoc::OpenSenderDialog(const TLNotaSenderValues& AValues)
{
    // Only name and city are checked against the register; after a Cancel no dialog opens.
    if (!ConfirmDuplicate(DM1->tblSenders, AValues.Name, AValues.City, QStringLiteral("Avsändaren finns redan: "),
                          QStringLiteral("The sender already exists: ")))
        return;
    TfrmPropsSender dialog;
    // Country is set on the dialog directly, since Execute takes no country.
    dialog.Country->setText(AValues.Country);
    dialog.Execute(AValues.Name, AValues.Address, AValues.Zip, AValues.City, AValues.Phone, AValues.CustNo);
}

void TLNotaDoc::OpenReceiverDialog(const QStringList& AValues)
{
    // Name and city sit at positions 0 and 3 of the list; QStringList::value gives an empty string
    // for a missing position, so a short list does not crash.
    if (!ConfirmDuplicate(DM1->tblReceivers, AValues.value(0), AValues.value(3), QStringLiteral("Mottagaren finns redan: "),
                          QStringLiteral("The receiver already exists: ")))
        return;
    TfrmPropsReceiver dialog;
    dialog.Execute(AValues);
}

void TLNotaDoc::HandleSaveSenderClick(QObject* /*ASender*/)
{
    const auto def = [this](const char* AName) { return FindControlDef(QString::fromLatin1(AName)); };
    // The form values go into TLNotaSenderValues in its member order, with the fifth left empty.
    OpenSenderDialog({def("edAvsAdr1"), def("edAvsAdr2"), def("edAvsPostnummer"), def("edAvsOrt"), QString(),
                      def("edAvsTfn"), def("edAvsGAN")});
}

void TLNotaDoc::HandleSaveReceiverClick(QObject* /*ASender*/)
{
    const auto ticked = [this](const char* AName) {
        return FindControlDef(QString::fromLatin1(AName)) == QLatin1String("1");
    };
    // A check box counts as ticked when its stored value is "1"; phone wins over fax, and neither
    // gives "0".
    const QString advice = ticked("cbAvisTfn") ? QStringLiteral("1") : ticked("cbAvisFax") ? QStringLiteral("2")
                                                                                         : QStringLiteral("0");
    // The first ticked of sender, receiver and other payer gives 1, 2 or 3; none ticked gives an
    // empty string, not "0".
    const QString payer = ticked("cbAvsBet")     ? QStringLiteral("1")
                          : ticked("cbMotBet")   ? QStringLiteral("2")
                          : ticked("cbAnnanBet") ? QStringLiteral("3")
                                                 : QString();
    const auto def = [this](const char* AName) { return FindControlDef(QString::fromLatin1(AName)); };
    // The list positions are the ones the receiver dialog reads, with position 4 left empty.
    OpenReceiverDialog({def("edMotAdr1"), def("edMotAdr2"), def("edMotPostnummer"), def("edMotOrt"), QString(),
                        def("edBestOrt"), def("edMotGAN"), advice, def("edAvisering"), def("edLevAnv1"),
                        def("edLevAnv2"), def("edMotRegNr"), def("edTranspFrtg"), payer});
}

void TLNotaDoc::HandleSaveGoodsClick(QObject* /*ASender*/)
{
    // With no current goods row, zero or less, nothing is saved.
    if (FCurrGoods <= 0)
        return;
    // Goods cells are named by column and row, so column 3 of row 5 is edC3R5.
    const auto cell = [this](int ACol) { return FindControlDef(QStringLiteral("edC%1R%2").arg(ACol).arg(FCurrGoods)); };
    TfrmPropsItem dialog;
    // Only an accepted dialog refills the goods list; the argument tells FillGoods whether the
    // document is a delivery note.
    if (dialog.Execute(cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7)))
        FillGoods(Type_() == lndtDeliveryNote);
}

void TLNotaDoc::HandleSaveDangerousClick(QObject* /*ASender*/)
{
    QString name;
    if (!InputQueryDialog(LangText(QStringLiteral("Spara Farligt gods"), QStringLiteral("Save dangerous")),
                          LangText(QStringLiteral("Namn"), QStringLiteral("Name")), name))
        return;
    // A name of only blanks becomes empty after trimming and is dropped without a message.
    name = name.trimmed();
    if (name.isEmpty())
        return;
    TDbTable& texts = DM1->tblWaybillDan;
    // Names must be unique, compared in any letter case as in the register check above.
    if (texts.Locate(QStringLiteral("Name"), {name}, true)) {
        ErrorDialog(LangText(QStringLiteral("Namnet finns redan"), QStringLiteral("Name already exists")));
        return;
    }
    // Without the memo an empty text is stored under the name.
    const auto* memo = qobject_cast<QPlainTextEdit*>(FindControl(QStringLiteral("memFarligt")));
    texts.Insert();
    DM1->tblWaybillDanName->SetAsString(name);
    DM1->tblWaybillDanText->SetAsString(memo ? MemoText(memo) : QString());
    texts.Post();
    // The list is refilled so the new entry can be chosen at once.
    FillDangerous();
}

void TLNotaDoc::HandleSaveTemplateClick(QObject* /*ASender*/)
{
    SaveTemplate();
}
