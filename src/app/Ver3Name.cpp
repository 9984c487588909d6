#include "Ver3Name.h"

#include "CommonFuncs.h"
#include "DbTable.h"
#include "Win1252Codec.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {
const QString kVer3Marker = QStringLiteral("<FORMDATA NAME='SIS_LASTNOTA' VERSION='3.00'/>");
const QString kNameOpen = QStringLiteral("<edMotAdr1 TYPE='Edit'>");
const QString kNameClose = QStringLiteral("</edMotAdr1>");
// Version-3 files end the name value with six characters that are no part
// of the name.
const int kVer3Trailer = 6;

// Files of the Windows program are ANSI; later ones may be UTF-8.
QString DecodeDocument(const QByteArray& ABytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(ABytes);
    return utf8.hasError() ? Win1252::decode(ABytes) : text;
}
} // namespace

QString Ver3ReceiverName(const QString& AText) {
    if (!AText.contains(kVer3Marker))
        return {};
    const qsizetype open = AText.indexOf(kNameOpen);
    const qsizetype close = AText.indexOf(kNameClose);
    if (open < 1 || open >= close)
        return {};
    const qsizetype start = open + kNameOpen.size();
    // A value no longer than the trailer holds no name; mid() would read a
    // negative length as "to the end of the file".
    return AText.mid(start, std::max<qsizetype>(0, close - start - kVer3Trailer));
}

int UpdateVer3Names(TDbTable& AIndex, const QString& ADir) {
    const QString dir = ITPD(ADir);
    int changed = 0;
    AIndex.First();
    while (!AIndex.Eof()) {
        QFile file(dir + AIndex.FieldByName(QStringLiteral("Number"))->AsString() +
                   QStringLiteral(".xml"));
        if (file.open(QIODevice::ReadOnly)) {
            const QString name = Ver3ReceiverName(DecodeDocument(file.readAll()));
            // A name too short to hold the trailer would wipe the stored one.
            if (!name.isEmpty()) {
                AIndex.Edit();
                AIndex.FieldByName(QStringLiteral("Name"))->SetAsString(name);
                AIndex.Post();
                ++changed;
            }
        }
        AIndex.Next();
    }
    return changed;
}
