#pragma once
// The text of one INI file with Windows INI semantics: sections and keys match
// without regard to case, a value is everything after the first "=" with the
// surrounding blanks removed, nothing is quoted or escaped. The text is kept
// line by line, so rewriting a file keeps comments, blank lines and lines we
// do not understand where they were.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TIniDocument {
public:
    static TIniDocument Parse(const QString& text);
    QString ToText() const; // lines end in CR LF

    // The first entry of the key in any section of that name; keys that
    // stand before the first section header belong to no section.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    bool HasSection(const QString& section) const;
    QStringList Sections() const; // in file order, each name once
    QStringList Keys(const QString& section) const;

    // Each returns whether the text changed. Line breaks in names and values
    // become blanks: one entry always stays one line.
    bool SetValue(const QString& section, const QString& key, const QString& value);
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);

private:
    struct TLine {
        QString text;
        QString key;   // empty for anything but a key=value line
        QString value;
        bool IsEntry() const { return !key.isEmpty(); }
    };
    struct TSection {
        QString name;
        bool hasHeader = false; // false only for the lines before the first header
        QList<TLine> lines;
    };

    static bool SameName(const QString& a, const QString& b);
    static qsizetype EndOfContent(const TSection& section);
    TLine* FindEntry(const QString& section, const QString& key);
    const TLine* FindEntry(const QString& section, const QString& key) const;

    QList<TSection> FSections{TSection{}};
};
