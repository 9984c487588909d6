/*
 * Picks the workbook out of a package's root relationships and checks the content type the package
 * declares for it.
 */
#include "OPC_XLSX.h"

#include "XLSTypes.h"

namespace {

bool isXmlWorkbookType(const QString& contentType)
{
    // Accepts spreadsheetml main parts and the vnd.ms-excel ones such as macro-enabled workbooks;
    // a binary workbook's type has no "+xml" ending and fails.
    return contentType.endsWith(QLatin1String(".main+xml")) &&
           (contentType.contains(QLatin1String("spreadsheetml")) ||
            contentType.startsWith(QLatin1String("application/vnd.ms-excel.")));
}

} // namespace

const TOPCItem& TOPC_XLSX::Workbook() const
{
    const TOPCItem* workbook = nullptr;
    for (const TOPCItem& item : Items(QString())) {
        if (!item.IsOfType(u"officeDocument"))
            continue;
        if (workbook)
            throw EXLSError(QStringLiteral("More than one workbook in OPC"));
        workbook = &item;
    }
    if (!workbook || workbook->External)
        throw EXLSError(QStringLiteral("Can not find workbook in OPC"));
    // An empty content type means the package does not say, so the part is accepted.
    const QString contentType = ContentType(workbook->Target);
    if (!contentType.isEmpty() && !isXmlWorkbookType(contentType))
        throw XLSDamagedFile(QStringLiteral("The package holds no spreadsheet workbook but %1")
                                 .arg(contentType));
    // The reference points into the container's stored lists and stays valid until Close.
    return *workbook;
}
