/*
 * Serialises the DOM tree and implements the document's load, parse and save methods for one
 * policy `P`. `XmlWriter` writes each top-level child of the document into an `XmlByteWriter`,
 * walking each subtree with an explicit stack instead of recursion. The writer and the document
 * share the document's `SkipIndent` flag. Text content sets it, and the next start tag or end tag
 * then follows on the same line with no line break or indent. On loading, the reader's codec is
 * chosen from `P::Kit`, from the document's declared encoding, or from a byte-order mark; `Parse`
 * then clears the tree and runs the parser. `Compose` runs the writer and stores the output size
 * as the size hint for the next buffer.
 */
#pragma once
// The writer and the document; included only by the two files that
// instantiate the copies.

#include "XmlDomReaderImpl.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace xmldom {

// Writes the tree without recursion. The layout rules (line break and
// indent before a node unless SkipIndent, text directly after a start tag,
// no line break at the end) make the bytes of saved documents.
template <class P>
class XmlWriter {
public:
    using Node = XmlNode<P>;
    // `utf8` only goes on to the byte writer; the document is held by reference because writing
    // changes its `SkipIndent` flag.
    XmlWriter(XmlDocument<P>& document, bool utf8) : FDoc(document), FOut(utf8)
    {
        // Reserves room for the last known size plus an eighth plus 64 bytes. For example, a hint
        // of 8000 reserves 9064 bytes. `FSizeHint` comes from the last load or the last `Compose`.
        FOut.reserve(document.FSizeHint + document.FSizeHint / 8 + 64);
    }

    // Must come before `run`, because `run` hands back the buffer that the mark is written into.
    void bom() { FOut.ascii("\xEF\xBB\xBF"); }

    QByteArray run()
    {
        // Clears any `SkipIndent` value left in the document by a previous write, so the first
        // node starts on the normal rules.
        FDoc.SkipIndent = false;
        // Only the first top-level node is written without a line break before it, so the output
        // never starts with an empty line.
        bool first = true;
        for (const Node* node : FDoc.ChildNodes()) {
            writeTree(node, first);
            first = false;
        }
        return std::move(FOut.bytes());
    }

private:
    // One open element on the stack: `next` is the index of its next child to visit and `level` is
    // its indent depth.
    struct Frame {
        const Node* node;
        int next;
        int level;
    };

    void writeTree(const Node* top, bool first)
    {
        // A top node with no children (text, comment, declaration, empty or text-only element) is
        // written completely by `open` and needs no stack.
        if (!open(top, 0, first))
            return;
        std::vector<Frame> stack{{top, 0, 0}};
        while (!stack.empty()) {
            // Copied by value because the `push_back` below can reallocate the vector, and a
            // reference to `back()` would then dangle.
            const Frame frame = stack.back();
            if (frame.next < frame.node->ChildNodes.Count()) {
                // The index is advanced in the stack's own frame, not in the copy, so the same
                // child is not visited again.
                ++stack.back().next;
                const Node* child = frame.node->ChildNodes.Get(frame.next);
                if (open(child, frame.level + 1, false))
                    stack.push_back({child, 0, frame.level + 1});
            } else {
                // All children have been written, so the end tag follows, at this element's own
                // indent level.
                close(frame.node, frame.level);
                stack.pop_back();
            }
        }
    }

    void prefix(int level)
    {
        // With `doCompact` no indent is written. `LineBreak` is emptied by `Compose` in that case
        // too.
        if (FDoc.Options.contains(doCompact))
            return;
        for (int i = 0; i < level; ++i)
            FOut.text(FDoc.NodeIndentStr);
    }

    void start(int level, bool first)
    {
        // Either case writes no line break or indent, and `SkipIndent` is used up here so that it
        // affects only one node.
        if (first || FDoc.SkipIndent) {
            FDoc.SkipIndent = false;
        } else {
            FOut.text(FDoc.LineBreak);
            prefix(level);
        }
        FOut.ascii('<');
    }

