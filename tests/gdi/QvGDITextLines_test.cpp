// Texts with line breaks are drawn line by line, 1.33 x font size apart.
#include "RecordingGDI.h"

#include <gtest/gtest.h>

namespace {

TEST(QvGDITextLines, LinesAreSplitAtBreaksAndEmptyOnesDropped) {
    struct Case {
        const char* text;
        std::vector<QString> lines;
    } cases[] = {
        {"Lastnota", {"Lastnota"}},
        {"Two\r\nwords", {"Two", "words"}},
        {"A\r\r\nB\rC", {"A", "B", "C"}},
        // A bare line feed is no break of its own here: the text is drawn as it is.
        {"one\ntwo", {"one\ntwo"}},
    };
    for (const Case& c : cases) {
        RecordingGDI gdi;
        gdi.FFont->Size = 15;
        float width = 0, height = 0;
        gdi.DrawTextLines(10, 20, QString::fromLatin1(c.text), width, height);
        const auto texts = gdi.ofKind(RecordedCall::Text);
        ASSERT_EQ(texts.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.lines[i]);
            EXPECT_FLOAT_EQ(texts[i].x1, 10);
            EXPECT_FLOAT_EQ(texts[i].y1, 20 + 1.33f * 15 * i);
        }
        EXPECT_FLOAT_EQ(width, 5); // the recording adapter's line width
        EXPECT_FLOAT_EQ(height, 1.33f * 15 * (c.lines.size() - 1) + 10);
    }
}

} // namespace
