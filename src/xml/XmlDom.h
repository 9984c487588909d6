#pragma once
// The small XML document object model shared by the document copy
// (TXmlVerySimple, XmlVerySimple.h) and the graphics kit's copy
// (TQvXmlVerySimple, QvXmlVerySimple.h). The policy parameter P carries
// everything in which the two differ (XmlPolicies.h); the member
// definitions live in XmlDom*Impl.h and are instantiated once per copy.

#include "XmlArena.h"
#include "XmlError.h"
#include "XmlTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <memory_resource>
#include <vector>

class QIODevice;

namespace xmldom {

template <class P> class XmlDocument;
template <class P> class XmlNode;
template <class P> class XmlParser;
template <class P> class XmlWriter;

// How the bytes of the input become characters.
enum class TXmlTextCodec {
    Utf8, // UTF-8 (invalid sequences become U+FFFD)
    Ansi, // Windows-1252, one character per byte
    Bytes // one character per byte with the byte's own code (ISO 8859-1)
};

// Nodes and attributes made for a document live in its arena, so that
// reading and freeing a large document touches a few big blocks instead of
// many small ones; whatever is made without a document lives on the heap.
template <class T>
struct XmlOwnedDeleter {
    void operator()(T* item) const
    {
        if (item->FInArena)
            item->~T();
        else
            delete item;
    }
};
template <class T>
using XmlOwned = std::unique_ptr<T, XmlOwnedDeleter<T>>;

// Iterates an owning vector and hands out plain pointers.
template <class T>
class XmlPtrIterator {
public:
    using Base = typename std::pmr::vector<XmlOwned<T>>::const_iterator;
    explicit XmlPtrIterator(Base base) : it(base) {}
    T* operator*() const { return it->get(); }
    XmlPtrIterator& operator++()
    {
        ++it;
        return *this;
    }
    bool operator==(const XmlPtrIterator&) const = default;

private:
    Base it;
};

template <class P>
class XmlAttribute {
public:
    XmlAttribute() = default;
    explicit XmlAttribute(const QString& AName) : Name(AName) {}

    QString Name;
    TXmlAttributeType AttributeType = atSingle;

private:
    // Made in a document's arena; beside the type, where it takes no room.
    bool FInArena = false;

public:

    const QString& Value() const { return FValue; }
    void SetValue(const QString& AValue)
    {
        FValue = AValue;
        AttributeType = atValue;
    }

    // As the document's escape, but an apostrophe stays: attribute values
    // are always written between double quotes.
    static QString Escape(const QString& Value);
    // Name, or Name="value" for a valued attribute.
    QString AsString() const;

private:
    friend class XmlParser<P>;
    friend class XmlDocument<P>;
    friend struct XmlOwnedDeleter<XmlAttribute>;
    QString FValue;
};

template <class P>
class XmlAttributeList {
public:
    using Attribute = XmlAttribute<P>;
    explicit XmlAttributeList(XmlDocument<P>* ADocument = nullptr);

    XmlDocument<P>* Document() const { return FDocument; }

    Attribute* Add(const QString& Name); // no check for an existing name
    Attribute* Find(const QString& Name) const;
    void Delete(const QString& Name);
    bool HasAttribute(const QString& AttrName) const { return Find(AttrName) != nullptr; }
    QString AsString() const;

    // true for "1" (the kit copy also takes "true"), ADefault when absent.
    bool FindDefault(const QString& Name, bool ADefault) const;
    // The kit copy's typed look-ups.
    QString FindDefault(const QString& Name, const QString& ADefault) const
        requires P::Kit;
    QString FindDefault(const QString& Name, const char* ADefault) const
        requires P::Kit
    {
        const Attribute* attr = Find(Name);
        return attr ? attr->Value() : QString::fromUtf8(ADefault);
    }
    int FindDefault(const QString& Name, int ADefault) const
        requires P::Kit;

    int Count() const { return int(FItems.size()); }
    Attribute* Get(int Index) const; // out of range raises std::out_of_range
    Attribute* operator[](int Index) const { return Get(Index); }
    XmlPtrIterator<Attribute> begin() const { return XmlPtrIterator<Attribute>(FItems.begin()); }
    XmlPtrIterator<Attribute> end() const { return XmlPtrIterator<Attribute>(FItems.end()); }
    void Clear();

private:
    friend class XmlParser<P>;
    friend class XmlNode<P>;
    XmlDocument<P>* FDocument;
    std::pmr::vector<XmlOwned<Attribute>> FItems;
};

template <class P>
class XmlNodeList {
public:
    using Node = XmlNode<P>;
    XmlNodeList(XmlDocument<P>* ADocument, Node* AParent);
    ~XmlNodeList()
    {
        if (!FItems.empty())
            Clear();
    }
    XmlNodeList(const XmlNodeList&) = delete;
    XmlNodeList& operator=(const XmlNodeList&) = delete;

