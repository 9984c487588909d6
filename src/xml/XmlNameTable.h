#pragma once
// Names and short values repeat throughout a document; one shared string
// per spelling saves an allocation per node. This table finds the string
// of a spelling met before while one document is read. Indexed by hash,
// it keeps the look-up cheap and the memory fixed: each hash has two
// slots, the newcomer taking the first and the older one moving to the
// second. The spelling is kept in the slot itself, as the place in the
// input where it was first seen has long left the caches; it is held as
// three words, zero past its end, so that hashing and comparing take a
// few word operations instead of a loop over the bytes.

#include <QByteArrayView>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace xmldom {

class XmlNameTable {
public:
    static constexpr qsizetype kMaxKey = 24; // longer spellings are not kept

    // `input`: the bytes that every spelling looked up lies in. Short input
    // gets a small table.
    explicit XmlNameTable(QByteArrayView input)
        : FSlots(std::bit_ceil(size_t(qBound(qsizetype(16), input.size() / 256, qsizetype(1024))))),
          FShift(64 - std::countr_zero(FSlots.size())),
          FBegin(reinterpret_cast<std::uintptr_t>(input.data())),
          FEnd(FBegin + size_t(input.size()))
    {
    }

    // The string of `bytes` (at most kMaxKey of them); `make(bytes)` makes
    // it when the spelling is not in the table.
    template <class Make>
    const QString& find(QByteArrayView bytes, Make&& make)
    {
        const Key key = keyOf(bytes);
        const size_t index = size_t(key.hash() >> FShift) & ~size_t(1);
        Slot& first = FSlots[index];
        if (first.key == key)
            return first.value;
        Slot& second = FSlots[index + 1];
        if (second.key == key)
            return second.value;
        second = std::move(first);
        first.key = key;
        first.value = make(bytes);
        return first.value;
    }

private:
    struct Key {
        std::uint64_t words[3] = {};
        std::uint64_t size = ~std::uint64_t(0); // no spelling yet
        bool operator==(const Key&) const = default;
        std::uint64_t hash() const
        {
            // The high bits of each product depend on every bit of its word.
            return words[0] * 0x9E3779B97F4A7C15ull ^ words[1] * 0xC2B2AE3D27D4EB4Full
                 ^ words[2] * 0x165667B19E3779F9ull ^ size * 0xD6E8FEB86659FD93ull;
        }
    };
    struct Slot {
        Key key;
        QString value;
    };

    Key keyOf(QByteArrayView bytes) const
    {
        // A window of kMaxKey bytes into kOnes: ones over the spelling, zeros after.
        static constexpr auto kOnes = [] {
            std::array<unsigned char, 2 * kMaxKey> ones{};
            for (qsizetype i = 0; i < kMaxKey; ++i)
                ones[size_t(i)] = 0xFF;
            return ones;
        }();
        Key key;
        key.size = std::uint64_t(bytes.size());
        const auto at = reinterpret_cast<std::uintptr_t>(bytes.data());
        if (at >= FBegin && at + kMaxKey <= FEnd) {
            // Whole words straight from the input, the bytes past the end masked off.
            std::uint64_t mask[3];
            std::memcpy(key.words, bytes.data(), sizeof key.words);
            std::memcpy(mask, kOnes.data() + kMaxKey - bytes.size(), sizeof mask);
            for (int i = 0; i < 3; ++i)
                key.words[i] &= mask[i];
        } else {
            std::memcpy(key.words, bytes.data(), size_t(bytes.size()));
        }
        return key;
    }

    std::vector<Slot> FSlots; // a power of two in number
    int FShift;               // takes the index from the top bits of a hash
    std::uintptr_t FBegin;
    std::uintptr_t FEnd;
};

} // namespace xmldom
