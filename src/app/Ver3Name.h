#pragma once
// Repair of index rows converted from version 3: their receiver column is
// taken again from the receiver name field of the version-3 document file.

#include <QString>

class TDbTable;

// Walks every row of the waybill index (fields Number and Name); for each
// version-3 file ADir/<Number>.xml stores its receiver name as the row's
// Name. Rows whose file is missing or is no version-3 file stay as they are.
// Returns the number of rows changed.
int UpdateVer3Names(TDbTable& AIndex, const QString& ADir);

// The receiver name of a version-3 document text, or an empty string when
// the text is none or has no usable name.
QString Ver3ReceiverName(const QString& AText);
