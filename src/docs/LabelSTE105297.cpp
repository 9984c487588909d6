// The 105 x 297 label: sender and receiver twice, the sending-id, postal-code
// and package-identity bar codes, and the weight pictogram.

#include "LabelFill.h"

namespace {

// The texts both documents give the same way.
void FillPackage(TLabelFill& AFill)
{
    // The date, the package counts and the weights go to both copies on the label, then the weight
    // pictogram is set.
    const TLabel& label = AFill.Label();
    AFill.SetText("edUtskriftDat", label.Today);
    for (const char* id : {"xedKolli_1", "xedKolli_2"})
        AFill.SetText(id, label.PackageText(QStringLiteral(" / ")));
    for (const char* id : {"edWeight_1", "edWeight_2"})
        AFill.SetText(id, label.Weights());
    AFill.WeightPictogram();
}

// The printed text carries the prefix in parentheses and the bar code carries it without them: a
// postal code "123 45" becomes "(420)12345" and "42012345".
void FillPostalCode(TLabelFill& AFill, const char* AName)
{
    const QString postalCode = AFill.PostalCode(AName);
    AFill.SetText("sedSTE_Postnumm", QStringLiteral("(420)") + postalCode);
    AFill.SetBarcode("bcPostnummer", QStringLiteral("420") + postalCode);
}

} // namespace

// Sender and receiver are written twice, the second copy under ids ending in _2, and the
// receiver's name a third time. The waybill number appears three times, once behind "(93)".
void FillWaybillSTE105297(TLabelFill& AFill)
{
    const TLabel& label = AFill.Label();
    for (const char* id : {"edAvsAdr1", "edAvsAdr2", "edAvsOrt", "edAvsTfn", "edMotAdr1", "edMotAdr2",
                           "edMotPostnummer", "edMotOrt", "edEfterkravKr", "edGironr", "edLevAnv1",
                           "edLevAnv2"})
        AFill.Copy(id);
    AFill.Copy("edAvsAdr1_2", "edAvsAdr1");
    AFill.Copy("edAvsAdr2_2", "edAvsAdr2");
    AFill.Copy("edAvsOrt_2", "edAvsOrt");
    // The prefix goes before the form control's text, not the object's text, so the object never
    // gets it twice.
    AFill.SetText("edAvsGAN", QStringLiteral("(96)") + AFill.Text("edAvsGAN"));
    AFill.Copy("edMotAdr1_2", "edMotAdr1");
    AFill.Copy("edMotAdr2_2", "edMotAdr2");
    AFill.Copy("edMotPostnr_2", "edMotPostnummer");
    AFill.Copy("edMotOrt_2", "edMotOrt");
    AFill.Copy("edMotAdr1_3", "edMotAdr1");
    AFill.Copy("edMotRef_1", "edMotRef");
    AFill.Copy("edMotRef_2", "edMotRef");
    AFill.SetText("edLNotaNr_1", label.Number);
    AFill.SetText("edLNotaNr_3", label.Number);
    AFill.SetText("edLNotaNr_2", QStringLiteral("(93)") + label.Number);
    for (const char* id : {"sedSTE_KolliNr1", "sedSTE_KolliNr2"})
        AFill.SetText(id, QStringLiteral("(00)") + label.PackageId());
    AFill.SetBarcode("bsKolliId", QStringLiteral("00") + label.PackageId());
    // The first sending-id bar code holds the receiver's postal-code control as typed.
    AFill.SetBarcode("bcSendId_1", AFill.Text("edMotPostnummer"));
    // Number "1234567" and sender id "555" give "93123456796555".
    AFill.SetBarcode("bcSendId_2", QStringLiteral("93") + label.Number + QStringLiteral("96") +
                                       AFill.Text("edAvsGAN"));
    FillPostalCode(AFill, "edMotPostnummer");
    FillPackage(AFill);
}

void FillCMRSTE105297(TLabelFill& AFill)
{
    AFill.Copy("edAvsAdr1", "SenderAddr1");
    AFill.Copy("edAvsAdr2", "SenderAddr2");
    AFill.Copy("edAvsOrt", "SenderAddr3");
    AFill.Copy("edAvsAdr1_2", "SenderAddr1");
    AFill.Copy("edAvsAdr2_2", "SenderAddr2");
    AFill.Copy("edAvsOrt_2", "SenderAddr3");
    AFill.Copy("edAvsTfn", "SenderAddr4");
    AFill.Copy("edMotAdr1", "ConsigneeAddr1");
    AFill.Copy("edMotAdr2", "ConsigneeAddr2");
    AFill.Copy("edMotPostnummer", "ConsigneeAddr3");
    AFill.Copy("edMotOrt", "ConsigneeAddr4");
    AFill.Copy("edMotAdr1_2", "ConsigneeAddr1");
    AFill.Copy("edMotAdr2_2", "ConsigneeAddr2");
    AFill.Copy("edMotPostnr_2", "ConsigneeAddr3");
    AFill.Copy("edMotOrt_2", "ConsigneeAddr4");
    AFill.Copy("edMotAdr1_3", "ConsigneeAddr1");
    AFill.Copy("edLevAnv1", "SendersInst1");
    AFill.Copy("edLevAnv2", "SendersInst2");
    // These objects have no CMR value; they are cleared so the template's samples do not print.
    for (const char* id : {"edEfterkravKr", "edGironr", "edLNotaNr_1", "edLNotaNr_2", "edLNotaNr_3", "edMotRef_1",
                           "edMotRef_2", "sedSTE_KolliNr1", "sedSTE_KolliNr2"})
        AFill.SetText(id, {});
    // The sender-id line shows only its prefix.
    AFill.SetText("edAvsGAN", QStringLiteral("(96)"));
    // Without a waybill number and an organisation number the note has no
    // sending id nor package identity: the template's samples must not scan.
    for (const char* id : {"bcSendId_1", "bcSendId_2", "bsKolliId"})
        AFill.Hide(id);
    // The note's postal code is its third receiver line.
    FillPostalCode(AFill, "ConsigneeAddr3");
    FillPackage(AFill);
}
