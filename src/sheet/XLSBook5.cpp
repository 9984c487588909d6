/*
 * Loads a workbook from a file or a stream into the sheet manager, then wraps each worksheet it
 * read. LoadFromFile turns away the older binary extension without reading, opens the file and
 * passes it to LoadFromStream. LoadFromStream reads all bytes under MaxFileSize and uses the first
 * bytes to tell an encrypted compound document from a package. Packages go to the XLSX reader.
 * Every load first empties the workbook, and a failed package read empties the manager again, so
 * no sheets survive an error.
 */
#include "XLSBook5.h"

#include "XLSLargeMemory.h"
#include "XLSReadXLSX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QByteArray kCompoundSignature("\xD0\xCF\x11\xE0\xA1\xB1", 6);
const QByteArray kZipSignature("PK\x03\x04", 4);

QByteArray readAll(QIODevice& stream, std::int64_t maxSize)
{
    // Random-access devices are read from the start, whatever their position.
    if (!stream.isSequential())
        stream.seek(0);
    QByteArray data;
    // A file says its size: one allocation, read straight into it.
    if (!stream.isSequential()) {
        // One byte past the known size lets the final zero-length read happen without growing.
        // With maxSize 100 and a 150-byte file, 101 bytes are read and the size check then throws.
        data.reserve(std::min<qint64>(stream.size(), maxSize) + 1);
        XLSAdviseHugePages(data.data(), static_cast<std::size_t>(data.capacity()));
    }
    for (;;) {
        // Sequential streams grow by doubling, at least 256 KiB at a time.
        if (data.size() == data.capacity())
            data.reserve(std::max<qsizetype>(data.size() * 2, 256 * 1024));
        const qint64 room = data.capacity() - data.size();
        const qsizetype used = data.size();
        // The spare capacity is exposed, read into and then trimmed back to what arrived, so the
        // size only counts bytes actually read.
        data.resize(used + room);
        const qint64 got = stream.read(data.data() + used, room);
        data.resize(used + std::max<qint64>(got, 0));
        if (got < 0)
            throw EXLSError(QStringLiteral("Cannot read the workbook: %1").arg(stream.errorString()));
        if (got == 0)
            break;
        if (data.size() > maxSize)
            throw XLSDamagedFile(QStringLiteral("The file is larger than %1 bytes").arg(maxSize));
    }
    return data;
}

} // namespace

TXLSBookCustom5::TXLSBookCustom5()
{
    // A new workbook starts with one empty worksheet.
    Clear(1);
}

void TXLSBookCustom5::Read()
{
    LoadFromFile(FFilename);
}

void TXLSBookCustom5::LoadFromFile(const QString& filename)
{
    FFilename = filename;
    FErrors.Clear();
    Clear(0);
    const QString extension = QFileInfo(filename).suffix().toLower();
    // Such files yield an empty workbook marked with the older version, and no error.
    if (extension == QLatin1String("xls") || extension == QLatin1String("xlm")) {
        // Workbooks of the older binary format are not read.
        FVersion = TXLSVersion::xvExcel97;
        return;
    }
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        throw EXLSError(QStringLiteral("Cannot open file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(filename), file.errorString()));
    LoadFromStream(file, true);
}

void TXLSBookCustom5::LoadFromStream(QIODevice& stream, bool autoDetect)
{
    // Set before detection, so even a failed read reports the package version.
    FVersion = TXLSVersion::xvExcel2007;
    FErrors.Clear();
    Clear(0);
    const QByteArray data = readAll(stream, FLimits.MaxFileSize);
    if (autoDetect) {
        if (data.startsWith(kCompoundSignature)) {
            ReadEncrypted(data);
            return;
        }
        if (!data.startsWith(kZipSignature))
            throw EXLSError(QStringLiteral("XLSX File read error."));
    }
    ReadPackage(data);
}

void TXLSBookCustom5::ReadPackage(const QByteArray& data)
{
    try {
        TXLSReadXLSX(FManager, FErrors, FLimits).LoadFromStream(data);
    } catch (...) {
        // Worksheets were already removed by Clear(0), so a failed read leaves no sheets at all.
        FManager.Clear();
        throw;
    }
    // Wrappers are only added once the whole package has been read.
    for (int i = 0; i < FManager.WorksheetCount(); ++i)
        AddItem(std::make_unique<TXLSWorksheet>(*this, FManager.Worksheet(i)));
}

void TXLSBookCustom5::Clear(int defaultSheetsCount)
{
    ClearItems();
    FManager.Clear();
    // The count is clamped to 0..255; sheets are named Sheet1, Sheet2 and so on, with 1-based ids.
    for (int i = 0; i < std::clamp(defaultSheetsCount, 0, 255); ++i) {
        TXc12DataWorksheet& sheet = FManager.AddWorksheet();
        sheet.Name = QStringLiteral("Sheet%1").arg(i + 1);
        sheet.SheetId = i + 1;
        AddItem(std::make_unique<TXLSWorksheet>(*this, sheet));
    }
}
