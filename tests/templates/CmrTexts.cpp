/*
 * Reads the tab-separated workbook source into a TCmrTexts. The first line gives the language
 * codes after the id column, and each later line gives an id with one text per language, filed as
 * a head row when the id starts with "@".
 */
#include "CmrTexts.h"

#include <QFile>

#include <stdexcept>

TCmrTexts TCmrTexts::Load() {
    QFile file(QStringLiteral(LNOTA_SOURCE_DIR "/resources/cmr/CMRLanguages.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open CMRLanguages.tsv");
    TCmrTexts texts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    texts.FLanguages = lines.value(0).split(u'\t').mid(1);
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(u'\t');
        // Each line needs the id plus exactly one field per language; with six languages that is
        // seven fields, or Load throws.
        if (fields.size() != texts.FLanguages.size() + 1)
            throw std::runtime_error(("malformed line: " + line).toStdString());
        if (fields[0].startsWith(u'@')) {
            texts.FMeta.insert(fields[0].mid(1), fields.mid(1));
        } else {
            texts.FIds << fields[0];
            texts.FTexts.insert(fields[0], fields.mid(1));
        }
    }
    return texts;
}

// Filters by prefix and keeps the order of the lines.
QStringList TCmrTexts::CaptionIds() const {
    QStringList ids;
    for (const QString& id : FIds)
        if (!id.startsWith(QLatin1String("PageName")) && !id.startsWith(QLatin1String("Heading")))
            ids << id;
    return ids;
}
