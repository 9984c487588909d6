#pragma once
// A small pull parser over the bytes of one package part. It hands out
// names, attribute values and text as views into the buffer, so callers
// convert numbers and references without building strings first. It checks
// what reading needs (tags nest and match, quotes close, no DTD) and throws
// EXLSError naming the part and byte offset on anything else.

#include <QString>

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

    TEvent Next();

    // The qualified name of the element just started or ended.
    std::string_view Name() const { return FName; }
    // Raw text of an xeText event; for CDATA the content without markup.
    std::string_view Text() const { return FText; }
    bool TextIsCData() const { return FCData; }
    const std::vector<TAttr>& Attrs() const { return FAttrs; }
    // The raw value of an attribute of the element just started; `found`
    // tells an empty value from a missing attribute.
    std::string_view Attr(std::string_view qname, bool* found = nullptr) const;
    // Depth of the current element; the root element is at depth 1.
    int Depth() const { return static_cast<int>(FStack.size()); }

    // After xeStart: consumes everything up to and including its end tag.
    void Skip();

    [[noreturn]] void Fail(const QString& what) const;
    const QString& PartName() const { return FPartName; }

private:
    bool AtEnd() const { return FPos >= FData.size(); }
    void SkipPast(std::string_view terminator, const char* what);
    std::string_view ReadName();
    void SkipSpaces();
    TEvent ReadStartTag();
    TEvent ReadEndTag();

    std::string_view FData;
    std::size_t FPos = 0;
    QString FPartName;
    int FMaxDepth;
    std::vector<std::string_view> FStack;
    std::vector<TAttr> FAttrs;
    std::string_view FName;
    std::string_view FText;
    bool FCData = false;
    bool FPendingEnd = false; // a self-closing element still owes its xeEnd
    bool FRootSeen = false;
};

// The part of a qualified name after its prefix.
std::string_view XLSLocalName(std::string_view qname);
// The prefix of a qualified name, empty when it has none.
std::string_view XLSPrefix(std::string_view qname);
