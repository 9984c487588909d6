// The template files are plain SVG that other tools open as well: well
// formed UTF-8 XML to xmllint, drawn by librsvg, and every attribute value
// and text the graphics kit reads from them is what a conforming XML
// reader (Qt's stream reader) reads.
#include "QvXmlVerySimple.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Absolute source directory, set at build time.
const QString Source = QStringLiteral(LNOTA_SOURCE_DIR);

// Templates come first, then labels, each folder sorted by name, so the order is the same on every
// run.
QStringList templateFiles() {
    QStringList files;
    for (const char* folder : {"templates", "labels"}) {
        const QDir dir(Source + "/resources/" + folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

// The tool's messages when it fails, else nothing.
QString runTool(const char* tool, const QStringList& arguments) {
    // A missing tool is reported as a failure message rather than a skip, so the test fails and
    // says what to install.
    const QString path = QStandardPaths::findExecutable(QString::fromUtf8(tool));
    if (path.isEmpty())
        return QStringLiteral("%1 is not installed; run scripts/setup.sh").arg(tool);
    QProcess process;
    // Merged channels put the tool's error output into the returned message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (!process.waitForFinished(60000))
        return QStringLiteral("%1 did not finish").arg(tool);
    const QString output = QString::fromUtf8(process.readAll());
    // A crash or a non-zero exit both count as failure; when the tool printed nothing, a generic
    // message is returned instead.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("%1 failed").arg(tool) : output;
    return QString();
}

// Elements in document order, each as its name, its attributes (namespace
// declarations aside) and the text right after its start tag.
QStringList kitElements(const TQvXmlNode& parent) {
    QStringList out;
    // Recursing right after each element lists elements in the order of their start tags, the same
    // order in which the stream reader reports them.
    for (const TQvXmlNode* node : parent.ChildNodes) {
        if (node->NodeType != ntElement)
            continue;
        QString line = node->Name;
        for (const TQvXmlAttribute* attr : node->AttributeList)
            if (!attr->Name.startsWith(u"xmlns"))
                line += u' ' + attr->Name + QLatin1String("=[") + attr->Value() + u']';
        out << line + QLatin1String(" [") + node->Text + u']';
        out << kitElements(*node);
    }
    return out;
}

QStringList kitElements(const QByteArray& bytes) {
    TQvXmlVerySimple xml;
    xml.LoadFromBytes(bytes);
    return kitElements(*xml.Root());
}

QStringList conformingElements(const QByteArray& bytes, QString& error) {
    QStringList out, texts;
    QXmlStreamReader reader(bytes);
    // Any token other than a start tag or characters clears this pointer. Only the text between a
    // start tag and its first child, end tag or comment is collected, and += joins characters that
    // arrive in several pieces.
    QString* text = nullptr; // of the element whose start tag came last
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QString line = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute& attr : reader.attributes())
                line += u' ' + attr.qualifiedName().toString() + QLatin1String("=[") + attr.value().toString() + u']';
            out << line;
            texts << QString();
            // Taken after the append, because appending may move the list's storage.
            text = &texts.last();
            break;
        }
        case QXmlStreamReader::Characters:
            if (text)
                *text += reader.text();
            break;
        default:
            text = nullptr;
            break;
        }
    }
    // The error is handed back to the caller. The elements read before it are still returned.
    if (reader.hasError())
        error = reader.errorString();
    // Text of white space alone is no text, as the kit reads it.
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] += QLatin1String(" [") + (texts[i].trimmed().isEmpty() ? QString() : texts[i]) + u']';
    return out;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TemplateFiles, AreWellFormedXml) {
    const QStringList files = templateFiles();
    // Three templates and five labels, so adding or removing a file fails this test until the
    // count is changed.
    ASSERT_EQ(files.size(), 3 + 5);
    for (const QString& file : files)
        EXPECT_EQ(runTool("xmllint", {QStringLiteral("--noout"), file}).toStdString(), "") << file.toStdString();
}

TEST(TemplateFiles, LibrsvgDrawsThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& file : templateFiles()) {
        // Each file is rendered to a PNG named after it in the temporary directory.
        const QString png = dir.filePath(QFileInfo(file).completeBaseName() + ".png");
        ASSERT_EQ(runTool("rsvg-convert", {file, QStringLiteral("-o"), png}).toStdString(), "")
            << file.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        bool ink = false;
        // Scanning stops at the first pixel darker than mid grey.
        for (int y = 0; y < image.height() && !ink; ++y)
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
        EXPECT_TRUE(ink) << file.toStdString() << " is drawn blank";
    }
}

TEST(TemplateFiles, KitReadsWhatEveryXmlReaderReads) {
    for (const QString& file : templateFiles()) {
        const QByteArray bytes = readFile(file);
        QString error;
        const QStringList expected = conformingElements(bytes, error);
        // Asserted so the kit is compared only against files the conforming reader accepted.
        ASSERT_TRUE(error.isEmpty()) << file.toStdString() << ": " << error.toStdString();
        const QStringList read = kitElements(bytes);
        // Lengths are checked first, so a missing element shows as a count mismatch rather than
        // every later line being shifted.
        ASSERT_EQ(read.size(), expected.size()) << file.toStdString();
        for (qsizetype i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i].toStdString(), expected[i].toStdString()) << file.toStdString();
    }
}

} // namespace
