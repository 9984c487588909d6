// Recipients as users type them, and the header texts made from them.

#include "MailAddress.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Checks how recipient text typed by users is split into a display name and an address, and how
// names, subjects and attachment file names are turned into header bytes. Parameterized cases feed
// SplitNameAddress. DecodeWords undoes EncodeHeaderText and EncodeMailbox the way a mail reader
// would, checking each encoded word as it goes, so those tests compare round trips rather than
// exact encoded bytes. HasControlChar is checked against line breaks and other controls, and
// against ordinary text that must pass.
struct TSplitCase {
    const char* Typed;
    const char* Name;
    const char* Address;
};

class SplitNameAddressCases : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitNameAddressCases, GivesNameAndAddress)
{
    const TSplitCase& c = GetParam();
    // Both outputs start non-empty, so each case also shows that SplitNameAddress overwrites name
    // and address, including when the expected value is empty.
    QString name = QStringLiteral("stale"), address = QStringLiteral("stale");
    SplitNameAddress(QString::fromUtf8(c.Typed), name, address);
    EXPECT_EQ(name.toStdString(), c.Name);
    EXPECT_EQ(address.toStdString(), c.Address);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, SplitNameAddressCases,
    ::testing::Values(TSplitCase{"\"Åsa Öberg\" <asa@firma.se>", "Åsa Öberg", "asa@firma.se"},
                      TSplitCase{"Åsa Öberg <asa@firma.se>", "Åsa Öberg", "asa@firma.se"},
                      TSplitCase{"  Åsa Öberg   <  asa@firma.se > ", "Åsa Öberg", "asa@firma.se"},
                      TSplitCase{"asa@firma.se", "", "asa@firma.se"},
                      TSplitCase{"<asa@firma.se>", "", "asa@firma.se"},
                      TSplitCase{"asa@firma.se (Åsa Öberg)", "Åsa Öberg", "asa@firma.se"},
                      TSplitCase{"\"Öberg, Åsa\" <asa@firma.se>", "Öberg, Åsa", "asa@firma.se"},
                      // No at sign: a name without address, which the server refuses.
                      TSplitCase{"Åsa Öberg", "Åsa Öberg ", ""},
                      // ">" before "<": nothing between them, so the text before "<" is
                      // taken for the address, at sign and all.
                      TSplitCase{"x> asa@firma.se <", "", "x> asa@firma.se"}));

// The encoded words of a header value, decoded as a mail reader does.
QString DecodeWords(const QByteArray& AHeader)
{
    // The pattern accepts only one whole UTF-8 Base64 encoded word, so any bare text or other
    // charset in the header makes the match fail.
    static const QRegularExpression word(QStringLiteral("^=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=$"));
    QByteArray bytes;
    // Splitting on spaces and joining the decoded bytes with no separator drops the spaces between
    // adjacent encoded words, as readers do; any space that belongs to the text must therefore sit
    // inside a word.
    for (const QByteArray& part : AHeader.split(' ')) {
        const QRegularExpressionMatch match = word.match(QString::fromLatin1(part));
        EXPECT_TRUE(match.hasMatch()) << part.toStdString();
        EXPECT_LE(part.size(), 75) << "an encoded word is at most 75 characters";
        const QByteArray decoded = QByteArray::fromBase64(match.captured(1).toLatin1());
        // Invalid UTF-8 turns into replacement characters in fromUtf8, so the round trip differs
        // whenever an encoder cuts a multi-byte character across two words.
        EXPECT_EQ(QString::fromUtf8(decoded).toUtf8(), decoded) << "each word holds whole characters";
        bytes += decoded;
    }
    return QString::fromUtf8(bytes);
}

TEST(EncodeHeaderText, AsciiStaysAndOtherTextBecomesEncodedWords)
{
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Waybill 100000017")), QByteArray("Waybill 100000017"));
    // The three texts grow harder: a short one; 100 "å" (200 UTF-8 bytes), which cannot fit one
    // word; and four-byte emoji after 40 filler characters, so some word boundary falls among
    // them.
    for (const QString& text : {QStringLiteral("Följesedel 1001"), QString(100, QChar(u'å')),
                                QStringLiteral("Gods 😀 till Åre ") + QString(40, QChar(u'x')) +
                                    QStringLiteral("😀😀😀😀😀😀😀😀😀😀")})
        EXPECT_EQ(DecodeWords(EncodeHeaderText(text)), text);
}

TEST(EncodeMailbox, QuotesOrEncodesTheName)
{
    // An empty name gives only the angle-bracket address, with no leading space or quotes.
    EXPECT_EQ(EncodeMailbox({}, QStringLiteral("a@b.se")), QByteArray("<a@b.se>"));
    // A comma forces a quoted string, and the inner quotes are escaped with backslashes.
    EXPECT_EQ(EncodeMailbox(QStringLiteral("Berg, \"AB\""), QStringLiteral("a@b.se")),
              QByteArray("\"Berg, \\\"AB\\\"\" <a@b.se>"));
    const QByteArray encoded = EncodeMailbox(QStringLiteral("Åsa"), QStringLiteral("a@b.se"));
    EXPECT_TRUE(encoded.endsWith(" <a@b.se>"));
    EXPECT_EQ(DecodeWords(encoded.chopped(9)), QStringLiteral("Åsa"));
}

TEST(EncodeFileNameParam, QuotedAsciiOrRfc2231)
{
    EXPECT_EQ(EncodeFileNameParam(QStringLiteral("Waybill_1.pdf")), QByteArray("filename=\"Waybill_1.pdf\""));
    // Non-ASCII names switch to the starred parameter with percent-encoded UTF-8 bytes, here "ö"
    // as %C3%B6.
    EXPECT_EQ(EncodeFileNameParam(QStringLiteral("Följesedel_2.pdf")),
              QByteArray("filename*=UTF-8''F%C3%B6ljesedel_2.pdf"));
}

TEST(HasControlChar, LineBreaksAndControlsButNotText)
{
    // Tab, the Unicode line separator U+2028, NUL and DEL count as controls, as well as CR and LF.
    for (const QString& text : {QStringLiteral("a\rb"), QStringLiteral("a\nb"), QStringLiteral("a\tb"),
                                QStringLiteral("a\u2028b"), QString(QChar(0)), QStringLiteral("\x7f")})
        EXPECT_TRUE(HasControlChar(text)) << text.toStdString();
    // An empty string, a full typed recipient, and non-ASCII text including a surrogate-pair emoji
    // must not be flagged.
    for (const QString& text : {QString(), QStringLiteral("Åsa Öberg <asa@firma.se>"), QStringLiteral("ä ö € 😀")})
        EXPECT_FALSE(HasControlChar(text)) << text.toStdString();
}

} // namespace