    void attributes(const Node* node)
    {
        // Each attribute is preceded by one space. An `atSingle` attribute writes only its name,
        // with no `=` and no quotes.
        for (const XmlAttribute<P>* attr : node->AttributeList) {
            FOut.ascii(' ');
            FOut.text(attr->Name);
            if (attr->AttributeType == atValue) {
                FOut.ascii("=\"");
                FOut.escaped(attr->Value(), false, P::AttributeReferences);
                FOut.ascii('"');
            }
        }
    }

    // Writes the node up to its children; true when children follow.
    bool open(const Node* node, int level, bool first)
    {
        // Returns true only for an element that has children. Every other kind of node is written
        // completely here.
        switch (node->NodeType) {
        case ntText:
            // Text is written as stored, with no line break before it. It sets `SkipIndent`, so
            // whatever follows comes directly after the text.
            FOut.text(node->Text);
            FDoc.SkipIndent = true;
            return false;
        case ntCData:
            // CDATA does not call `start`, so it is written with no line break or indent before it
            // and leaves `SkipIndent` as it is.
            FOut.ascii("<![CDATA[");
            FOut.text(node->Text);
            FOut.ascii("]]>");
            return false;
        case ntComment:
            start(level, first);
            FOut.ascii("!--");
            FOut.text(node->Text);
            FOut.ascii("-->");
            return false;
        case ntDocType:
            start(level, first);
            FOut.ascii("!DOCTYPE ");
            FOut.text(node->Text);
            FOut.ascii('>');
            return false;
        case ntProcessingInstr:
            // A processing instruction without attributes is written from its `Text`. One with
            // attributes takes the declaration form below, built from its `Name` and attributes.
            if (node->AttributeList.Count() == 0) {
                start(level, first);
                FOut.ascii('?');
                FOut.text(node->Text);
                FOut.ascii("?>");
                return false;
            }
            [[fallthrough]];
        case ntXmlDecl:
            start(level, first);
            FOut.ascii('?');
            FOut.text(node->Name);
            attributes(node);
            FOut.ascii("?>");
            return false;
        default:
            // Elements and any other node type are written as elements.
            return openElement(node, level, first);
        }
    }

    bool openElement(const Node* node, int level, bool first)
    {
        start(level, first);
        FOut.text(node->Name);
        attributes(node);
        const bool children = !node->ChildNodes.IsEmpty();
        // An element with neither text nor children becomes `<name .../>`.
        if (node->Text.isEmpty() && !children) {
            FOut.ascii("/>");
            return false;
        }
        FOut.ascii('>');
        // Text and children together: `SkipIndent` makes the first child follow the text directly
        // instead of on a new indented line.
        if (!node->Text.isEmpty()) {
            FOut.escaped(node->Text, true);
            if (children)
                FDoc.SkipIndent = true;
        }
        if (children)
            return true;
        // A text-only element closes on its own line, as in `<a>x</a>`.
        endTag(node);
        return false;
    }

    void close(const Node* node, int level)
    {
        // `close` reads `SkipIndent` but does not reset it. After a text child, the end tag
        // follows the text directly, and the next `start` then uses the flag up as well.
        if (!FDoc.SkipIndent) {
            FOut.text(FDoc.LineBreak);
            prefix(level);
        }
        endTag(node);
    }

    void endTag(const Node* node)
    {
        FOut.ascii("</");
        FOut.text(node->Name);
        FOut.ascii('>');
    }

    // Shared with `open` and `close` through `SkipIndent`, `Options`, `LineBreak` and
    // `NodeIndentStr`.
    XmlDocument<P>& FDoc;
    XmlByteWriter FOut;
};

// ---- document --------------------------------------------------------------

template <class P>
XmlDocument<P>::XmlDocument() : FRoot(std::make_unique<Node>(ntDocument, this))
{
    // The root is its own parent, so no node in the tree has a null `Parent`.
    FRoot->Parent = FRoot.get();
    // A new document already has an xml declaration as its first child.
    CreateHeaderNode();
}

template <class P>
void XmlDocument<P>::CreateHeaderNode()
{
    // Inserted at index 0, so the declaration is written before any other top-level node.
    FHeader = FRoot->ChildNodes.Insert(QStringLiteral("xml"), 0, ntXmlDecl);
    FHeader->SetAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    FHeader->SetAttribute(QStringLiteral("encoding"), QStringLiteral("utf-8"));
}

