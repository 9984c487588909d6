// The 130 x 100 address label.

#include "LabelFill.h"

// Copies the waybill's controls to the objects of the same names. The sender's third line takes
// the city. The bar code gets the number with only its digits and decimal separator kept. The
// weight is the row's cell as typed, not rounded.
void FillWaybillE130100(TLabelFill& AFill)
{
    const TLabel& label = AFill.Label();
    for (const char* id : {"edAvsAdr1", "edAvsAdr2", "edAvsGAN", "edTranspFrtg", "edMotAdr1", "edMotAdr2",
                           "edMotPostnummer", "edMotOrt", "edMotGAN", "edBestOrt", "edAvisering", "edLevAnv1",
                           "edLevAnv2", "edLNotaNr"})
        AFill.Copy(id);
    AFill.Copy("edAvsAdr3", "edAvsOrt");
    // The waybill has no code of the place of destination.
    AFill.SetText("_edBestOrtKod", {});
    AFill.SetBarcode("barNr", StripBlank(label.Number));
    AFill.SetText("xedKolli", label.PackageText(QStringLiteral(" av ")));
    AFill.SetText("edWeight", label.WeightText);
}

// Maps the CMR note's controls onto the same template objects. Its third receiver line fills the
// postal-code object, and its place of delivery fills the city object.
void FillCMRE130100(TLabelFill& AFill)
{
    const TLabel& label = AFill.Label();
    AFill.Copy("edAvsAdr1", "SenderAddr1");
    AFill.Copy("edAvsAdr2", "SenderAddr2");
    AFill.Copy("edAvsAdr3", "SenderAddr3");
    AFill.Copy("edMotAdr1", "ConsigneeAddr1");
    AFill.Copy("edMotAdr2", "ConsigneeAddr2");
    AFill.Copy("edMotPostnummer", "ConsigneeAddr3");
    AFill.Copy("edMotOrt", "PlaceDel1");
    AFill.Copy("edLevAnv1", "SendersInst1");
    AFill.Copy("edLevAnv2", "SendersInst2");
    // The note has none of these: the template's samples must not print.
    for (const char* id : {"edBestOrt", "_edBestOrtKod", "edAvisering", "edLNotaNr", "edAvsGAN", "edMotGAN",
                           "edTranspFrtg"})
        AFill.SetText(id, {});
    AFill.SetText("xedKolli", label.PackageText(QStringLiteral(" av ")));
    AFill.SetText("edWeight", label.WeightText);
}