    XmlDocument<P>* Document() const { return FDocument; }
    Node* Parent() const { return FParent; }

    // Takes ownership and makes the list's parent the node's parent.
    Node* Add(std::unique_ptr<Node> Value);
    Node* Add(TXmlNodeType NodeType = ntElement);
    Node* Add(const QString& Name, TXmlNodeType NodeType = ntElement); // name trimmed
    Node* Insert(const QString& Name, int Position, TXmlNodeType NodeType = ntElement);

    // An empty set of node types matches every type.
    Node* Find(const QString& Name, TXmlNodeTypes NodeTypes = {ntElement}) const;
    Node* FindNode(const QString& Name, TXmlNodeTypes NodeTypes = {ntElement}) const
    {
        return Find(Name, NodeTypes);
    }
    Node* Find(const QString& Name, const QString& AttrName, TXmlNodeTypes NodeTypes = {ntElement}) const;
    Node* Find(const QString& Name, const QString& AttrName, const QString& AttrValue,
               TXmlNodeTypes NodeTypes = {ntElement}) const;
    // The matching nodes; the list owns them, the vector does not.
    std::vector<Node*> FindNodes(const QString& Name, TXmlNodeTypes NodeTypes = {ntElement}) const;
    bool HasNode(const QString& Name, TXmlNodeTypes NodeTypes = {ntElement}) const
    {
        return Find(Name, NodeTypes) != nullptr;
    }
    // The Text of the first element of that name.
    bool TryFindText(const QString& Name, QString& AText) const;

    Node* FirstChild() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    Node* NextSibling(const Node* ANode) const;     // no node: the first item
    Node* PreviousSibling(const Node* ANode) const; // none before the first
    int IndexOf(const Node* ANode) const;           // -1 when not in the list

    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    Node* Get(int Index) const; // out of range raises std::out_of_range
    Node* operator[](int Index) const { return Get(Index); }
    Node* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    XmlPtrIterator<Node> begin() const { return XmlPtrIterator<Node>(FItems.begin()); }
    XmlPtrIterator<Node> end() const { return XmlPtrIterator<Node>(FItems.end()); }

    // Frees the nodes without recursion, so any depth is safe.
    void Clear();

private:
    friend class XmlParser<P>;
    friend class XmlDocument<P>;
    Node* append(XmlOwned<Node> node);
    XmlOwned<Node> newNode(TXmlNodeType NodeType) const;

    XmlDocument<P>* FDocument;
    Node* FParent;
    std::pmr::vector<XmlOwned<Node>> FItems;
};

template <class P>
class XmlNode {
public:
    using NodeList = XmlNodeList<P>;
    explicit XmlNode(TXmlNodeType ANodeType = ntElement, XmlDocument<P>* ADocument = nullptr);
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    XmlDocument<P>* Document() const { return FDocument; }

    XmlAttributeList<P> AttributeList;
    NodeList ChildNodes;
    QString Name;
    TXmlNodeType NodeType;

private:
    bool FInArena = false; // as in XmlAttribute

public:
    XmlNode* Parent = nullptr;
    QString Text;

    const QString& NodeName() const { return Name; }
    const QString& NodeValue() const { return Text; }

    QString GetAttr(const QString& AttrName) const; // empty when absent
    XmlNode* SetAttr(const QString& AttrName, const QString& AttrValue)
    {
        return SetAttribute(AttrName, AttrValue);
    }
    XmlNode* SetAttribute(const QString& AttrName, const QString& AttrValue);
    bool HasAttribute(const QString& AttrName) const { return AttributeList.HasAttribute(AttrName); }

