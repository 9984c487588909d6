/*
 * Lists the label template resource names and turns one of them into a title for the print dialog.
 */
#include "LabelTemplates.h"

#include "LangText.h"

const QStringList& LabelTemplateChoices()
{
    static const QStringList names = {
        QStringLiteral("Label066034E"), QStringLiteral("Label100152STE"),
        QStringLiteral("Label100152STELNotaNr"), QStringLiteral("Label105297STE"),
        QStringLiteral("Label130100E")};
    return names;
}

QString LabelTemplateTitle(const QString& AName)
{
    // The name is cut at fixed places after the five letters of "Label": "Label066034E" gives
    // "066", "034" and "E", leading zeros kept.
    return LangText(QStringLiteral("Etikett %1 x %2 %3"), QStringLiteral("Label %1 x %2 %3"))
        .arg(AName.mid(5, 3), AName.mid(8, 3), AName.mid(11));
}
