#pragma once
// The label templates as the print dialog offers them: in its order, by a
// name built from the sizes in the resource name. The drawings themselves
// load through LoadLabelTemplate of the documents' label support, with the
// label logo of the data folder.

#include <QString>
#include <QStringList>

// The resource names, in the order the print dialog lists them.
const QStringList& LabelTemplateChoices();
// "Etikett 100 x 152 STE" | "Label 100 x 152 STE" for "Label100152STE".
QString LabelTemplateTitle(const QString& AName);
