/*
 * Reads the CMR language workbook in two ways. ReadBook loads the file and rejects one that cannot
 * be read or has no sheet. Then only the first sheet is used. Language names come from row index
 * 3, and captions from row index 4 on, keyed by the text in column 0. Every failure becomes an
 * ELNotaError prefixed with the file's bare name, and a reading exception is turned into one as
 * well.
 */
#include "CMRLanguages.h"

#include "LNotaError.h"
#include "XLSBookFMX5.h"

#include <QFileInfo>

namespace {

// Row indexes count from 0: row 3 is the sheet's fourth row, which is why the error message adds
// 1.
constexpr int LanguageNameRow = 3;
constexpr int FirstTextRow = 4;
const QString PageNamePrefix = QStringLiteral("PageName");
const QString HeadingAId = QStringLiteral("HeadingA");

// The form lays the note out with "\n" (new line), "\B" and "\b" (bold on
// and off); any other backslash would stop it half-way.
bool IsLayoutMarkup(const QString& AText)
{
    // The search resumes two places on, past the code character. "A\nB" has its backslash at 4
    // with code 'n', so the next search starts at 6. A trailing backslash has an empty code and
    // fails.
    for (qsizetype i = AText.indexOf(u'\\'); i >= 0; i = AText.indexOf(u'\\', i + 2)) {
        const QChar code = i + 1 < AText.size() ? AText[i + 1] : QChar();
        if (code != u'n' && code != u'B' && code != u'b')
            return false;
    }
    return true;
}

[[noreturn]] void Fail(const QString& AFileName, const QString& AWhy)
{
    throw ELNotaError(QStringLiteral("\"%1\": %2").arg(QFileInfo(AFileName).fileName(), AWhy));
}

void ReadBook(TXLSBookFMX5& ABook, const QString& AFileName)
{
    ABook.SetFilename(AFileName);
    try {
        ABook.Read();
    } catch (const std::exception& error) {
        // The reader's own message is kept, after the file name.
        Fail(AFileName, QString::fromUtf8(error.what()));
    }
    if (ABook.Count() == 0)
        Fail(AFileName, QStringLiteral("no worksheet"));
}

} // namespace

QStringList ReadCMRLanguageNames(const QString& AFileName)
{
    TXLSBookFMX5 book;
    ReadBook(book, AFileName);
    const TXLSWorksheet& sheet = book.Items(0);
    QStringList names;
    // Column 0 holds the text ids, so the language names start at column 1.
    for (int col = 1; col <= sheet.LastCol(); ++col)
        if (const QString name = sheet.AsString(col, LanguageNameRow); !name.isEmpty())
            names << name;
    return names;
}

TCMRCaptions ReadCMRCaptions(const QString& AFileName, int ACol1, int ACol2)
{
    TXLSBookFMX5 book;
    ReadBook(book, AFileName);
    const TXLSWorksheet& sheet = book.Items(0);

    TCMRCaptions captions;
    for (int row = FirstTextRow; row <= sheet.LastRow(); ++row) {
        const QString id = sheet.AsString(0, row);
        // Rows without an id are skipped wherever they stand.
        if (id.isEmpty())
            continue;
        const TCMRTextPair texts{sheet.AsString(ACol1, row), sheet.AsString(ACol2, row)};
        if (id.startsWith(PageNamePrefix)) {
            // Only the one character after the prefix counts. "PageName3" gives 3, stored at index
            // 2, and "PageName12" gives 1. A non-digit gives 0, which the range check drops.
            const int copy = id.mid(PageNamePrefix.size(), 1).toInt();
            if (copy >= 1 && copy <= TCMRCaptions::PageCount)
                captions.PageNames[size_t(copy - 1)] = texts;
        } else if (id.startsWith(HeadingAId)) {
            // Both languages are checked before anything is stored, so a bad note fails the whole
            // read.
            if (!IsLayoutMarkup(texts.Line1) || !IsLayoutMarkup(texts.Line2))
                Fail(AFileName, QStringLiteral("the text \"%1\" in row %2 holds a backslash that is not \\n")
                                    .arg(id)
                                    .arg(row + 1));
            captions.HeadingA = texts;
        } else {
            // QHash::insert replaces, so a repeated id keeps its last row's texts.
            captions.Captions.insert(id, texts);
        }
    }
    return captions;
}
