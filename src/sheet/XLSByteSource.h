#pragma once
// Bytes that arrive piece by piece, such as a zip entry being inflated, so
// a large part is read without holding all of it in memory at once.

#include <cstddef>
#include <string_view>

class TXLSByteSource {
public:
    virtual ~TXLSByteSource() = default;
    // Up to `max` further bytes into `out`; 0 once the bytes have ended.
    // Throws EXLSError when they cannot be read.
    virtual std::size_t ReadSome(char* out, std::size_t max) = 0;
};

// What a part reader reads: the bytes of the whole part, or a source.
struct TXLSPartInput {
    TXLSPartInput(std::string_view bytes) : Bytes(bytes) {}
    TXLSPartInput(TXLSByteSource& source) : Source(&source) {}
    std::string_view Bytes;
    TXLSByteSource* Source = nullptr;
};
