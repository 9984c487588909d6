// The view control over a small form: hosted controls laid over the
// placeholders, loading faults, painting and bad input.
#include "QvGDIReadSVG.h"
#include "QvSVGImage.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

// Builds a whole document around body. The root is 400 by 300 unless another size attribute text
// is given.
QString svg(const QString& body, const QString& size = QStringLiteral("width=\"400\" height=\"300\"")) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:qv=\"urn:lastnota:qv\" "
                          "%1>%2</svg>")
        .arg(size, body);
}

// Builds one control placeholder with a silver fill and Arial 12. A values attribute is added only
// when values is non-empty.
QString control(const QString& id, const QString& cls, const QString& geometry,
                const QString& values = QString()) {
    QString text = QStringLiteral("<qv:control id=\"%1\" value=\"%2\" %3 fill=\"silver\" "
                                  "font-family=\"Arial\" font-size=\"12\"")
                       .arg(id, cls, geometry);
    if (!values.isEmpty())
        text += QStringLiteral(" values=\"%1\"").arg(values);
    return text + QStringLiteral("/>");
}

// A small freight form with every kind of hosted control and one the
// desktop does not know.
QString form() {
    // A navy header bar and ten placeholders. sbGraf's TScrollBar is the one kind InsertControls
    // has no widget for.
    return svg(
        QStringLiteral("<rect x=\"0\" y=\"0\" width=\"400\" height=\"20\" fill=\"navy\"/>") +
        control("edLNotaNr", "TEdit", "x=\"10\" y=\"30\" width=\"120\" height=\"17.01\"") +
        control("edAvsAdr1", "TEdit", "x=\"10\" y=\"50\" width=\"200\" height=\"17\"",
                "TextPrompt='Ange namn'") +
        control("memFarligt", "TMemo", "x=\"10\" y=\"80\" width=\"300\" height=\"60\"") +
        control("cbFarligt", "TCheckBox", "x=\"10\" y=\"150\" width=\"100\" height=\"16\"",
                "Text='Farligt gods'") +
        control("cbBetalt", "TCheckBox", "x=\"120\" y=\"150\" width=\"100\" height=\"16\"") +
        control("edVikt", "TNumberBox", "x=\"10\" y=\"170\" width=\"80\" height=\"17\"") +
        control("edEnhet", "TComboEdit", "x=\"100\" y=\"170\" width=\"80\" height=\"17\"") +
        control("btnSaveSender", "TButton", "x=\"10\" y=\"200\" width=\"90\" height=\"22\"",
                "Text='Spara'") +
        control("btnEditDoc", "TButton", "x=\"110\" y=\"200\" width=\"90\" height=\"22\"",
                "Text='Redigera'") +
        control("sbGraf", "TScrollBar", "x=\"10\" y=\"230\" width=\"90\" height=\"22\""));
}

// The view is sized to match the form. Every message passed to SetOnError is collected in errors
// for tests to inspect.
class QvSVGImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        image = std::make_unique<TQvSVGImage>();
        image->resize(400, 300);
        image->SetOnError([this](const QString& text) { errors << text; });
    }
    // Loads through a read-only buffer over the text's UTF-8 bytes, exercising the stream path
    // rather than the file path.
    void load(const QString& text) {
        QByteArray bytes = text.toUtf8();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        image->LoadFromStream(buffer);
    }
    // Looks only among direct children, so these tests require hosted controls to be parented
    // straight onto the view.
    template <class T = QWidget> T* child(const char* name) const {
        return image->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
    // Paints the whole drawing into a fresh bitmap on every call, so each read reflects the
    // current FPaintControls and controls.
    QRgb pixel(int x, int y) const {
        QImage bitmap;
        image->PaintToBitmap(bitmap);
        return bitmap.pixel(x, y);
    }

    std::unique_ptr<TQvSVGImage> image;
    QStringList errors;
};

