// Symbols drawn through the QPainter adapter must read back with a real
// scanner: zbarimg (zbar-tools) decodes the PNG files we render.
#include "QvGDIBarcode.h"
#include "QvGDIBarcodeImage.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct ScanCase {
    TQvGDIBarcodeType type;
    const char* text;
    const char* decoded; // what the scanner reports
    int width = 0;       // 0: three pixels per module
};

// The decoded texts follow the published symbologies: check digits added,
// odd Interleaved 2 of 5 padded with a leading zero, UPC-E reported as its
// EAN-13 expansion, FNC1 separators as GS (0x1D), Code 39 Full ASCII raw.
const ScanCase Cases[] = {
    {qbct39, "12345678", "12345678"},
    {qbct39, "LASTNOTA-2026 /+%$.", "LASTNOTA-2026 /+%$."},
    {qbct39, "Ab1", "A1"},                 // lower case dropped
    {qbct39, "12345678", "12345678", 270}, // the waybill's fractional modules
    {qbct39Extended, "Ab+", "A+B/K"},
    {qbct128A, "FREIGHT 42", "FREIGHT 42"},
    {qbct128B, "Lastnota {x}", "Lastnota {x}"},
    {qbct128C, "1234567", "01234567"},
    {qbctEAN128A, "01ABC", "01ABC"},
    {qbctEAN128B, "10abc&FNC1;21XYZ",
     "10abc\x1d"
     "21XYZ"},
    {qbctEAN128C, "0107350053850019&FNC1;10123456",
     "0107350053850019\x1d"
     "10123456"},
    {qbct93, "CODE 93-X", "CODE 93-X"},
    {qbct93Extended, "Hello, 93!", "Hello, 93!"},
    {qbct2_5_interleaved, "1234567", "01234567"},
    {qbct2_5_interleaved, "00123456", "00123456"},
    {qbctCodabar, "1234-5678", "A1234-5678B"},
    {qbctCodabar, "C31117013206375D", "C31117013206375D"},
    {qbctEAN8, "9638507", "96385074"},
    {qbctEAN13, "590123412345", "5901234123457"},
    {qbctEAN13, "735005385001", "7350053850019"},
    {qbctUPC_A, "03600029145", "0036000291452"},
    {qbctUPC_E0, "042100", "0004000002101"},
    {qbctUPC_E0, "123456", "0012345000065"},
};

QString zbarimg() {
    return QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
}

QString decode(const QString& png) {
    QProcess process;
    process.start(zbarimg(), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    if (!process.waitForFinished(60000))
        return QStringLiteral("<zbarimg did not finish>");
    QString out = QString::fromLatin1(process.readAllStandardOutput());
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

TEST(QvGDIBarcodeScan, ScannerReadsWhatWasEncoded) {
    ASSERT_FALSE(zbarimg().isEmpty())
        << "zbarimg (zbar-tools) is not installed; run scripts/setup.sh";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const ScanCase& c : Cases) {
        TQvGDIBarcodeImageSize size;
        size.width = c.width;
        size.showText = n % 2 == 1; // the human-readable line must not disturb reading
        const QImage image = QvGDIBarcodeImage(c.type, QString::fromLatin1(c.text), size);
        ASSERT_FALSE(image.isNull()) << c.text;
        const QString png = dir.filePath(QStringLiteral("symbol%1.png").arg(n++));
        ASSERT_TRUE(image.save(png));
        EXPECT_EQ(decode(png), QString::fromLatin1(c.decoded))
            << QvGDIBarcodeNames[c.type] << " \"" << c.text << "\"";
    }
}

TEST(QvGDIBarcodeScan, UnencodableTextGivesNoImage) {
    EXPECT_TRUE(QvGDIBarcodeImage(qbctEAN13, QStringLiteral("12A"), {}).isNull());
    EXPECT_THROW(QvGDIBarcodeImage(qbctQR, QStringLiteral("12"), {}), EQvGDIBarcode);
}

} // namespace
