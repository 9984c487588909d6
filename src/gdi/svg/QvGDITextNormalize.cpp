#include "QvGDITextNormalize.h"

namespace {

bool isBlank(QChar c) { return c.unicode() <= ' '; }
bool isBreak(QChar c) { return c == u'\r' || c == u'\n'; }

bool hasBreak(QStringView text) {
    for (QChar c : text)
        if (isBreak(c))
            return true;
    return false;
}

QStringView leftTrimmed(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return text.mid(i);
}

QStringView rightTrimmed(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && isBlank(text[n - 1]))
        --n;
    return text.left(n);
}

} // namespace

QString QvGDINormalizeText(const QString& text) {
    if (!hasBreak(text))
        return text;
    QString result = text;
    // A break inside the text (not only in its trailing blanks): one space
    // in front instead of the leading blanks.
    if (hasBreak(rightTrimmed(text)))
        result = u' ' + leftTrimmed(result).toString();
    // A break that is not only in the leading blanks: one space at the end.
    if (hasBreak(leftTrimmed(text)))
        result = rightTrimmed(result).toString() + u' ';
    qsizetype first = -1;
    for (qsizetype i = 0; i < result.size(); ++i)
        if (isBreak(result[i])) {
            first = i;
            break;
        }
    // A break at the very end leaves nothing to split off: blanks alone.
    if (first < 1 || first == result.size() - 1)
        return result;
    const QString head = result.left(first + 1);
    const QString tail = result.mid(first + 1);
    return QvGDINormalizeText(head) + QvGDINormalizeText(tail).trimmed();
}
