/*
 * Turns a document into bytes and runs command-line PDF tools on them, handing their output back
 * as text, word boxes, images or bar code contents. Every tool call goes through RunOnFile: it
 * writes the input into a temporary directory, replaces "%f" and "%d" in the arguments, and waits
 * at most two minutes. If the file cannot be written or the program does not finish, the result is
 * a default ToolResult with exit code -1 and empty output. FailDevice simulates a device that
 * fills up.
 */
#include "PdfTestSupport.h"

#include "QvGDIPdfDoc.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>


QDateTime PinnedTime()
{
    // A fixed clock makes the Info dates and the whole saved file repeatable byte for byte. The
    // writer tests expect D:20240131154500.
    return QDateTime(QDate(2024, 1, 31), QTime(15, 45, 0));
}

QByteArray SaveToBytes(TPdfDoc& ADoc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ADoc.SaveToStream(buffer);
    return bytes;
}

ToolResult RunOnFile(const QString& AProgram, QStringList AArgs, const QByteArray& AInput, const QString& ASuffix)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("input" + ASuffix);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(AInput) != AInput.size())
        return {};
    file.close();
    // "%d" lets a shell command put extra files beside the input. They vanish with the temporary
    // directory when this function returns.
    for (QString& arg : AArgs)
        arg.replace("%f", path).replace("%d", dir.path());
    QProcess process;
    process.start(AProgram, AArgs);
    if (!process.waitForFinished(120000))
        return {};
    // A crashed program reports -1 whatever exit code Qt holds for it.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

ToolResult QpdfCheck(const QByteArray& APdf)
{
    return RunOnFile("qpdf", {"--check", "%f"}, APdf);
}

QString PdfToText(const QByteArray& APdf)
{
    return QString::fromUtf8(RunOnFile("pdftotext", {"-enc", "UTF-8", "%f", "-"}, APdf).out);
}

QList<WordBox> PdfWordBoxes(const QByteArray& APdf)
{
    // Matches only words whose attributes come in the order xMin, yMin, xMax, yMax. The word text
    // is taken as written, with no entity decoding.
    static const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    const QString html = QString::fromUtf8(RunOnFile("pdftotext", {"-bbox", "-enc", "UTF-8", "%f", "-"}, APdf).out);
    QList<WordBox> boxes;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        boxes.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), m.captured(5)});
    }
    return boxes;
}

qint64 FailDevice::writeData(const char*, qint64 ALen)
{
    // A write that would pass the limit is refused whole. With limit 100 and 90 bytes written, a
    // 20-byte write returns -1 and FWritten stays 90.
    if (FWritten + ALen > FLimit) {
        setErrorString("disk full");
        return -1;
    }
    FWritten += ALen;
    return ALen;
}

QImage RenderPage(const QByteArray& APdf)
{
    // The PNG is piped back through cat. If pdftocairo fails, "&&" skips cat, the output is empty
    // and the image is null, which callers check with isNull.
    const ToolResult result = RunOnFile("sh", {"-c", "pdftocairo -r 96 -f 1 -l 1 -png -singlefile %f %d/page && cat %d/page.png"}, APdf);
    return QImage::fromData(result.out, "PNG").convertToFormat(QImage::Format_RGB32);
}

QByteArray ScanBarCodes(const QImage& AImage)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, "PNG");
    // trimmed drops the newline zbarimg ends its output with.
    return RunOnFile("zbarimg", {"-q", "--raw", "%f"}, png, ".png").out.trimmed();
}

QImage RasterPage(const QByteArray& APdf)
{
    const ToolResult result = RunOnFile("sh", {"-c", "pdftoppm -r 96 -f 1 -l 1 -png -singlefile %f %d/page && cat %d/page.png"}, APdf);
    return QImage::fromData(result.out, "PNG").convertToFormat(QImage::Format_RGB32);
}
