#pragma once
// A small pull parser over the bytes of one package part. It hands out
// names, attribute values and text as views into the buffer, so callers
// convert numbers and references without building strings first. It checks
// what reading needs (tags nest and match, quotes close, no DTD) and throws
// EXLSError naming the part and byte offset on anything else.
//
// Over a byte source it holds only a window of the part: every token is
// whole in the window when it is handed out, but the views of an event
// may end with the next call of Next.

#include "XLSByteSource.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TXLSXmlPull {
public:
    enum TEvent { xeStart, xeEnd, xeText, xeEof };

    struct TAttr {
        std::string_view Name;  // qualified, e.g. "r:id"
        std::string_view Value; // raw: entities not replaced
    };

    TXLSXmlPull(std::string_view data, QString partName, int maxDepth);
    // `window`: the bytes held at first; it grows for tokens that need more.
    TXLSXmlPull(TXLSByteSource& source, QString partName, int maxDepth, std::size_t window = kXLSDefaultWindow);
    // Whether views may end with the next event (reading from a source).
    bool Streaming() const { return FSource != nullptr; }

    TEvent Next();

    // The qualified name of the element just started or ended, and its
    // parts before and after the prefix's colon.
    std::string_view Name() const { return FName; }
    std::string_view LocalName() const { return FNameColon == kNoColon ? FName : FName.substr(FNameColon + 1); }
    std::string_view Prefix() const
    {
        return FNameColon == kNoColon ? std::string_view() : FName.substr(0, FNameColon);
    }
    // Raw text of an xeText event; for CDATA the content without markup.
    std::string_view Text() const { return FText; }
    bool TextIsCData() const { return FCData; }
    const std::vector<TAttr>& Attrs() const { return FAttrs; }
    // The raw value of an attribute of the element just started; `found`
    // tells an empty value from a missing attribute.
    std::string_view Attr(std::string_view qname, bool* found = nullptr) const;
    // Depth of the current element; the root element is at depth 1.
    int Depth() const { return static_cast<int>(FOpenStarts.size()); }

    // After xeStart: consumes everything up to and including its end tag.
    void Skip();
    // After xeStart: when the element holds nothing but characters (no
    // markup at all) and its end tag follows them in the window, hands out
    // those raw characters and moves past the end tag: the xeText and xeEnd
    // events of Next in one step, Name() then being the end tag's.
    // Otherwise false, and nothing has changed.
    bool TakeTextAndEnd(std::string_view& text);

    [[noreturn]] void Fail(const QString& what) const;
    const QString& PartName() const { return FPartName; }

private:
    struct TNeedMore {}; // a token runs past the window
    static constexpr std::size_t kNoColon = std::string_view::npos;

    bool AtEnd() const { return FPos >= FData.size(); }
    // A syntax error, unless more bytes may still come to complete the token.
    [[noreturn]] void FailSyntax(const QString& what) const;
    void SkipPast(std::string_view terminator, const char* what);
    // `colon`, when asked for: where the first colon of the name is,
    // kNoColon without one.
    std::string_view ReadName(std::size_t* colon = nullptr);
    void SkipSpaces();
    TEvent ReadToken();
    TEvent ReadStartTag();
    TEvent ReadEndTag();
    // Moves the window on to start at `keep` and fills it; false when the
    // source has ended.
    bool Refill(std::size_t keep);
    std::string_view OpenName() const;
    void PopOpen();

    std::string_view FData;
    std::size_t FPos = 0;
    QString FPartName;
    int FMaxDepth;
    // The window over a source; FBase is where it starts in the part.
    TXLSByteSource* FSource = nullptr;
    std::unique_ptr<char[]> FWindow;
    std::size_t FWindowSize = 0;
    std::size_t FBase = 0;
    bool FSourceEnded = true;
    // Names of the open elements, kept apart from the window.
    std::string FOpenNames;
    std::vector<std::uint32_t> FOpenStarts;
    std::string FClosedName;
    std::vector<TAttr> FAttrs;
    std::string_view FName;
    std::size_t FNameColon = kNoColon;
    std::string_view FText;
    bool FCData = false;
    bool FPendingEnd = false; // a self-closing element still owes its xeEnd
    bool FRootSeen = false;
};

// Whether two names are the same: a plain loop, cheaper than a library
// compare for the few bytes of a name.
inline bool XLSSameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The part of a qualified name after its prefix.
std::string_view XLSLocalName(std::string_view qname);
// The prefix of a qualified name, empty when it has none.
std::string_view XLSPrefix(std::string_view qname);
