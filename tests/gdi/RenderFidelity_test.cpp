// Our drawing of plain SVG files against librsvg's (rsvg-convert), pixel by
// pixel in grey. Both use Liberation Sans for Arial, so texts are comparable.

#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPaintObjects.h"
#include "QvGDIReadSVG.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Antialiased edges and glyph rasterisation differ a little between the two;
// a pixel counts as the same within this many grey levels.
constexpr int GreyTolerance = 48;
constexpr double RequiredAgreement = 0.97;

QString fidelityDir() { return QStringLiteral(LNOTA_TEST_DATA_DIR "/fidelity"); }

QImage ours(const QString& AFile) {
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromFile(AFile);
    const TQvGDISvgObject* root = manager.RootSVG();
    if (!root->FCoords)
        return {};
    const int width = int(root->FCoords->FWidth->GetAsFloat());
    const int height = int(root->FCoords->FHeight->GetAsFloat());
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TQvGDIFmx gdi(&image);
    TQvGDIPaintObjects painter(&gdi);
    painter.Paint(0, 0, float(width), float(height), &manager, false, false);
    return image;
}

// Empty with the tool's complaint in AError when it cannot be run. Our canvas
// puts user units on pixel centres (half a unit right and down, so one-unit
// lines are crisp); AShifted gives librsvg the same offset, so that what is
// left to compare is the drawing itself.
QImage theirs(const QString& AFile, const QString& AOutput, bool AShifted, QString& AError) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (tool.isEmpty()) {
        AError = QStringLiteral("rsvg-convert not found (scripts/setup.sh installs librsvg2-bin)");
        return {};
    }
    QProcess process;
    QStringList arguments = {QStringLiteral("--background-color"), QStringLiteral("white"),
                             QStringLiteral("--output"), AOutput, AFile};
    if (AShifted)
        arguments << QStringLiteral("--left") << QStringLiteral("0.5") << QStringLiteral("--top")
                  << QStringLiteral("0.5");
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        AError = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return QImage(AOutput);
}

// The share of pixels whose grey levels lie within the tolerance.
double agreement(const QImage& AOurs, const QImage& ATheirs) {
    const QImage a = AOurs.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = ATheirs.convertToFormat(QImage::Format_Grayscale8);
    qint64 same = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* rowA = a.constScanLine(y);
        const uchar* rowB = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            same += std::abs(int(rowA[x]) - int(rowB[x])) <= GreyTolerance;
    }
    return double(same) / (double(a.width()) * a.height());
}

} // namespace

TEST(RenderFidelity, DrawingsAgreeWithLibrsvg) {
    const QStringList files =
        QDir(fidelityDir()).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no drawings in " << fidelityDir().toStdString();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    for (const QString& name : files) {
        const QString file = fidelityDir() + u'/' + name;
        QString error;
        const QImage reference = theirs(file, scratch.filePath(name + ".png"), true, error);
        ASSERT_FALSE(reference.isNull()) << name.toStdString() << ": " << error.toStdString();
        const QImage unshifted = theirs(file, scratch.filePath(name + ".0.png"), false, error);
        ASSERT_FALSE(unshifted.isNull()) << name.toStdString() << ": " << error.toStdString();
        const QImage image = ours(file);
        ASSERT_EQ(image.size(), reference.size()) << name.toStdString();
        const double share = agreement(image, reference);
        // The figures per drawing are worth seeing even when they pass.
        std::printf("fidelity %-14s %6.2f%% of pixels agree (%6.2f%% without the half-unit shift)\n",
                    qPrintable(name), share * 100, agreement(image, unshifted) * 100);
        EXPECT_GE(share, RequiredAgreement) << name.toStdString();
        if (qEnvironmentVariableIsSet("LNOTA_FIDELITY_KEEP")) {
            // For looking at the differences: both pictures under the drawing's name.
            const QString keep = qEnvironmentVariable("LNOTA_FIDELITY_KEEP");
            image.save(keep + u'/' + name + QStringLiteral(".ours.png"));
            reference.save(keep + u'/' + name + QStringLiteral(".rsvg.png"));
        }
    }
}
