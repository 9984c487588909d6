#include "SavedDocFile.h"

#include "XmlVerySimple.h"

#include <QFile>

namespace {

// Version-5 files name their encoding in the declaration at the very start;
// a file without it is 8-bit text of an earlier version.
bool DeclaresUtf8(const QByteArray& ABytes)
{
    return ABytes.first(qMin<qsizetype>(50, ABytes.size())).toLower().contains("utf-8");
}

// The whole file in as few system calls as a list of 10 000 documents can
// afford: no buffering and no size query. QFile reads on until the buffer is
// full or the file ends, so a short read means the end.
bool ReadBytes(QFile& AFile, QByteArray& ABytes)
{
    qsizetype used = 0;
    ABytes.resize(16384);
    for (;;) {
        const qint64 wanted = ABytes.size() - used;
        const qint64 got = AFile.read(ABytes.data() + used, wanted);
        if (got < 0)
            return false;
        used += got;
        if (got < wanted)
            break;
        ABytes.resize(ABytes.size() * 2);
    }
    ABytes.truncate(used);
    return true;
}

TSavedDocFileState Load(const QString& AFileName, TXmlVerySimple& AXml)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return file.exists() ? TSavedDocFileState::sdfInvalid : TSavedDocFileState::sdfMissing;
    QByteArray bytes;
    if (!ReadBytes(file, bytes))
        return TSavedDocFileState::sdfInvalid;
    AXml.SetEncoding(DeclaresUtf8(bytes) ? QStringLiteral("utf-8") : QStringLiteral("ANSI"));
    try {
        AXml.LoadFromBytes(bytes);
    } catch (const EXmlError&) {
        return TSavedDocFileState::sdfInvalid;
    }
    return TSavedDocFileState::sdfOk;
}

QString ChildText(const TXmlNode& APage, const QString& AName)
{
    return APage.FindDefault(AName, QString()).trimmed();
}

} // namespace

TSavedDocSummary ReadSavedDocSummary(const QString& AFileName)
{
    TSavedDocSummary summary;
    TXmlVerySimple xml;
    summary.State = Load(AFileName, xml);
    if (summary.State != TSavedDocFileState::sdfOk)
        return summary;
    const TXmlNode* page = xml.ChildNodes().Find(QStringLiteral("page1"));
    if (!page) {
        if (const TXmlNode* records = xml.ChildNodes().Find(QStringLiteral("RECORDS")))
            page = records->Find(QStringLiteral("PAGE1"));
    }
    if (!page) {
        summary.State = TSavedDocFileState::sdfInvalid;
        return summary;
    }
    // A CMR note has none of the waybill's receiver fields: its consignee
    // stands in boxes of its own, postal code and city in one line.
    if (!page->Find(QStringLiteral("edMotAdr1")) && page->Find(QStringLiteral("ConsigneeAddr1"))) {
        summary.Receiver = {ChildText(*page, QStringLiteral("ConsigneeAddr1")),
                            ChildText(*page, QStringLiteral("ConsigneeAddr2")), QString(),
                            ChildText(*page, QStringLiteral("ConsigneeAddr3")),
                            ChildText(*page, QStringLiteral("Carrier1"))};
        return summary;
    }
    summary.Receiver = {ChildText(*page, QStringLiteral("edMotAdr1")),
                        ChildText(*page, QStringLiteral("edMotAdr2")),
                        ChildText(*page, QStringLiteral("edMotPostnummer")),
                        ChildText(*page, QStringLiteral("edMotOrt")),
                        ChildText(*page, QStringLiteral("edTranspFrtg"))};
    return summary;
}

std::vector<QStringList> ReadSavedDocGoods(const QString& AFileName)
{
    std::vector<QStringList> rows;
    TXmlVerySimple xml;
    if (Load(AFileName, xml) != TSavedDocFileState::sdfOk)
        return rows;
    // Only version-5 files list goods; an earlier file shows its receiver alone.
    const TXmlNode* page = xml.ChildNodes().Find(QStringLiteral("page1"));
    if (!page)
        return rows;
    for (int r = 1; r <= SavedDocGoodsRows; ++r) {
        QStringList cells;
        bool filled = false;
        for (int c = 1; c <= SavedDocGoodsColumns; ++c) {
            cells << ChildText(*page, QStringLiteral("edC%1R%2").arg(c).arg(r));
            filled = filled || !cells.last().isEmpty();
        }
        if (filled)
            rows.push_back(cells);
    }
    return rows;
}
