/*
 * A pull parser over XML held whole in memory or streamed through a window. Each Next call returns
 * one start, end, text or end-of-file event, with names, attributes and text given as views into
 * the current bytes. In streaming mode, a token cut off at the window end raises TNeedMore inside
 * the readers. Next then rewinds to the token start, refills the window without the bytes before
 * it, and reads the token again. Open element names are kept in one concatenated string with a
 * start offset per element, used to match end tags and to limit nesting. Views stay valid only
 * until the next refill moves the window, and text and attribute values are raw bytes with no
 * entity decoding.
 */
#include "XLSXmlPull.h"

#include "XLSByteSource.h"
#include "XLSTypes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Markup after "<!" or "<?" is only classified once this many bytes, the length of the CDATA
// opener, are in the window or the source has ended.
constexpr std::size_t kLongestMarkupStart = 9; // "<![CDATA["

// Classes of bytes, looked up once per byte in the loops over names.
constexpr std::uint8_t kSpace = 1;
constexpr std::uint8_t kEndsName = 2;
constexpr std::uint8_t kColon = 4;
// Spaces both are spaces and end names, and '/', '>', '=' and '<' end names too. ':' is only
// marked, and every other byte is 0, so it belongs to a name.
constexpr std::array<std::uint8_t, 256> kByteClass = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned char c : std::string_view(" \t\r\n"))
        table[c] = kSpace | kEndsName;
    for (unsigned char c : std::string_view("/>=<"))
        table[c] = kEndsName;
    table[':'] = kColon;
    return table;
}();

bool isSpace(char c) { return kByteClass[static_cast<unsigned char>(c)] & kSpace; }

// npos when the name has no colon.
std::size_t firstColon(std::string_view name)
{
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] == ':')
            return i;
    return std::string_view::npos;
}

bool allSpaces(std::string_view text)
{
    for (char c : text)
        if (!isSpace(c))
            return false;
    return true;
}

} // namespace

// Splits at the first colon: "x:row" gives "row", and a name without a colon comes back whole.
std::string_view XLSLocalName(std::string_view qname)
{
    const std::size_t colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// "x:row" gives "x"; a name without a colon gives an empty prefix.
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

// The window is at least one byte, so Refill always has room to read into.
TXLSXmlPull::TXLSXmlPull(TXLSByteSource& source, QString partName, int maxDepth, std::size_t window)
    : FPartName(std::move(partName)),
      FMaxDepth(maxDepth),
      FSource(&source),
      FWindow(std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(window, 1))),
      FWindowSize(std::max<std::size_t>(window, 1)),
      FSourceEnded(false)
{
    // Refills until three bytes are present or the source ends, so the mark test sees the whole
    // mark. With a window of 1 the window doubles twice: 1 byte, then 2, then up to 4.
    while (FData.size() < 3 && Refill(0)) {
    }
    if (FData.substr(0, 3) == "\xEF\xBB\xBF")
        FPos = 3;
}

// `keep` is the offset of the first byte to retain: bytes before it are dropped, and FBase and
// FPos move so that absolute offsets stay the same. The function returns false only when the
// source had already ended before the call.
bool TXLSXmlPull::Refill(std::size_t keep)
{
    if (FSourceEnded)
        return false;
    // A token that fills much of the window gets a larger one, so that
    // each refill brings a good share of new bytes.
    const std::size_t kept = FData.size() - keep;
    // Example: with a 4096-byte window and 3000 bytes still needed, the window becomes 8192 bytes,
    // so the refill reads 5192 new bytes instead of 1096.
    if (kept > FWindowSize / 2) {
        auto larger = std::make_unique_for_overwrite<char[]>(FWindowSize * 2);
        std::memcpy(larger.get(), FData.data() + keep, kept);
        FWindow = std::move(larger);
        FWindowSize *= 2;
    } else if (kept > 0) {
        // memmove because the kept bytes and their new place at the window start can overlap.
        std::memmove(FWindow.get(), FData.data() + keep, kept);
    }
    FBase += keep;
    FPos -= keep;
    std::size_t size = kept;
    // ReadSome may return fewer bytes than asked, so reading repeats until the window is full; a
    // zero return marks the end of the source.
    while (size < FWindowSize) {
        const std::size_t got = FSource->ReadSome(FWindow.get() + size, FWindowSize - size);
        if (got == 0) {
            FSourceEnded = true;
            break;
        }
        size += got;
    }
    FData = std::string_view(FWindow.get(), size);
    return true;
}

