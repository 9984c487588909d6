#pragma once
// The package-label templates of the program's resources ("Label100152STE",
// "Label100152STELNotaNr", "Label105297STE", "Label130100E",
// "Label066034E") and their loading for printing.

#include <QString>
#include <QStringList>

class TQvGDIManager;

// The names of the label templates.
QStringList LabelTemplateNames();

// Loads the label template AName (a resource name, case ignored) into ASVG
// in place of what it held, with the label logo that "Labels.ini" of the
// data folder names (hidden when it names none). Throws EQvGDIError when
// there is no such template.
void LoadLabelTemplate(TQvGDIManager& ASVG, const QString& AName);
