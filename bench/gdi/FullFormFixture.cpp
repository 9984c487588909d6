/*
 * Builds the benchmark drawing as SVG text and lists the ids written into it. FullFormSvg spreads
 * each kind of object over kSections groups by stride, so object i of a kind lands in group i %
 * kSections. FullFormIds lists the same ids kind by kind in index order. Both functions use the
 * same count constants and id helpers, so every listed id appears exactly once in the SVG. Each
 * call builds its result anew.
 */
#include "FullFormFixture.h"

#include <QString>

namespace {

// Shared by FullFormSvg and FullFormIds, which keeps the id list and the drawing in step; 300 +
// 800 + 200 + 200 gives the 1 500 objects.
constexpr int kControls = 300;
constexpr int kTexts = 800;
constexpr int kLines = 200;
constexpr int kRects = 200;
// With a stride of 10, each group holds 20 rects, 20 lines, 80 texts and 30 controls.
constexpr int kSections = 10; // groups the objects are spread over

// Ids differ in prefix by kind and in index within a kind, so no two objects share an id.
QString controlId(int i) { return QStringLiteral("edField%1").arg(i); }
QString textId(int i) { return QStringLiteral("lblText%1").arg(i); }
QString lineId(int i) { return QStringLiteral("lineRule%1").arg(i); }
QString rectId(int i) { return QStringLiteral("rectFrame%1").arg(i); }

} // namespace

QByteArray FullFormSvg() {
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:qv=\"urn:lastnota:qv\" version=\"1.1\" "
        "width=\"210mm\" height=\"297mm\" viewBox=\"0 0 793.7 1122.5\">\n");
    // Section 3, for example, gets rects 3, 13, 23 and so on up to 193. Within a group the kinds
    // go rects, lines, texts, then controls, so document order is not id order.
    for (int s = 0; s < kSections; ++s) {
        svg += QStringLiteral("<g id=\"grpSection%1\" font-family=\"Arial\">\n").arg(s);
        // Rects sit in four columns 190 apart, one row per four indexes: rect 9 is at x = 10 +
        // 1*190 = 200, y = 20 + 2*22 = 64.
        for (int i = s; i < kRects; i += kSections)
            svg += QStringLiteral("<rect id=\"%1\" x=\"%2\" y=\"%3\" width=\"180\" height=\"40\" "
                                  "fill=\"#f3ffec\" stroke=\"black\" stroke-width=\"0.5\"/>\n")
                       .arg(rectId(i)).arg(10 + (i % 4) * 190).arg(20 + (i / 4) * 22);
        // %2 fills both y1 and y2, so each line is horizontal; 15 + i*5.5 is a double and keeps
        // its fraction, e.g. 20.5 for i = 1.
        for (int i = s; i < kLines; i += kSections)
            svg += QStringLiteral("<line id=\"%1\" x1=\"10\" y1=\"%2\" x2=\"780\" y2=\"%2\" "
                                  "stroke=\"black\" stroke-width=\"1\"/>\n")
                       .arg(lineId(i)).arg(15 + i * 5.5);
        for (int i = s; i < kTexts; i += kSections) {
            // Every fourth text has a bold tspan, a line break in its content and a point-sized
            // font. The others are single runs whose content repeats the id, because %1 appears
            // twice.
            if (i % 4 == 0)
                svg += QStringLiteral("<text id=\"%1\" x=\"%2\" y=\"%3\" font-size=\"7pt\" "
                                      "vertical-align=\"baseline\" fill=\"black\">Avs\u00e4ndare \n"
                                      "    <tspan font-weight=\"bold\">(namn)</tspan></text>\n")
                           .arg(textId(i)).arg(12 + (i % 8) * 95).arg(18 + (i / 8) * 11);
            else
                svg += QStringLiteral("<text id=\"%1\" x=\"%2\" y=\"%3\" font-size=\"8\" "
                                      "text-anchor=\"start\" vertical-align=\"baseline\">"
                                      "Text %1</text>\n")
                           .arg(textId(i)).arg(12 + (i % 8) * 95).arg(18 + (i / 8) * 11);
        }
        // Controls are laid out in six columns 125 apart, with one row per six indexes.
        for (int i = s; i < kControls; i += kSections)
            svg += QStringLiteral("<qv:control id=\"%1\" x=\"%2\" y=\"%3\" width=\"90\" "
                                  "height=\"12\" value=\"TEdit\" values=\"Text=''\" "
                                  "fill=\"silver\" font-family=\"Arial\" font-size=\"9\"/>\n")
                       .arg(controlId(i)).arg(14 + (i % 6) * 125).arg(24 + (i / 6) * 21);
        svg += QStringLiteral("</g>\n");
    }
    svg += QStringLiteral("</svg>\n");
    // Encoded as UTF-8 to match the encoding the XML declaration names, which matters for the
    // non-ASCII letter in the spanned texts.
    return svg.toUtf8();
}

// Ordered by kind and then by index, controls first, not in the order the objects appear in the
// SVG.
QStringList FullFormIds() {
    QStringList ids;
    for (int i = 0; i < kControls; ++i)
        ids << controlId(i);
    for (int i = 0; i < kTexts; ++i)
        ids << textId(i);
    for (int i = 0; i < kLines; ++i)
        ids << lineId(i);
    for (int i = 0; i < kRects; ++i)
        ids << rectId(i);
    return ids;
}
