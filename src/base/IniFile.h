#pragma once
// Settings file with Windows INI semantics (see TIniDocument) and the typed
// calls the program uses: Boolean as "1"/"0", integers in decimal, floating
// point numbers in the user's format, strings unchanged.
//
// Reading: UTF-8 with or without byte-order mark, UTF-16 with a byte-order
// mark, and Windows-1252 for files of older Windows programs (any text that
// is not valid UTF-8). A missing or unreadable file reads as empty and lines
// that make no sense are passed over, so such reads yield the default. Reads
// see the file as it was when this object opened it or last wrote to it,
// with the changes of an open update.
//
// Writing goes straight to the file, as on Windows: every call that changes
// something takes the file's lock (TIniFileLock; another workstation may be
// writing it too), re-reads the file, applies the change, replaces the file
// atomically and releases the lock. Between BeginUpdate and EndUpdate changes
// collect and are applied in one such write at the end. The file keeps its
// encoding as long as the text fits in it; a missing folder is created.
// A failed write throws ELNotaError and leaves the file and what this object
// reads as they were; later writes try the file anew.

#include "IniDocument.h"
#include "LNotaError.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The encodings a settings file is read in and written back in.
enum class TIniEncoding { Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom, Windows1252 };

// One key of a settings file with its type and default, see SysVarKeys.h.
template <typename T>
struct TIniKey {
    const char* Section;
    const char* Ident;
    T Default;
};

class TIniFile {
public:
    explicit TIniFile(const QString& fileName);
    virtual ~TIniFile() = default;

    const QString& FileName() const { return FFileName; }

    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    int ReadInteger(const QString& section, const QString& ident, int def) const;
    bool ReadBool(const QString& section, const QString& ident, bool def) const;
    double ReadFloat(const QString& section, const QString& ident, double def) const;

    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);
    void WriteFloat(const QString& section, const QString& ident, double value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const; // the keys
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);

    // The text of a file's bytes and the encoding they were in.
    static QString Decode(const QByteArray& bytes, TIniEncoding& encoding);
    static QByteArray Encode(const QString& text, TIniEncoding encoding);

    // Many writes, one rewrite of the file (at the outermost EndUpdate).
    void BeginUpdate();
    void EndUpdate();

    // Typed access through the key tables.
    QString Read(const TIniKey<const char*>& key) const;
    int Read(const TIniKey<int>& key) const;
    bool Read(const TIniKey<bool>& key) const;
    double Read(const TIniKey<double>& key) const;
    void Write(const TIniKey<const char*>& key, const QString& value);
    void Write(const TIniKey<int>& key, int value);
    void Write(const TIniKey<bool>& key, bool value);
    void Write(const TIniKey<double>& key, double value);

    // Adds one to an integer key in a single turn of the file's lock, so
    // programs counting on one shared file never get the same value; the
    // value now stored. Not within an update: its value would not be
    // known before the update ends.
    int Increment(const TIniKey<int>& key);

private:
    // One change of the text; returns whether it changed anything. An update
    // keeps it until its end, so it holds copies of what it needs.
    using TChange = std::function<bool(TIniDocument&)>;

    static QByteArray EncodeAs(const QString& text, TIniEncoding encoding);
    // False when the file exists but cannot be read; a missing file is empty.
    bool Load(TIniDocument& doc, TIniEncoding& encoding) const;
    void Save(const TIniDocument& doc, TIniEncoding encoding) const;
    void Modify(const TChange& change);
    void Commit(const QList<TChange>& changes);

    QString FFileName;
    TIniDocument FDoc;
    TIniEncoding FEncoding = TIniEncoding::Utf8;
    int FUpdateDepth = 0;
    QList<TChange> FPending; // the changes of the open update, in order
    TIniDocument FDocBeforeUpdate;
};
