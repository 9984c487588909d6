/*
 * TIniFile keeps one settings file as an in-memory TIniDocument, loaded in the constructor; every
 * read is served from that snapshot. Each write first reloads the file, applies the change and
 * saves the whole file through QSaveFile, so keys that others wrote since the load are kept.
 * BeginUpdate and EndUpdate group writes into one reload and at most one save, with nesting
 * counted in FUpdateDepth. The encoding found at load is reused when saving, and the typed Read
 * and Write overloads take a TIniKey that carries section, ident and default.
 */
#include "IniFile.h"

#include "CommonFuncs.h"
#include "LangText.h"
#include "Win1252Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// True only when every code point has a Windows-1252 byte (encodeChar is negative when there is
// none); empty text fits.
bool FitsWindows1252(const QString& text)
{
    for (char32_t ch : text.toUcs4())
        if (Win1252::encodeChar(ch) < 0)
            return false;
    return true;
}

} // namespace

TIniFile::TIniFile(const QString& fileName)
    : FFileName(fileName)
{
    Load();
}

void TIniFile::Load()
{
    // Reset first, so a file that is missing or cannot be opened reads as empty and would be saved
    // as UTF-8.
    FDoc = TIniDocument();
    FEncoding = TEncoding::Utf8;
    QFile file(FFileName);
    FUnreadable = false;
    if (!file.open(QIODevice::ReadOnly)) {
        // Tells a missing file (false, writing creates it) from one that exists but cannot be
        // opened (true, writing refuses).
        FUnreadable = file.exists();
        return;
    }
    const QByteArray bytes = file.readAll();

    QString text;
    // Only a byte-order mark other than UTF-8's is taken as the encoding; that encoding is
    // remembered so Save writes the same form back.
    const auto bom = QStringConverter::encodingForData(bytes);
    if (bom && *bom != QStringConverter::Utf8) {
        QStringDecoder decode(*bom);
        text = decode(bytes);
        FEncoding = *bom == QStringConverter::Utf16BE ? TEncoding::Utf16BeBom : TEncoding::Utf16LeBom;
    } else {
        // With no mark, UTF-8 is tried first; bytes that are not valid UTF-8 mark an older ANSI
        // file, which is read as Windows-1252 and also saved that way when it can be.
        QStringDecoder decode(QStringConverter::Utf8); // skips a byte-order mark
        text = decode(bytes);
        if (decode.hasError()) {
            text = Win1252::decode(bytes);
            FEncoding = TEncoding::Windows1252;
        } else if (bom) {
            FEncoding = TEncoding::Utf8Bom;
        }
    }
    FDoc = TIniDocument::Parse(text);
}

void TIniFile::Save() const
{
    const QString text = FDoc.ToText();
    QByteArray bytes;
    switch (FEncoding) {
    case TEncoding::Windows1252:
        // When a Windows-1252 file has gained a character outside that code page, it is written as
        // UTF-8 without a mark, and the next Load reads it as UTF-8.
        if (FitsWindows1252(text)) {
            bytes = Win1252::encode(text);
            break;
        }
        [[fallthrough]];
    case TEncoding::Utf8:
        bytes = text.toUtf8();
        break;
    case TEncoding::Utf8Bom:
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        break;
    case TEncoding::Utf16LeBom:
    case TEncoding::Utf16BeBom: {
        // WriteBom puts the mark back, so the next Load finds the same encoding again.
        QStringEncoder encode(FEncoding == TEncoding::Utf16LeBom ? QStringConverter::Utf16LE
                                                                : QStringConverter::Utf16BE,
                              QStringConverter::Flag::WriteBom);
        bytes = encode(text);
        break;
    }
    }

    // Missing folders are created first. QSaveFile writes a temporary file and replaces the old
    // one only on commit, so a failed open, short write or commit leaves the old file and throws
    // ELNotaError naming the path.
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ELNotaError(LangText(QStringLiteral("Kan inte skriva till %1"),
                                   QStringLiteral("Unable to write to %1"))
                              .arg(QDir::toNativeSeparators(FFileName)));
}

void TIniFile::ReloadForWriting()
{
    // Picks up whatever others wrote since this object last loaded, so a save replaces only the
    // keys changed here.
    Load();
    if (FUnreadable) // writing now would replace every other key with nothing
        throw ELNotaError(LangText(QStringLiteral("Kan inte läsa %1"), QStringLiteral("Unable to read %1"))
                              .arg(QDir::toNativeSeparators(FFileName)));
}

// The change reports whether it altered the document; an unchanged document is neither saved nor
// marked pending. Outside an update each call reloads, changes and saves on its own; inside one
// the change goes into the document reloaded at BeginUpdate.
template <typename Change>
void TIniFile::Modify(Change change)
{
    if (FUpdateDepth == 0)
        ReloadForWriting();
    if (!change(FDoc))
        return;
    if (FUpdateDepth == 0)
        Save();
    else
        FPendingChanges = true;
}

void TIniFile::BeginUpdate()
{
    // Only the outermost BeginUpdate reloads; nested calls just count.
    if (FUpdateDepth++ == 0) {
        ReloadForWriting();
        FPendingChanges = false;
    }
}

void TIniFile::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored. Only the outermost one saves, and
    // only if some write changed the document; the flag is cleared before Save, so a save that
    // throws is not retried.
    if (FUpdateDepth > 0 && --FUpdateDepth == 0 && FPendingChanges) {
        FPendingChanges = false;
        Save();
    }
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    // A key that exists with an empty value gives "", not def.
    return FDoc.Value(section, ident).value_or(def);
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int def) const
{
    // Goes through StrToIntDef: "$1F" and "0x1F" both read 31, and text that is no number or does
    // not fit an int gives def.
    return StrToIntDef(ReadString(section, ident, QString()), def);
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    // Any non-zero integer is true; text that is not an integer, such as "yes", gives def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& ident, double def) const
{
    // Reads with the user-format parser, which takes "," or "."; WriteFloat writes the user's
    // decimal separator, so a value written under one setting still reads back under another.
    return StrToFloatDef(ReadString(section, ident, QString()), def);
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    Modify([&](TIniDocument& doc) { return doc.SetValue(section, ident, value); });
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
    // Answers from the snapshot of the last load or reload, not from the disk.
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
    Modify([&](TIniDocument& doc) { return doc.EraseSection(section); });
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    Modify([&](TIniDocument& doc) { return doc.DeleteKey(section, ident); });
}

QString TIniFile::Read(const TIniKey<const char*>& key) const
{
    // The key's default is a UTF-8 literal, turned into a QString only when the key is missing.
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

void TIniFile::Write(const TIniKey<bool>& key, bool value)
{
    WriteBool(key.Section, key.Ident, value);
}

void TIniFile::Write(const TIniKey<double>& key, double value)
{
    WriteFloat(key.Section, key.Ident, value);
}
