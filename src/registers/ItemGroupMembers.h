#pragma once
// The member list of a goods group as the itemgroups table keeps it: the
// goods Ids in order, each written as exactly 8 upper-case hexadecimal
// digits. The 250 characters of the field hold at most 31 members.

#include <QList>
#include <QString>

constexpr int kMaxGroupMembers = 31;

// The Ids of the list; pieces that are not 8 hexadecimal digits (a list cut
// off in the middle of an Id) are skipped.
QList<int> DecodeGroupMembers(const QString& AItems);
QString EncodeGroupMembers(const QList<int>& AIds);

// How a goods row is named as a group member: its type of goods, else its
// marking, else "[Gods]".
QString ItemDisplayName(const QString& AItemType, const QString& APackingMark);
