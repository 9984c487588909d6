// Our drawing of plain SVG files against librsvg's (rsvg-convert), pixel by
// pixel in grey. Both use Liberation Sans for Arial, so texts are comparable.
#include "ImageAgreement.h"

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

namespace {

// Antialiased edges and glyph rasterisation differ a little between the two;
// a pixel counts as the same within this many grey levels.
constexpr int GreyTolerance = 48;

// The share of the inked pixels that must agree. Shapes agree almost pixel
// for pixel. Glyphs do not: the two hint and antialias their outlines
// differently, so the edge pixels of a text, most of its ink, differ while
// places and sizes match; drawings with text are held to what they reach.
double requiredAgreement(const QString& AName) {
    if (AName == QLatin1String("texts.svg"))
        return 0.66; // 69% measured: nothing but text
    if (AName == QLatin1String("mixed.svg"))
        return 0.94; // 96% measured: a text line among shapes
    return 0.98;
}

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
        const double share = InkAgreement(image, reference, GreyTolerance);
        // The figures per drawing are worth seeing even when they pass.
        std::printf("fidelity %-14s %6.2f%% of the ink agrees (%6.2f%% without the half-unit shift)\n",
                    qPrintable(name), share * 100, InkAgreement(image, unshifted, GreyTolerance) * 100);
        EXPECT_GE(share, requiredAgreement(name)) << name.toStdString();
        if (qEnvironmentVariableIsSet("LNOTA_FIDELITY_KEEP")) {
            // For looking at the differences: both pictures under the drawing's name.
            const QString keep = qEnvironmentVariable("LNOTA_FIDELITY_KEEP");
            image.save(keep + u'/' + name + QStringLiteral(".ours.png"));
            reference.save(keep + u'/' + name + QStringLiteral(".rsvg.png"));
        }
    }
}
