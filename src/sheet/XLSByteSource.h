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

// Bytes already in memory, handed out at most `step` at a time: a part
// read the way an inflating zip entry delivers it.
class TXLSMemorySource : public TXLSByteSource {
public:
    TXLSMemorySource(std::string_view bytes, std::size_t step) : FBytes(bytes), FStep(step) {}
    std::size_t ReadSome(char* out, std::size_t max) override;

private:
    std::string_view FBytes;
    std::size_t FStep;
    std::size_t FPos = 0;
};

// How much of a part read from a source is held at first: large enough
// that refills are rare, small enough to stay in the caches.
constexpr std::size_t kXLSDefaultWindow = 256 * 1024;

// What a part reader reads: the bytes of the whole part, or a source read
// through a window of the given size.
struct TXLSPartInput {
    TXLSPartInput(std::string_view bytes) : Bytes(bytes) {}
    TXLSPartInput(TXLSByteSource& source, std::size_t window = kXLSDefaultWindow)
        : Source(&source), Window(window)
    {
    }
    std::string_view Bytes;
    TXLSByteSource* Source = nullptr;
    std::size_t Window = kXLSDefaultWindow;
};
