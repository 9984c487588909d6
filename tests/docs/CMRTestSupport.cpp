/*
 * Provides helpers for the CMR tests. The caption source table is parsed once per process into
 * ordered ids with their six language texts. The supplied workbook is copied out of the Qt
 * resources into a test folder, and variant workbooks are written by a Python openpyxl script fed
 * from the same table. CaptionsOutOfRoom flattens the visible objects of a drawing and gives each
 * caption's first line an ink box from Qt font metrics at the drawing's 96 per inch. It then finds
 * how far right the caption may run before a vertical line, rectangle or other text in its band
 * stops it, and reports each caption that runs further.
 */
#include "CMRTestSupport.h"

#include "QvGDIManager.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

const TCMRSource& CMRSource()
{
    // Built once by the static lambda on the first call. The header row is skipped by mid(1),
    // empty lines are dropped, and rows whose id starts with '@' carry metadata for the Python
    // script only. For example, a row "1<TAB>Sender…<TAB>Absender…" adds "1" to Ids and maps it to
    // ["Sender…", "Absender…", …].
    static const TCMRSource source = [] {
        TCMRSource result;
        QFile file(QStringLiteral(LNOTA_SOURCE_DIR "/resources/cmr/CMRLanguages.tsv"));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void, and this lambda returns a value.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines.mid(1)) {
            const QStringList fields = line.split(u'\t');
            if (fields[0].startsWith(u'@'))
                continue;
            result.Ids << fields[0];
            result.Texts.insert(fields[0], fields.mid(1));
        }
        return result;
    }();
    return source;
}

void CopySuppliedWorkbook(const QString& AFolder)
{
    const QString target = AFolder + QStringLiteral("/CMRLanguages.xlsx");
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/resources/CMRLanguages.xlsx"), target));
    // A file copied from Qt resources keeps the resource's read-only permission, so owner write is
    // added for tests that overwrite the workbook later.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
}

void WriteWorkbookWithOpenpyxl(const QString& AFileName, const QHash<QString, QString>& AChanges)
{
    // The layout the program reads, written the way a person editing the
    // workbook in another program would leave it: ids that are box numbers
    // as numbers, the Swedish column changed where asked.
    static const char* const script = R"(
import sys
from openpyxl import Workbook
source, target = sys.argv[1], sys.argv[2]
changes = dict(zip(sys.argv[3::2], sys.argv[4::2]))
with open(source, encoding='utf-8') as f:
    lines = [l.rstrip('\n').split('\t') for l in f if l.strip()]
meta = {l[0]: l[1:] for l in lines[1:] if l[0].startswith('@')}
book = Workbook()
sheet = book.active
sheet.title = 'Språk'
sheet.cell(row=1, column=1, value=meta['@instructions'][0])
for col, (english, own) in enumerate(zip(meta['@english'], meta['@own']), start=2):
    sheet.cell(row=3, column=col, value=english)
    sheet.cell(row=4, column=col, value=own)
row = 5
for fields in lines[1:]:
    if fields[0].startswith('@'):
        continue
    ident = fields[0]
    sheet.cell(row=row, column=1, value=int(ident) if ident.isdigit() else ident)
    texts = fields[1:]
    if ident in changes:
        texts[5] = changes[ident]
    for col, text in enumerate(texts, start=2):
        if text:
            sheet.cell(row=row, column=col, value=text)
    row += 1
book.save(target)
)";
    QStringList args{QStringLiteral("-c"), QString::fromUtf8(script),
                     QStringLiteral(LNOTA_SOURCE_DIR "/resources/cmr/CMRLanguages.tsv"), AFileName};
    // Each key is followed directly by its value, which is how argv[3::2] and argv[4::2] pair them
    // up in the script.
    for (auto it = AChanges.cbegin(); it != AChanges.cend(); ++it)
        args << it.key() << it.value();
    QProcess python;
    // The interpreter path is fixed. A run that takes longer than 60 seconds or exits non-zero
    // fails the test, and its standard error is shown.
    python.start(QStringLiteral("/usr/bin/python3"), args);
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

