/*
 * Reads entries of an in-memory zip archive through libzip, under a per-entry size and a budget
 * shared by reference. Open pairs an entry's libzip handle with the smaller of the two as its
 * limit. The stream's ReadSome counts unpacked bytes against that limit and takes them off the
 * budget. Read drains such a stream into one buffer, sized first from the archive's own
 * statistics.
 */
#include "XLSZip.h"

#include "XLSTypes.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

// Deflate cannot expand data by more than about 1032 to 1.
constexpr zip_uint64_t kMaxDeflateRatio = 1100;

} // namespace

TXLSZip::TXLSZip(const QByteArray& data)
{
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0, libzip does not free the caller's bytes when the source is released.
    zip_source_t* source = zip_source_buffer_create(data.constData(), static_cast<zip_uint64_t>(data.size()), 0, &error);
    if (source)
        FArchive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!FArchive) {
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        // After a failed open the source still belongs to this code and is freed here; after a
        // successful one the archive owns it.
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        throw XLSDamagedFile(QStringLiteral("The zip archive cannot be opened: %1").arg(reason));
    }
    zip_error_fini(&error);
}

TXLSZip::~TXLSZip()
{
    // Closes the archive without writing anything back.
    zip_discard(FArchive);
}

bool TXLSZip::Contains(const QString& name) const
{
    return zip_name_locate(FArchive, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

zip_file* TXLSZip::OpenEntry(const QString& name) const
{
    const QByteArray utf8Name = name.toUtf8();
    const zip_int64_t index = zip_name_locate(FArchive, utf8Name.constData(), ZIP_FL_NOCASE);
    if (index < 0)
        throw XLSDamagedFile(QStringLiteral("The part %1 is missing").arg(name));
    zip_file* file = zip_fopen_index(FArchive, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        throw XLSDamagedFile(QStringLiteral("The part %1 cannot be unpacked: %2")
                                 .arg(name, QString::fromUtf8(zip_strerror(FArchive))));
    return file;
}

std::unique_ptr<TXLSZip::TStream> TXLSZip::Open(const QString& name, std::int64_t maxSize,
                                                std::int64_t& budget) const
{
    // Example: maxSize 50 MB with 20 MB left in the budget gives the stream a limit of 20 MB.
    return std::unique_ptr<TStream>(new TStream(OpenEntry(name), name, std::min(maxSize, budget), budget));
}

TXLSZip::TStream::TStream(zip_file* file, QString name, std::int64_t limit, std::int64_t& budget)
    : FFile(file), FName(std::move(name)), FLimit(limit), FBudget(budget)
{
}

TXLSZip::TStream::~TStream()
{
    zip_fclose(FFile);
}

std::size_t TXLSZip::TStream::ReadSome(char* out, std::size_t max)
{
    // One byte beyond the limit is asked for, to notice an entry that
    // unpacks to more than it may, whatever size the archive claims.
    const auto allowed = static_cast<std::size_t>(std::max<std::int64_t>(FLimit - FUsed, 0) + 1);
    const zip_int64_t got = zip_fread(FFile, out, std::min(max, allowed));
    if (got < 0)
        throw XLSDamagedFile(QStringLiteral("The part %1 is damaged: %2")
                                 .arg(FName, QString::fromUtf8(zip_file_strerror(FFile))));
    FUsed += got;
    if (FUsed > FLimit)
        throw XLSDamagedFile(QStringLiteral("The part %1 unpacks to more than %2 bytes").arg(FName).arg(FLimit));
    // The budget shrinks only by bytes that passed the limit check, so a later Open with the same
    // budget gets a smaller limit.
    FBudget -= got;
    return static_cast<std::size_t>(got);
}

TXLSBytes TXLSZip::Read(const QString& name, std::int64_t maxSize, std::int64_t& budget) const
{
    const std::unique_ptr<TStream> stream = Open(name, maxSize, budget);
    const std::int64_t limit = stream->FLimit;
    // The first allocation follows the size the archive claims, but never
    // beyond what its compressed bytes could inflate to.
    std::int64_t expected = 64 * 1024;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(FArchive, name.toUtf8().constData(), ZIP_FL_NOCASE, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) && (stat.valid & ZIP_STAT_COMP_SIZE))
        expected = static_cast<std::int64_t>(
            std::min({stat.size, stat.comp_size * kMaxDeflateRatio + 64 * 1024, static_cast<zip_uint64_t>(limit)}));

    // Unpacked straight into the result.
    std::size_t capacity = static_cast<std::size_t>(expected) + 1;
    TXLSBytes data{std::make_unique_for_overwrite<char[]>(capacity), 0};
    std::size_t& used = data.Size;
    for (;;) {
        if (used == capacity) {
            // Doubling stops at limit + 1, the most ReadSome can fill before it throws.
            capacity = std::min<std::size_t>(used * 2, static_cast<std::size_t>(limit) + 1);
            auto larger = std::make_unique_for_overwrite<char[]>(capacity);
            std::copy_n(data.Data.get(), used, larger.get());
            data.Data = std::move(larger);
        }
        const std::size_t got = stream->ReadSome(data.Data.get() + used, capacity - used);
        if (got == 0)
            break;
        used += got;
    }
    return data;
}
