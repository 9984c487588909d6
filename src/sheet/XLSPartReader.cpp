/*
 * Provides the shared walking logic for workbook part readers, over a TXLSXmlPull that reads
 * either whole bytes or a window of a streaming source. A reader calls OpenRoot once. It then
 * calls NextChild with the depth of the element whose children it wants, and reads or skips each
 * child it gets back before asking for the next. Elements of other namespaces are skipped
 * silently, while unknown names in the spreadsheet namespace are reported through FErrors.
 * ReadText and ReadStringItem give text either as a view into the XML bytes or in a scratch
 * string, so a result must be used before that scratch is used again.
 */
#include "XLSPartReader.h"

#include "XLSXmlText.h"

#include <algorithm>

namespace {

constexpr std::string_view kMainNamespaces[] = {
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "http://purl.oclc.org/ooxml/spreadsheetml/main"};

QString utf8String(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// A part with a byte source is read through its window; otherwise its whole bytes are parsed.
TXLSPartReader::TXLSPartReader(TXLSPartInput xml, const QString& partName, TXLSErrorManager& errors,
                               const TXLSReadLimits& limits)
    : FXml(xml.Source ? TXLSXmlPull(*xml.Source, partName, limits.MaxXmlDepth, xml.Window)
                      : TXLSXmlPull(xml.Bytes, partName, limits.MaxXmlDepth)),
      FErrors(errors),
      FLimits(limits)
{
}

void TXLSPartReader::OpenRoot(std::string_view name)
{
    TXLSXmlPull::TEvent event;
    // Text before the root, such as whitespace, is passed over.
    do
        event = FXml.Next();
    while (event == TXLSXmlPull::xeText);
    if (event != TXLSXmlPull::xeStart || Local() != name)
        Fail(QStringLiteral("<%1> expected").arg(utf8String(name)));
    // The root's prefix is the vocabulary's unless a declaration says which
    // prefix the spreadsheet namespace has.
    FMainPrefix = std::string(XLSPrefix(FXml.Name()));
    // A default declaration ("xmlns") for a spreadsheet namespace makes the main prefix empty. A
    // declaration "xmlns:x" makes it "x". When neither matches, the root's own prefix stays in
    // place.
    for (const TXLSXmlPull::TAttr& attr : FXml.Attrs()) {
        if (attr.Name != "xmlns" && XLSPrefix(attr.Name) != "xmlns")
            continue;
        for (std::string_view uri : kMainNamespaces)
            if (attr.Value == uri)
                FMainPrefix = attr.Name == "xmlns" ? std::string() : std::string(XLSLocalName(attr.Name));
    }
}

bool TXLSPartReader::NextChild(int parentDepth)
{
    for (;;) {
        const TXLSXmlPull::TEvent event = FXml.Next();
        // An end event that leaves the depth below parentDepth is the parent's own end tag.
        if (event == TXLSXmlPull::xeEnd && FXml.Depth() < parentDepth)
            return false;
        if (event != TXLSXmlPull::xeStart)
            continue;
        // Only direct children carrying the main prefix are returned. Every other start element is
        // skipped together with its content.
        if (FXml.Depth() == parentDepth + 1 && XLSSameName(FXml.Prefix(), FMainPrefix))
            return true;
        FXml.Skip();  // an extension of another vocabulary
    }
}

void TXLSPartReader::Warn(const QString& what)
{
    FErrors.Warning(XLSWARN_UNKNOWN_ELEMENT, QStringLiteral("%1 in %2").arg(what, FXml.PartName()));
}

void TXLSPartReader::SkipUnknown(std::string_view parent)
{
    Warn(QStringLiteral("Unknown element <%1> in <%2>").arg(utf8String(Local()), utf8String(parent)));
    FXml.Skip();
}

// Names in `known` are skipped without a warning.
void TXLSPartReader::SkipChild(std::string_view parent, std::span<const std::string_view> known)
{
    if (std::find(known.begin(), known.end(), Local()) == known.end())
        SkipUnknown(parent);
    else
        FXml.Skip();
}

void TXLSPartReader::CheckAttributes(std::string_view element,
                                     std::initializer_list<std::string_view> known)
{
    for (const TXLSXmlPull::TAttr& attr : FXml.Attrs()) {
        // Prefixed attributes and namespace declarations belong to other vocabularies and are not
        // checked.
        if (std::find(attr.Name.begin(), attr.Name.end(), ':') != attr.Name.end() || attr.Name == "xmlns")
            continue;
        const bool isKnown = std::any_of(known.begin(), known.end(),
                                         [&](std::string_view name) { return XLSSameName(attr.Name, name); });
        if (!isKnown)
            Warn(QStringLiteral("Unknown attribute %1 of <%2>").arg(utf8String(attr.Name), utf8String(element)));
    }
}

std::string_view TXLSPartReader::ReadText(std::string& scratch)
{
    // Mostly the characters and the end tag are together in the window.
    std::string_view whole;
    // Fast path: when the whole content and its end tag are available together, plain text is
    // returned as a view into the bytes. While streaming, the text is copied to scratch first,
    // because the window may move. Text with entities or escapes is always decoded into scratch.
    if (FXml.TakeTextAndEnd(whole)) {
        if (!XLSTextIsPlain(whole)) {
            scratch.clear();
            XLSAppendText(scratch, whole, false);
            return scratch;
        }
        if (!FXml.Streaming())
            return whole;
        scratch.assign(whole);
        return scratch;
    }
    const int depth = FXml.Depth();
    const std::string element(Local()); // the window may move on
    std::string_view view;
    bool inScratch = false;
    for (;;) {
        const TXLSXmlPull::TEvent event = FXml.Next();
        // The end tag of the element whose text is being read.
        if (event == TXLSXmlPull::xeEnd && FXml.Depth() < depth)
            break;
        if (event == TXLSXmlPull::xeStart) {
            SkipUnknown(element);
            continue;
        }
        if (event != TXLSXmlPull::xeText)
            continue;
        const std::string_view text = FXml.Text();
        // The first plain piece is kept as a view. A later piece, CDATA, escapes or streaming move
        // everything into scratch.
        if (!inScratch && view.empty() && !FXml.TextIsCData() && !FXml.Streaming() && XLSTextIsPlain(text)) {
            view = text;  // the common case: one piece with nothing to replace
            continue;
        }
        // The earlier view is copied first, so text already gathered is kept in order.
        if (!inScratch) {
            scratch.assign(view);
            inScratch = true;
        }
        XLSAppendText(scratch, text, FXml.TextIsCData());
    }
    return inScratch ? std::string_view(scratch) : view;
}

QString TXLSPartReader::ReadString()
{
    // The view lives in FTextScratch, so it is converted at once, before any other read can reuse
    // that scratch.
    const std::string_view text = ReadText(FTextScratch);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void TXLSPartReader::ReadStringItem(bool trimPlain, std::string& out)
{
    const int depth = Depth();
    const std::string element(Local()); // the window may move on
    const std::size_t start = out.size();
    bool hasRuns = false;
    // Cleared for each item, so runs from one item never carry over to the next.
    FRunsScratch.clear();
    while (NextChild(depth)) {
        const std::string_view name = Local();
        if (name == "t") {
            const bool preserve = FXml.Attr("xml:space") == "preserve";
            const std::string_view text = ReadText(FTextScratch);
            // Only t children directly under the item are trimmed, and only when `trimPlain` is
            // set and xml:space is not "preserve".
            out.append(trimPlain && !preserve ? XLSTrimmed(text) : text);
        } else if (name == "r") {
            hasRuns = true;
            const int runDepth = Depth();
            while (NextChild(runDepth)) {
                if (Local() == "t")
                    FRunsScratch.append(ReadText(FTextScratch));
                else if (Local() == "rPr")
                    FXml.Skip();
                else
                    SkipUnknown("r");
            }
        } else if (name == "rPh" || name == "phoneticPr" || name == "extLst") {
            FXml.Skip();
        } else {
            SkipUnknown(element);
        }
    }
    // Once any run is seen, text appended from direct t children is dropped and only the runs'
    // texts remain: an item with t "a" and one run with t "b" yields "b".
    if (hasRuns) {
        out.resize(start);
        out.append(FRunsScratch);
    }
}
