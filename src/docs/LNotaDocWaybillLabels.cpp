// The waybill's package labels.
#include "LNotaDocWaybill.h"

#include "CommonFuncs.h"
#include "LabelFill.h"

#include <QLineEdit>

// The lambda holds this, so a source must not outlive the waybill; a weight field that is not a
// number counts as 0.
TLabelSource TLNotaDocWaybill::LabelSource()
{
    TLabelSource source;
    source.Text = [this](const QString& AName) { return FindControlDef(AName); };
    source.Rows = int(FEdsCount.size());
    source.TotalWeight = StrToFloatDef(ObjText(QStringLiteral("fmWeight")), 0);
    source.Number = DocNumber();
    source.OrgNumber = OrgNumber();
    source.Today = Today();
    return source;
}

int TLNotaDocWaybill::LabelCount()
{
    return LabelTotal(LabelSource());
}

void TLNotaDocWaybill::HandleGetPrintLabel(QObject* /*Sender*/, const QString& ADocName, TQvGDIManager* ASVG,
                                           int /*Page*/)
{
    const TLabelSource source = LabelSource();
    // The Page argument is ignored: each call prints the label the walk fields FCurrLabelRow,
    // FCurrLabelPackage and FLabelPackage stand on, then moves them on to the next package.
    FillWaybillLabel(*ASVG, ADocName, source, NextLabel({FCurrLabelRow, FCurrLabelPackage, FLabelPackage}, source));
}
