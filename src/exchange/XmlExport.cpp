/*
 * Turns a table into a flat XML document, zips that document in memory, and describes the table's
 * fields as an XML Schema. DataSetToXml walks every row under a TTableVisit and writes each
 * non-null field as an attribute. The attribute's name comes from XmlSafeName and its value from
 * FieldValueToXmlText and then XmlAttrEscape. DataSetToZippedXml puts that text into a single
 * TZipWriter entry. DataSetToXmlSchema needs only the field definitions, so on a closed table it
 * loads them with UpdateDefs instead of opening it.
 */
#include "XmlExport.h"

#include "DbTable.h"
#include "ZipArchive.h"

#include <QLocale>

#include <stdexcept>

namespace {

void checkDataSet(const TDbTable* ADataSet)
{
    if (!ADataSet)
        throw std::invalid_argument("ADataSet is nil");
}

// Only ASCII letters, digits, "-", "." and "_" pass; a colon does not, so "a:b" becomes "a_b" and
// never reads as a namespace prefix.
bool isPlainNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
           u == '-' || u == '.' || u == '_';
}

// Attribute values of the schema: names only, so no control characters.
QString schemaAttr(const QString& AText)
{
    QString out = AText;
    // "&" is replaced first; otherwise the "&" of each entity added afterwards would be escaped
    // again, turning "<" into "&amp;lt;".
    out.replace('&', QLatin1String("&amp;"));
    out.replace('<', QLatin1String("&lt;"));
    out.replace('>', QLatin1String("&gt;"));
    out.replace('"', QLatin1String("&quot;"));
    return out;
}

// Puts the table back as the caller had it: reopened at its row, or closed.
class TTableVisit {
public:
    // A closed table is opened so its rows can be read; an open one keeps a bookmark of its
    // current row.
    explicit TTableVisit(TDbTable& ATable) : FTable(ATable), FWasOpen(ATable.Active())
    {
        if (FWasOpen)
            FBookmark = ATable.GetBookmark();
        else
            ATable.Open();
    }
    ~TTableVisit()
    {
        // Only a table this visit opened is closed again. A bookmark of 0 counts as none, so the
        // table stays on the row where the export ended.
        try {
            if (!FWasOpen)
                FTable.Close();
            else if (FBookmark != 0)
                FTable.GotoBookmark(FBookmark);
        } catch (...) {
            // The export's own failure, if any, is the one the caller needs.
        }
    }
    TTableVisit(const TTableVisit&) = delete;
    TTableVisit& operator=(const TTableVisit&) = delete;

private:
    TDbTable& FTable;
    bool FWasOpen;
    qint64 FBookmark = 0;
};

} // namespace

// Example: "1st Name" becomes "1st_Name" in the loop and then "_1st_Name"; an empty name becomes
// "_". One extra character is reserved for that prefix.
QString XmlSafeName(const QString& AName)
{
    QString out;
    out.reserve(AName.size() + 1);
    for (const QChar c : AName)
        out += (c.unicode() >= 128 || isPlainNameChar(c)) ? c : QChar('_');
    if (out.isEmpty() || out[0] == '-' || out[0] == '.' || out[0].isDigit())
        out.prepend('_');
    return out;
}

