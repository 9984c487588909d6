#pragma once
// Read-only access to the entries of a zip archive held in memory, through
// libzip. Entry names are matched without regard to case, as the package
// conventions ask. Unpacking stops at the given bounds, whatever sizes the
// archive claims, so a small archive cannot unpack into gigabytes.

#include "XLSByteSource.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>

struct zip;
struct zip_file;

// The unpacked bytes of an entry.
struct TXLSBytes {
    std::unique_ptr<char[]> Data;
    std::size_t Size = 0;

    std::string_view View() const { return {Data.get(), Size}; }
};

class TXLSZip {
public:
    // Throws EXLSError when the bytes are no readable zip archive. The
    // bytes must outlive the object.
    explicit TXLSZip(const QByteArray& data);
    ~TXLSZip();
    TXLSZip(const TXLSZip&) = delete;
    TXLSZip& operator=(const TXLSZip&) = delete;

    bool Contains(const QString& name) const;
    // The whole entry; throws EXLSError when it is missing, damaged, larger
    // than maxSize or larger than what is left of `budget` (reduced by it).
    TXLSBytes Read(const QString& name, std::int64_t maxSize, std::int64_t& budget) const;

    // The entry unpacked piece by piece, under the same bounds as Read; the
    // stream must not outlive the archive.
    class TStream : public TXLSByteSource {
    public:
        ~TStream() override;
        std::size_t ReadSome(char* out, std::size_t max) override;

    private:
        friend class TXLSZip;
        TStream(zip_file* file, QString name, std::int64_t limit, std::int64_t& budget);
        zip_file* FFile;
        QString FName;
        std::int64_t FLimit;
        std::int64_t FUsed = 0;
        std::int64_t& FBudget;
    };
    std::unique_ptr<TStream> Open(const QString& name, std::int64_t maxSize, std::int64_t& budget) const;

private:
    zip_file* OpenEntry(const QString& name) const;
    zip* FArchive = nullptr;
};
