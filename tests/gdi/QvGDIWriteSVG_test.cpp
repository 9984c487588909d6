// The SVG writer: the kit's exact layout for the cases it has always
// written, and files that read back into the same drawing for everything a
// drawing can hold, well-formed for any XML tool.
#include "SvgTreeDump.h"

#include "QvGDIColor.h"
#include "QvGDIReadSVG.h"
#include "QvGDISVGOutput.h"
#include "QvGDIWriteSVG.h"
#include "QvSVGImage.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace {

// The header ends in a bare carriage return. The writer ends every line that way, and ExactLayout
// checks that no line feed ever appears.
const QByteArray Header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r";
// The root tag is left open without its closing bracket, so cases can append the root's own
// attributes after it.
const QByteArray RootTag = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:qv=\"urn:lastnota:qv\"";

// Returns the whole file the writer makes for manager, as bytes.
QByteArray written(TQvGDIManager& manager) { return TQvGDIWriteSVG(&manager).SaveToBytes(); }

// Loads svg into manager. Any complaints stay in manager.Errors(), where the round-trip test
// counts them.
void readInto(TQvGDIManager& manager, const QByteArray& svg) {
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromBytes(svg);
}

// Wraps a fragment in a 200 by 100 root that declares both namespaces, so fragments may use qv:
// elements and attributes.
QByteArray wrapped(const char* body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:qv=\"urn:lastnota:qv\" width=\"200\" "
           "height=\"100\">" +
           QByteArray(body) + "</svg>";
}

// The complaint of xmllint about ABytes, empty when it accepts them.
QString xmllintComplaint(const QByteArray& bytes) {
    // The temporary directory and the file in it are removed when dir goes out of scope on return.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawing.svg"));
    QFile file(path);
    // A short write counts as a failure, so xmllint never checks a truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QStringLiteral("cannot write ") + path;
    file.close();
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (tool.isEmpty())
        return QStringLiteral("xmllint not found (scripts/setup.sh installs libxml2-utils)");
    QProcess process;
    process.start(tool, {QStringLiteral("--noout"), path});
    process.waitForFinished(60000);
    // Exit code 0 means xmllint accepted the file; otherwise its standard error is the complaint.
    return process.exitCode() == 0 ? QString() : QString::fromLocal8Bit(process.readAllStandardError());
}

} // namespace

// 17.0149 at two decimals rounds to 17.01. Trailing zeros and a bare point are dropped, so 12
// gives "12" and 793.7 stays "793.7". -0.001 rounds to zero and loses its sign, NaN and infinity
// both write "0", and 1e20 comes out in exponent form.
TEST(QvGDIWriteSVGTest, NiceNumbers) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Halfway values go to the even digit, as the expected texts show: 0.125 gives 0.12 but 0.375
    // gives 0.38, and at zero decimals 2.5 gives 2 but 3.5 gives 4.
    const Case cases[] = {
        {17.0149, 2, "17.01"}, {12, 2, "12"},        {0.5, 2, "0.5"},      {-3.25, 2, "-3.25"},
        {0.125, 2, "0.12"},    {0.375, 2, "0.38"},   {-0.001, 2, "0"},     {793.7, 2, "793.7"},
        {1122.52, 2, "1122.52"}, {1e20, 2, "1e+20"}, {2.5, 0, "2"},        {3.5, 0, "4"},
        {0.1234567, 5, "0.12346"}, {NAN, 2, "0"},    {INFINITY, 2, "0"},   {100, 2, "100"},
    };
    for (const Case& c : cases) {
        QByteArray out;
        QvGDIAppendNiceNumber(out, c.value, c.decimals);
        EXPECT_EQ(out, QByteArray(c.text)) << c.value << " at " << c.decimals;
    }
}

