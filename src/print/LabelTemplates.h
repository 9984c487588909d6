#pragma once
// The label templates: drawings of the program's resources, known by their
// resource names, shown by a name built from the sizes in them.

#include <QString>
#include <QStringList>

class TQvGDIManager;

// The resource names, in the order the print dialog lists them.
const QStringList& LabelTemplateNames();
// "Etikett 100 x 152 STE" | "Label 100 x 152 STE" for "Label100152STE".
QString LabelTemplateDisplayName(const QString& AName);
// The template's drawing into a fresh manager at 96 pixels per inch;
// throws ELNotaError when the resource is missing or unreadable.
void LoadLabelTemplate(TQvGDIManager& AManager, const QString& AName);
