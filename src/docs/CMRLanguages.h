#pragma once
// The captions of the CMR note in two languages, read from the language
// workbook: first sheet, text ids in column 0 from row 4 on, one language
// per further column. The whole workbook is read before anything reaches
// the form, so a damaged file changes nothing there.

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The texts of one id in the two chosen languages; an empty text means
// "keep what the form shows".
struct TCMRTextPair {
    QString Line1;
    QString Line2;
};

struct TCMRCaptions {
    static constexpr int PageCount = 5;
    // Entries 0..4 are the copies 1..5; unset when the workbook has no such row.
    std::array<std::optional<TCMRTextPair>, PageCount> PageNames;
    // The note on the convention, with "\n" where a line ends.
    std::optional<TCMRTextPair> HeadingA;
    // Every other id ("1", "6A", "Heading") with its texts.
    QHash<QString, TCMRTextPair> Captions;
};

// Reads AFileName taking the texts of the workbook columns ACol1 and ACol2.
// Throws ELNotaError naming the file and what is wrong with it when it
// cannot be read, has no worksheet, or holds a note on the convention the
// form could not lay out.
TCMRCaptions ReadCMRCaptions(const QString& AFileName, int ACol1, int ACol2);

// The languages of the workbook as the options offer them: the texts of the
// fourth row (each language's own name) from the second column to the last
// one used, empty ones left out; entry i is the workbook column i + 1.
// Throws ELNotaError as ReadCMRCaptions does.
QStringList ReadCMRLanguageNames(const QString& AFileName);
