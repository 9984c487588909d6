#pragma once
// Helpers shared by the PDF tests: saving to memory, a pinned clock, and the
// command-line PDF tools that check what we write.

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QStringList>

class TPdfDoc;

// 31 January 2024, 15:45:00 local time.
QDateTime PinnedTime();
QByteArray SaveToBytes(TPdfDoc& ADoc);

struct ToolResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
// Runs a program with AInput written to a temporary file named by "%f" in
// AArgs; the result of a program that does not start has exit code -1.
ToolResult RunOnFile(const QString& AProgram, QStringList AArgs, const QByteArray& AInput, const QString& ASuffix = ".pdf");
ToolResult QpdfCheck(const QByteArray& APdf);
QString PdfToText(const QByteArray& APdf);
// A word as pdftotext places it: points from the top left of the page.
struct WordBox {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};
QList<WordBox> PdfWordBoxes(const QByteArray& APdf);

// Accepts ALimit bytes, then fails every write.
class FailDevice : public QIODevice {
public:
    explicit FailDevice(qint64 ALimit) : FLimit(ALimit) {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 ALen) override;

private:
    qint64 FLimit;
    qint64 FWritten = 0;
};

// The first page of APdf at 96 dpi, by poppler's cairo backend: it covers
// edges by area as the screen does, where pdftoppm's own rasteriser moves
// every stroke and bar edge onto whole pixels.
QImage RenderPage(const QByteArray& APdf);
// What zbarimg reads from the bar codes of AImage, trimmed.
QByteArray ScanBarCodes(const QImage& AImage);
// The first page of APdf at 96 dpi by pdftoppm, poppler's own rasteriser,
// which puts thin strokes on whole pixels as a printer does.
QImage RasterPage(const QByteArray& APdf);
