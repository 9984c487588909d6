// The 100 x 152 label with the postal-code and package-identity bar codes,
// and its variant that shows the waybill number and has neither bar codes
// nor the weight pictogram (their values pass over it).

#include "LabelFill.h"

void FillWaybillSTE100152(TLabelFill& AFill)
{
    const TLabel& label = AFill.Label();
    for (const char* id : {"edAvsAdr1", "edAvsAdr2", "edAvsOrt", "edAvsTfn", "edMotAdr1", "edMotAdr2",
                           "edMotPostnummer", "edMotOrt", "edLevAnv1", "edLevAnv2", "edLNotaNr"})
        AFill.Copy(id);
    AFill.SetText("edUtskriftDat", label.Today);
    AFill.SetText("sedSTE_LNotaNr", label.Number);
    AFill.SetText("sedSTE_KolliNr", QStringLiteral("(00)") + label.PackageId());
    AFill.SetBarcode("barSTE_KolliNr", QStringLiteral("00") + label.PackageId());
    const QString postalCode = AFill.PostalCode("edMotPostnummer");
    AFill.SetText("sedSTE_Postnumm", postalCode);
    AFill.SetBarcode("barSTE_Postnummer", QStringLiteral("420") + postalCode);
    AFill.SetText("xedKolli", label.PackageText(QStringLiteral(" / ")));
    AFill.SetText("edWeight", label.Weights());
    AFill.WeightPictogram();
}

void FillCMRSTE100152(TLabelFill& AFill)
{
    const TLabel& label = AFill.Label();
    AFill.Copy("edAvsAdr1", "SenderAddr1");
    AFill.Copy("edAvsAdr2", "SenderAddr2");
    AFill.Copy("edAvsOrt", "SenderAddr3");
    AFill.Copy("edAvsTfn", "SenderAddr4");
    AFill.SetText("edUtskriftDat", label.Today);
    AFill.Copy("edMotAdr1", "ConsigneeAddr1");
    AFill.Copy("edMotAdr2", "ConsigneeAddr2");
    AFill.Copy("edMotPostnummer", "ConsigneeAddr3");
    AFill.Copy("edMotOrt", "ConsigneeAddr4");
    AFill.Copy("edLevAnv1", "SendersInst1");
    AFill.Copy("edLevAnv2", "SendersInst2");
    // The note has no waybill number: the template's sample must not print.
    AFill.SetText("edLNotaNr", {});
    AFill.SetText("sedSTE_LNotaNr", {});
    AFill.SetText("sedSTE_KolliNr", QStringLiteral("(00)") + label.Serial3());
    AFill.SetBarcode("barSTE_KolliNr", QStringLiteral("00") + label.Serial3());
    const QString postalCode = AFill.PostalCode("ConsigneeAddr3");
    AFill.SetText("sedSTE_Postnumm", postalCode);
    AFill.SetBarcode("barSTE_Postnummer", QStringLiteral("420") + postalCode);
    AFill.SetText("xedKolli", label.PackageText(QStringLiteral(" / ")));
    AFill.SetText("edWeight", label.Weights());
    AFill.WeightPictogram();
}
