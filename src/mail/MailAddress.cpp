#include "MailAddress.h"

#include "CommonFuncs.h"

namespace {

// The text between the first AOpen and the first AClose of T (empty when the
// closing one comes first), or nothing when T lacks either.
bool Bracketed(const QString& T, QChar AOpen, QChar AClose, QString& AInside, QString& ABefore)
{
    const int open = CPos(AOpen, T);
    const int close = CPos(AClose, T);
    if (open < 0 || close < 0)
        return false;
    AInside = close > open ? T.mid(open, close - open - 1).trimmed() : QString();
    ABefore = T.left(open - 1).trimmed();
    return true;
}

bool IsPlainAscii(const QString& AText)
{
    for (QChar c : AText)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Encoded words hold at most 75 characters; whole UTF-8 sequences stay in
// one word so each word decodes on its own.
QByteArray EncodedWords(const QString& AText)
{
    constexpr int kMaxBytes = 45; // 60 Base64 characters, 72 with the frame
    QByteArray words;
    QByteArray chunk;
    for (int i = 0; i < AText.size(); ++i) {
        const int n = AText[i].isHighSurrogate() && i + 1 < AText.size() ? 2 : 1;
        const QByteArray bytes = AText.mid(i, n).toUtf8();
        i += n - 1;
        if (chunk.size() + bytes.size() > kMaxBytes) {
            words += (words.isEmpty() ? "" : " ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty() || words.isEmpty())
        words += (words.isEmpty() ? "" : " ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
    return words;
}

} // namespace

void SplitNameAddress(const QString& S, QString& Name, QString& Address)
{
    QString T = S;
    QString A = S;
    QString N;
    if (CPos(u'"', T) > 0) {
        T.remove(0, 1); // the opening mark of a quoted display name
        const int quote = CPos(u'"', T);
        if (quote > 0) {
            N = T.left(quote - 1).trimmed();
            T = T.mid(quote);
        }
    }
    for (const auto& [open, close] : {std::pair{u'<', u'>'}, std::pair{u'(', u')'}}) {
        QString inside, before;
        if (Bracketed(T, open, close, inside, before)) {
            A = inside;
            if (N.isEmpty())
                N = before;
        }
    }
    if (A.contains(u'@')) {
        Name = N;
        Address = A;
    } else if (!N.contains(u'@')) {
        Address.clear();
        Name = A.trimmed() + u' ' + N;
    } else {
        Name = A;
        Address = N;
    }
}

QByteArray EncodeHeaderText(const QString& AText)
{
    return IsPlainAscii(AText) ? AText.toLatin1() : EncodedWords(AText);
}

QByteArray EncodeMailbox(const QString& AName, const QString& AAddress)
{
    const QByteArray address = '<' + AAddress.toUtf8() + '>';
    if (AName.trimmed().isEmpty())
        return address;
    if (!IsPlainAscii(AName))
        return EncodedWords(AName) + ' ' + address;
    // A quoted string keeps commas and other specials of the name from
    // splitting it into several recipients.
    QByteArray quoted = AName.toLatin1();
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + quoted + "\" " + address;
}

QByteArray EncodeFileNameParam(const QString& AFileName)
{
    if (IsPlainAscii(AFileName)) {
        QByteArray quoted = AFileName.toLatin1();
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return "filename=\"" + quoted + '"';
    }
    return "filename*=UTF-8''" + AFileName.toUtf8().toPercentEncoding();
}

bool HasControlChar(const QString& AText)
{
    for (QChar c : AText)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    return false;
}
