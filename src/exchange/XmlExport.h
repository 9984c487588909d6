#pragma once
// A table as text for the online service: every row as one element of a
// flat XML document, zipped, and an XML Schema of the table's fields. Both
// work on an open or a closed table object and leave it as they found it.

#include "DbTypes.h"

#include <QBuffer>
#include <QString>

#include <memory>

class TDbField;
class TDbTable;

// An XML name made from any text: other ASCII characters than letters,
// digits, "-", "." and "_" become "_"; a name that would be empty or begin
// with "-", "." or a digit gets "_" in front. Characters from 128 up stay.
QString XmlSafeName(const QString& AName);

// The field's value as text that reads the same everywhere: "." as decimal
// separator, ISO dates; "" for null.
QString FieldValueToXmlText(const TDbField& AField);

// The text as an attribute value: control characters other than tab, line
// feed and carriage return are dropped, those three become character
// references, and the markup characters entities.
QString XmlAttrEscape(const QString& AText);

// The schema type of a field ("xs:int", "xs:string", ...).
QString XsdTypeFor(const TDbFieldDef& AField);

// A zip archive in memory, positioned at its start, whose one entry
// AEntryName holds every row of the table. Throws std::invalid_argument
// "ADataSet is nil" without a table.
std::unique_ptr<QBuffer> DataSetToZippedXml(TDbTable* ADataSet, const QString& ARootName,
                                            const QString& ARowName, const QString& AEntryName);

// The XML text inside that archive.
QByteArray DataSetToXml(TDbTable* ADataSet, const QString& ARootName, const QString& ARowName);

QString DataSetToXmlSchema(TDbTable* ADataSet, const QString& ARootName, const QString& ARowName);