// Attribute text escapes both quotes and writes every non-ASCII character as a decimal character
// reference. Element text keeps quotes and writes UTF-8. Tab and line feed become references only
// in attributes, where XML attribute normalisation would otherwise turn them into spaces. A
// carriage return is referenced in both, because parsers normalise a literal one.
TEST(QvGDIWriteSVGTest, TextEncodings) {
    struct Case {
        QString text;
        const char* attribute;
        const char* element;
    };
    // U+1F600 is one surrogate pair in the QString but one reference, 128512, in the output. The
    // control character 1 and the lone surrogate 0xD800 each become a question mark.
    const Case cases[] = {
        {QStringLiteral("plain"), "plain", "plain"},
        {QStringLiteral("a<b & \"c\" >"), "a&lt;b &amp; &quot;c&quot; &gt;", "a&lt;b &amp; \"c\" &gt;"},
        {QStringLiteral("Godsavs\u00e4ndare"), "Godsavs&#228;ndare", "Godsavs\xc3\xa4ndare"},
        {QStringLiteral("\u20ac\U0001F600"), "&#8364;&#128512;", "\xe2\x82\xac\xf0\x9f\x98\x80"},
        {QStringLiteral("tab\tline\nend\r"), "tab&#9;line&#10;end&#13;", "tab\tline\nend&#13;"},
        {QString(QChar(1)) + QChar(0xD800) + u'x', "??x", "??x"},
    };
    for (const Case& c : cases) {
        QByteArray attribute, element;
        QvGDIAppendAttributeText(attribute, c.text);
        QvGDIAppendElementText(element, c.text);
        EXPECT_EQ(attribute, QByteArray(c.attribute)) << c.text.toStdString();
        EXPECT_EQ(element, QByteArray(c.element)) << c.text.toStdString();
    }
}

TEST(QvGDIWriteSVGTest, ColourKeywords) {
    // The table holds 138 keywords. Grey colours use the spellings pinned below, including
    // "slategrey" beside the "gray" forms. A colour with no keyword gives nullptr, which
    // EXPECT_STREQ treats as equal only to nullptr.
    EXPECT_EQ(QvGDIColorNameCount(), 138);
    const std::pair<TQvGDIColor, const char*> cases[] = {
        {0x00FFFF, "cyan"},      {0xFF00FF, "magenta"},        {0x808080, "gray"},
        {0xA9A9A9, "darkgray"},  {0x696969, "dimgray"},        {0xD3D3D3, "lightgray"},
        {0x778899, "lightslategray"}, {0x2F4F4F, "darkslategray"}, {0x708090, "slategrey"},
        {0xFFFFFF, "white"},     {0xC0C0C0, "silver"},         {0xF3FFEC, nullptr},
    };
    for (const auto& [color, name] : cases)
        EXPECT_STREQ(QvGDIColorName(color), name) << std::hex << color;
}