QString XmlAttrEscape(const QString& AText)
{
    QString out;
    out.reserve(AText.size());
    for (const QChar c : AText) {
        switch (c.unicode()) {
        // Tab, line feed and carriage return become character references because an XML parser
        // would otherwise normalise them to spaces inside an attribute value.
        case 9: out += QLatin1String("&#9;"); break;
        case 10: out += QLatin1String("&#10;"); break;
        case 13: out += QLatin1String("&#13;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default:
            // Any other character below 32 is dropped, since XML 1.0 cannot hold it at all.
            if (c.unicode() >= 32)
                out += c;
        }
    }
    return out;
}

QString FieldValueToXmlText(const TDbField& AField)
{
    if (AField.IsNull())
        return {};
    switch (AField.DataType()) {
    case TDbFieldType::ftFloat:
        // The C locale and shortest form give, for example, "2.5" and never "2,5", whatever the
        // user's locale is.
        return QLocale::c().toString(AField.AsFloat(), 'g', QLocale::FloatingPointShortest);
    case TDbFieldType::ftDateTime:
        return AField.AsDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case TDbFieldType::ftAutoInc:
    case TDbFieldType::ftInteger:
        return QString::number(AField.AsInteger());
    case TDbFieldType::ftString:
    case TDbFieldType::ftMemo:
        break;
    }
    // Strings and memos, like any other type not listed above, fall through to AsString.
    return AField.AsString();
}

QString XsdTypeFor(const TDbFieldDef& AField)
{
    switch (AField.DataType) {
    case TDbFieldType::ftAutoInc:
    case TDbFieldType::ftInteger:
        return QStringLiteral("xs:int");
    case TDbFieldType::ftFloat:
        return QStringLiteral("xs:double");
    case TDbFieldType::ftDateTime:
        return QStringLiteral("xs:dateTime");
    case TDbFieldType::ftString:
    case TDbFieldType::ftMemo:
        break;
    }
    return QStringLiteral("xs:string");
}

QByteArray DataSetToXml(TDbTable* ADataSet, const QString& ARootName, const QString& ARowName)
{
    checkDataSet(ADataSet);
    const QString root = XmlSafeName(ARootName);
    const QString row = XmlSafeName(ARowName);
    // The visit restores the table when this function returns and also when it throws.
    TTableVisit visit(*ADataSet);
    QStringList names;
    // Names are made once; names[i] belongs to Fields()[i] in every row.
    for (const auto& field : ADataSet->Fields())
        names << XmlSafeName(field->FieldName());

    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root + ">\n";
    for (ADataSet->First(); !ADataSet->Eof(); ADataSet->Next()) {
        xml += QLatin1String("  <") + row;
        const auto& fields = ADataSet->Fields();
        for (size_t i = 0; i < fields.size(); ++i) {
            // A null field writes no attribute, so a missing attribute means null while an empty
            // attribute means an empty text.
            if (fields[i]->IsNull())
                continue;
            xml += ' ' + names[qsizetype(i)] + QLatin1String("=\"") +
                   XmlAttrEscape(FieldValueToXmlText(*fields[i])) + '"';
        }
        xml += QLatin1String("/>\n");
    }
    xml += QLatin1String("</") + root + QLatin1String(">\n");
    // UTF-8 matches the encoding named in the declaration.
    return xml.toUtf8();
}

std::unique_ptr<QBuffer> DataSetToZippedXml(TDbTable* ADataSet, const QString& ARootName,
                                            const QString& ARowName, const QString& AEntryName)
{
    const QByteArray xml = DataSetToXml(ADataSet, ARootName, ARowName);
    TZipWriter zip;
    zip.AddBytes(AEntryName, xml);
    auto stream = std::make_unique<QBuffer>();
    stream->setData(zip.Close());
    // The buffer is opened read-only at position 0, ready for the caller to read.
    stream->open(QIODevice::ReadOnly);
    return stream;
}

QString DataSetToXmlSchema(TDbTable* ADataSet, const QString& ARootName, const QString& ARowName)
{
    checkDataSet(ADataSet);
    // UpdateDefs is used only on a closed table; an open one already has its definitions loaded.
    if (!ADataSet->Active())
        ADataSet->UpdateDefs();
    QString out;
    // Every line ends in CRLF and gets its indentation from the first argument.
    auto line = [&out](int indent, const QString& text) {
        out += QString(indent, ' ') + text + QLatin1String("\r\n");
    };
    line(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    line(0, QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                           "elementFormDefault=\"qualified\">"));
    line(2, QStringLiteral("<xs:element name=\"%1\">").arg(schemaAttr(XmlSafeName(ARootName))));
    line(4, QStringLiteral("<xs:complexType>"));
    line(6, QStringLiteral("<xs:sequence>"));
    line(8, QStringLiteral("<xs:element name=\"%1\" minOccurs=\"0\" maxOccurs=\"unbounded\">")
                .arg(schemaAttr(XmlSafeName(ARowName))));
    line(10, QStringLiteral("<xs:complexType>"));
    line(12, QStringLiteral("<xs:sequence>"));
    for (const TDbFieldDef& def : ADataSet->FieldDefs) {
        const QString name = QStringLiteral("name=\"%1\"").arg(schemaAttr(XmlSafeName(def.Name)));
        const QString optional = def.Required ? QString() : QStringLiteral(" minOccurs=\"0\"");
        // A sized string gets a maxLength restriction, so Size 40 gives maxLength 40; a size of 0
        // falls through to plain xs:string.
        if (def.DataType == TDbFieldType::ftString && def.Size > 0) {
            line(14, QStringLiteral("<xs:element %1%2>").arg(name, optional));
            line(16, QStringLiteral("<xs:simpleType>"));
            line(18, QStringLiteral("<xs:restriction base=\"xs:string\">"));
            line(20, QStringLiteral("<xs:maxLength value=\"%1\"/>").arg(def.Size));
            line(18, QStringLiteral("</xs:restriction>"));
            line(16, QStringLiteral("</xs:simpleType>"));
            line(14, QStringLiteral("</xs:element>"));
        } else {
            line(14, QStringLiteral("<xs:element %1 type=\"%2\"%3/>").arg(name, XsdTypeFor(def), optional));
        }
    }
    // The closing tags, in reverse order of the opening ones and at the same indents.
    const std::pair<int, const char*> ends[] = {
        {12, "</xs:sequence>"}, {10, "</xs:complexType>"}, {8, "</xs:element>"},
        {6, "</xs:sequence>"},  {4, "</xs:complexType>"},  {2, "</xs:element>"},
        {0, "</xs:schema>"}};
    for (const auto& [indent, tag] : ends)
        line(indent, QString::fromLatin1(tag));
    return out;
}