// The callbacks are set after loading but before InsertControls, so they see exactly one insertion
// pass.
TEST_F(QvSVGImageTest, InsertsOneNamedControlPerKnownPlaceholder) {
    load(form());
    QStringList added;
    QStringList unknown;
    image->OnAddControl = [&](QWidget* control) { added << control->objectName(); };
    image->OnUnknownControl = [&](TQvGDIControlObject* object) { unknown << object->Id(); };
    image->InsertControls();

    // Heights are the placeholder height plus 2, truncated: 17.01 gives 19, 60 gives 62, 16 gives
    // 18, and 22 gives 24. Positions and widths are kept as they are.
    const struct {
        const char* name;
        const char* className;
        QRect geometry;
    } expected[] = {
        {"edLNotaNr", "QLineEdit", QRect(10, 30, 120, 19)}, // 17.01 high + 2
        {"edAvsAdr1", "QLineEdit", QRect(10, 50, 200, 19)},
        {"memFarligt", "QPlainTextEdit", QRect(10, 80, 300, 62)},
        {"cbFarligt", "QCheckBox", QRect(10, 150, 100, 18)},
        {"cbBetalt", "QCheckBox", QRect(120, 150, 100, 18)},
        {"edVikt", "QDoubleSpinBox", QRect(10, 170, 80, 19)},
        {"edEnhet", "QComboBox", QRect(100, 170, 80, 19)},
        {"btnSaveSender", "QPushButton", QRect(10, 200, 90, 24)},
        {"btnEditDoc", "QPushButton", QRect(110, 200, 90, 24)},
    };
    QStringList names;
    for (const auto& e : expected) {
        names << QString::fromLatin1(e.name);
        QWidget* widget = child(e.name);
        ASSERT_NE(widget, nullptr) << e.name;
        EXPECT_STREQ(widget->metaObject()->className(), e.className) << e.name;
        EXPECT_EQ(widget->geometry(), e.geometry) << e.name;
        const auto* placeholder =
            static_cast<TQvGDIControlObject*>(image->SVG()->Find(QString::fromLatin1(e.name)));
        // Each placeholder's FResource points at the widget made for it, which is how
        // RemoveControls later finds them.
        EXPECT_EQ(placeholder->FResource.data(), widget) << e.name;
    }
    EXPECT_EQ(added, names); // in document order
    EXPECT_EQ(unknown, QStringList{QStringLiteral("sbGraf")});
    EXPECT_EQ(child("sbGraf"), nullptr);
    // After insertion the drawing stops painting placeholders, so the silver boxes do not show
    // behind the live widgets.
    EXPECT_FALSE(image->SVG()->FPaintControls);
}

TEST_F(QvSVGImageTest, FontsAndPropertiesFollowThePlaceholders) {
    load(form());
    image->InsertControls();
    const QFont style = QApplication::font();
    for (const char* name : {"edLNotaNr", "memFarligt", "cbFarligt", "edVikt", "edEnhet"}) {
        const QFont font = child(name)->font();
        EXPECT_TRUE(font.bold()) << name;
        // The font is bold, with 12 pixels scaled by 0.9 to 10.8 pixels, or 8.1 points at 72/96.
        // The family comes from the application font, not the placeholder's Arial.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 12 * 0.9 * 72 / 96) << name; // 10.8 pixels
        EXPECT_EQ(font.family(), style.family()) << name;
    }
    auto* button = child<QPushButton>("btnSaveSender");
    EXPECT_EQ(button->text(), u"Spara");
    EXPECT_EQ(child<QPushButton>("btnEditDoc")->text(), u"Redigera");
    // Buttons keep the application's own button font instead of the placeholder's size and weight.
    EXPECT_EQ(button->font().bold(), QApplication::font(button).bold());
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), QApplication::font(button).pointSizeF());
    EXPECT_EQ(child<QLineEdit>("edAvsAdr1")->placeholderText(), u"Ange namn");
    EXPECT_EQ(child<QCheckBox>("cbFarligt")->text(), u"Farligt gods");
    auto* number = child<QDoubleSpinBox>("edVikt");
    // A number box shows one decimal, right-aligned.
    EXPECT_EQ(number->decimals(), 1);
    EXPECT_TRUE(number->alignment() & Qt::AlignRight);
    EXPECT_TRUE(child<QComboBox>("edEnhet")->isEditable());
}