// The layout the kit has always written, byte for byte.
TEST(QvGDIWriteSVGTest, ExactLayout) {
    // When whole is true the file must match expected byte for byte; otherwise expected only has
    // to appear somewhere in it.
    struct Case {
        const char* what;
        std::function<void(TQvGDIManager&)> build;
        QByteArray expected; // a whole file, or the lines looked for in it
        bool whole;
    };
    // Even an empty drawing writes the header, the root tag, an empty defs block indented two
    // spaces, and the closing tag, each ended by a carriage return.
    const Case cases[] = {
        {"empty drawing", [](TQvGDIManager&) {},
         Header + RootTag + ">\r  <defs>\r  </defs>\r</svg>\r", true},
        {"rectangle at level 2",
         [](TQvGDIManager& m) {
             // The fifth argument comes out as fill and the sixth as stroke. A colour without a
             // keyword is written as lowercase hex, and a stroke width of 1 writes no
             // stroke-width. A child of the root is indented four spaces.
             m.RootSVG()->AddRect(10, 75, 415, 100, 0xF3FFEC, 0xFFFFFF, 1)->SetId(QStringLiteral("r"));
         },
         "\r    <rect id=\"r\" x=\"10\" y=\"75\" width=\"415\" height=\"100\" stroke=\"white\" "
         "fill=\"#f3ffec\"/>\r",
         false},
        {"origin not written",
         [](TQvGDIManager& m) { m.RootSVG()->AddRect(0, 0, 5, 6)->SetId(QStringLiteral("r")); },
         "\r    <rect id=\"r\" width=\"5\" height=\"6\" stroke=", false},
        {"baseline and centred texts",
         [](TQvGDIManager& m) {
             // Leading alignment writes no text-anchor, and centred alignment writes text-anchor
             // middle with vertical-align middle. The expected lines show texts indented six
             // spaces, with fill black.
             m.RootSVG()->AddText(1, 2, QStringLiteral("a"), QStringLiteral("Arial"), 8, 0, false,
                                  false, qgaLeading, qgvaBaseline)->SetId(QStringLiteral("t1"));
             m.RootSVG()->AddText(1, 2, QStringLiteral("b"), QStringLiteral("Arial"), 8, 0, false,
                                  false, qgaCenter, qgvaCenter)->SetId(QStringLiteral("t2"));
         },
         "\r      <text id=\"t1\" x=\"1\" y=\"2\" vertical-align=\"baseline\" fill=\"black\" "
         "font-family=\"Arial\" font-size=\"8\">a</text>\r"
         "      <text id=\"t2\" x=\"1\" y=\"2\" text-anchor=\"middle\" vertical-align=\"middle\" "
         "fill=\"black\" font-family=\"Arial\" font-size=\"8\">b</text>\r",
         false},
        {"root rectangle with its own y",
         [](TQvGDIManager& m) {
             // Coordinates added to the root are written as attributes of the root tag itself, in
             // x, y, width, height order.
             TQvGDIValueRect* coords = m.RootSVG()->AddCoords();
             coords->FX->SetAsFloat(3);
             coords->FY->SetAsFloat(7);
             coords->FWidth->SetAsFloat(200);
             coords->FHeight->SetAsFloat(100);
         },
         RootTag + " x=\"3\" y=\"7\" width=\"200\" height=\"100\">\r", false},
        {"stroke of none, fill of none",
         [](TQvGDIManager& m) {
             // A stroke of none writes no stroke attribute, while a fill of none is written as
             // fill="none".
             m.RootSVG()->AddRect(1, 1, 2, 2, qgcNone, qgcNone, 1)->SetId(QStringLiteral("r"));
         },
         "\r    <rect id=\"r\" x=\"1\" y=\"1\" width=\"2\" height=\"2\" fill=\"none\"/>\r", false},
        {"letters outside ASCII in text as UTF-8",
         [](TQvGDIManager& m) {
             m.RootSVG()->AddText(0, 0, QStringLiteral("Godsavs\u00e4ndare"))->SetId(QStringLiteral("t"));
         },
         ">Godsavs\xc3\xa4ndare</text>\r", false},
        {"text with a formula at one level less",
         [](TQvGDIManager& m) {
             // With no formula set the text would be empty. Setting an expression makes the writer
             // put "=" and the expression as the element text. The expected line is indented four
             // spaces and has no x, y or fill, and Arial 12 with vertical-align middle is written
             // explicitly.
             TQvGDITextObject* t = m.RootSVG()->AddText(0, 0, QString());
             t->SetId(QStringLiteral("t"));
             t->FText->SetExpression(QStringLiteral("a.value+1"));
         },
         "\r    <text id=\"t\" vertical-align=\"middle\" font-family=\"Arial\" font-size=\"12\">=a.value+1</text>\r",
         false},
        // The painter draws square dashes flat; SVG tools do the same only
        // when no cap is named. A solid line keeps its square ends.
        {"dashes with the record's square caps, and a solid square line",
         [](TQvGDIManager& m) {
             // Preset 1 writes the dash array "10 10" and drops the square cap. The x1 of 0 is
             // omitted, and the round join is written for both lines.
             TQvGDILineObject* dashed = m.RootSVG()->AddLine(0, 5, 90, 5, 0, 2);
             dashed->SetId(QStringLiteral("d"));
             dashed->FStroke.Line()->SetPreset(1);
             TQvGDILineObject* solid = m.RootSVG()->AddLine(0, 9, 90, 9, 0, 2);
             solid->SetId(QStringLiteral("s"));
             // Only Line() is called here, with no preset, so the line stays solid. The expected
             // output shows its square cap and round join written out.
             solid->FStroke.Line();
         },
         "\r    <line id=\"d\" y1=\"5\" x2=\"90\" y2=\"5\" stroke=\"black\" stroke-width=\"2\" "
         "stroke-linejoin=\"round\" stroke-dasharray=\"10 10\"/>\r"
         "    <line id=\"s\" y1=\"9\" x2=\"90\" y2=\"9\" stroke=\"black\" stroke-width=\"2\" "
         "stroke-linecap=\"square\" stroke-linejoin=\"round\"/>\r",
         false},
        {"style sheet linked",
         [](TQvGDIManager&) {},
         "\r  <link xmlns=\"http://www.w3.org/1999/xhtml\" rel=\"stylesheet\" href=\"form.css\" "
         "type=\"text/css\"/>\r  <defs>\r",
         false},
    };
    for (const Case& c : cases) {
        TQvGDIManager manager;
        c.build(manager);
        TQvGDIWriteSVG writer(&manager);
        // The case is picked by its description text, so renaming that case would skip SetCSSFile
        // and make it fail.
        if (std::string_view(c.what) == "style sheet linked")
            writer.SetCSSFile(QStringLiteral("form.css"));
        const QByteArray bytes = writer.SaveToBytes();
        if (c.whole)
            EXPECT_EQ(bytes, c.expected) << c.what;
        else
            EXPECT_TRUE(bytes.contains(c.expected)) << c.what << "\n" << bytes.toStdString();
        // Every case must be free of line feeds, since the writer ends lines with carriage returns
        // alone.
        EXPECT_FALSE(bytes.contains('\n')) << c.what;
        EXPECT_EQ(xmllintComplaint(bytes), QString()) << c.what;
    }
}

