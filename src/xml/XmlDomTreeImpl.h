/*
 * Defines attributes, attribute lists, node lists and nodes, the owned tree that the parser fills
 * and callers query and edit. Items and nodes are made through their document when one is
 * attached, and with new otherwise; lists hold them as XmlOwned pointers. Name lookups compare
 * through the document's NamesMatch when there is a document, and exactly when there is none; type
 * filters treat an empty set as any type. Node lists set each child's Parent as it is added, and
 * clearing a list frees its whole subtree from a work list rather than by recursion.
 */
#pragma once
// Member definitions of attributes, nodes and node lists; included only by
// the two files that instantiate the copies.

#include "XmlDom.h"
#include "XmlPolicies.h"
#include "XmlTextRelease.h"

#include <QStringList>

#include <stdexcept>

namespace xmldom {

namespace detail {
template <class P>
bool namesMatch(const XmlDocument<P>* document, const QString& a, const QString& b)
{
    // A detached list or node has no document and compares spellings exactly.
    return document ? document->NamesMatch(a, b) : a == b;
}

inline bool typeMatches(TXmlNodeTypes types, TXmlNodeType type)
{
    // An empty type set matches every node type.
    return types.isEmpty() || types.contains(type);
}
} // namespace detail

template <class P>
QString XmlAttribute<P>::Escape(const QString& Value)
{
    return escapeText(Value, false);
}

template <class P>
QString XmlAttribute<P>::AsString() const
{
    // A single attribute is written as its bare name; any other as a="1", with the value escaped.
    if (AttributeType == atSingle)
        return Name;
    return Name + QLatin1String("=\"") + Escape(FValue) + QLatin1Char('"');
}

// ---- attribute list ------------------------------------------------------

template <class P>
XmlAttributeList<P>::XmlAttributeList(XmlDocument<P>* ADocument)
    : FDocument(ADocument), FItems(XmlDocument<P>::resourceOf(ADocument))
{
}

template <class P>
void XmlAttributeList<P>::Clear()
{
    // Moving out also gives up the storage, which may lie in an arena
    // that is about to be released.
    const auto old = std::move(FItems);
}

template <class P>
XmlAttribute<P>* XmlAttributeList<P>::Add(const QString& Name)
{
    // Add does not check Find, so a name can appear twice; with a document the attribute comes
    // from make, as in the parser.
    FItems.push_back(FDocument ? FDocument->template make<Attribute>(Name) : XmlOwned<Attribute>(new Attribute(Name)));
    return FItems.back().get();
}

template <class P>
XmlAttribute<P>* XmlAttributeList<P>::Find(const QString& Name) const
{
    // Returns the first match in list order.
    for (const auto& attr : FItems)
        if (detail::namesMatch(FDocument, attr->Name, Name))
            return attr.get();
    return nullptr;
}

template <class P>
void XmlAttributeList<P>::Delete(const QString& Name)
{
    // Only the attribute Find returns, the first match, is erased; it is found by identity.
    const Attribute* attr = Find(Name);
    for (auto it = FItems.begin(); it != FItems.end(); ++it) {
        if (it->get() == attr) {
            FItems.erase(it);
            return;
        }
    }
}

template <class P>
QString XmlAttributeList<P>::AsString() const
{
    QString result;
    // Each attribute is preceded by a space, giving "" for an empty list or " a=\"1\" b".
    for (const auto& attr : FItems)
        result += QLatin1Char(' ') + attr->AsString();
    return result;
}

template <class P>
bool XmlAttributeList<P>::FindDefault(const QString& Name, bool ADefault) const
{
    const Attribute* attr = Find(Name);
    // A missing attribute gives the default, a present one whatever P::isTrue says of its value.
    return attr ? P::isTrue(attr->Value()) : ADefault;
}

template <class P>
QString XmlAttributeList<P>::FindDefault(const QString& Name, const QString& ADefault) const
    requires P::Kit
{
    const Attribute* attr = Find(Name);
    return attr ? attr->Value() : ADefault;
}

template <class P>
int XmlAttributeList<P>::FindDefault(const QString& Name, int ADefault) const
    requires P::Kit
{
    const Attribute* attr = Find(Name);
    if (!attr)
        return ADefault;
    bool ok = false;
    // " 42 " gives 42; "4x" or an empty value gives the default.
    const int value = attr->Value().trimmed().toInt(&ok);
    return ok ? value : ADefault;
}

template <class P>
XmlAttribute<P>* XmlAttributeList<P>::Get(int Index) const
{
    // Out-of-range indexes throw std::out_of_range.
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("Argument out of range");
    return FItems[size_t(Index)].get();
}

// ---- node list -------------------------------------------------------------

template <class P>
XmlNodeList<P>::XmlNodeList(XmlDocument<P>* ADocument, Node* AParent)
    : FDocument(ADocument), FParent(AParent), FItems(XmlDocument<P>::resourceOf(ADocument))
{
}

template <class P>
XmlOwned<XmlNode<P>> XmlNodeList<P>::newNode(TXmlNodeType NodeType) const
{
    // Without a document the node is made with new and has no document.
    return FDocument ? FDocument->template make<Node>(NodeType, FDocument)
                     : XmlOwned<Node>(new Node(NodeType, nullptr));
}

template <class P>
XmlNode<P>* XmlNodeList<P>::append(XmlOwned<Node> node)
{
    // Every Add path ends here, so the Parent link is set; Insert sets it itself.
    node->Parent = FParent;
    FItems.push_back(std::move(node));
    return FItems.back().get();
}

template <class P>
XmlNode<P>* XmlNodeList<P>::Add(std::unique_ptr<Node> Value)
{
    // A node that already has a document keeps it; ownership passes from the unique_ptr to the
    // list.
    if (!Value->FDocument)
        Value->FDocument = FDocument;
    return append(XmlOwned<Node>(Value.release()));
}

template <class P>
XmlNode<P>* XmlNodeList<P>::Add(TXmlNodeType NodeType)
{
    return append(newNode(NodeType));
}

template <class P>
XmlNode<P>* XmlNodeList<P>::Add(const QString& Name, TXmlNodeType NodeType)
{
    Node* node = Add(NodeType);
    node->Name = Name.trimmed();
    return node;
}

template <class P>
XmlNode<P>* XmlNodeList<P>::Insert(const QString& Name, int Position, TXmlNodeType NodeType)
{
    // Position may equal Count, which appends at the end.
    if (Position < 0 || Position > Count())
        throw std::out_of_range("Argument out of range");
    XmlOwned<Node> node = newNode(NodeType);
    node->Name = Name.trimmed();
    node->Parent = FParent;
    return FItems.insert(FItems.begin() + Position, std::move(node))->get();
}


template <class P>
XmlNode<P>* XmlNodeList<P>::Find(const QString& Name, TXmlNodeTypes NodeTypes) const
{
    for (const auto& node : FItems)
        if (detail::typeMatches(NodeTypes, node->NodeType)
            && detail::namesMatch(FDocument, node->Name, Name))
            return node.get();
    return nullptr;
}

template <class P>
XmlNode<P>* XmlNodeList<P>::Find(const QString& Name, const QString& AttrName, TXmlNodeTypes NodeTypes) const
{
    for (const auto& node : FItems)
        if (detail::typeMatches(NodeTypes, node->NodeType)
            && detail::namesMatch(FDocument, node->Name, Name)
            && node->HasAttribute(AttrName))
            return node.get();
    return nullptr;
}

template <class P>
XmlNode<P>* XmlNodeList<P>::Find(const QString& Name, const QString& AttrName, const QString& AttrValue,
                                 TXmlNodeTypes NodeTypes) const
{
    for (const auto& node : FItems) {
        if (!detail::typeMatches(NodeTypes, node->NodeType)
            || !detail::namesMatch(FDocument, node->Name, Name))
            continue;
        // Only the first attribute with that name is checked; its value is compared by the same
        // rule as names.
        const XmlAttribute<P>* attr = node->AttributeList.Find(AttrName);
        if (attr && detail::namesMatch(FDocument, attr->Value(), AttrValue))
            return node.get();
    }
    return nullptr;
}

template <class P>
std::vector<XmlNode<P>*> XmlNodeList<P>::FindNodes(const QString& Name, TXmlNodeTypes NodeTypes) const
{
    std::vector<Node*> result;
    for (const auto& node : FItems)
        if (detail::typeMatches(NodeTypes, node->NodeType)
            && detail::namesMatch(FDocument, node->Name, Name))
            result.push_back(node.get());
    return result;
}

template <class P>
bool XmlNodeList<P>::TryFindText(const QString& Name, QString& AText) const
{
    // Only element children count; AText is left unchanged when none matches.
    const Node* node = Find(Name, {ntElement});
    if (!node)
        return false;
    AText = node->Text;
    return true;
}

template <class P>
int XmlNodeList<P>::IndexOf(const Node* ANode) const
{
    // A linear search by identity; -1 when the node is not in this list.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == ANode)
            return int(i);
    return -1;
}

template <class P>
XmlNode<P>* XmlNodeList<P>::NextSibling(const Node* ANode) const
{
    // A null node gives the first child, so a walk can start from null.
    if (!ANode)
        return FirstChild();
    const int index = IndexOf(ANode);
    return index >= 0 && index + 1 < Count() ? FItems[size_t(index + 1)].get() : nullptr;
}

template <class P>
XmlNode<P>* XmlNodeList<P>::PreviousSibling(const Node* ANode) const
{
    // The first node, or one not in the list, has no previous sibling.
    const int index = IndexOf(ANode);
    return index > 0 ? FItems[size_t(index - 1)].get() : nullptr;
}

template <class P>
XmlNode<P>* XmlNodeList<P>::Get(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("Argument out of range");
    return FItems[size_t(Index)].get();
}

template <class P>
void XmlNodeList<P>::Clear()
{
    // Children are moved onto a work list before their parent is freed, so
    // freeing never recurses, whatever the depth of the tree. They go on in
    // reverse, so that nodes are freed in the order they were made: for a
    // read document the order of their memory, which the processor reads
    // ahead best. The node a few places ahead is fetched early as well,
    // with the memory after it, where a read node's attributes lie.
    // Moving out also gives up the storage, which may lie in an arena that
    // is about to be released.
    constexpr size_t kAhead = 16;
    constexpr size_t kAttributeBytes = 128;
    XmlTextRelease texts;
    std::vector<XmlOwned<Node>> pending;
    // Pushing in reverse leaves the first item on top. For children [a, b] of the list, where a
    // has [c], the nodes are freed in the order a, c, b.
    const auto push = [&pending](auto& items) {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            pending.push_back(std::move(*it));
        items.clear();
    };
    auto items = std::move(FItems);
    push(items);
    while (!pending.empty()) {
        XmlOwned<Node> node = std::move(pending.back());
        pending.pop_back();
        if (pending.size() >= kAhead) {
            // The node kAhead places from the top is the sixteenth to be freed next, and it is
            // fetched in 64-byte steps.
            const auto* ahead = reinterpret_cast<const char*>(pending[pending.size() - kAhead].get());
            for (size_t line = 0; line < sizeof(Node) + kAttributeBytes; line += 64)
                __builtin_prefetch(ahead + line);
        }
        // The children leave before the node dies at the end of this pass, so its destructor finds
        // an empty list and does not recurse.
        push(node->ChildNodes.FItems);
        texts.take(node->Text);
    }
}

// ---- node ----------------------------------------------------------------

template <class P>
XmlNode<P>::XmlNode(TXmlNodeType ANodeType, XmlDocument<P>* ADocument)
    : AttributeList(ADocument), ChildNodes(ADocument, this), NodeType(ANodeType), FDocument(ADocument)
{
}

template <class P>
QString XmlNode<P>::GetAttr(const QString& AttrName) const
{
    const XmlAttribute<P>* attr = AttributeList.Find(AttrName);
    // A missing attribute and an empty value both give an empty string.
    return attr ? attr->Value() : QString();
}

template <class P>
XmlNode<P>* XmlNode<P>::SetAttribute(const QString& AttrName, const QString& AttrValue)
{
    XmlAttribute<P>* attr = AttributeList.Find(AttrName);
    if (!attr)
        attr = AttributeList.Add(AttrName);
    // The name is rewritten, so when NamesMatch treats two spellings as equal, the latest one is
    // kept.
    attr->Name = AttrName;
    attr->SetValue(AttrValue);
    // Returns the node itself, so calls can be chained.
    return this;
}

template <class P>
double XmlNode<P>::FindDefault(const QString& Name, double ADefault) const
{
    const XmlNode* node = Find(Name, {ntElement});
    if (!node)
        return ADefault;
    bool ok = false;
    const double value = node->Text.trimmed().toDouble(&ok); // always "." as separator
    // " 2.5 " gives 2.5; "2,5" fails and gives the default.
    return ok ? value : ADefault;
}

template <class P>
QString XmlNode<P>::FindDefault(const QString& Name, const QString& ADefault) const
{
    const XmlNode* node = Find(Name, {ntElement});
    return node ? node->Text : ADefault;
}

template <class P>
XmlNode<P>* XmlNode<P>::FirstChild() const
{
    // Get throws std::out_of_range when there are no children.
    return ChildNodes.Get(0);
}

template <class P>
XmlNode<P>* XmlNode<P>::NextSibling() const
{
    // A node without a parent, or one that is its own parent, has no siblings.
    if (!Parent || Parent == this)
        return nullptr;
    return Parent->ChildNodes.NextSibling(this);
}

template <class P>
XmlNode<P>* XmlNode<P>::PreviousSibling() const
{
    if (!Parent || Parent == this)
        return nullptr;
    return Parent->ChildNodes.PreviousSibling(this);
}

template <class P>
void XmlNode<P>::Clear()
{
    Text.clear();
    AttributeList.Clear();
    // Text, attributes and children are all emptied; the node keeps its name and type.
    ChildNodes.Clear();
}

template <class P>
XmlNode<P>* XmlNode<P>::FindPath(const QString& APath) const
{
    if (APath.isEmpty())
        return nullptr;
    const XmlNode* node = this;
    // The path is relative to this node: for "a/b", each step looks up an element by name from the
    // node reached so far, and a missing step gives null.
    for (const QString& step : APath.split(QLatin1Char('/'))) {
        node = node->Find(step, {ntElement});
        if (!node)
            return nullptr;
    }
    return const_cast<XmlNode*>(node);
}

template <class P>
QString XmlNode<P>::FindPathTextDef(const QString& APath) const
{
    const XmlNode* node = FindPath(APath);
    // A missing path gives an empty string, the same as an element with empty text.
    return node ? node->Text : QString();
}

} // namespace xmldom
