#include "IniFile.h"

#include "CommonFuncs.h"
#include "IniFileLock.h"
#include "LangText.h"
#include "Win1252Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <limits>
#include <utility>

TIniFile::TIniFile(const QString& fileName)
    : FFileName(fileName)
{
    Load(FDoc, FEncoding); // an unreadable file reads as empty
}

QString TIniFile::Decode(const QByteArray& bytes, TIniEncoding& encoding)
{
    // Text that is not valid in the encoding its mark or its bytes suggest
    // is read as Windows-1252, where every byte is a character: nothing is
    // lost, and writing it back gives the same bytes.
    const auto bom = QStringConverter::encodingForData(bytes);
    const bool utf16 = bom == QStringConverter::Utf16LE || bom == QStringConverter::Utf16BE;
    // Stateless: a sequence cut off at the end of the file is an error, not
    // something to wait for (a Windows-1252 file may end in "\xE5").
    QStringDecoder decode(utf16 ? *bom : QStringConverter::Utf8,
                          QStringConverter::Flag::Stateless); // skips a byte-order mark
    const QString text = decode(bytes);
    if (decode.hasError()) {
        encoding = TIniEncoding::Windows1252;
        return Win1252::decode(bytes);
    }
    if (utf16)
        encoding = bom == QStringConverter::Utf16BE ? TIniEncoding::Utf16BeBom : TIniEncoding::Utf16LeBom;
    else
        encoding = bom ? TIniEncoding::Utf8Bom : TIniEncoding::Utf8;
    return text;
}

QByteArray TIniFile::Encode(const QString& text, TIniEncoding encoding)
{
    // The file's own encoding when the text reads back from it unchanged;
    // else UTF-8, with a mark if even that would read differently (text that
    // begins like a byte-order mark).
    for (TIniEncoding candidate : {encoding, TIniEncoding::Utf8, TIniEncoding::Utf8Bom}) {
        const QByteArray bytes = EncodeAs(text, candidate);
        TIniEncoding readAs{};
        if (Decode(bytes, readAs) == text)
            return bytes;
    }
    return EncodeAs(text, TIniEncoding::Utf8Bom);
}