template <class P>
QString XmlDocument<P>::headerAttr(const QString& Name) const
{
    // Returns an empty string once `Clear` has removed the header.
    return FHeader ? FHeader->GetAttr(Name) : QString();
}

template <class P>
void XmlDocument<P>::setHeaderAttr(const QString& Name, const QString& Value)
{
    // The header is created again at index 0 when `Clear` has removed it, so setting an attribute
    // always has a node to go to.
    if (!FHeader)
        CreateHeaderNode();
    FHeader->SetAttribute(Name, Value);
}

template <class P>
void XmlDocument<P>::SetPreserveWhitespace(bool Value)
{
    if (Value)
        Options.include(doPreserveWhiteSpace);
    else
        Options.exclude(doPreserveWhiteSpace);
}

template <class P>
void XmlDocument<P>::Clear()
{
    // These pointers are cleared before the nodes they point into are destroyed by
    // `FRoot->Clear()`.
    FHeader = nullptr;
    FDocumentElement = nullptr;
    FRoot->Clear();
    FArena.release(); // nothing made in it is alive any more
}

template <class P>
XmlNode<P>* XmlDocument<P>::AddChild(const QString& Name, TXmlNodeType NodeType)
{
    Node* node = FRoot->ChildNodes.Add(Name, NodeType);
    // Only the first element added becomes the document element; elements added after it do not
    // replace it.
    if (NodeType == ntElement && !FDocumentElement)
        FDocumentElement = node;
    return node;
}

template <class P>
XmlNode<P>* XmlDocument<P>::FindChild(const QString& APath) const
{
    return FRoot->FindPath(APath);
}

template <class P>
bool XmlDocument<P>::NamesMatch(const QString& A, const QString& B) const
{
    // With `doCaseInsensitive`, "Item" and "ITEM" match; without it only equal strings match.
    if (Options.contains(doCaseInsensitive))
        return QString::compare(A, B, Qt::CaseInsensitive) == 0;
    return A == B;
}

template <class P>
QString XmlDocument<P>::Escape(const QString& Value)
{
    return escapeText(Value, true);
}

template <class P>
QString XmlDocument<P>::Unescape(const QString& Value)
{
    return unescapeText(Value);
}

template <class P>
void XmlDocument<P>::Parse(XmlStreamReader<P>& Reader)
{
    // The tree, header and arena are emptied first, so the parser always builds into an empty
    // root.
    Clear();
    XmlParser<P>(*this, Reader).run();
}

namespace detail {
inline bool isUtf8Name(const QString& encoding)
{
    // Only the spelling "utf-8" counts, in any letter case: "UTF-8" matches, while "utf8" does
    // not.
    return encoding.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0;
}

// Without a declared encoding a byte-order mark decides; UTF-16 input is
// turned into UTF-8 first so that the parser always works on bytes.
// Returns the bytes and where the text starts in them.
inline std::pair<QByteArray, qsizetype> detectByteOrderMark(const QByteArray& bytes)
{
    // UTF-8 with a mark keeps the same bytes and starts the reader after the 3 mark bytes.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {bytes, 3};
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    // `FF FE` means little-endian and `FE FF` big-endian. The 2 mark bytes are skipped, and the
    // text is converted to UTF-8, which starts at offset 0.
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = decoder(QByteArrayView(bytes).sliced(2));
        return {text.toUtf8(), 0};
    }
    // Without a mark the bytes are passed on unchanged and read as UTF-8 from the start.
    return {bytes, 0};
}
} // namespace detail

