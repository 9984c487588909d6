#pragma once
// Text names of the enumeration kinds a value cell can hold.

#include "QvGDITypes.h"

#include <QString>
#include <QStringView>

// Name of AValue in the kind's first name table; empty when out of range.
QString QvGDIEnumName(TQvGDIValueEnumType kind, int value);

// Looks AName up in the kind's first table and, for the two alignment
// kinds, then in the alternative table. False for unknown names.
bool QvGDIEnumFromName(TQvGDIValueEnumType kind, QStringView name, int& value);
