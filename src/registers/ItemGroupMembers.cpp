/*
 * Converts a group's member list between the stored text of 8-digit hexadecimal pieces and a list
 * of goods Ids, and picks the name a goods row shows as a member.
 */
#include "ItemGroupMembers.h"

#include <algorithm>

namespace {

constexpr int kIdDigits = 8;

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

} // namespace

QList<int> DecodeGroupMembers(const QString& AItems)
{
    QList<int> ids;
    // Steps one whole piece at a time, and a tail shorter than 8 characters is dropped, so
    // "0000000A0000" gives just [10].
    for (qsizetype at = 0; at + kIdDigits <= AItems.size(); at += kIdDigits) {
        const QStringView piece = QStringView(AItems).mid(at, kIdDigits);
        if (!std::all_of(piece.begin(), piece.end(), IsHexDigit))
            continue;
        const uint id = piece.toUInt(nullptr, 16);
        // Values above INT_MAX, such as "FFFFFFFF", are skipped rather than turned negative.
        if (id <= uint(INT_MAX))
            ids << int(id);
    }
    return ids;
}

QString EncodeGroupMembers(const QList<int>& AIds)
{
    QString items;
    for (int id : AIds)
        items += QStringLiteral("%1").arg(uint(id), kIdDigits, 16, QLatin1Char('0')).toUpper();
    return items;
}

QString ItemDisplayName(const QString& AItemType, const QString& APackingMark)
{
    if (!AItemType.isEmpty())
        return AItemType;
    if (!APackingMark.isEmpty())
        return APackingMark;
    return QStringLiteral("[Gods]");
}