    XmlNode* Find(const QString& Name, TXmlNodeTypes NodeTypes = {ntElement}) const
    {
        return ChildNodes.Find(Name, NodeTypes);
    }
    XmlNode* Find(const QString& Name, const QString& AttrName, TXmlNodeTypes NodeTypes = {ntElement}) const
    {
        return ChildNodes.Find(Name, AttrName, NodeTypes);
    }
    XmlNode* Find(const QString& Name, const QString& AttrName, const QString& AttrValue,
                  TXmlNodeTypes NodeTypes = {ntElement}) const
    {
        return ChildNodes.Find(Name, AttrName, AttrValue, NodeTypes);
    }
    std::vector<XmlNode*> FindNodes(const QString& Name, TXmlNodeTypes NodeTypes = {ntElement}) const
    {
        return ChildNodes.FindNodes(Name, NodeTypes);
    }
    bool HasChild(const QString& Name, TXmlNodeTypes NodeTypes = {ntElement}) const
    {
        return ChildNodes.HasNode(Name, NodeTypes);
    }
    // The first element child's text as a number with "." as decimal separator.
    double FindDefault(const QString& Name, double ADefault) const;
    QString FindDefault(const QString& Name, const QString& ADefault) const;
    QString FindDefault(const QString& Name, const char* ADefault) const
    {
        return FindDefault(Name, QString::fromUtf8(ADefault));
    }

    XmlNode* AddChild(const QString& AName, TXmlNodeType ANodeType = ntElement)
    {
        return ChildNodes.Add(AName, ANodeType);
    }
    XmlNode* InsertChild(const QString& AName, int Position, TXmlNodeType ANodeType = ntElement)
    {
        return ChildNodes.Insert(AName, Position, ANodeType);
    }
    XmlNode* SetText(const QString& Value)
    {
        Text = Value;
        return this;
    }
    XmlNode* FirstChild() const; // no children raises std::out_of_range
    XmlNode* LastChild() const { return ChildNodes.Last(); }
    XmlNode* NextSibling() const;
    XmlNode* PreviousSibling() const;
    bool HasChildNodes() const { return !ChildNodes.IsEmpty(); }
    bool IsTextElement() const { return !Text.isEmpty() && ChildNodes.IsEmpty(); }
    void SetNodeType(TXmlNodeType Value) { NodeType = Value; }

    void Clear();
    // Element children by names separated by "/", starting here.
    XmlNode* FindPath(const QString& APath) const;
    QString FindPathTextDef(const QString& APath) const;

private:
    friend class XmlDocument<P>;
    friend class XmlNodeList<P>;
    friend struct XmlOwnedDeleter<XmlNode>;
    XmlDocument<P>* FDocument;
};

// The character reader over the bytes of a stream. The parser works on the
// bytes directly (all markup is ASCII); the public operations give text.
template <class P>
class XmlStreamReader {
public:
    // AStart: where reading begins (after a byte-order mark).
    XmlStreamReader(QByteArray AData, TXmlTextCodec ACodec, qsizetype AStart = 0);

    // Up to the first of StopChars, or with etoStopString up to the whole
    // string; the stop is consumed only with etoDeleteStopChar. At the end
    // of the input the rest is returned.
    QString ReadText(const QString& StopChars, TExtractTextOptions Options);
    QChar FirstChar() const; // QChar() at the end
    void IncCharPos(int Count);
    // True when the next characters are exactly Value; they are consumed.
    bool IsUppercaseText(const QString& Value);
    bool PrepareBuffer(int Count) const; // at least Count more bytes available
    bool EndOfStream() const { return FPos >= FData.size(); }

    TXmlTextCodec Codec() const { return FCodec; }
    QString Decode(QByteArrayView Bytes) const;
    QByteArray Encode(QStringView Text) const;

private:
    friend class XmlParser<P>;
    QByteArrayView rest() const { return QByteArrayView(FData).sliced(FPos); }
    QByteArrayView readUntil(char Stop, bool Consume);
    QByteArrayView readUntil(QByteArrayView Stop, bool Consume);
    bool startsWith(QByteArrayView Text) const { return rest().startsWith(Text); }

    QByteArray FData;
    qsizetype FPos = 0;
    TXmlTextCodec FCodec;
};

template <class P>
class XmlDocument {
public:
    using Node = XmlNode<P>;
    using NodeList = XmlNodeList<P>;
    // Start tags nested deeper than this make parsing fail with EXmlError;
    // no real document comes near it, and every consumer can then walk a
    // tree by recursion without exhausting the stack.
    static constexpr int MaxDepth = 10000;

    XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    Node* Root() const { return FRoot.get(); }
    NodeList& ChildNodes() const { return FRoot->ChildNodes; }
    Node* DocumentElement() const { return FDocumentElement; }
    void SetDocumentElement(Node* Value) { FDocumentElement = Value; }
    Node* Header() const { return FHeader; }

    TXmlOptions Options{doNodeAutoIndent, doWriteBOM};
    QString NodeIndentStr = QStringLiteral("  ");
    QString LineBreak = QStringLiteral("\r\n");

