#include "XmlArena.h"

#include <cstdlib>
#include <new>

namespace xmldom {

void XmlArena::release()
{
    for (void* block : FBlocks)
        std::free(block);
    FBlocks.clear();
    FNext = FEnd = nullptr;
}

void* XmlArena::grow(std::size_t bytes, std::size_t alignment)
{
    // Requests larger than a block get a block of their own, and the
    // current block keeps serving small requests.
    const std::size_t size = bytes + alignment > kBlockSize ? bytes + alignment : kBlockSize;
    char* block = static_cast<char*>(std::malloc(size));
    if (!block)
        throw std::bad_alloc();
    FBlocks.push_back(block);
    char* start = aligned(block, alignment);
    if (size == kBlockSize) {
        FNext = start + bytes;
        FEnd = block + size;
    }
    return start;
}

} // namespace xmldom
