#pragma once
// Zip archives on libzip: a writer into a file or into memory, and a reader
// that checks every entry before anything is taken out of an archive, so an
// archive made elsewhere cannot write outside the folder it is unpacked into.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

struct zip;

// Thrown for every failure of reading or writing an archive; the text is
// meant for the user.
class EZipError : public std::runtime_error {
public:
    explicit EZipError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class TZipWriter {
public:
    // An archive in memory (Close returns its bytes).
    TZipWriter();
    // An archive written to AFileName; libzip writes it beside and renames it
    // into place on Close, so a failure never leaves a half-written archive.
    explicit TZipWriter(const QString& AFileName);
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    // Entries are deflate-compressed. The bytes are copied.
    void AddBytes(const QString& AEntryName, const QByteArray& ABytes);
    // The file is read when the archive is closed.
    void AddFile(const QString& AEntryName, const QString& AFileName);
    // Writes the archive; for one in memory returns its bytes.
    QByteArray Close();
    // Called while Close writes, with the share done (0..1); answering false
    // cancels the write.
    std::function<bool(double)> OnProgress;

private:
    void setDeflate(qint64 index, const QString& AEntryName);
    zip* FZip = nullptr;
    struct zip_source* FMemory = nullptr;
};

// One entry of an archive as the reader found it.
struct TZipEntry {
    qint64 Index = 0;
    QString Name; // as stored, with "/" separators
    qint64 Size = 0;
    bool IsDir = false;
};

class TZipReader {
public:
    // Opens and checks the archive's directory (EZipError when it is no zip
    // archive or is damaged).
    explicit TZipReader(const QString& AFileName);
    ~TZipReader();
    TZipReader(const TZipReader&) = delete;
    TZipReader& operator=(const TZipReader&) = delete;

    const QList<TZipEntry>& Entries() const { return FEntries; }
    bool Contains(const QString& AName, Qt::CaseSensitivity ACase = Qt::CaseInsensitive) const;

    // Why the archive cannot be unpacked safely, or "" when it can: an entry
    // with an absolute path, a drive, ".." or a control character in its
    // name, a link or other special file, or more content than
    // AMaxTotalSize in all.
    QString Unsafe(qint64 AMaxTotalSize) const;

    QByteArray Read(const TZipEntry& AEntry) const;
    // Unpacks every entry below ADir (which must exist); call Unsafe first.
    // AProgress gets the share done and may answer false to stop (EZipError).
    void ExtractAll(const QString& ADir, const std::function<bool(double)>& AProgress = {}) const;

private:
    zip* FZip = nullptr;
    QList<TZipEntry> FEntries;
    QList<quint32> FModes; // unix file mode of each entry, 0 when unknown
};