    // Attributes of the declaration; empty without one, created on setting.
    QString Encoding() const { return headerAttr(QStringLiteral("encoding")); }
    void SetEncoding(const QString& Value) { setHeaderAttr(QStringLiteral("encoding"), Value); }
    QString Version() const { return headerAttr(QStringLiteral("version")); }
    void SetVersion(const QString& Value) { setHeaderAttr(QStringLiteral("version"), Value); }
    QString StandAlone() const { return headerAttr(QStringLiteral("standalone")); }
    void SetStandAlone(const QString& Value) { setHeaderAttr(QStringLiteral("standalone"), Value); }

    bool PreserveWhitespace() const { return Options.contains(doPreserveWhiteSpace); }
    void SetPreserveWhitespace(bool Value);

    // The whole document as text, and parsing from text.
    QString Text();
    void SetText(const QString& Value);
    QString Xml() { return Text(); }
    void SetXml(const QString& Value) { SetText(Value); }

    void Clear(); // forgets the header too
    Node* AddChild(const QString& Name, TXmlNodeType NodeType = ntElement);
    Node* FindChild(const QString& APath) const;

    static QString Escape(const QString& Value);
    static QString Unescape(const QString& Value);

    void LoadFromFile(const QString& FileName, int BufferSize = 4096);
    void LoadFromStream(QIODevice& Stream, int BufferSize)
        requires(!P::Kit);
    void LoadFromStream(QIODevice& Stream);
    // Raw bytes as they would come from a stream.
    void LoadFromBytes(const QByteArray& Bytes);
    void SaveToFile(const QString& FileName);
    void SaveToStream(QIODevice& Stream);
    QByteArray SaveToBytes(); // what SaveToStream writes at position 0

    // Name comparison after the document's rule (doCaseInsensitive).
    bool NamesMatch(const QString& A, const QString& B) const;

private:
    friend class XmlWriter<P>;
    friend class XmlNodeList<P>;
    friend class XmlAttributeList<P>;
    // The arena of a document, the heap without one.
    static std::pmr::memory_resource* resourceOf(XmlDocument* document)
    {
        return document ? &document->FArena : std::pmr::get_default_resource();
    }
    // Makes a node or attribute in the arena.
    template <class T, class... Args>
    XmlOwned<T> make(Args&&... args)
    {
        T* item = new (FArena.take(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
        item->FInArena = true;
        return XmlOwned<T>(item);
    }
    QString headerAttr(const QString& Name) const;
    void setHeaderAttr(const QString& Name, const QString& Value);
    void CreateHeaderNode();
    void Parse(XmlStreamReader<P>& Reader);
    QByteArray Compose(bool Utf8, bool WriteBOM);

    XmlArena FArena; // outlives FRoot
    std::unique_ptr<Node> FRoot;
    Node* FHeader = nullptr;
    Node* FDocumentElement = nullptr;
    bool SkipIndent = false;
    // The size of the last text read or written: what the next one likely
    // needs, so the output is allocated once instead of grown and copied.
    qsizetype FSizeHint = 0;
    friend class XmlParser<P>;
};

} // namespace xmldom

// The names of one copy (Prefix + Attribute, AttributeList, Node, NodeList,
// StreamReader and VerySimple), instantiated once in that copy's .cpp file.
#define XMLDOM_COPY_NAMES(Prefix, Policy)                                                                  \
    using Prefix##Attribute = xmldom::XmlAttribute<xmldom::Policy>;                                        \
    using Prefix##AttributeList = xmldom::XmlAttributeList<xmldom::Policy>;                                \
    using Prefix##Node = xmldom::XmlNode<xmldom::Policy>;                                                  \
    using Prefix##NodeList = xmldom::XmlNodeList<xmldom::Policy>;                                          \
    using Prefix##StreamReader = xmldom::XmlStreamReader<xmldom::Policy>;                                  \
    using Prefix##VerySimple = xmldom::XmlDocument<xmldom::Policy>;                                        \
    XMLDOM_COPY_TEMPLATES(extern template, Policy)

#define XMLDOM_COPY_TEMPLATES(Kind, Policy)                                                                \
    namespace xmldom {                                                                                     \
    Kind class XmlAttribute<Policy>;                                                                       \
    Kind class XmlAttributeList<Policy>;                                                                   \
    Kind class XmlNode<Policy>;                                                                            \
    Kind class XmlNodeList<Policy>;                                                                        \
    Kind class XmlStreamReader<Policy>;                                                                    \
    Kind class XmlDocument<Policy>;                                                                        \
    }
