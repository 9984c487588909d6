#include "PdfTestSupport.h"

#include "QvGDIPdfDoc.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>

QDateTime PinnedTime()
{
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
    for (QString& arg : AArgs)
        arg.replace("%f", path).replace("%d", dir.path());
    QProcess process;
    process.start(AProgram, AArgs);
    if (!process.waitForFinished(120000))
        return {};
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

qint64 FailDevice::writeData(const char*, qint64 ALen)
{
    if (FWritten + ALen > FLimit) {
        setErrorString("disk full");
        return -1;
    }
    FWritten += ALen;
    return ALen;
}
