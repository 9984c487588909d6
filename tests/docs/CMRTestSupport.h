#pragma once
// Shared by the CMR tests: the caption texts as the workbook's source
// table holds them, workbooks written at test time by openpyxl, and the
// width of the printed captions against the room the form gives them.

#include <QHash>
#include <QString>
#include <QStringList>

class TQvGDIManager;

// resources/cmr/CMRLanguages.tsv: for every text id the texts in the six
// languages (English, German, Dutch, Italian, French, Swedish).
struct TCMRSource {
    QStringList Ids; // in the order of the file
    QHash<QString, QStringList> Texts;
};
const TCMRSource& CMRSource();

// The supplied workbook copied into AFolder as "CMRLanguages.xlsx".
void CopySuppliedWorkbook(const QString& AFolder);

// Writes AFileName with openpyxl in the supplied layout from the source
// table, with the Swedish texts of the ids in AChanges replaced (an empty
// text leaves the cell empty). Fails the test when python cannot.
void WriteWorkbookWithOpenpyxl(const QString& AFileName, const QHash<QString, QString>& AChanges);

// The captions ("lbl" + id + "R1"/"R2", the heading and the copy names)
// whose text runs into the next line, frame, field or text to its right,
// or over the form's edge, each as "id: text (width > room)". The note on
// the convention is measured line by line against the right frame.
QStringList CaptionsOutOfRoom(const TQvGDIManager& AManager);
