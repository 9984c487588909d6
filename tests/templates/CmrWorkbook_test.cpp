// The CMR language workbook the program carries: it says what its text
// source says when read with our own reader, and every caption of every
// language fits the box it is printed in on the CMR form.
#include "CmrTexts.h"
#include "TemplateDrawing.h"

#include "QvGDITextObject.h"
#include "XLSBookFMX5.h"
#include "XLSWorksheet.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const QString WorkbookFile = QStringLiteral(LNOTA_SOURCE_DIR "/resources/CMRLanguages.xlsx");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// AsString takes the column first, then the row. Column 0 of row 0 holds the instructions, and
// rows 2 and 3 hold each language's English and own name in column lang + 1. Row 4 + i holds id i
// in column 0 and its texts after it.
TEST(CmrWorkbook, MatchesItsTextSourceWhenReadByTheProgram) {
    const TCmrTexts texts = TCmrTexts::Load();
    TXLSBookFMX5 book;
    book.SetFilename(WorkbookFile);
    book.Read();
    const TXLSWorksheet& sheet = book.Items(0);
    EXPECT_EQ(sheet.AsString(0, 0).toStdString(), texts.FMeta.value("instructions").value(0).toStdString());
    for (int lang = 0; lang < texts.FLanguages.size(); ++lang) {
        EXPECT_EQ(sheet.AsString(lang + 1, 2).toStdString(), texts.FMeta.value("english").value(lang).toStdString());
        EXPECT_EQ(sheet.AsString(lang + 1, 3).toStdString(), texts.FMeta.value("own").value(lang).toStdString());
    }
    // Asserted so the row loop never reads past the sheet; with 100 ids the last row must be 103.
    ASSERT_EQ(sheet.LastRow(), 4 + texts.FIds.size() - 1);
    for (int i = 0; i < texts.FIds.size(); ++i) {
        const QString& id = texts.FIds[i];
        EXPECT_EQ(sheet.AsString(0, 4 + i).toStdString(), id.toStdString());
        for (int lang = 0; lang < texts.FLanguages.size(); ++lang)
            EXPECT_EQ(sheet.AsString(lang + 1, 4 + i).toStdString(), texts.FTexts[id][lang].toStdString())
                << id.toStdString() << " " << texts.FLanguages[lang].toStdString();
    }
}

// The languages must come in this order, because the columns are addressed by position.
TEST(CmrWorkbook, HoldsTheSixLanguagesInTheirColumnsAndEveryCopyName) {
    const TCmrTexts texts = TCmrTexts::Load();
    EXPECT_EQ(texts.FMeta.value("english"),
              QStringList({"English", "German", "Dutch", "Italian", "French", "Swedish"}));
    for (const char* id : {"PageName1", "PageName2", "PageName3", "PageName4", "PageName5",
                           "Heading", "HeadingA"}) {
        ASSERT_TRUE(texts.FTexts.contains(id)) << id;
        for (const QString& text : texts.FTexts[id])
            EXPECT_FALSE(text.isEmpty()) << id;
    }
    // The two-character sequence backslash-n separates the printed lines, so at least two of them
    // give the three lines that captionLines checks one by one.
    for (const QString& text : texts.FTexts["HeadingA"])
        EXPECT_GE(text.count(QLatin1String("\\n")), 2);
}

TEST(CmrWorkbook, TheProgramCarriesTheCommittedWorkbook) {
    const QByteArray committed = readAll(WorkbookFile);
    // Without this check, an unreadable workbook and unreadable resources would compare equal as
    // empty arrays.
    ASSERT_FALSE(committed.isEmpty());
    // Both resource names must carry the same bytes as the file on disk.
    EXPECT_EQ(readAll(QStringLiteral(":/resources/CMRLANGUAGES")), committed);
    EXPECT_EQ(readAll(QStringLiteral(":/resources/CMRLanguages.xlsx")), committed);
}

