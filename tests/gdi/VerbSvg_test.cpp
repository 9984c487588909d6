// lnota svg FILE --write OUT: a drawing read and written again, and nothing
// written when the drawing could not be read whole and without faults.
#include "SvgTreeDump.h"

#include "QvGDIReadSVG.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The program gets "svg" before the given arguments. A run that does not finish within 60 seconds,
// or that ends abnormally, gives -1, which no case expects, so a hang or crash fails the
// comparison.
int runSvg(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(LNOTA_CLI), QStringList{QStringLiteral("svg")} + arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Reading both files into fresh managers and comparing their dumps tests that the written drawing
// holds the same tree as its source, whatever its bytes.
QStringList treeOf(const QString& file) {
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromFile(file);
    return svgdump::tree(manager);
}

} // namespace

TEST(VerbSvgTest, WritesTheDrawingAgain) {
    QTemporaryDir dir;
    const QString source = QStringLiteral(LNOTA_SOURCE_DIR "/resources/templates/Waybill.svg");
    const QString target = dir.filePath(QStringLiteral("Waybill.svg"));
    ASSERT_EQ(runSvg({source, QStringLiteral("--write"), target}), 0);
    EXPECT_EQ(treeOf(target), treeOf(source));
}

// A file that cannot be read, one with a style element and one whose use points at an id that is
// not there each expect status 1. A --write with no path, or --out given in its place, expects 2.
TEST(VerbSvgTest, WritesNothingForADrawingNotReadWhole) {
    QTemporaryDir dir;
    const QString styled = dir.filePath(QStringLiteral("styled.svg"));
    QFile file(styled);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"1\" height=\"1\"/>"
               "<style>rect { fill: red }</style></svg>");
    file.close();
    struct Case {
        QStringList arguments;
        int status;
    };
    const QString dangling = dir.filePath(QStringLiteral("dangling.svg"));
    QFile danglingFile(dangling);
    ASSERT_TRUE(danglingFile.open(QIODevice::WriteOnly));
    danglingFile.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><use href=\"#gone\"/></svg>");
    danglingFile.close();
    const QString target = dir.filePath(QStringLiteral("out.svg"));
    const Case cases[] = {
        {{dir.filePath(QStringLiteral("missing.svg")), QStringLiteral("--write"), target}, 1},
        {{styled, QStringLiteral("--write"), target}, 1},
        {{dangling, QStringLiteral("--write"), target}, 1},
        {{styled, QStringLiteral("--write")}, 2},
        {{styled, QStringLiteral("--out"), target}, 2},
    };
    // All cases share one target path and none may create it, so a file written by an earlier case
    // would also fail every later case's check.
    for (const Case& c : cases) {
        EXPECT_EQ(runSvg(c.arguments), c.status) << c.arguments.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(target)) << c.arguments.join(u' ').toStdString();
    }
}
