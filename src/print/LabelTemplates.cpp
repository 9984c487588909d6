#include "LabelTemplates.h"

#include "LNotaError.h"
#include "LangText.h"
#include "QvGDIManager.h"
#include "QvGDIReadSVG.h"

const QStringList& LabelTemplateNames()
{
    static const QStringList names = {
        QStringLiteral("Label066034E"), QStringLiteral("Label100152STE"),
        QStringLiteral("Label100152STELNotaNr"), QStringLiteral("Label105297STE"),
        QStringLiteral("Label130100E")};
    return names;
}

QString LabelTemplateDisplayName(const QString& AName)
{
    return LangText(QStringLiteral("Etikett %1 x %2 %3"), QStringLiteral("Label %1 x %2 %3"))
        .arg(AName.mid(5, 3), AName.mid(8, 3), AName.mid(11));
}

void LoadLabelTemplate(TQvGDIManager& AManager, const QString& AName)
{
    try {
        TQvGDIReadSVG reader(&AManager, 96, 96);
        reader.LoadFromResource(AName);
    } catch (const EQvGDIError& e) {
        throw ELNotaError(QStringLiteral("%1: %2").arg(AName, e.Message()));
    }
}
