#include "XLSXmlPull.h"

#include "XLSTypes.h"

#include <cstring>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool endsName(char c) { return isSpace(c) || c == '/' || c == '>' || c == '=' || c == '<'; }

bool allSpaces(std::string_view text)
{
    for (char c : text)
        if (!isSpace(c))
            return false;
    return true;
}

} // namespace

std::string_view XLSLocalName(std::string_view qname)
{
    const std::size_t colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

std::string_view XLSPrefix(std::string_view qname)
{
    const std::size_t colon = qname.find(':');
    return colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
}

TXLSXmlPull::TXLSXmlPull(std::string_view data, QString partName, int maxDepth)
    : FData(data), FPartName(std::move(partName)), FMaxDepth(maxDepth)
{
    // A byte-order mark is allowed before the declaration.
    if (FData.substr(0, 3) == "\xEF\xBB\xBF")
        FPos = 3;
}

void TXLSXmlPull::Fail(const QString& what) const
{
    throw XLSDamagedFile(QStringLiteral("%1: %2 at byte %3").arg(FPartName, what).arg(FPos));
}

std::string_view TXLSXmlPull::Attr(std::string_view qname, bool* found) const
{
    for (const TAttr& attr : FAttrs) {
        if (attr.Name == qname) {
            if (found)
                *found = true;
            return attr.Value;
        }
    }
    if (found)
        *found = false;
    return {};
}

void TXLSXmlPull::SkipPast(std::string_view terminator, const char* what)
{
    const std::size_t at = FData.find(terminator, FPos);
    if (at == std::string_view::npos)
        Fail(QStringLiteral("unterminated %1").arg(QLatin1String(what)));
    FPos = at + terminator.size();
}

void TXLSXmlPull::SkipSpaces()
{
    while (!AtEnd() && isSpace(FData[FPos]))
        ++FPos;
}

std::string_view TXLSXmlPull::ReadName()
{
    const std::size_t start = FPos;
    while (!AtEnd() && !endsName(FData[FPos]))
        ++FPos;
    if (FPos == start)
        Fail(QStringLiteral("name expected"));
    return FData.substr(start, FPos - start);
}

TXLSXmlPull::TEvent TXLSXmlPull::ReadStartTag()
{
    if (FRootSeen && FStack.empty())
        Fail(QStringLiteral("second root element"));
    FName = ReadName();
    FAttrs.clear();
    for (;;) {
        const std::size_t before = FPos;
        SkipSpaces();
        if (AtEnd())
            Fail(QStringLiteral("unterminated tag"));
        const char c = FData[FPos];
        if (c == '>' || c == '/') {
            ++FPos;
            if (c == '/') {
                if (AtEnd() || FData[FPos] != '>')
                    Fail(QStringLiteral("'>' expected"));
                ++FPos;
                FPendingEnd = true;
            }
            break;
        }
        if (FPos == before)
            Fail(QStringLiteral("space expected between attributes"));
        TAttr attr;
        attr.Name = ReadName();
        SkipSpaces();
        if (AtEnd() || FData[FPos] != '=')
            Fail(QStringLiteral("'=' expected"));
        ++FPos;
        SkipSpaces();
        if (AtEnd() || (FData[FPos] != '"' && FData[FPos] != '\''))
            Fail(QStringLiteral("quoted value expected"));
        const char quote = FData[FPos++];
        const std::size_t close = FData.find(quote, FPos);
        if (close == std::string_view::npos)
            Fail(QStringLiteral("unterminated attribute value"));
        attr.Value = FData.substr(FPos, close - FPos);
        FPos = close + 1;
        FAttrs.push_back(attr);
    }
    if (static_cast<int>(FStack.size()) >= FMaxDepth)
        Fail(QStringLiteral("elements nested too deeply"));
    FStack.push_back(FName);
    FRootSeen = true;
    return xeStart;
}

TXLSXmlPull::TEvent TXLSXmlPull::ReadEndTag()
{
    const std::string_view name = ReadName();
    SkipSpaces();
    if (AtEnd() || FData[FPos] != '>')
        Fail(QStringLiteral("'>' expected"));
    ++FPos;
    if (FStack.empty() || FStack.back() != name)
        Fail(QStringLiteral("end tag does not match its start tag"));
    FStack.pop_back();
    FName = name;
    return xeEnd;
}

TXLSXmlPull::TEvent TXLSXmlPull::Next()
{
    if (FPendingEnd) {
        FPendingEnd = false;
        FName = FStack.back();
        FStack.pop_back();
        return xeEnd;
    }
    for (;;) {
        if (AtEnd()) {
            if (!FStack.empty())
                Fail(QStringLiteral("unexpected end of data"));
            if (!FRootSeen)
                Fail(QStringLiteral("no root element"));
            return xeEof;
        }
        if (FData[FPos] != '<') {
            const char* from = FData.data() + FPos;
            const void* lt = std::memchr(from, '<', FData.size() - FPos);
            const std::size_t end = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - FData.data())
                                       : FData.size();
            const std::string_view text = FData.substr(FPos, end - FPos);
            if (FStack.empty()) {
                if (!allSpaces(text))
                    Fail(QStringLiteral("text outside the root element"));
                FPos = end;
                continue;
            }
            FPos = end;
            FText = text;
            FCData = false;
            return xeText;
        }
        const std::string_view rest = FData.substr(FPos);
        if (rest.starts_with("<?")) {
            SkipPast("?>", "processing instruction");
        } else if (rest.starts_with("<!--")) {
            SkipPast("-->", "comment");
        } else if (rest.starts_with("<![CDATA[")) {
            if (FStack.empty())
                Fail(QStringLiteral("CDATA outside the root element"));
            FPos += 9;
            const std::size_t start = FPos;
            SkipPast("]]>", "CDATA section");
            FText = FData.substr(start, FPos - 3 - start);
            FCData = true;
            return xeText;
        } else if (rest.starts_with("<!")) {
            Fail(QStringLiteral("document type declarations are not accepted"));
        } else if (rest.starts_with("</")) {
            FPos += 2;
            return ReadEndTag();
        } else {
            ++FPos;
            return ReadStartTag();
        }
    }
}

void TXLSXmlPull::Skip()
{
    const int depth = Depth();
    while (Depth() >= depth)
        Next();
}
