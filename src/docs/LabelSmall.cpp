// The small address label: sender's name, receiver, package and weight.

#include "LabelFill.h"

void FillWaybillSmall(TLabelFill& AFill)
{
    const TLabel& label = AFill.Label();
    for (const char* id : {"edAvsAdr1", "edMotAdr1", "edMotAdr2", "edMotPostnummer", "edMotOrt"})
        AFill.Copy(id);
    AFill.SetText("xedKolli", label.PackageText(QStringLiteral(" av ")));
    AFill.SetText("edWeight", label.WeightText);
}

void FillCMRSmall(TLabelFill& AFill)
{
    const TLabel& label = AFill.Label();
    AFill.Copy("edAvsAdr1", "SenderAddr1");
    AFill.Copy("edMotAdr1", "ConsigneeAddr1");
    AFill.Copy("edMotAdr2", "ConsigneeAddr2");
    AFill.Copy("edMotPostnummer", "ConsigneeAddr3");
    // The note's receiver has no line of this label's city: the template's
    // sample must not print.
    AFill.SetText("edMotOrt", {});
    AFill.SetText("xedKolli", label.PackageText(QStringLiteral(" av ")));
    AFill.SetText("edWeight", label.WeightText);
}
