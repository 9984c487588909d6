/*
 * Reads XML from a byte array held whole in memory and builds a node tree from it in one pass.
 * XmlStreamReader keeps the bytes, a byte position FPos and the text codec. Its readUntil scans
 * return views into the bytes and move FPos, and the parser also reads FPos and FData directly.
 * XmlParser::run loops on '<', handing text to parseText and each construct to the
 * processing-instruction, '!' or tag readers, which attach nodes made by the document to the
 * current parent. The tag readers take the parent by reference, moving it down on a start tag and
 * up on an end tag; names and short values go through a byte-keyed name table, texts through a
 * text store.
 */
#pragma once
// The stream reader and the parser; included only by the two files that
// instantiate the copies.

#include "XmlDomTreeImpl.h"

#include "Win1252Codec.h"
#include "XmlNamePool.h"
#include "XmlNameTable.h"
#include "XmlTextStore.h"

#include <vector>

#include <cstring>

namespace xmldom {

// ---- stream reader ---------------------------------------------------------

template <class P>
XmlStreamReader<P>::XmlStreamReader(QByteArray AData, TXmlTextCodec ACodec, qsizetype AStart)
    : FData(std::move(AData)), FPos(qBound(qsizetype(0), AStart, FData.size())), FCodec(ACodec)
{
}

template <class P>
QString XmlStreamReader<P>::Decode(QByteArrayView Bytes) const
{
    return decodeBytes(Bytes, FCodec);
}

template <class P>
QByteArray XmlStreamReader<P>::Encode(QStringView Text) const
{
    switch (FCodec) {
    case TXmlTextCodec::Utf8:
        return Text.toUtf8();
    case TXmlTextCodec::Ansi:
        return Win1252::encode(Text.toString());
    // The Bytes codec falls through to Latin-1, one byte per character.
    case TXmlTextCodec::Bytes:
        break;
    }
    return Text.toLatin1();
}

// Returns the bytes from FPos up to the first Stop, or up to the end if there is none. For "ab<c"
// at FPos 0 with '<', the result is "ab" and FPos becomes 3 when consuming, or 2 otherwise,
// leaving '<' next.
template <class P>
QByteArrayView XmlStreamReader<P>::readUntil(char Stop, bool Consume)
{
    const char* begin = FData.constData() + FPos;
    const char* end = FData.constData() + FData.size();
    const char* hit = findByte(begin, end, Stop);
    const QByteArrayView text(begin, hit - begin);
    FPos += text.size() + (Consume && hit != end ? 1 : 0);
    return text;
}

template <class P>
QByteArrayView XmlStreamReader<P>::readUntil(QByteArrayView Stop, bool Consume)
{
    // With no hit, the text runs to the end and FPos lands on the end, whether or not Consume is
    // set.
    const qsizetype hit = QByteArrayView(FData).indexOf(Stop, FPos);
    const qsizetype end = hit < 0 ? FData.size() : hit;
    const QByteArrayView text = QByteArrayView(FData).sliced(FPos, end - FPos);
    FPos = hit >= 0 && Consume ? hit + Stop.size() : end;
    return text;
}

template <class P>
QString XmlStreamReader<P>::ReadText(const QString& StopChars, TExtractTextOptions Options)
{
    const bool consume = Options.contains(etoDeleteStopChar);
    // As a stop string, StopChars is encoded whole and matched as one sequence rather than as a
    // set.
    if (Options.contains(etoStopString))
        return Decode(readUntil(QByteArrayView(Encode(StopChars)), consume));
    if constexpr (!P::MultipleStopChars) {
        if (StopChars.size() != 1)
            throw EXmlError("todo");
    }
    // The earliest of the stop characters, each in the input's encoding.
    qsizetype best = FData.size();
    qsizetype bestLength = 0;
    for (const QChar stop : StopChars) {
        const QByteArray encoded = Encode(QStringView(&stop, 1));
        // The search is limited to bytes before the current best, so each hit found is earlier
        // than the last. For ",;" over "a;b,c" the comma gives 3, then the semicolon, searched in
        // "a;b", gives 1.
        const qsizetype hit = QByteArrayView(FData).first(best).indexOf(encoded, FPos);
        if (hit >= 0) {
            best = hit;
            bestLength = encoded.size();
        }
    }
    const QByteArrayView text = QByteArrayView(FData).sliced(FPos, best - FPos);
    // When no stop character occurs, best is the input size and bestLength is 0, so the rest of
    // the input is taken.
    FPos = best + (consume ? bestLength : 0);
    return Decode(text);
}

template <class P>
QChar XmlStreamReader<P>::FirstChar() const
{
    if (EndOfStream())
        return QChar();
    qsizetype length = 1;
    if (FCodec == TXmlTextCodec::Utf8) {
        const auto lead = static_cast<unsigned char>(FData[FPos]);
        // The lead byte gives the sequence length; a continuation or ASCII byte counts as one. A
        // four-byte sequence decodes to two UTF-16 units, and only the first is returned.
        length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
    const QString text = Decode(rest().first(qMin(length, rest().size())));
    return text.isEmpty() ? QChar() : text[0];
}

template <class P>
void XmlStreamReader<P>::IncCharPos(int Count)
{
    // Counts characters, not bytes: under UTF-8 the continuation bytes (10xxxxxx) after each lead
    // byte are skipped with it, and stepping stops at the end of the input.
    for (int i = 0; i < Count && !EndOfStream(); ++i) {
        ++FPos;
        if (FCodec == TXmlTextCodec::Utf8)
            while (!EndOfStream() && (static_cast<unsigned char>(FData[FPos]) & 0xC0) == 0x80)
                ++FPos;
    }
}

template <class P>
bool XmlStreamReader<P>::IsUppercaseText(const QString& Value)
{
    // Without look-ahead the check always succeeds and consumes nothing.
    if constexpr (!P::LookAheadCompares) {
        return true;
    } else {
        const QByteArray encoded = Encode(Value);
        // On a miss FPos is unchanged, so the caller can try the next candidate from the same
        // place; on a match the encoded bytes are consumed.
        if (!startsWith(encoded))
            return false;
        FPos += encoded.size();
        return true;
    }
}

template <class P>
bool XmlStreamReader<P>::PrepareBuffer(int Count) const
{
    // The whole input is already in FData, so this only checks that Count bytes remain; nothing is
    // loaded.
    return FData.size() - FPos >= Count;
}

// ---- parser ----------------------------------------------------------------

// Builds the tree straight from the input bytes. Tolerant by design: end
// tags are not compared with the open element, an unmatched end tag at the
// top stays there and an unclosed element ends with the input.
template <class P>
class XmlParser {
public:
    using Node = XmlNode<P>;
    XmlParser(XmlDocument<P>& document, XmlStreamReader<P>& reader)
        : FDoc(document),
          FReader(reader),
          FPreserve(document.PreserveWhitespace()),
          FNames(reader.FData)
    {
    }

    void run()
    {
        Node* root = FDoc.Root();
        Node* parent = root;
        for (;;) {
            // Consumes the '<' too, so FPos lands on the character after it; if '<' was the last
            // byte, the loop ends next.
            const QByteArrayView text = FReader.readUntil('<', true);
            if (!text.isEmpty())
                parseText(text, parent);
            if (FReader.EndOfStream())
                break;
            const char next = FReader.rest().front();
            if (next == '?') {
                ++FReader.FPos;
                parseProcessingInstr(FReader.readUntil(QByteArrayView("?>"), true), parent);
            } else if (next == '!') {
                parseBang(parent);
            } else {
                Node* node = parseTag(true, parent);
                // parent is checked after parseTag may have moved it. An opened element has
                // already become the parent, so a top-level element is recorded when its end tag
                // returns parent to the root, or at once when it is written as <a/>.
                if (!FDoc.FDocumentElement && parent == root && node)
                    FDoc.FDocumentElement = node;
            }
        }
    }

private:
    Node* addChild(Node* parent, TXmlNodeType type)
    {
        // The node comes from the document's make, and append sets its Parent.
        return parent->ChildNodes.append(FDoc.template make<Node>(type, &FDoc));
    }

    static bool hasEntity(QByteArrayView bytes)
    {
        return findByte(bytes.begin(), bytes.end(), '&') != bytes.end();
    }

    // The strings come from the process-wide pools, whose strings copy
    // without reference counting.
    const QString& interned(QByteArrayView bytes, QString (*pool)(const QString&))
    {
        const auto make = [this, pool](QByteArrayView spelling) {
            return pool(P::decodeName(spelling, FReader.FCodec));
        };
        // A spelling longer than the table's key limit is decoded into FUncached, which the next
        // long spelling overwrites, so callers copy the string before another lookup.
        if (bytes.size() > XmlNameTable::kMaxKey) {
            FUncached = make(bytes);
            return FUncached;
        }
        return FNames.find(bytes, make);
    }
    const QString& name(QByteArrayView bytes) { return interned(bytes, pooledName); }
    // Through a copy: QString's copy assignment is a call into Qt, its
    // copy constructor and move assignment are inline.
    void setName(Node* node, QByteArrayView bytes) { node->Name = QString(name(bytes)); }

    QString attributeValue(QByteArrayView bytes)
    {
        // Values with '&' are unescaped through FScratch and not pooled; those of at most
        // kMaxInternedValue bytes share the name table; longer ones are decoded each time.
        if (hasEntity(bytes))
            return P::unescapedValue(bytes, FReader.FCodec, FScratch);
        if (bytes.size() <= kMaxInternedValue)
            return interned(bytes, pooledValue);
        return P::decodeName(bytes, FReader.FCodec);
    }

    QString text(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return P::decodeText(bytes, FReader.FCodec);
        // The byte count is given to the store as room for the decoded characters; commit takes
        // the end pointer the decoder returns.
        return FTexts.commit(P::decodeTextInto(bytes, FReader.FCodec, FTexts.begin(bytes.size())));
    }

    QString unescapedText(QByteArrayView bytes)
    {
        if (!bytes.isEmpty()) {
            // Unescaping never lengthens a text.
            if (const QChar* end = P::unescapedTextInto(bytes, FReader.FCodec, FTexts.begin(bytes.size())))
                return FTexts.commit(end);
        }
        // Reached on empty input, or when the direct decode returns null; unescapeBytes then works
        // in FScratch before decoding.
        return hasEntity(bytes) ? text(unescapeBytes(bytes, FScratch)) : text(bytes);
    }

    static qsizetype firstSpace(QByteArrayView tag)
    {
        for (qsizetype i = 0; i < tag.size(); ++i)
            if (isXmlSpace(tag[i]))
                return i;
        return -1;
    }

    void parseText(QByteArrayView bytes, Node* parent)
    {
        // Whitespace-only runs between tags are dropped unless the document preserves whitespace.
        if (!FPreserve && isWhitespaceOnly(bytes))
            return;
        addChild(parent, ntText)->Text = text(bytes); // kept as read, entities and all
    }

    void parseProcessingInstr(QByteArrayView instr, Node* parent)
    {
        const qsizetype space = firstSpace(instr);
        Node* node = addChild(parent, ntProcessingInstr);
        // instr holds the bytes between "<?" and "?>". For xml version="1.0" the space is at 3,
        // giving the name "xml" and the attributes version="1.0".
        setName(node, trimmed(space < 0 ? instr : instr.first(space)));
        const QByteArrayView attributes = space < 0 ? QByteArrayView() : instr.sliced(space + 1);
        if (node->Name.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
            node->NodeType = ntXmlDecl;
            parseAttributes(attributes, node);
            // Each xml declaration replaces the header, so the last one read wins.
            FDoc.FHeader = node;
            return;
        }
        // Other instructions keep their full text, name included; their attributes are parsed only
        // under doParseProcessingInstr.
        node->Text = text(instr);
        if (FDoc.Options.contains(doParseProcessingInstr))
            parseAttributes(attributes, node);
    }

    void parseBang(Node*& parent)
    {
        if constexpr (!P::LookAheadCompares) {
            // Without look-ahead every "<!" construct is read as a comment up to the next "-->".
            // Nothing before it was consumed, so the text keeps its leading "!".
            addChild(parent, ntComment)->Text = text(FReader.readUntil(QByteArrayView("-->"), true));
        } else if (FReader.IsUppercaseText(QStringLiteral("!--"))) {
            addChild(parent, ntComment)->Text = text(FReader.readUntil(QByteArrayView("-->"), true));
        } else if (FReader.IsUppercaseText(QStringLiteral("!DOCTYPE"))) {
            parseDocType(parent);
        } else if (FReader.IsUppercaseText(QStringLiteral("![CDATA["))) {
            addChild(parent, ntCData)->Text = text(FReader.readUntil(QByteArrayView("]]>"), true));
        } else {
            // Any other "<!" construct goes through parseTag without text, so it becomes an
            // element whose name starts with '!'.
            parseTag(false, parent);
        }
    }

    void parseDocType(Node* parent)
    {
        const QByteArrayView rest = FReader.rest();
        qsizetype stop = 0;
        // FPos is already past "!DOCTYPE"; the head ends at '>' or at '[' that opens an internal
        // subset.
        while (stop < rest.size() && rest[stop] != '>' && rest[stop] != '[')
            ++stop;
        Node* node = addChild(parent, ntDocType);
        node->Text = text(trimmedLeft(rest.first(stop)));
        // Steps past the stop byte, or only to the end when none was found.
        FReader.FPos += qMin(stop + 1, rest.size());
        if (stop < rest.size() && rest[stop] == '[') {
            const QByteArrayView subset = FReader.readUntil(']', true);
            const QByteArrayView tail = FReader.readUntil('>', true);
            // For <!DOCTYPE a [<!ENTITY e "x">]> the text becomes: a [<!ENTITY e "x">]
            node->Text += QLatin1Char('[') + text(subset) + QLatin1Char(']') + text(tail);
        }
    }

    // Returns the new element, or for an end tag the element it closes.
    Node* parseTag(bool withText, Node*& parent)
    {
        QByteArrayView tag = FReader.readUntil('>', true);
        if (tag.startsWith('/')) {
            // An end tag is not compared with the open element's name; at the top it changes
            // nothing and yields no node.
            if (parent == FDoc.Root())
                return nullptr;
            Node* closed = parent;
            parent = parent->Parent;
            --FDepth;
            return closed;
        }
        // "<a/>" yields "a/", and the slash is chopped; "a /" leaves "a ", whose trailing space
        // gives an empty attribute run.
        const bool empty = tag.endsWith('/');
        if (empty)
            tag.chop(1);
        const qsizetype space = firstSpace(tag);
        Node* node = addChild(parent, ntElement);
        setName(node, trimmed(space < 0 ? tag : tag.first(space)));
        if (space >= 0)
            parseAttributes(tag.sliced(space + 1), node);
        if (empty)
            return node;
        // FDepth counts open elements below the root; an empty element neither descends nor
        // counts.
        if (++FDepth > XmlDocument<P>::MaxDepth)
            throw EXmlError("XML elements nested too deeply");
        parent = node;
        if (withText) {
            // The stop '<' is not consumed, but the text is, so run's next readUntil returns an
            // empty text and this text becomes the element's own Text, unescaped, rather than a
            // text child.
            const QByteArrayView bytes = FReader.readUntil('<', false);
            if (FPreserve || !isWhitespaceOnly(bytes))
                node->Text = unescapedText(bytes);
        }
        return node;
    }

    void parseAttributes(QByteArrayView rest, Node* node)
    {
        // Gathered first, so that the node's list is allocated once.
        FAttributes.clear();
        rest = trimmedLeft(rest);
        while (!rest.isEmpty()) {
            qsizetype nameEnd = 0;
            // Each pass consumes at least the name or the '=' after it, so the loop always
            // advances.
            while (nameEnd < rest.size() && !isXmlSpace(rest[nameEnd]) && rest[nameEnd] != '=')
                ++nameEnd;
            FAttributes.push_back(FDoc.template make<XmlAttribute<P>>(name(rest.first(nameEnd))));
            XmlAttribute<P>& attr = *FAttributes.back();
            rest = trimmedLeft(rest.sliced(nameEnd));
            // Without '=' the attribute keeps its default type and no value; for a="1" b c='2', b
            // gets no value.
            if (rest.startsWith('=')) {
                attr.AttributeType = atValue;
                rest = rest.sliced(1);
                qsizetype quote = 0;
                // Anything between '=' and the first quote of either kind is skipped.
                while (quote < rest.size() && rest[quote] != '"' && rest[quote] != '\'')
                    ++quote;
                if (quote == rest.size()) {
                    rest = {}; // a value without quotes is lost
                } else {
                    const char delimiter = rest[quote];
                    rest = rest.sliced(quote + 1);
                    const qsizetype close = findByte(rest.begin(), rest.end(), delimiter) - rest.begin();
                    attr.FValue = attributeValue(rest.first(close));
                    // An unclosed quote takes the value to the end of the tag.
                    rest = close == rest.size() ? QByteArrayView() : rest.sliced(close + 1);
                }
            }
            rest = trimmedLeft(rest);
        }
        auto& items = node->AttributeList.FItems;
        // FAttributes keeps its moved-from entries until the next call clears them.
        items.reserve(items.size() + FAttributes.size());
        for (auto& attr : FAttributes)
            items.push_back(std::move(attr));
    }

    // The byte limit up to which attribute values are pooled through the name table.
    static constexpr qsizetype kMaxInternedValue = 16;

    XmlDocument<P>& FDoc;
    XmlStreamReader<P>& FReader;
    const bool FPreserve;
    // Raised on each start tag that is not empty and lowered on each end tag that closes one, and
    // checked against MaxDepth.
    int FDepth = 0;
    // Maps the byte spellings of names and short values to pooled strings.
    XmlNameTable FNames;
    QString FUncached; // a spelling too long for the table
    std::string FScratch;          // unescaped text on its way to a string
    std::vector<XmlOwned<XmlAttribute<P>>> FAttributes; // of the tag being read
    // Holds decoded texts; each use is a begin followed by a commit.
    XmlTextStore FTexts;
};

} // namespace xmldom
