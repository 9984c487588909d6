#include "Win1252Codec.h"

#include <gtest/gtest.h>

TEST(Win1252Codec, DecodesSwedishLettersAndTheHighTable)
{
    // "Första" as a Windows program writes it, plus the euro sign (0x80).
    const QByteArray bytes("F\xF6rsta \x80", 8);
    EXPECT_EQ(Win1252::decode(bytes), QString::fromUtf8("Första €"));
}

TEST(Win1252Codec, EncodesWithReplacementOutsideTheCodePage)
{
    struct Case { const char* utf8; QByteArray expected; };
    const Case cases[] = {
        {"åäö ÅÄÖ é", QByteArray("\xE5\xE4\xF6 \xC5\xC4\xD6 \xE9")},
        {"€ – ”", QByteArray("\x80 \x96 \x94")},
        {"Łódź", QByteArray("?\xF3" "d?")},          // Polish letters outside 1252
        {"a😀b", QByteArray("a?b")},                  // one replacement per code point
    };
    for (const Case& c : cases)
        EXPECT_EQ(Win1252::encode(QString::fromUtf8(c.utf8)), c.expected) << c.utf8;
}

TEST(Win1252Codec, EveryByteRoundTrips)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    EXPECT_EQ(Win1252::encode(Win1252::decode(all)), all);
}