// Every caption pair on the form has its row, and every row its pair.
TEST(CmrWorkbook, EveryCaptionOfTheFormHasItsRow) {
    // Ids found on the form and rows in the source are sorted before comparing, so order does not
    // matter but duplicates and gaps do.
    const TCmrTexts texts = TCmrTexts::Load();
    TTemplateDrawing form(QStringLiteral("CMR"));
    QStringList onForm;
    for (const TQvGDIObject* object : form.Objects()) {
        const QString id = object->Id();
        // Only the R1 object of each pair is counted. The page-name and heading objects are left
        // out, as CaptionIds leaves out their rows.
        if (id.startsWith(QLatin1String("lbl")) && id.endsWith(QLatin1String("R1")) &&
            !id.startsWith(QLatin1String("lblHeading")) && !id.startsWith(QLatin1String("lblPageName")))
            onForm << id.mid(3, id.size() - 5);
    }
    onForm.sort();
    QStringList rows = texts.CaptionIds();
    rows.sort();
    EXPECT_EQ(onForm, rows);
}

// Without a workbook the form shows German over English, the languages the
// program chooses when none is set.
TEST(CmrWorkbook, TheFormPrintsTheDefaultLanguagesOfTheWorkbook) {
    const TCmrTexts texts = TCmrTexts::Load();
    // These are the column positions of German and English in the source's language list.
    const qsizetype german = texts.FLanguages.indexOf("de"), english = texts.FLanguages.indexOf("en");
    TTemplateDrawing form(QStringLiteral("CMR"));
    for (const QString& id : texts.CaptionIds()) {
        // Line R1 prints German and line R2 prints English.
        for (const auto& [suffix, lang] : {std::pair{"R1", german}, std::pair{"R2", english}}) {
            const auto* text = dynamic_cast<TQvGDITextObject*>(form.Manager().Find("lbl" + id + suffix));
            ASSERT_NE(text, nullptr) << id.toStdString();
            EXPECT_EQ(text->GetPlainText().toStdString(), texts.FTexts[id][lang].toStdString());
        }
    }
}

// One text to measure, paired with the object whose font and place it takes.
struct TCaptionLine {
    QString FObject; // the text object printing this line
    QString FText;
};

// The lines of one text id in one language, with the objects printing them.
std::vector<TCaptionLine> captionLines(const TCmrTexts& texts, const QString& id, int lang,
                                       int line) {
    const QString suffix = QStringLiteral("R%1").arg(line);
    const QString text = texts.FTexts[id][lang];
    // Every PageName id is printed by the one shared lblPageName object, not by an object of its
    // own.
    if (id.startsWith(QLatin1String("PageName")))
        return {{"lblPageName" + suffix, text}};
    // Each part of HeadingA is measured against the same object, whose first run gives the font
    // and left edge.
    if (id == QLatin1String("HeadingA")) {
        std::vector<TCaptionLine> lines;
        for (const QString& part : text.split(QLatin1String("\\n")))
            lines.push_back({"lblHeadingA" + suffix, part});
        return lines;
    }
    if (id == QLatin1String("Heading"))
        return {{"lblHeading" + suffix, text}};
    return {{"lbl" + id + suffix, text}};
}

// For every id, language and line, the first run of the printing object supplies the font size,
// style, left edge and baseline. The text is measured with those, and the room is taken from that
// edge to the nearest wall on that baseline.
TEST(CmrWorkbook, EveryCaptionFitsItsBoxInEveryLanguageOnEitherLine) {
    const TCmrTexts texts = TCmrTexts::Load();
    TTemplateDrawing form(QStringLiteral("CMR"));
    for (const QString& id : texts.FIds)
        for (int lang = 0; lang < texts.FLanguages.size(); ++lang)
            for (int line : {1, 2})
                for (const TCaptionLine& caption : captionLines(texts, id, lang, line)) {
                    const auto* text =
                        dynamic_cast<TQvGDITextObject*>(form.Manager().Find(caption.FObject));
                    ASSERT_NE(text, nullptr) << caption.FObject.toStdString();
                    const TTextRun run = TTemplateDrawing::Runs(*text).front();
                    const float width = TextWidth(caption.FText, run.FSize, run.FBold, run.FItalic);
                    const float room =
                        form.RoomRightOf(float(run.FRect.left()), run.FBaseline, run.FSize);
                    // Leaves one drawing unit spare; for example, a room of 80 allows a width of
                    // at most 79.
                    EXPECT_LE(width, room - 1)
                        << caption.FObject.toStdString() << " " << texts.FLanguages[lang].toStdString()
                        << ": \"" << caption.FText.toStdString() << '"';
                }
}

} // namespace