TEST_F(QvSVGImageTest, TypingReachesTheHostedEdit) {
    load(form());
    // The view is shown before inserting, so the key clicks land on visible, focusable widgets.
    image->show();
    image->InsertControls();
    auto* edit = child<QLineEdit>("edLNotaNr");
    QTest::keyClicks(edit, QStringLiteral("LN-4711"));
    EXPECT_EQ(edit->text(), u"LN-4711");
    auto* memo = child<QPlainTextEdit>("memFarligt");
    QTest::keyClicks(memo, QStringLiteral("UN 1203"));
    EXPECT_EQ(memo->toPlainText(), u"UN 1203");
    EXPECT_TRUE(edit->isVisible());
}

TEST_F(QvSVGImageTest, RemovingFreesTheControlsAndKeepsPlaceholdersHidden) {
    load(form());
    image->InsertControls();
    QPointer<QWidget> edit = child("edLNotaNr");
    image->RemoveControls();
    // The QPointer turning null proves RemoveControls deleted the widget, not just hid it.
    EXPECT_TRUE(edit.isNull());
    EXPECT_TRUE(image->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    for (TQvGDIObject* object : image->SVG()->FindAllControls())
        EXPECT_TRUE(static_cast<TQvGDIControlObject*>(object)->FResource.isNull());
    EXPECT_FALSE(image->SVG()->FPaintControls);
    // Inserting again makes fresh controls; inserting twice makes no doubles.
    image->InsertControls();
    image->InsertControls();
    EXPECT_EQ(image->findChildren<QLineEdit*>(QStringLiteral("edLNotaNr"),
                                              Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(QvSVGImageTest, LoadingAnotherDrawingTakesTheOldControlsAway) {
    load(form());
    image->InsertControls();
    // Loading a new drawing removes the old widgets without an explicit RemoveControls call. The
    // new placeholder gives 70 by 19 at (50, 60).
    load(svg(control("edLNotaNr", "TEdit", "x=\"50\" y=\"60\" width=\"70\" height=\"17\"")));
    EXPECT_TRUE(image->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    image->InsertControls();
    const auto edits = image->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits[0]->geometry(), QRect(50, 60, 70, 19));
}

TEST_F(QvSVGImageTest, PropertyTextThatCannotBeAppliedLeavesNoStrayControl) {
    load(svg(control("edFirst", "TEdit", "x=\"1\" y=\"1\" width=\"50\" height=\"17\"") +
             control("btnBad", "TButton", "x=\"1\" y=\"30\" width=\"50\" height=\"17\"",
                     "Caption='Spara'") +
             control("edLast", "TEdit", "x=\"1\" y=\"60\" width=\"50\" height=\"17\"")));
    // Caption is unknown to a button, so insertion throws partway through the placeholders.
    EXPECT_THROW(image->InsertControls(), EQvGDIError);
    // The control made before the fault stays. The failing one leaves neither a widget nor an
    // FResource, and screen updates are on again afterwards.
    EXPECT_NE(child("edFirst"), nullptr);
    EXPECT_EQ(child("btnBad"), nullptr);
    EXPECT_TRUE(static_cast<TQvGDIControlObject*>(image->SVG()->Find("btnBad"))->FResource.isNull());
    EXPECT_TRUE(image->updatesEnabled());
}

TEST_F(QvSVGImageTest, ControlsFollowTheScale) {
    load(form());
    image->SetSvgScale(2);
    image->InsertControls();
    // At scale 2: 10 and 30 double to 20 and 60, and 120 to 240. The height is 2 × 17.01 + 2 =
    // 36.02, which truncates to 36. The font size doubles as well.
    EXPECT_EQ(child("edLNotaNr")->geometry(), QRect(20, 60, 240, 36)); // 2 x 17.01 + 2
    EXPECT_DOUBLE_EQ(child("edLNotaNr")->font().pointSizeF(), 2 * 12 * 0.9 * 72 / 96);
}

TEST_F(QvSVGImageTest, ScaleIsClamped) {
    const struct {
        float set;
        float stored;
    } cases[] = {{0, 0.001f}, {-5, 0.001f}, {0.5f, 0.5f}, {1e9f, 10000}, {NAN, 1}};
    for (const auto& c : cases) {
        image->SetSvgScale(c.set);
        EXPECT_FLOAT_EQ(image->SvgScale(), c.stored) << c.set;
    }
}

// The placeholders have zero, negative and 1e30 sizes, a negative font size, and a
// 200000-character text. At both scale limits every widget must have non-negative size and a
// positive font size, and painting must finish.
TEST_F(QvSVGImageTest, AbsurdPlaceholdersAndScalesNeverCrash) {
    const QString huge(200000, u'x');
    load(svg(control("edZero", "TEdit", "x=\"5\" y=\"5\" width=\"0\" height=\"0\"") +
             control("edNegative", "TEdit", "x=\"5\" y=\"5\" width=\"-40\" height=\"-30\"") +
             control("edFar", "TEdit", "x=\"1e30\" y=\"-1e30\" width=\"1e30\" height=\"1e30\"") +
             control("edTiny", "TMemo", "x=\"5\" y=\"5\" width=\"10\" height=\"10\" font-size=\"-3\"") +
             control("edHuge", "TMemo", "x=\"5\" y=\"5\" width=\"10\" height=\"10\"",
                     QStringLiteral("Text='%1'").arg(huge))));
    for (const float scale : {0.f, 10000.f}) {
        image->SetSvgScale(scale);
        // Removing first forces every widget to be rebuilt at the new scale, since a second insert
        // would keep the old ones.
        image->RemoveControls();
        image->InsertControls();
        for (QWidget* widget : image->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_GE(widget->width(), 0) << widget->objectName().toStdString();
            EXPECT_GE(widget->height(), 0) << widget->objectName().toStdString();
            EXPECT_GT(widget->font().pointSizeF(), 0) << widget->objectName().toStdString();
        }
        image->grab(); // paints at that scale
    }
    // A negative width ends up as 0, and the huge text is set in full, not cut.
    EXPECT_EQ(child("edNegative")->width(), 0);
    EXPECT_EQ(child<QPlainTextEdit>("edHuge")->toPlainText(), huge);
}

TEST_F(QvSVGImageTest, ReaderFaultKeepsWhatWasReadAndIsReported) {
    load(svg(control("edBefore", "TEdit", "x=\"1\" y=\"1\" width=\"50\" height=\"17\"") +
             QStringLiteral("<style>rect { fill: red; }</style>") +
             control("edAfter", "TEdit", "x=\"1\" y=\"30\" width=\"50\" height=\"17\"")));
    // Everything read before the style element stays in the drawing and can still get its control.
    EXPECT_NE(image->SVG()->Find(QStringLiteral("edBefore")), nullptr);
    EXPECT_TRUE(errors.contains(QStringLiteral("__TODO__"))) << errors.join(u'|').toStdString();
    image->InsertControls();
    EXPECT_NE(child("edBefore"), nullptr);
}

TEST_F(QvSVGImageTest, LoadsFilesAndReportsMissingOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(form().toUtf8());
    file.close();
    int loaded = 0;
    // OnAfterLoad runs once per successful load. A missing file or resource throws, and Clear
    // empties both the file name and the drawing.
    image->OnAfterLoad = [&] { ++loaded; };
    image->LoadFromFile(path);
    EXPECT_EQ(image->SvgFilename(), path);
    EXPECT_EQ(loaded, 1);
    EXPECT_NE(image->SVG()->Find(QStringLiteral("memFarligt")), nullptr);
    EXPECT_THROW(image->LoadFromFile(dir.filePath(QStringLiteral("missing.svg"))), EQvGDIError);
    EXPECT_THROW(image->LoadFromResource(QStringLiteral("no-such-template")), EQvGDIError);
    image->Clear();
    EXPECT_TRUE(image->SvgFilename().isEmpty());
    EXPECT_EQ(image->SVG()->Find(QStringLiteral("memFarligt")), nullptr);
}

TEST_F(QvSVGImageTest, PlaceholdersVanishFromThePaintOnceControlsAreLive) {
    load(form());
    const QRgb silver = qRgb(0xC0, 0xC0, 0xC0);
    // (60, 40) lies inside edLNotaNr's placeholder, which spans x 10 to 130 and y 30 to 47, so it
    // shows silver until controls are inserted.
    EXPECT_EQ(pixel(60, 40), silver);
    image->InsertControls();
    EXPECT_EQ(pixel(60, 40), qRgb(255, 255, 255));
    image->RemoveControls();
    // After removal the point stays white because FPaintControls stays false. Only setting it
    // again brings the silver placeholder back.
    EXPECT_EQ(pixel(60, 40), qRgb(255, 255, 255));
    image->SVG()->FPaintControls = true;
    EXPECT_EQ(pixel(60, 40), silver);
}

TEST_F(QvSVGImageTest, NoBackgroundPaintsAtScaleOne) {
    load(svg(QStringLiteral("<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"red\"/>"),
             QStringLiteral("width=\"40\" height=\"40\"")));
    image->resize(100, 100);
    image->SetSvgScale(2);
    QImage shown = image->grab().toImage();
    // grab paints at scale 2, so the 10 to 20 rectangle covers 20 to 40 on screen, and the rest of
    // the view is background.
    EXPECT_EQ(shown.pixel(30, 30), qRgb(255, 0, 0)); // scaled: 20 .. 40
    EXPECT_EQ(shown.pixel(90, 90), qRgb(255, 255, 255));

    image->SetBkgColor(TQvSVGImage::NoBackground);
    QImage bitmap;
    // PaintToBitmap works at the drawing's own 40 by 40 size and ignores the scale. With
    // NoBackground the pixels outside the rectangle stay fully transparent.
    image->PaintToBitmap(bitmap);
    ASSERT_EQ(bitmap.size(), QSize(40, 40));
    EXPECT_EQ(bitmap.pixel(15, 15), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(bitmap.pixel(25, 25)), 0); // neither scaled nor backed
}

TEST_F(QvSVGImageTest, BufferedAndDirectPaintingShowTheSame) {
    load(form());
    image->SetBkgColor(0xFFFFFF00u); // yellow
    const QImage direct = image->grab().toImage();
    EXPECT_EQ(direct.pixel(390, 290), qRgb(255, 255, 0));
    image->SetBuffered(true);
    const QImage buffered = image->grab().toImage();
    // Edge pixels may blend a step apart on the two devices.
    const auto close = [](QRgb a, QRgb b) {
        // Two pixels agree when each of red, green and blue differs by at most 16.
        return std::abs(qRed(a) - qRed(b)) <= 16 && std::abs(qGreen(a) - qGreen(b)) <= 16 &&
               std::abs(qBlue(a) - qBlue(b)) <= 16;
    };
    int differing = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x)
            differing += !close(direct.pixel(x, y), buffered.pixel(x, y));
    EXPECT_EQ(differing, 0);
}

TEST_F(QvSVGImageTest, MouseTextsLightenAndRunOnlyRegisteredActions) {
    load(svg(QStringLiteral("<rect id=\"r\" x=\"0\" y=\"0\" width=\"50\" height=\"50\" "
                            "fill=\"#646464\" onmousedown=\"lumLighten\" onmouseup=\"lumNormal\"/>"
                            "<rect id=\"s\" x=\"60\" y=\"0\" width=\"50\" height=\"50\" "
                            "onmousedown=\"DeleteAllFiles\"/>")));
    // Only press and release are handled here, and each handled press or release reports its
    // object to OnHitTest.
    image->FMouseEvents = qsmeDown | qsmeUp;
    QStringList hits;
    image->OnHitTest = [&](TQvGDIObject* object) { hits << object->Id(); };
    auto* rect = static_cast<TQvGDIFillObject*>(image->SVG()->Find(QStringLiteral("r")));
    QTest::mousePress(image.get(), Qt::LeftButton, {}, QPoint(10, 10));
    // lumLighten moves each channel a fifth of the way... 19% of the way to white: 100 + 155 ×
    // 0.19 = 129.45, which becomes 0x81, and lumNormal restores 0x64.
    EXPECT_EQ(rect->FFill.GetColorARGB() & 0xFFFFFFu, 0x818181u); // 100 + 155 x 19 %
    QTest::mouseRelease(image.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(rect->FFill.GetColorARGB() & 0xFFFFFFu, 0x646464u);

    QTest::mousePress(image.get(), Qt::LeftButton, {}, QPoint(70, 10));
    // An unregistered action name is reported through the error callback and nothing runs. Once
    // the name is registered, the same press runs it with the hit object.
    EXPECT_TRUE(errors.contains(QStringLiteral("Unknown mouse action DeleteAllFiles")));
    QStringList run;
    image->RegisterMouseAction(QStringLiteral("DeleteAllFiles"),
                               [&](TQvGDIObject* object) { run << object->Id(); });
    QTest::mousePress(image.get(), Qt::LeftButton, {}, QPoint(70, 10));
    EXPECT_EQ(run, QStringList{QStringLiteral("s")});
    // Hits come from both presses and the release on r, and from both presses on s, whether or not
    // an action ran.
    EXPECT_EQ(hits, (QStringList{"r", "r", "s", "s"}));

    image->FIsEditor = true;
    // In editor mode a press runs no registered action.
    QTest::mousePress(image.get(), Qt::LeftButton, {}, QPoint(70, 10));
    EXPECT_EQ(run.size(), 1);
}

TEST_F(QvSVGImageTest, MouseHitsFollowTheDrawnShapeAndScale) {
    load(svg(QStringLiteral("<polygon id=\"tri\" points=\"0,0 100,0 0,100\"/>"
                            "<circle id=\"dot\" cx=\"20\" cy=\"20\" r=\"5\"/>")));
    image->SetSvgScale(2);
    QStringList hits;
    image->OnHitTest = [&](TQvGDIObject* object) { hits << object->Id(); };
    // Inside the triangle's box but outside the triangle: nothing.
    QTest::mousePress(image.get(), Qt::LeftButton, {}, QPoint(180, 180));
    // The circle lies on the triangle and wins; at scale 2 it sits at (40, 40).
    QTest::mousePress(image.get(), Qt::LeftButton, {}, QPoint(41, 41));
    // At scale 2 the view points map to (90, 90), outside the triangle's edge where x + y ≤ 100,
    // and to (20.5, 20.5), inside the circle. The circle is later in the document and wins there.
    // The last press maps to (50, 10), inside the triangle only.
    QTest::mousePress(image.get(), Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(hits, (QStringList{"dot", "tri"}));
}

TEST_F(QvSVGImageTest, PrintsTheDrawingOnAPrinter) {
    load(svg(QStringLiteral("<text x=\"20\" y=\"40\" font-family=\"Arial\" font-size=\"14\">"
                            "Fraktsedel 4711</text>")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("print.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Print renders onto the PDF printer. pdftotext then extracts the text, proving it was drawn
    // as text rather than as an image.
    ASSERT_TRUE(image->Print(printer));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    EXPECT_TRUE(text.readAllStandardOutput().contains("Fraktsedel 4711"));
}

} // namespace