void TXLSXmlPull::Fail(const QString& what) const
{
    // The byte offset is absolute in the part: FBase is the stream offset of the window start.
    throw XLSDamagedFile(QStringLiteral("%1: %2 at byte %3").arg(FPartName, what).arg(FBase + FPos));
}

void TXLSXmlPull::FailSyntax(const QString& what) const
{
    // While more data can come, a cut-off token is not an error: TNeedMore makes Next refill and
    // retry. Fail is used directly where more bytes cannot help.
    if (!FSourceEnded)
        throw TNeedMore{};
    Fail(what);
}

std::string_view TXLSXmlPull::OpenName() const
{
    // The open element's name runs from its recorded start to the end of the concatenated names.
    // At least one element must be open.
    return std::string_view(FOpenNames).substr(FOpenStarts.back());
}

void TXLSXmlPull::PopOpen()
{
    FOpenNames.resize(FOpenStarts.back());
    FOpenStarts.pop_back();
}

// The first attribute whose name matches is returned. `found` tells an absent attribute from one
// with an empty value, since both return an empty view.
std::string_view TXLSXmlPull::Attr(std::string_view qname, bool* found) const
{
    for (const TAttr& attr : FAttrs) {
        if (XLSSameName(attr.Name, qname)) {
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
    // On success FPos lands just past the terminator.
    const std::size_t at = FData.find(terminator, FPos);
    if (at == std::string_view::npos)
        FailSyntax(QStringLiteral("unterminated %1").arg(QLatin1String(what)));
    FPos = at + terminator.size();
}

void TXLSXmlPull::SkipSpaces()
{
    while (!AtEnd() && isSpace(FData[FPos]))
        ++FPos;
}

std::string_view TXLSXmlPull::ReadName(std::size_t* colon)
{
    const std::size_t start = FPos;
    const std::size_t size = FData.size();
    const char* const data = FData.data();
    std::size_t pos = start;
    std::size_t firstColonAt = kNoColon;
    // The scan stops at the first space, '/', '>', '=' or '<'. The colon offset is relative to the
    // name start and stays kNoColon when there is none.
    for (; pos < size; ++pos) {
        const std::uint8_t kind = kByteClass[static_cast<unsigned char>(data[pos])];
        if (kind & kEndsName)
            break;
        if ((kind & kColon) && firstColonAt == kNoColon)
            firstColonAt = pos - start;
    }
    FPos = pos;
    // An empty name, as in "< a" or "<>", is a syntax error; FPos is already set, but Next rewinds
    // it on a retry.
    if (pos == start)
        FailSyntax(QStringLiteral("name expected"));
    if (colon)
        *colon = firstColonAt;
    return FData.substr(start, pos - start);
}

TXLSXmlPull::TEvent TXLSXmlPull::ReadStartTag()
{
    // After the root has closed, any further start tag is rejected.
    if (FRootSeen && FOpenStarts.empty())
        Fail(QStringLiteral("second root element"));
    FName = ReadName(&FNameColon);
    FAttrs.clear();
    for (;;) {
        const std::size_t before = FPos;
        if (!AtEnd() && isSpace(FData[FPos]))
            SkipSpaces();
        if (AtEnd())
            FailSyntax(QStringLiteral("unterminated tag"));
        const char c = FData[FPos];
        // For "/>" the element is still pushed below, and FPendingEnd makes the next Next report
        // its end without reading.
        if (c == '>' || c == '/') {
            ++FPos;
            if (c == '/') {
                if (AtEnd() || FData[FPos] != '>')
                    FailSyntax(QStringLiteral("'>' expected"));
                ++FPos;
                FPendingEnd = true;
            }
            break;
        }
        // Nothing was consumed since the last attribute, so a name follows a value directly, as in
        // `a="1"b="2"`, or '=' follows the tag name.
        if (FPos == before)
            Fail(QStringLiteral("space expected between attributes"));
        TAttr attr;
        attr.Name = ReadName();
        if (!AtEnd() && isSpace(FData[FPos]))
            SkipSpaces();
        if (AtEnd() || FData[FPos] != '=')
            FailSyntax(QStringLiteral("'=' expected"));
        ++FPos;
        if (!AtEnd() && isSpace(FData[FPos]))
            SkipSpaces();
        if (AtEnd() || (FData[FPos] != '"' && FData[FPos] != '\''))
            FailSyntax(QStringLiteral("quoted value expected"));
        // The value runs to the next byte equal to the opening quote, so the other quote kind and
        // '>' may appear inside it.
        const char quote = FData[FPos++];
        // Values are mostly a few bytes: a plain loop beats a library search.
        std::size_t close = FPos;
        while (close < FData.size() && FData[close] != quote)
            ++close;
        if (close == FData.size())
            FailSyntax(QStringLiteral("unterminated attribute value"));
        attr.Value = FData.substr(FPos, close - FPos);
        FPos = close + 1;
        FAttrs.push_back(attr);
    }
    // The check comes after the attributes, with FOpenStarts.size() counting the open elements:
    // with FMaxDepth 64, a 65th nested element fails.
    if (static_cast<int>(FOpenStarts.size()) >= FMaxDepth)
        Fail(QStringLiteral("elements nested too deeply"));
    FOpenStarts.push_back(static_cast<std::uint32_t>(FOpenNames.size()));
    FOpenNames.append(FName);
    FRootSeen = true;
    return xeStart;
}

TXLSXmlPull::TEvent TXLSXmlPull::ReadEndTag()
{
    std::size_t colon = kNoColon;
    const std::string_view name = ReadName(&colon);
    // Spaces are allowed between the end tag name and '>'.
    if (!AtEnd() && isSpace(FData[FPos]))
        SkipSpaces();
    if (AtEnd() || FData[FPos] != '>')
        FailSyntax(QStringLiteral("'>' expected"));
    ++FPos;
    // A mismatch is reported through Fail rather than FailSyntax because more data cannot fix it.
    if (FOpenStarts.empty() || !XLSSameName(OpenName(), name))
        Fail(QStringLiteral("end tag does not match its start tag"));
    PopOpen();
    // FName views the tag in the data, not the popped stack entry, so it survives PopOpen.
    FName = name;
    FNameColon = colon;
    return xeEnd;
}

TXLSXmlPull::TEvent TXLSXmlPull::Next()
{
    // This is the end event of a self-closing tag. Its name is copied before PopOpen truncates the
    // buffer that the view points into.
    if (FPendingEnd) {
        FPendingEnd = false;
        FClosedName.assign(OpenName());
        PopOpen();
        FName = FClosedName;
        FNameColon = firstColon(FName);
        return xeEnd;
    }
    for (;;) {
        const std::size_t start = FPos;
        try {
            return ReadToken();
        } catch (const TNeedMore&) {
            // Nothing was changed but the position: read the token again
            // once the window holds more of it.
            FPos = start;
            // Bytes before the token are dropped. If the source ends during this refill, the retry
            // reports a real error instead of another TNeedMore.
            Refill(start);
        }
    }
}

TXLSXmlPull::TEvent TXLSXmlPull::ReadToken()
{
    for (;;) {
        // At the end of the data, the document is complete only if no element is open and a root
        // was seen.
        if (AtEnd()) {
            if (!FSourceEnded)
                throw TNeedMore{};
            if (!FOpenStarts.empty())
                Fail(QStringLiteral("unexpected end of data"));
            if (!FRootSeen)
                Fail(QStringLiteral("no root element"));
            return xeEof;
        }
        if (FData[FPos] != '<') {
            const char* from = FData.data() + FPos;
            const void* lt = std::memchr(from, '<', FData.size() - FPos);
            // Text is only returned once its closing '<' is in the window or the source has ended,
            // so one text event holds the whole run.
            if (!lt && !FSourceEnded)
                throw TNeedMore{};
            const std::size_t end = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - FData.data())
                                       : FData.size();
            const std::string_view text = FData.substr(FPos, end - FPos);
            // Text outside the root must be whitespace and is skipped without an event.
            if (FOpenStarts.empty()) {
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
        // Elements need one byte after '<' to tell them from other markup.
        if (FPos + 1 >= FData.size() && !FSourceEnded)
            throw TNeedMore{};
        // '\0' stands for the missing byte only when the source has ended, and it leads to a start
        // tag that fails with "name expected".
        const char second = FPos + 1 < FData.size() ? FData[FPos + 1] : '\0';
        if (second == '/') {
            FPos += 2;
            return ReadEndTag();
        }
        if (second != '?' && second != '!') {
            ++FPos;
            return ReadStartTag();
        }
        const std::string_view rest = FData.substr(FPos);
        if (rest.size() < kLongestMarkupStart && !FSourceEnded)
            throw TNeedMore{}; // too little to tell which markup begins
        // Processing instructions, including the XML declaration, and comments are skipped without
        // an event.
        if (rest.starts_with("<?")) {
            SkipPast("?>", "processing instruction");
        } else if (rest.starts_with("<!--")) {
            SkipPast("-->", "comment");
        } else if (rest.starts_with("<![CDATA[")) {
            if (FOpenStarts.empty())
                Fail(QStringLiteral("CDATA outside the root element"));
            FPos += 9;
            const std::size_t start = FPos;
            SkipPast("]]>", "CDATA section");
            // The text excludes the opener and the "]]>" terminator: "<![CDATA[a<b]]>" gives
            // "a<b", with FCData telling it from plain text.
            FText = FData.substr(start, FPos - 3 - start);
            FCData = true;
            return xeText;
        } else {
            // Any other "<!" markup is rejected here as well.
            Fail(QStringLiteral("document type declarations are not accepted"));
        }
    }
}

// A fast path for an element holding only text: it returns the text and consumes the end tag in
// one step. It returns false without moving when an end is pending, no element is open, or the
// next '<' is not exactly "</name>" of the open element within the window. That includes a child
// element, CDATA, spaces before '>' or a cut-off window. The caller then uses Next.
bool TXLSXmlPull::TakeTextAndEnd(std::string_view& text)
{
    if (FPendingEnd || FOpenStarts.empty())
        return false;
    const char* const data = FData.data();
    const void* found = std::memchr(data + FPos, '<', FData.size() - FPos);
    if (!found)
        return false;
    const std::size_t lt = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    // Exactly "</" + the open element's name + ">".
    const std::string_view open = OpenName();
    const std::size_t nameAt = lt + 2;
    // Example: with "v" open and the bytes "42</v>", lt is 2 and nameAt is 4. The byte at 5 must
    // be '>', which the first test keeps inside the window. The text is "42" and FPos becomes 6.
    if (nameAt + open.size() >= FData.size() || data[lt + 1] != '/' || data[nameAt + open.size()] != '>' ||
        !XLSSameName(FData.substr(nameAt, open.size()), open))
        return false;
    text = FData.substr(FPos, lt - FPos);
    FName = FData.substr(nameAt, open.size());
    FNameColon = firstColon(FName);
    FPos = nameAt + open.size() + 1;
    PopOpen();
    return true;
}

void TXLSXmlPull::Skip()
{
    // Reads events until Depth() drops below its value at the call; right after a start event this
    // consumes that element through its end.
    const int depth = Depth();
    while (Depth() >= depth)
        Next();
}
