/*
 * Parse splits the text into lines and groups them into sections, each starting with its header
 * line, behind one headerless section that holds any lines before the first header. Every line
 * keeps its raw text, and key=value lines also hold the trimmed key and value. Lookups scan every
 * section of a matching name in file order, so of duplicate sections and keys the first match is
 * read. SetValue either rewrites one entry's text or inserts a new line. ToText joins the raw
 * lines again, so lines no call touched come out as they were read.
 */
#include "IniDocument.h"

#include <algorithm>
#include <utility>

namespace {

// Each CR and each LF becomes one blank, so "a\r\nb" becomes "a  b" with two blanks, and a stored
// key or value never opens a new line.
QString OneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// CR LF, LF and CR alone all end a line. (No regular expression: text read
// from a damaged file may hold lone surrogates, on which matching fails.)
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        // The text before the break; two breaks in a row give an empty line, so "a\n\nb" gives
        // "a", "", "b".
        lines.append(text.mid(start, i - start));
        // The LF of a CR LF pair is skipped here, or it would close a second, empty line.
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size()) // the break after the last line opens no new line
        lines.append(text.mid(start));
    return lines;
}

} // namespace

// New keys go after the last line with content, so the blank line that
// separates a section from the next stays at its end.
qsizetype TIniDocument::EndOfContent(const TSection& section)
{
    qsizetype end = section.lines.size();
    // Lines "[A]", "x=1", "", "" give 2, so a new key goes between "x=1" and the two blank lines.
    while (end > 0 && section.lines[end - 1].text.trimmed().isEmpty())
        --end;
    return end;
}

bool TIniDocument::SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

TIniDocument TIniDocument::Parse(const QString& text)
{
    // The document starts with its headerless section, so last() below always exists, even before
    // any header.
    TIniDocument doc;
    for (const QString& raw : SplitLines(text)) {
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            // The name runs from "[" to the last "]" of the trimmed line, and text after that "]"
            // is ignored; a "[" with no "]" falls through and is handled as an ordinary line.
            const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
            if (close > 0) {
                TSection section;
                section.name = trimmed.mid(1, close - 1).trimmed();
                section.hasHeader = true;
                section.lines.append(TLine{raw, {}, {}});
                doc.FSections.append(section);
                continue;
            }
        }
        TLine line{raw, {}, {}};
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        // The "=" is found in the raw text: an indented "=x" gives eq > 0 but an empty key, which
        // IsEntry treats as no entry, like a line that starts with ";".
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1).trimmed();
        }
        doc.FSections.last().lines.append(line);
    }
    return doc;
}

// Every line gets CR LF, the last one included, so a file read with LF endings is written back
// with CR LF.
QString TIniDocument::ToText() const
{
    QString text;
    for (const TSection& section : FSections)
        for (const TLine& line : section.lines)
            text += line.text + QStringLiteral("\r\n");
    return text;
}

const TIniDocument::TLine* TIniDocument::FindEntry(const QString& section, const QString& key) const
{
    for (const TSection& s : FSections) {
        // Skipping the headerless section keeps keys before the first header out of every lookup,
        // even one for an empty section name.
        if (!s.hasHeader || !SameName(s.name, section))
            continue;
        for (const TLine& line : s.lines)
            if (line.IsEntry() && SameName(line.key, key))
                return &line;
    }
    return nullptr;
}

TIniDocument::TLine* TIniDocument::FindEntry(const QString& section, const QString& key)
{
    // Both overloads share the one search in the const version.
    return const_cast<TLine*>(std::as_const(*this).FindEntry(section, key));
}

std::optional<QString> TIniDocument::Value(const QString& section, const QString& key) const
{
    if (const TLine* line = FindEntry(section, key))
        return line->value;
    return std::nullopt;
}

bool TIniDocument::HasSection(const QString& section) const
{
    return std::any_of(FSections.begin(), FSections.end(), [&](const TSection& s) {
        return s.hasHeader && SameName(s.name, section);
    });
}

QStringList TIniDocument::Sections() const
{
    QStringList names;
    for (const TSection& s : FSections)
        if (s.hasHeader && !names.contains(s.name, Qt::CaseInsensitive))
            names.append(s.name);
    return names;
}

QStringList TIniDocument::Keys(const QString& section) const
{
    QStringList keys;
    for (const TSection& s : FSections) {
        // Keys of every section of that name are merged, and of duplicates only the first spelling
        // is kept.
        if (!s.hasHeader || !SameName(s.name, section))
            continue;
        for (const TLine& line : s.lines)
            if (line.IsEntry() && !keys.contains(line.key, Qt::CaseInsensitive))
                keys.append(line.key);
    }
    return keys;
}

bool TIniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString cleanKey = OneLine(key).trimmed();
    const QString cleanValue = OneLine(value).trimmed();
    if (TLine* line = FindEntry(section, cleanKey)) {
        // An equal value returns false, so Commit writes nothing.
        if (line->value == cleanValue)
            return false;
        line->value = cleanValue;
        // The line is rebuilt from the key as the file spells it, and any blanks around "=" are
        // dropped.
        line->text = line->key + QLatin1Char('=') + cleanValue;
        return true;
    }
    const TLine entry{cleanKey + QLatin1Char('=') + cleanValue, cleanKey, cleanValue};
    const QString cleanSection = OneLine(section).trimmed();
    for (TSection& s : FSections) {
        if (!s.hasHeader || !SameName(s.name, cleanSection))
            continue;
        s.lines.insert(EndOfContent(s), entry);
        return true;
    }
    TSection& last = FSections.last();
    // A blank line separates the new section from the last one, unless that already ends in a
    // blank or the document holds only its empty headerless section.
    if ((FSections.size() > 1 || !last.lines.isEmpty()) && EndOfContent(last) == last.lines.size())
        last.lines.append(TLine{});
    TSection added;
    added.name = cleanSection;
    added.hasHeader = true;
    added.lines = {TLine{QLatin1Char('[') + cleanSection + QLatin1Char(']'), {}, {}}, entry};
    FSections.append(added);
    return true;
}

bool TIniDocument::EraseSection(const QString& section)
{
    const qsizetype before = FSections.size();
    // Each section of that name goes, with its header, comments and blank lines.
    FSections.removeIf([&](const TSection& s) { return s.hasHeader && SameName(s.name, section); });
    return FSections.size() != before;
}

bool TIniDocument::DeleteKey(const QString& section, const QString& key)
{
    bool changed = false;
    for (TSection& s : FSections) {
        if (!s.hasHeader || !SameName(s.name, section))
            continue;
        // Every entry of the key in every such section is removed, not only the first one that
        // Value reads.
        changed |= s.lines.removeIf([&](const TLine& line) {
            return line.IsEntry() && SameName(line.key, key);
        }) > 0;
    }
    return changed;
}