QByteArray TIniFile::EncodeAs(const QString& text, TIniEncoding encoding)
{
    switch (encoding) {
    case TIniEncoding::Windows1252:
        return Win1252::encode(text);
    case TIniEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TIniEncoding::Utf16LeBom:
    case TIniEncoding::Utf16BeBom: {
        QStringEncoder encode(encoding == TIniEncoding::Utf16LeBom ? QStringConverter::Utf16LE
                                                                   : QStringConverter::Utf16BE,
                              QStringConverter::Flag::WriteBom);
        return encode(text);
    }
    case TIniEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

bool TIniFile::Load(TIniDocument& doc, TIniEncoding& encoding) const
{
    doc = TIniDocument();
    encoding = TIniEncoding::Utf8;
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        return !file.exists();
    doc = TIniDocument::Parse(Decode(file.readAll(), encoding));
    return true;
}

void TIniFile::Save(const TIniDocument& doc, TIniEncoding encoding) const
{
    const QByteArray bytes = Encode(doc.ToText(), encoding);
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ELNotaError(LangText(QStringLiteral("Kan inte skriva till %1"),
                                   QStringLiteral("Unable to write to %1"))
                              .arg(QDir::toNativeSeparators(FFileName)));
}

// The changes are applied to the file as it is now, under its lock, so keys
// that others wrote since this object read it stay as they wrote them.
void TIniFile::Commit(const QList<TChange>& changes)
{
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    const TIniFileLock lock(FFileName);
    TIniDocument doc;
    TIniEncoding encoding{};
    if (!Load(doc, encoding)) // writing now would replace every other key with nothing
        throw ELNotaError(LangText(QStringLiteral("Kan inte läsa %1"), QStringLiteral("Unable to read %1"))
                              .arg(QDir::toNativeSeparators(FFileName)));
    bool changed = false;
    for (const TChange& change : changes)
        changed = change(doc) || changed;
    if (changed)
        Save(doc, encoding);
    FDoc = std::move(doc);
    FEncoding = encoding;
}

void TIniFile::Modify(const TChange& change)
{
    if (FUpdateDepth == 0) {
        Commit({change});
        return;
    }
    // Kept even when it changes nothing here: the file may hold another
    // value by the time the update ends.
    change(FDoc);
    FPending.append(change);
}

void TIniFile::BeginUpdate()
{
    if (FUpdateDepth++ == 0) {
        FPending.clear();
        FDocBeforeUpdate = FDoc;
    }
}

void TIniFile::EndUpdate()
{
    if (FUpdateDepth == 0 || --FUpdateDepth > 0)
        return;
    const QList<TChange> changes = std::exchange(FPending, {});
    if (changes.isEmpty())
        return;
    try {
        Commit(changes);
    } catch (...) {
        FDoc = FDocBeforeUpdate;
        throw;
    }
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    return FDoc.Value(section, ident).value_or(def);
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int def) const
{
    return StrToIntDef(ReadString(section, ident, QString()), def);
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& ident, double def) const
{
    return StrToFloatDef(ReadString(section, ident, QString()), def);
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    Modify([section, ident, value](TIniDocument& doc) { return doc.SetValue(section, ident, value); });
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& section, const QString& ident, double value)
{
    WriteString(section, ident, FloatToStr(value));
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FDoc.HasSection(section);
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const
{
    return FDoc.Value(section, ident).has_value();
}

QStringList TIniFile::ReadSections() const
{
    return FDoc.Sections();
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    return FDoc.Keys(section);
}

void TIniFile::EraseSection(const QString& section)
{
    Modify([section](TIniDocument& doc) { return doc.EraseSection(section); });
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    Modify([section, ident](TIniDocument& doc) { return doc.DeleteKey(section, ident); });
}

QString TIniFile::Read(const TIniKey<const char*>& key) const
{
    return ReadString(key.Section, key.Ident, QString::fromUtf8(key.Default));
}

int TIniFile::Read(const TIniKey<int>& key) const
{
    return ReadInteger(key.Section, key.Ident, key.Default);
}

bool TIniFile::Read(const TIniKey<bool>& key) const
{
    return ReadBool(key.Section, key.Ident, key.Default);
}

double TIniFile::Read(const TIniKey<double>& key) const
{
    return ReadFloat(key.Section, key.Ident, key.Default);
}

void TIniFile::Write(const TIniKey<const char*>& key, const QString& value)
{
    WriteString(key.Section, key.Ident, value);
}

void TIniFile::Write(const TIniKey<int>& key, int value)
{
    WriteInteger(key.Section, key.Ident, value);
}

int TIniFile::Increment(const TIniKey<int>& key)
{
    if (FUpdateDepth > 0)
        throw ELNotaError(QStringLiteral("TIniFile::Increment within an update"));
    const QString section = QString::fromLatin1(key.Section);
    const QString ident = QString::fromLatin1(key.Ident);
    // Read and written from the file as it is under the lock, not as this
    // object last saw it.
    Commit({[&](TIniDocument& doc) {
        const int now = StrToIntDef(doc.Value(section, ident).value_or(QString()), key.Default);
        if (now == std::numeric_limits<int>::max())
            throw ELNotaError(QStringLiteral("%1 [%2] %3 can count no higher").arg(FFileName, section, ident));
        return doc.SetValue(section, ident, QString::number(now + 1));
    }});
    return Read(key);
}

void TIniFile::Write(const TIniKey<bool>& key, bool value)
{
    WriteBool(key.Section, key.Ident, value);
}

void TIniFile::Write(const TIniKey<double>& key, double value)
{
    WriteFloat(key.Section, key.Ident, value);
}
