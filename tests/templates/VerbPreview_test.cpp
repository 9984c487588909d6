// lnota preview: a form shown with live input fields, filled from a sample
// file, saved at the page's size.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Points at the SVG in the source tree rather than at the copy compiled into the resources.
const QString Waybill = QStringLiteral(LNOTA_SOURCE_DIR "/resources/templates/Waybill.svg");

// Returns the exit code, or -1 when the command runs past 60 s or does not exit normally, so a
// hang or crash never reads as success.
int run(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(LNOTA_CLI), QStringList{QStringLiteral("preview")} + args);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
               ? process.exitCode()
               : -1;
}

// Dark pixels inside the waybill number field (x 436.7, y 44, 124 x 18).
int inkInNumberField(const QImage& image) {
    // Counts pixels with a grey level below 96 in a 116 × 14 window (1624 pixels) set a few pixels
    // inside the field on every side.
    int dark = 0;
    for (int y = 46; y < 60; ++y)
        for (int x = 440; x < 556; ++x)
            dark += qGray(image.pixel(x, y)) < 96;
    return dark;
}

TEST(VerbPreview, ShowsThePageWithItsFieldsFilledFromTheSamples) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString samples = dir.filePath("samples.fill");
    QFile file(samples);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One line of each form the fill file takes: a "#" comment, a tab-separated id and value, and
    // an id with a leading "-".
    file.write("# comment\nedLNotaNr\t5123400029\n-btnSaveTemplate\n");
    file.close();
    const QString empty = dir.filePath("empty.png"), filled = dir.filePath("filled.png");
    ASSERT_EQ(run({Waybill, empty}), 0);
    ASSERT_EQ(run({Waybill, filled, "--fill", samples}), 0);
    const QImage before(empty), after(filled);
    // The 793.7 × 1122.5 px page, saved in whole pixels.
    EXPECT_EQ(after.size(), QSize(794, 1123));
    // No ink in the empty preview and more than 40 dark pixels once the number is filled in, so
    // the field must actually be drawn with the sample value.
    EXPECT_EQ(inkInNumberField(before), 0);
    EXPECT_GT(inkInNumberField(after), 40);
}

TEST(VerbPreview, RefusesWhatItCannotShow) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.png");
    // No output path, a scale of 0 and a missing fill file must each give a nonzero exit, and
    // neither call given the output path may create the file.
    EXPECT_NE(run({Waybill}), 0);
    EXPECT_NE(run({Waybill, out, "--scale", "0"}), 0);
    EXPECT_NE(run({Waybill, out, "--fill", dir.filePath("missing.fill")}), 0);
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