// Read, write, read again: the same drawing, and xmllint takes the file.
TEST(QvGDIWriteSVGTest, DrawingsReadBackAsWritten) {
    struct Case {
        const char* what;
        const char* svg;
    };
    const Case cases[] = {
        {"markup characters in values and text",
         "<rect id=\"a&lt;&amp;&quot;b\" x=\"1\" width=\"2\" height=\"3\" onmousedown=\"go(&quot;x&quot;) &lt; 2\"/>"
         "<text id=\"t\" x=\"5\" y=\"9\">Tom &amp; Jerry &lt;3 \"quoted\"</text>"
         "<qv:control id=\"c\" value=\"TEdit\" values=\"Text=&lt;a&gt; &amp; &quot;b&quot;\" width=\"9\" height=\"9\"/>"},
        {"letters outside ASCII in attributes",
         "<qv:control id=\"edF&#246;rsta\" value=\"TEdit\" values=\"Text=R&#228;ksm&#246;rg&#229;s &#8364;&#128512;\" width=\"9\" height=\"9\"/>"
         "<rect id=\"r&#246;d\" class=\"&#229;\" width=\"3\" height=\"3\"/>"},
        {"tabs and line breaks in an attribute",
         "<qv:control id=\"c\" value=\"TMemo\" values=\"Lines=a&#10;b&#9;c&#13;d\" width=\"9\" height=\"9\"/>"},
        {"hidden objects stay hidden",
         "<rect id=\"r\" width=\"3\" height=\"3\" visibility=\"hidden\"/>"
         "<g id=\"g\"><line id=\"l\" x2=\"4\" stroke=\"black\" visibility=\"hidden\"/></g>"},
        {"even-odd polygon",
         "<polygon id=\"p\" points=\"0,0 10,0 10,10\" fill=\"gold\" fill-rule=\"evenodd\"/>"},
        {"butt caps and miter joins of a dash record",
         "<line id=\"l\" x2=\"9\" stroke=\"black\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\"/>"
         "<polyline id=\"p\" points=\"0,0 5,5 9,0\" stroke=\"red\" stroke-dasharray=\"3 1\" stroke-dashoffset=\"1\" stroke-miterlimit=\"9\"/>"},
        {"a plain span in a bold, centred, top-aligned text",
         "<text id=\"t\" x=\"5\" y=\"9\" font-weight=\"bold\" font-style=\"italic\" text-anchor=\"middle\" vertical-align=\"top\">A"
         "<tspan id=\"s\" font-weight=\"normal\" font-style=\"normal\" text-anchor=\"start\" vertical-align=\"baseline\">b</tspan></text>"},
        {"nested spans",
         "<text id=\"t\" x=\"5\" y=\"9\" vertical-align=\"baseline\">A<tspan id=\"s\" dx=\"2\">b<tspan id=\"u\" fill=\"red\">c</tspan></tspan><tspan id=\"v\" dy=\"-1\">d</tspan></text>"},
        {"control states",
         "<qv:ctrlBarCode id=\"b\" x=\"1\" y=\"2\" width=\"90\" height=\"30\" type=\"4\" value=\"123\" qv:ctrlState=\"disabled\" qv:fontColor=\"#102030\"/>"
         "<qv:ctrlCheckBox id=\"c\" width=\"9\" height=\"9\" qv:checked=\"true\" qv:ctrlState=\"focused\"/>"
         "<qv:ctrlBarCode id=\"z\" width=\"90\" height=\"30\" type=\"0\" value=\"=c.checked\" qv:fontColor=\"black\"/>"},
        {"gradients with zero ends, a focus and a transform",
         "<defs><linearGradient id=\"v\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\" spreadMethod=\"reflect\">"
         "<stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\" stop-opacity=\"0.5\"/></linearGradient>"
         "<radialGradient id=\"r\" cx=\"0.5\" cy=\"0.5\" r=\"0.4\" fx=\"0\" fy=\"0.25\" gradientUnits=\"userSpaceOnUse\" "
         "gradientTransform=\"rotate(30) translate(5 7)\"><stop offset=\"0.3\" stop-color=\"#123456\"/></radialGradient></defs>"
         "<rect id=\"a\" width=\"9\" height=\"9\" fill=\"url(#v)\" stroke=\"url(#r)\"/>"
         "<circle id=\"c\" cx=\"5\" cy=\"5\" r=\"4\" fill=\"url(#r)\"/>"
         "<rect id=\"o\" width=\"9\" height=\"9\" fill=\"url(#v)\" opacity=\"0.5\"/>"},
        {"a nested drawing with gradients of its own",
         "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient></defs>"
         "<svg id=\"inner\" x=\"10\" y=\"20\" width=\"50\" height=\"40\" viewBox=\"0 0 25 20\">"
         "<rect id=\"a\" width=\"9\" height=\"9\" fill=\"url(#g)\"/></svg>"
         "<rect id=\"b\" width=\"9\" height=\"9\" fill=\"url(#g)\"/>"},
        {"definitions, uses and formulas in attributes",
         "<defs><rect id=\"box\" width=\"4\" height=\"4\" fill=\"url(#g)\"/><linearGradient id=\"g\"><stop offset=\"0\"/></linearGradient></defs>"
         "<use id=\"u\" href=\"#box\" x=\"3\" y=\"4\"/>"
         "<rect id=\"r\" x=\"=box.x+1\" width=\"4\" height=\"4\" fill=\"=box.fill\" visibility=\"=1&lt;2\"/>"},
        {"rounded rectangles, ellipses and images",
         "<rect id=\"r\" x=\"1\" y=\"2\" width=\"9\" height=\"8\" rx=\"2\" ry=\"2\" qv:anchorLeft=\"false\" qv:anchorBottom=\"true\"/>"
         "<ellipse id=\"e\" cx=\"20\" cy=\"10\" rx=\"5\" ry=\"3\"/>"
         "<image id=\"i\" x=\"1\" width=\"2\" height=\"2\" opacity=\"0.5\" href=\"logo.png\"/>"},
    };
    // Each fragment is read, written, and read again. The two tree dumps must match and xmllint
    // must accept the bytes between the reads.
    for (const Case& c : cases) {
        TQvGDIManager first;
        readInto(first, wrapped(c.svg));
        const QByteArray bytes = written(first);
        EXPECT_EQ(xmllintComplaint(bytes), QString()) << c.what << "\n" << bytes.toStdString();
        TQvGDIManager second;
        readInto(second, bytes);
        EXPECT_EQ(svgdump::tree(second).join(u'\n').toStdString(),
                  svgdump::tree(first).join(u'\n').toStdString())
            << c.what << "\n" << bytes.toStdString();
        // Only the error counts must match, not be zero, so a complaint raised by the first read
        // has to recur on the second.
        EXPECT_EQ(second.Errors().Messages().size(), first.Errors().Messages().size()) << c.what;
    }
}

