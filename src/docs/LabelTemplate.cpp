#include "LabelTemplate.h"

#include "DocLogo.h"
#include "QvGDIReadSVG.h"
#include "SysVar.h"
#include "SysVarKeys.h"

namespace {

// A label is placed in true centimetres: 96 drawing units per inch.
constexpr double LabelUnitsPerCm = 96 / 2.54;

} // namespace

QStringList LabelTemplateNames()
{
    return {QStringLiteral("Label100152STE"), QStringLiteral("Label100152STELNotaNr"),
            QStringLiteral("Label105297STE"), QStringLiteral("Label130100E"), QStringLiteral("Label066034E")};
}

void LoadLabelTemplate(TQvGDIManager& ASVG, const QString& AName)
{
    // Only a label template: the documents' forms are resources as well.
    if (!LabelTemplateNames().contains(AName, Qt::CaseInsensitive))
        throw EQvGDIError(QStringLiteral("No label template %1").arg(AName));
    ASVG.Clear();
    TQvGDIReadSVG(&ASVG).LoadFromResource(AName);
    PlaceLogo(ASVG, ProgDataPath + SysVarFiles::Labels, LabelUnitsPerCm);
}
