#pragma once
// Enumerations and small sets shared by both copies of the XML DOM (the
// document copy TXmlVerySimple and the graphics kit's TQvXmlVerySimple).

#include <cstdint>
#include <initializer_list>

enum class TXmlNodeType {
    ntElement,
    ntText,
    ntCData,
    ntProcessingInstr,
    ntComment,
    ntDocument,
    ntDocType,
    ntXmlDecl
};

enum class TXmlAttributeType {
    atValue,  // a name with a value after "="
    atSingle  // a bare name
};

enum class TXmlOption {
    doNodeAutoIndent, // kept for callers; indentation is on unless doCompact
    doCompact,
    doParseProcessingInstr,
    doPreserveWhiteSpace,
    doCaseInsensitive,
    doWriteBOM
};

enum class TExtractTextOption { etoDeleteStopChar, etoStopString };

// Scoped, so that a braced set of node types never converts to a string,
// yet the enumerators keep their short names.
using enum TXmlNodeType;
using enum TXmlAttributeType;
using enum TXmlOption;
using enum TExtractTextOption;

// A set of enumerators, as small and cheap as a bit mask.
template <class E>
class TXmlSet {
public:
    constexpr TXmlSet() = default;
    constexpr TXmlSet(std::initializer_list<E> items)
    {
        for (E item : items)
            bits |= bit(item);
    }
    constexpr bool contains(E item) const { return (bits & bit(item)) != 0; }
    constexpr bool isEmpty() const { return bits == 0; }
    constexpr void include(E item) { bits |= bit(item); }
    constexpr void exclude(E item) { bits &= ~bit(item); }
    constexpr bool operator==(const TXmlSet&) const = default;

private:
    static constexpr std::uint32_t bit(E item) { return std::uint32_t(1) << static_cast<int>(item); }
    std::uint32_t bits = 0;
};

using TXmlNodeTypes = TXmlSet<TXmlNodeType>;
using TXmlOptions = TXmlSet<TXmlOption>;
using TExtractTextOptions = TXmlSet<TExtractTextOption>;