// The ampersand is written escaped as element text behind "=". Reading it back gives the literal
// string "=a.value&1" with no formula attached, so a formula does not survive the round trip as a
// formula.
TEST(QvGDIWriteSVGTest, TextWithFormulaReadsBackAsItsLiteralText) {
    TQvGDIManager manager;
    TQvGDITextObject* text = manager.RootSVG()->AddText(3, 4, QString());
    text->SetId(QStringLiteral("t"));
    text->FText->SetExpression(QStringLiteral("a.value&1"));
    TQvGDIManager again;
    readInto(again, written(manager));
    auto* read = dynamic_cast<TQvGDITextObject*>(again.Find(QStringLiteral("t")));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FText->GetAsString(), QStringLiteral("=a.value&1"));
    EXPECT_EQ(read->FText->Formula(), nullptr);
}

// A 130 by 70 picture filled with one colour is embedded as base64 BMP data. The long data is
// broken with carriage-return references, and the pixels must come back unchanged. The read bitmap
// is converted to RGB32 first, because the read may yield another format.
TEST(QvGDIWriteSVGTest, EmbeddedImagesAsBitmapData) {
    TQvGDIManager manager;
    QImage picture(130, 70, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    TQvGDIImageObject* image = manager.RootSVG()->AddImage(picture);
    image->SetId(QStringLiteral("i"));
    TQvGDIWriteSVG writer(&manager);
    writer.SetEmbeddedImages(true);
    const QByteArray bytes = writer.SaveToBytes();
    EXPECT_TRUE(bytes.contains("href=\"data:image/bmp;base64,Qk"));
    EXPECT_TRUE(bytes.contains("&#13;")) << "long data is broken into lines";
    TQvGDIManager again;
    readInto(again, bytes);
    auto* read = dynamic_cast<TQvGDIImageObject*>(again.Find(QStringLiteral("i")));
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->HasBitmap());
    EXPECT_EQ(read->FBMP->Bitmap().convertToFormat(QImage::Format_RGB32), picture);
}