// ---- room of the captions -------------------------------------------------------------

namespace {

// Object is the text the box belongs to, so Room can skip it. Y grows downwards, so Y1 is the top
// edge.
struct TBox {
    const TQvGDIObject* Object;
    float X1, Y1, X2, Y2;
};

bool Overlap(float A1, float A2, float B1, float B2)
{
    // Open intervals, so edges that only touch do not count: (0,5) and (5,8) give 5 < 5, which is
    // false.
    return A1 < B2 && B1 < A2;
}

float TextWidth(const TQvGDITextBaseObject& AText, const QString& AString)
{
    // Drawing units are pixels at 96 per inch.
    static QImage device = [] {
        // 3780 dots per metre is about 96 per inch, so the metrics come out in drawing pixels. The
        // device is built once and shared by every call.
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    QFont font(AText.FFont.FName->GetAsString());
    // The font size is held in drawing pixels and converted to points by 72/96; for example, 16
    // becomes 12 pt.
    font.setPointSizeF(AText.FFont.FSize->GetAsFloat() * 72.0 / 96.0);
    font.setBold(AText.FFont.FBold->GetAsBoolean());
    font.setItalic(AText.FFont.FItalic->GetAsBoolean());
    return float(QFontMetricsF(font, &device).horizontalAdvance(AString));
}

// The ink of a text on its first line: from its anchor, from just above
// the capitals down to the descenders.
TBox TextBox(const TQvGDITextObject& AText)
{
    // Only FText, the first line, is measured; spans are not included. The anchor shifts by
    // alignment: with anchor x 100 and width 40, a centred text runs from 80 to 120 and a trailing
    // one from 60 to 100. With size 10 and baseline y 50, the box runs from 42.8 to 52.
    const QString first = AText.FText->GetAsString();
    const float width = TextWidth(AText, first);
    const float size = AText.FFont.FSize->GetAsFloat();
    float x = AText.FX->GetAsFloat();
    if (AText.FHAlign->GetEnumAlign() == qgaTrailing)
        x -= width;
    else if (AText.FHAlign->GetEnumAlign() == qgaCenter)
        x -= width / 2;
    const float y = AText.FY->GetAsFloat();
    return {&AText, x, y - 0.72f * size, x + width, y + 0.2f * size};
}

// Depth first. An invisible group hides everything under it, and groups themselves are never
// added, only the objects they hold.
void Collect(const TQvGDIGroupBaseObject& AGroup, std::vector<const TQvGDIObject*>& AObjects)
{
    for (size_t i = 0; i < AGroup.Count(); ++i) {
        const TQvGDIObject* object = AGroup.GetItems(i);
        if (!object->Visible())
            continue;
        if (const auto* group = dynamic_cast<const TQvGDIGroupBaseObject*>(object))
            Collect(*group, AObjects);
        else
            AObjects.push_back(object);
    }
}

bool IsCaption(const QString& AId)
{
    // Matches ids such as lbl1R1, lblPageNameR2 and lblHeadingAR1, but not lblPageNo.
    return AId.startsWith(QLatin1String("lbl")) &&
           (AId.endsWith(QLatin1String("R1")) || AId.endsWith(QLatin1String("R2")));
}

// How far right a text starting at ABox may run before it meets something.
float Room(const TBox& ABox, const std::vector<const TQvGDIObject*>& AObjects)
{
    // The result is an absolute x, and the caller subtracts X1. It stays at infinity when nothing
    // lies to the right in the box's band.
    float limit = std::numeric_limits<float>::infinity();
    const auto meet = [&](float ALeft, float ARight) {
        // An object that starts right of the text limits it at its left edge. One that starts at
        // or before the text but reaches more than half a unit past its start, such as a frame
        // around it, limits it at its right edge.
        if (ALeft > ABox.X1)
            limit = std::min(limit, ALeft);
        else if (ARight > ABox.X1 + 0.5f)
            limit = std::min(limit, ARight); // it lies inside: its far edge bounds it
    };
    for (const TQvGDIObject* object : AObjects) {
        if (object == ABox.Object)
            continue;
        if (const auto* line = dynamic_cast<const TQvGDILineObject*>(object)) {
            const float x1 = line->FX->GetAsFloat(), x2 = line->FX2->GetAsFloat();
            const float y1 = line->FY->GetAsFloat(), y2 = line->FY2->GetAsFloat();
            // Only lines with both ends within half a unit of the same x count, that is,
            // near-vertical lines that cross the band to the right of the start.
            if (std::abs(x1 - x2) < 0.5f && Overlap(ABox.Y1, ABox.Y2, std::min(y1, y2), std::max(y1, y2)) &&
                x1 > ABox.X1)
                limit = std::min(limit, x1);
        } else if (const auto* rect = dynamic_cast<const TQvGDIRectBaseObject*>(object)) {
            const float x = rect->FX->GetAsFloat(), y = rect->FY->GetAsFloat();
            if (Overlap(ABox.Y1, ABox.Y2, y, y + rect->FHeight->GetAsFloat()))
                meet(x, x + rect->FWidth->GetAsFloat());
        } else if (const auto* text = dynamic_cast<const TQvGDITextObject*>(object)) {
            const TBox other = TextBox(*text);
            // Empty texts, which have zero width, are ignored. A text that starts at or before
            // this one and reaches past its start sets the limit to X1, giving zero room, so any
            // width is reported.
            if (Overlap(ABox.Y1, ABox.Y2, other.Y1, other.Y2) && other.X2 > other.X1) {
                if (other.X1 > ABox.X1)
                    limit = std::min(limit, other.X1);
                else if (other.X2 > ABox.X1)
                    limit = ABox.X1; // one text over the other
            }
        }
    }
    return limit;
}

} // namespace

QStringList CaptionsOutOfRoom(const TQvGDIManager& AManager)
{
    std::vector<const TQvGDIObject*> objects;
    // The whole visible drawing is collected once and shared by every caption's Room call.
    Collect(*AManager.RootSVG(), objects);
    QStringList faults;
    int measured = 0;
    for (const TQvGDIObject* object : objects) {
        const auto* text = dynamic_cast<const TQvGDITextObject*>(object);
        const QString id = object->Id();
        if (!text || !IsCaption(id))
            continue;
        ++measured;
        const TBox box = TextBox(*text);
        // For the heading note, the room is measured once from the first line's box. Every line,
        // spans included, is then checked against it with the same font.
        if (id.startsWith(QLatin1String("lblHeadingA"))) {
            // Every line of the note has the room of its first line.
            const float room = Room(box, objects) - box.X1;
            QStringList lines{text->FText->GetAsString()};
            for (size_t i = 0; i < text->SpanCount(); ++i)
                lines << text->Span(i)->FText->GetAsString();
            for (const QString& line : lines)
                if (const float width = TextWidth(*text, line); width > room)
                    faults << QStringLiteral("%1: %2 (%3 > %4)").arg(id, line).arg(width).arg(room);
            continue;
        }
        // The line is reported when its box is wider than the room, as in "lbl1R1: text (123 >
        // 100)".
        if (const float room = Room(box, objects) - box.X1; box.X2 - box.X1 > room)
            faults << QStringLiteral("%1: %2 (%3 > %4)")
                          .arg(id, text->FText->GetAsString())
                          .arg(box.X2 - box.X1)
                          .arg(room);
    }
    // Guards against a drawing in which no caption ids matched, which would otherwise pass with an
    // empty list.
    EXPECT_GE(measured, 100) << "the form's captions were not found";
    return faults;
}
