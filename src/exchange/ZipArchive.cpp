/*
 * Wraps libzip to write archives to a file or to a memory buffer, and to read archives with checks
 * made before anything is unpacked. The writer only registers sources for its entries, and libzip
 * reads them during zip_close. Close therefore reports progress and, for a memory archive, reads
 * the finished bytes back out of the kept source. The reader records each entry's name, size and
 * Unix mode once, when the archive is opened. Unsafe judges those records, and ExtractAll checks
 * each resolved path against the target folder again while writing through Read.
 */
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

QString zipMessage(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

QString archiveMessage(zip* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// What the progress and cancel callbacks of a write share.
struct TProgressState {
    std::function<bool(double)>* Progress;
    bool Cancelled = false;
};

// Rejects empty, absolute and drive or stream (":") names, control characters, and any ".."
// segment with either separator; "a\..\b" becomes "a/../b" and its middle part matches.
bool nameIsUnsafe(const QString& name)
{
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\') || name.contains(':'))
        return true;
    for (const QChar c : name)
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    QString parts = name;
    parts.replace('\\', '/');
    for (const QString& part : parts.split('/'))
        if (part == QLatin1String(".."))
            return true;
    return false;
}

} // namespace

// ---- writer -----------------------------------------------------------

TZipWriter::TZipWriter()
{
    zip_error_t error;
    zip_error_init(&error);
    FMemory = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (FMemory) {
        // An extra reference keeps the buffer source alive after zip_close, so Close can read the
        // finished bytes back; the destructor releases it.
        zip_source_keep(FMemory);
        FZip = zip_open_from_source(FMemory, ZIP_TRUNCATE, &error);
    }
    // The message is taken before zip_error_fini, whether or not the open failed.
    const QString message = zipMessage(&error);
    zip_error_fini(&error);
    if (!FZip)
        throw EZipError(QStringLiteral("Cannot make an archive in memory: %1").arg(message));
}

TZipWriter::TZipWriter(const QString& AFileName)
{
    int code = 0;
    // ZIP_TRUNCATE starts with an empty archive even when the file already exists.
    FZip = zip_open(QFile::encodeName(AFileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!FZip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString message = zipMessage(&error);
        zip_error_fini(&error);
        throw EZipError(QStringLiteral("Cannot write %1: %2").arg(AFileName, message));
    }
}

TZipWriter::~TZipWriter()
{
    // zip_discard drops the archive without writing it. After a successful Close, FZip is null and
    // nothing is discarded.
    if (FZip)
        zip_discard(FZip);
    if (FMemory)
        zip_source_free(FMemory);
}

void TZipWriter::setDeflate(qint64 index, const QString& AEntryName)
{
    if (index < 0 || zip_set_file_compression(FZip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) != 0)
        throw EZipError(QStringLiteral("Cannot add %1: %2").arg(AEntryName, archiveMessage(FZip)));
}

void TZipWriter::AddBytes(const QString& AEntryName, const QByteArray& ABytes)
{
    // libzip frees the copy once the archive is written.
    void* copy = std::malloc(size_t(std::max<qsizetype>(ABytes.size(), 1)));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, ABytes.constData(), size_t(ABytes.size()));
    // The final argument 1 hands the copy to libzip, which frees it.
    zip_source_t* source = zip_source_buffer(FZip, copy, zip_uint64_t(ABytes.size()), 1);
    if (!source) {
        std::free(copy);
        throw EZipError(QStringLiteral("Cannot add %1: %2").arg(AEntryName, archiveMessage(FZip)));
    }
    const zip_int64_t index = zip_file_add(FZip, AEntryName.toUtf8().constData(), source,
                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0)
        zip_source_free(source);
    setDeflate(index, AEntryName);
}

void TZipWriter::AddFile(const QString& AEntryName, const QString& AFileName)
{
    zip_source_t* source = zip_source_file(FZip, QFile::encodeName(AFileName).constData(), 0, 0);
    if (!source)
        throw EZipError(QStringLiteral("Cannot read %1: %2").arg(AFileName, archiveMessage(FZip)));
    const zip_int64_t index = zip_file_add(FZip, AEntryName.toUtf8().constData(), source,
                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0)
        zip_source_free(source);
    setDeflate(index, AEntryName);
}

QByteArray TZipWriter::Close()
{
    // The state lives on this stack frame, which is valid only during zip_close; callbacks are
    // registered only when OnProgress is set, with a report at least every 1%.
    TProgressState state{&OnProgress};
    if (OnProgress) {
        zip_register_progress_callback_with_state(
            FZip, 0.01,
            [](zip*, double share, void* data) {
                auto* s = static_cast<TProgressState*>(data);
                if (!(*s->Progress)(share))
                    s->Cancelled = true;
            },
            nullptr, &state);
        zip_register_cancel_callback_with_state(
            FZip, [](zip*, void* data) { return static_cast<TProgressState*>(data)->Cancelled ? 1 : 0; },
            nullptr, &state);
    }
    if (zip_close(FZip) != 0) {
        const QString message =
            state.Cancelled ? QStringLiteral("Cancelled") : archiveMessage(FZip);
        throw EZipError(QStringLiteral("Cannot write the archive: %1").arg(message));
    }
    // From here on the archive belongs to no one; after a failure FZip is kept so that the
    // destructor discards it.
    FZip = nullptr;
    if (!FMemory)
        return {};
    QByteArray bytes;
    // The source is reopened to read its result: seeking to the end gives the size, and then
    // everything is read from the start.
    if (zip_source_open(FMemory) == 0) {
        zip_source_seek(FMemory, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(FMemory);
        zip_source_seek(FMemory, 0, SEEK_SET);
        bytes.resize(qsizetype(std::max<zip_int64_t>(size, 0)));
        const zip_int64_t read = zip_source_read(FMemory, bytes.data(), zip_uint64_t(bytes.size()));
        zip_source_close(FMemory);
        // A short read throws rather than returning a truncated archive.
        if (read != size)
            throw EZipError(QStringLiteral("Cannot read the archive made in memory"));
    }
    return bytes;
}

// ---- reader -----------------------------------------------------------

TZipReader::TZipReader(const QString& AFileName)
{
    int code = 0;
    // ZIP_CHECKCONS adds consistency checks on the central directory, so a damaged directory fails
    // here rather than later.
    FZip = zip_open(QFile::encodeName(AFileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!FZip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString message = zipMessage(&error);
        zip_error_fini(&error);
        throw EZipError(QStringLiteral("Cannot open %1: %2").arg(AFileName, message));
    }
    const zip_int64_t count = zip_get_num_entries(FZip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(FZip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0)
            throw EZipError(QStringLiteral("Damaged archive: %1").arg(archiveMessage(FZip)));
        TZipEntry entry;
        entry.Index = i;
        entry.Name = QString::fromUtf8(st.name);
        // A size that libzip does not know counts as 0.
        entry.Size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        entry.IsDir = entry.Name.endsWith('/');
        FEntries << entry;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        quint32 mode = 0;
        // The Unix mode sits in the upper 16 bits of the external attributes and is taken only
        // from entries made on Unix, so 0100644 marks a regular file; any other entry gets 0.
        if (zip_file_get_external_attributes(FZip, zip_uint64_t(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX)
            mode = attributes >> 16;
        FModes << mode;
    }
}

TZipReader::~TZipReader()
{
    if (FZip)
        zip_discard(FZip);
}

bool TZipReader::Contains(const QString& AName, Qt::CaseSensitivity ACase) const
{
    for (const TZipEntry& entry : FEntries)
        if (entry.Name.compare(AName, ACase) == 0)
            return true;
    return false;
}

QString TZipReader::Unsafe(qint64 AMaxTotalSize) const
{
    qint64 total = 0;
    for (qsizetype i = 0; i < FEntries.size(); ++i) {
        const TZipEntry& entry = FEntries[i];
        if (nameIsUnsafe(entry.Name))
            return QStringLiteral("the entry \"%1\" would land outside the folder").arg(entry.Name);
        // Many writers give permissions without a file type; only a type
        // other than file or folder is refused.
        const quint32 type = FModes[i] & S_IFMT;
        if (type != 0 && type != S_IFREG && type != S_IFDIR)
            return QStringLiteral("the entry \"%1\" is a link or a special file").arg(entry.Name);
        // Comparing against the remaining budget avoids overflowing total + Size. With a limit of
        // 100 MB and 90 MB counted, a 20 MB entry is refused because 20 exceeds 10.
        if (entry.Size < 0 || entry.Size > AMaxTotalSize - total)
            return QStringLiteral("the archive unpacks to more than %1 MB").arg(AMaxTotalSize >> 20);
        total += entry.Size;
    }
    return {};
}

QByteArray TZipReader::Read(const TZipEntry& AEntry) const
{
    zip_file_t* file = zip_fopen_index(FZip, zip_uint64_t(AEntry.Index), 0);
    if (!file)
        throw EZipError(QStringLiteral("Cannot read %1: %2").arg(AEntry.Name, archiveMessage(FZip)));
    // The buffer is sized from the entry's recorded size.
    QByteArray bytes(qsizetype(AEntry.Size), Qt::Uninitialized);
    qint64 done = 0;
    // One byte more than announced is asked for, so an entry that holds more
    // than its header says is found and refused.
    char extra = 0;
    while (done < AEntry.Size) {
        const zip_int64_t read = zip_fread(file, bytes.data() + done, zip_uint64_t(AEntry.Size - done));
        // A read that returns 0 or fails ends the loop; the check below then finds the shortfall.
        if (read <= 0)
            break;
        done += read;
    }
    // The extra byte is asked for only after a full read, and it must return 0, which means end of
    // data.
    const zip_int64_t more = done == AEntry.Size ? zip_fread(file, &extra, 1) : -1;
    // The message is taken before zip_fclose frees the file.
    const QString message = QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(file)));
    zip_fclose(file);
    if (done != AEntry.Size || more != 0)
        throw EZipError(QStringLiteral("Damaged archive entry %1: %2").arg(AEntry.Name, message));
    return bytes;
}

void TZipReader::ExtractAll(const QString& ADir, const std::function<bool(double)>& AProgress) const
{
    // The trailing "/" keeps a sibling such as "/data/out2" from passing as a path inside
    // "/data/out".
    const QString root = QDir(ADir).absolutePath() + '/';
    qsizetype done = 0;
    for (const TZipEntry& entry : FEntries) {
        QString name = entry.Name;
        name.replace('\\', '/');
        // cleanPath resolves ".." and "." segments, so the prefix test below sees the real target;
        // an entry "./" resolves to the folder itself and is allowed.
        const QString target = QDir::cleanPath(root + name);
        if (!target.startsWith(root) && target + '/' != root)
            throw EZipError(QStringLiteral("The entry \"%1\" would land outside the folder").arg(entry.Name));
        if (entry.IsDir) {
            if (!QDir().mkpath(target))
                throw EZipError(QStringLiteral("Cannot create the folder %1").arg(target));
        } else {
            if (!QDir().mkpath(QFileInfo(target).absolutePath()))
                throw EZipError(QStringLiteral("Cannot create the folder for %1").arg(target));
            QFile file(target);
            // The entry is read before the file is opened, so a damaged entry never truncates a
            // file already on disk.
            const QByteArray bytes = Read(entry);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(bytes) != bytes.size() || !file.flush())
                throw EZipError(QStringLiteral("Cannot write %1: %2").arg(target, file.errorString()));
        }
        ++done;
        // Progress counts entries, not bytes, so the share is done/count after each entry.
        if (AProgress && !AProgress(double(done) / double(FEntries.size())))
            throw EZipError(QStringLiteral("Cancelled"));
    }
}
