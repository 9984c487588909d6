#include "XLSZip.h"

#include "XLSTypes.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

// Deflate cannot expand data by more than about 1032 to 1.
constexpr zip_uint64_t kMaxDeflateRatio = 1100;

struct TZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

TXLSZip::TXLSZip(const QByteArray& data)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data.constData(), static_cast<zip_uint64_t>(data.size()), 0, &error);
    if (source)
        FArchive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!FArchive) {
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        throw XLSDamagedFile(QStringLiteral("The zip archive cannot be opened: %1").arg(reason));
    }
    zip_error_fini(&error);
}

TXLSZip::~TXLSZip()
{
    zip_discard(FArchive);
}

bool TXLSZip::Contains(const QString& name) const
{
    return zip_name_locate(FArchive, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

TXLSBytes TXLSZip::Read(const QString& name, std::int64_t maxSize, std::int64_t& budget) const
{
    const QByteArray utf8Name = name.toUtf8();
    const zip_int64_t index = zip_name_locate(FArchive, utf8Name.constData(), ZIP_FL_NOCASE);
    if (index < 0)
        throw XLSDamagedFile(QStringLiteral("The part %1 is missing").arg(name));
    const std::int64_t limit = std::min(maxSize, budget);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The first allocation follows the size the archive claims, but never
    // beyond what its compressed bytes could inflate to.
    std::int64_t expected = 64 * 1024;
    if (zip_stat_index(FArchive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) && (stat.valid & ZIP_STAT_COMP_SIZE))
        expected = static_cast<std::int64_t>(
            std::min({stat.size, stat.comp_size * kMaxDeflateRatio + 64 * 1024, static_cast<zip_uint64_t>(limit)}));

    std::unique_ptr<zip_file_t, TZipFileCloser> file(
        zip_fopen_index(FArchive, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        throw XLSDamagedFile(QStringLiteral("The part %1 cannot be unpacked: %2")
                                 .arg(name, QString::fromUtf8(zip_strerror(FArchive))));
    // Unpacked straight into the result; the limit is checked on the bytes
    // that really come, reading one byte beyond it to notice more.
    const auto tooLarge = [&] {
        return XLSDamagedFile(QStringLiteral("The part %1 unpacks to more than %2 bytes").arg(name).arg(limit));
    };
    std::size_t capacity = static_cast<std::size_t>(expected) + 1;
    TXLSBytes data{std::make_unique_for_overwrite<char[]>(capacity), 0};
    std::size_t& used = data.Size;
    for (;;) {
        if (used == capacity) {
            if (static_cast<std::int64_t>(used) > limit)
                throw tooLarge();
            capacity = std::min<std::size_t>(used * 2, static_cast<std::size_t>(limit) + 1);
            auto larger = std::make_unique_for_overwrite<char[]>(capacity);
            std::copy_n(data.Data.get(), used, larger.get());
            data.Data = std::move(larger);
        }
        const zip_int64_t got = zip_fread(file.get(), data.Data.get() + used, capacity - used);
        if (got < 0)
            throw XLSDamagedFile(QStringLiteral("The part %1 is damaged: %2")
                                     .arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    if (static_cast<std::int64_t>(used) > limit)
        throw tooLarge();
    budget -= static_cast<std::int64_t>(used);
    return data;
}
