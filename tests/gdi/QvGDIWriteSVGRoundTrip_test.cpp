// Every template and every test drawing, written by the kit's SVG writer:
// the file is well-formed for xmllint, reads back into the same object
// tree, and librsvg draws it as it draws the original.
#include "ImageAgreement.h"
#include "SvgTreeDump.h"

#include "QvGDIReadSVG.h"
#include "QvGDIWriteSVG.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Both pictures come from the same renderer; only glyph edges may move a
// little where a number was rounded to 1/100.
constexpr int GreyTolerance = 16;

// Collects every .svg file from the two resource folders and then the fidelity test data. Files
// are sorted by name within each folder, and the folders come in the order listed. An absent or
// empty folder adds nothing, which the test catches by asking for at least 16 files.
QStringList drawings() {
    QStringList files;
    for (const QString& folder : {QStringLiteral(LNOTA_SOURCE_DIR "/resources/templates"),
                                  QStringLiteral(LNOTA_SOURCE_DIR "/resources/labels"),
                                  QStringLiteral(LNOTA_TEST_DATA_DIR "/fidelity")})
        for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
            files << info.absoluteFilePath();
    return files;
}

// Reads a file into a fresh manager and returns the line-per-node dump from svgdump::tree. The
// manager's error messages go back through errors and replace whatever it held before.
QStringList readTree(const QString& file, QStringList& errors) {
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromFile(file);
    errors = manager.Errors().Messages();
    return svgdump::tree(manager);
}

// Empty, with the complaint in AError, when the tool fails.
QString runTool(const QString& name, const QStringList& arguments) {
    // A missing executable gives a non-empty message instead of running anything, so any check on
    // the result fails with a readable reason.
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty())
        return name + QStringLiteral(" not found (scripts/setup.sh installs it)");
    QProcess process;
    process.start(tool, arguments);
    // Running longer than 60 seconds, crashing or exiting non-zero all count as failure, and the
    // tool's standard error becomes the message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return name + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString();
}

// Renders the file with rsvg-convert on a white background into png and loads that picture. A null
// image means error holds the reason.
QImage rsvg(const QString& file, const QString& png, QString& error) {
    error = runTool(QStringLiteral("rsvg-convert"),
                    {QStringLiteral("--background-color"), QStringLiteral("white"),
                     QStringLiteral("--output"), png, file});
    return error.isEmpty() ? QImage(png) : QImage();
}

} // namespace

TEST(QvGDIWriteSVGRoundTrip, EveryDrawingReadsBackAndDrawsAlike) {
    const QStringList files = drawings();
    ASSERT_GE(files.size(), 16);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        SCOPED_TRACE(name.toStdString());
        const QString written = scratch.filePath(name);
        QStringList errors;
        const QStringList before = readTree(file, errors);
        {
            // A second manager is read from the same file and handed to the writer. The braces end
            // both before the written file is read back.
            TQvGDIManager manager;
            TQvGDIReadSVG reader(&manager);
            reader.LoadFromFile(file);
            TQvGDIWriteSVG writer(&manager);
            writer.SaveToFile(written);
        }
        // xmllint with --noout prints nothing and exits with 0 on a well-formed file, so an empty
        // result means it accepted the file.
        EXPECT_EQ(runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), written}), QString());

        const QStringList after = readTree(written, errors);
        // errors now holds only the messages from reading the written file, because readTree
        // overwrote those from the original.
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        // A size mismatch ends the whole test, not just this file. Each dump line is then compared
        // on its own, so a failure shows the node that changed.
        ASSERT_EQ(before.size(), after.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i].toStdString(), before[i].toStdString());

        QString error;
        const QImage original = rsvg(file, scratch.filePath(name + ".png"), error);
        ASSERT_FALSE(original.isNull()) << error.toStdString();
        const QImage again = rsvg(written, scratch.filePath(name + ".again.png"), error);
        ASSERT_FALSE(again.isNull()) << error.toStdString();
        // The share is printed as a percent, so 0.995 shows as 99.500%. At least 0.99 of the ink
        // must agree within the grey tolerance.
        const double share = InkAgreement(original, again, GreyTolerance);
        std::printf("round trip %-26s %7.3f%% of the ink agrees\n", qPrintable(name), share * 100);
        EXPECT_GE(share, 0.99);
    }
}
