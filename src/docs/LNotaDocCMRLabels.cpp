// The CMR note's package labels: it has no waybill number and no
// organisation number, so its package identity is the running number alone.
#include "LNotaDocCMR.h"

#include "LabelFill.h"

TLabelSource TLNotaDocCMR::LabelSource() const
{
    TLabelSource source;
    source.Text = [this](const QString& AName) { return FindControlDef(AName); };
    source.Rows = int(FEdsCount.size());
    source.TotalWeight = CalcWeight();
    source.Today = Today();
    return source;
}

int TLNotaDocCMR::LabelCount()
{
    return LabelTotal(LabelSource());
}

void TLNotaDocCMR::HandleGetPrintLabel(QObject* /*Sender*/, const QString& ADocName, TQvGDIManager* ASVG,
                                       int /*Page*/)
{
    const TLabelSource source = LabelSource();
    FillCMRLabel(*ASVG, ADocName, source, NextLabel({FCurrLabelRow, FCurrLabelPackage, FLabelPackage}, source));
}
