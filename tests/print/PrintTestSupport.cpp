/*
 * Turns the bytes of a PDF that a print job delivered into what the print tests compare, by
 * handing the PDF to a poppler command-line tool through RunOnFile and parsing that tool's
 * standard output. Words with their boxes come from pdftotext in bbox mode, the page count and
 * first page size from pdfinfo, and page images from pdftocairo run through the shell. The helpers
 * share no state but their regular expressions, each compiled once as a function-local static.
 */
#include "PrintTestSupport.h"

#include <QRegularExpression>

QList<QList<WordBox>> PdfPageWords(const QByteArray& APdf)
{
    // One pattern matches both the start of a page and a word with its box, so a single pass over
    // the output keeps the words in document order and knows which page each belongs to; captures
    // 1 to 4 are xMin, yMin, xMax and yMax, capture 5 the word's text as written.
    static const QRegularExpression tag(
        R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    const QString html = QString::fromUtf8(RunOnFile("pdftotext", {"-bbox", "-enc", "UTF-8", "%f", "-"}, APdf).out);
    QList<QList<WordBox>> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A page tag opens a new, empty word list that the following words go into.
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            pages.append(QList<WordBox>());
            continue;
        }
        // Words met before any page tag have no page to go into and are dropped.
        if (!pages.isEmpty())
            pages.last().append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                 m.captured(4).toDouble(), m.captured(5)});
    }
    return pages;
}

// The result points into AWords, so it is only usable while that list lives unchanged; with
// several equal words the first one wins.
const WordBox* FindWord(const QList<WordBox>& AWords, const QString& AText)
{
    for (const WordBox& word : AWords)
        if (word.text == AText)
            return &word;
    return nullptr;
}

QImage RenderPdfPage(const QByteArray& APdf, int APage, int ADpi)
{
    // First and last page are both APage, so exactly that page is rendered into one PNG under the
    // tool's folder, and cat puts its bytes on standard output for RunOnFile to return.
    const QString command = QStringLiteral("pdftocairo -r %1 -f %2 -l %2 -png -singlefile %f %d/page && cat %d/page.png")
                                .arg(ADpi)
                                .arg(APage);
    const ToolResult result = RunOnFile("sh", {"-c", command}, APdf);
    // Converting to RGB32 gives callers one pixel format whatever the PNG held; output that is no
    // PNG gives a null image.
    return QImage::fromData(result.out, "PNG").convertToFormat(QImage::Format_RGB32);
}

int PdfPageCount(const QByteArray& APdf)
{
    static const QRegularExpression pages(R"(Pages:\s+(\d+))");
    const QRegularExpressionMatch m = pages.match(QString::fromUtf8(RunOnFile("pdfinfo", {"%f"}, APdf).out));
    // -1 when pdfinfo prints no page count, for example when it cannot read the PDF.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF PdfPageSize(const QByteArray& APdf)
{
    static const QRegularExpression size(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)");
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(RunOnFile("pdfinfo", {"%f"}, APdf).out));
    // An invalid QSizeF when no size line is found.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}