template <class P>
void XmlDocument<P>::LoadFromBytes(const QByteArray& Bytes)
{
    // The input size becomes the starting buffer size for the next `Compose`.
    FSizeHint = Bytes.size();
    if constexpr (P::Kit) {
        // The kit copy always reads raw bytes and ignores any encoding.
        XmlStreamReader<P> reader(Bytes, TXmlTextCodec::Bytes);
        Parse(reader);
    } else {
        // The codec is chosen from `Encoding()` as the document reports it before `Parse` clears
        // the tree. A fresh document declares "utf-8" and so takes the first branch.
        const QString encoding = Encoding();
        if (detail::isUtf8Name(encoding)) {
            // A UTF-8 byte-order mark, if present, is skipped by starting the reader 3 bytes in.
            XmlStreamReader<P> reader(Bytes, TXmlTextCodec::Utf8, Bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0);
            Parse(reader);
        } else if (!encoding.isEmpty()) {
            XmlStreamReader<P> reader(Bytes, TXmlTextCodec::Ansi);
            Parse(reader);
        } else {
            // Only when no encoding is known does a byte-order mark decide.
            const auto [text, start] = detail::detectByteOrderMark(Bytes);
            XmlStreamReader<P> reader(text, TXmlTextCodec::Utf8, start);
            Parse(reader);
        }
    }
}

template <class P>
void XmlDocument<P>::LoadFromStream(QIODevice& Stream)
{
    // Reads everything from the device's current position to its end.
    LoadFromBytes(Stream.readAll());
}

template <class P>
void XmlDocument<P>::LoadFromStream(QIODevice& Stream, int)
    requires(!P::Kit)
{
    // The `int` argument is ignored; this overload exists only in the document copy.
    LoadFromStream(Stream);
}

template <class P>
void XmlDocument<P>::LoadFromFile(const QString& FileName, int)
{
    QFile file(FileName);
    // An open failure throws `EXmlError` carrying the file name and Qt's error text.
    if (!file.open(QIODevice::ReadOnly))
        throw EXmlError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()).toStdString());
    LoadFromStream(file);
}

template <class P>
QString XmlDocument<P>::Text()
{
    // Always UTF-8 and never with a byte-order mark, whatever the declared encoding.
    return QString::fromUtf8(Compose(true, false));
}

template <class P>
void XmlDocument<P>::SetText(const QString& Value)
{
    // The kit copy reads one character per byte, so its text goes in as the
    // 8-bit form of the templates; the document copy reads UTF-8.
    XmlStreamReader<P> reader(P::Kit ? Win1252::encode(Value) : Value.toUtf8(),
                              P::Kit ? TXmlTextCodec::Bytes : TXmlTextCodec::Utf8);
    Parse(reader);
}

template <class P>
QByteArray XmlDocument<P>::Compose(bool Utf8, bool WriteBOM)
{
    // This empties the document's own `LineBreak`, so it stays empty for every later write of this
    // document.
    if (Options.contains(doCompact))
        LineBreak.clear();
    XmlWriter<P> writer(*this, Utf8);
    if (WriteBOM)
        writer.bom();
    QByteArray result = writer.run();
    // The size written becomes the buffer size for the next write.
    FSizeHint = result.size();
    return result;
}

template <class P>
QByteArray XmlDocument<P>::SaveToBytes()
{
    // A byte-order mark is written only when the encoding is utf-8 and `doWriteBOM` is set.
    const bool utf8 = detail::isUtf8Name(Encoding());
    return Compose(utf8, utf8 && Options.contains(doWriteBOM));
}

template <class P>
void XmlDocument<P>::SaveToStream(QIODevice& Stream)
{
    const bool utf8 = detail::isUtf8Name(Encoding());
    // The mark is also left out unless the device is at position 0, so appending to a device that
    // already has data never puts a mark in the middle.
    const QByteArray bytes = Compose(utf8, utf8 && Options.contains(doWriteBOM) && Stream.pos() == 0);
    // A short write throws with the device's error text.
    if (Stream.write(bytes) != bytes.size())
        throw EXmlError(QStringLiteral("Cannot write XML: %1").arg(Stream.errorString()).toStdString());
}

template <class P>
void XmlDocument<P>::SaveToFile(const QString& FileName)
{
    // Written beside the old file and swapped in when complete, so a failed
    // save never leaves half a document.
    QSaveFile file(FileName);
    // A `QSaveFile` that fails to open throws before anything is written.
    if (!file.open(QIODevice::WriteOnly))
        throw EXmlError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()).toStdString());
    // If this throws, `commit` is never reached and the target file is left as it was.
    SaveToStream(file);
    // The write only replaces the target file when `commit` succeeds; otherwise it throws.
    if (!file.commit())
        throw EXmlError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, file.errorString()).toStdString());
}

} // namespace xmldom
