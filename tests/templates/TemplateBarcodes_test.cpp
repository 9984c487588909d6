// The bar codes of the templates, painted as the program paints them, scan
// as their values with an independent reader (zbarimg of zbar-tools): each
// has room for its bars and a quiet zone free of rules and texts.
#include "TemplateDrawing.h"

#include "QvGDICtrlObjects.h"
#include "QvGDIFmx.h"
#include "QvGDIPaintObjects.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr float Scale = 2;    // pixels per drawing unit, about 190 dots per inch
constexpr float Surround = 24; // drawing units around the code in the scanned cut-out

QImage paint(TTemplateDrawing& drawing) {
    QImage image(int(drawing.Width() * Scale), int(drawing.Height() * Scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TQvGDIFmx gdi(&image);
    TQvGDIPaintObjects painter(&gdi);
    painter.SetScale(Scale);
    painter.Paint(0, 0, float(image.width()), float(image.height()), &drawing.Manager(), false,
                  false);
    return image;
}

QString scan(const QString& png) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
                  {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    if (!process.waitForFinished(30000))
        return QStringLiteral("<zbarimg did not finish>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

TEST(TemplateBarcodes, EveryBarCodeScansAsItsValue) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        << "zbarimg (zbar-tools) is not installed; run scripts/setup.sh";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int scanned = 0;
    for (const char* name : {"WAYBILL", "Label100152STE", "Label105297STE"}) {
        TTemplateDrawing drawing(QString::fromUtf8(name));
        const QImage page = paint(drawing);
        for (TQvGDIObject* object : drawing.OfType(qgotCtrlBarCode)) {
            const auto* code = static_cast<TQvGDICtrlBarCodeObject*>(object);
            const QRectF area = QRectF(code->FX->GetAsFloat(), code->FY->GetAsFloat(),
                                       code->FWidth->GetAsFloat(), code->FHeight->GetAsFloat())
                                    .adjusted(-Surround, -4, Surround, 4);
            const QRect pixels = QRectF(area.topLeft() * Scale, area.size() * Scale).toRect();
            const QString png = dir.filePath(QStringLiteral("%1-%2.png").arg(name, code->Id()));
            ASSERT_TRUE(page.copy(pixels).save(png));
            EXPECT_EQ(scan(png).toStdString(), code->FValue->GetAsString().toStdString())
                << name << " " << code->Id().toStdString();
            ++scanned;
        }
    }
    EXPECT_EQ(scanned, 2 + 2 + 4);
}

} // namespace
