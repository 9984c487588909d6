#pragma once
// The reviewable source of the CMR language workbook
// (resources/cmr/CMRLanguages.tsv): one line per text id, one column per
// language; lines whose id starts with "@" hold the workbook's head rows.

#include <QHash>
#include <QString>
#include <QStringList>

struct TCmrTexts {
    QStringList FLanguages;                // column codes after the id
    QHash<QString, QStringList> FMeta;     // "instructions", "english", "own"
    QStringList FIds;                      // in the order of the lines
    QHash<QString, QStringList> FTexts;    // per id, one text per language

    static TCmrTexts Load();
    // Ids of the captions "lbl" + id + "R1"/"R2" (not page names or headings).
    QStringList CaptionIds() const;
};