// Only b and g are written, in the order they were passed rather than document order, so a is left
// out. The expected tail pins b indented two spaces, g at no indent, and its circle at four.
TEST(QvGDIWriteSVGTest, SelectionsWriteOnlyTheChosenObjects) {
    TQvGDIManager manager;
    readInto(manager, wrapped("<rect id=\"a\" width=\"1\" height=\"1\"/><g id=\"g\"><circle id=\"c\" r=\"2\"/></g>"
                              "<rect id=\"b\" width=\"2\" height=\"2\"/>"));
    TQvGDIWriteSVG writer(&manager);
    writer.SetSelections({manager.Find(QStringLiteral("b")), manager.Find(QStringLiteral("g"))});
    const QByteArray bytes = writer.SaveToBytes();
    EXPECT_TRUE(bytes.endsWith("  </defs>\r  <rect id=\"b\" width=\"2\" height=\"2\"/>\r<g id=\"g\">\r"
                               "    <circle id=\"c\" r=\"2\"/>\r</g>\r</svg>\r"))
        << bytes.toStdString();
}

// The source gradient id g is replaced by the generated name Gradient1. A second save is
// byte-equal to the first, so numbering starts over on each save.
TEST(QvGDIWriteSVGTest, EverySaveNumbersItsGradientsAfresh) {
    TQvGDIManager manager;
    readInto(manager, wrapped("<defs><linearGradient id=\"g\"><stop offset=\"0\"/></linearGradient></defs>"
                              "<rect id=\"a\" width=\"1\" height=\"1\" fill=\"url(#g)\"/>"));
    TQvGDIWriteSVG writer(&manager);
    const QByteArray first = writer.SaveToBytes();
    EXPECT_TRUE(first.contains("fill=\"url(#Gradient1)\""));
    EXPECT_EQ(writer.SaveToBytes(), first);
}

// Both a stream that cannot be written and a path that cannot be created, because its parent is an
// ordinary file, must raise EQvGDIError and not fail silently.
TEST(QvGDIWriteSVGTest, FailuresToWriteAreReported) {
    TQvGDIManager manager;
    QByteArray target;
    QBuffer readOnly(&target);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_THROW(TQvGDIWriteSVG(&manager).SaveToStream(readOnly), EQvGDIError);

    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile block(blocker);
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    EXPECT_THROW(TQvGDIWriteSVG(&manager).SaveToFile(blocker + QStringLiteral("/drawing.svg")),
                 EQvGDIError);
}

// After saving, the view's SvgFilename names the target file rather than the file it loaded.
TEST(QvGDIWriteSVGTest, ViewControlSavesItsDrawing) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("in.svg"));
    const QString target = dir.filePath(QStringLiteral("out.svg"));
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(wrapped("<rect id=\"r\" x=\"4\" width=\"5\" height=\"6\" fill=\"red\"/>"));
    in.close();
    TQvSVGImage view;
    view.LoadFromFile(source);
    view.SaveToFile(target);
    EXPECT_EQ(view.SvgFilename(), target);
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().contains("<rect id=\"r\" x=\"4\" width=\"5\" height=\"6\" fill=\"red\"/>"));
}
