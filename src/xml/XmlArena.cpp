#include "XmlArena.h"

#include <cstdint>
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

void* XmlArena::do_allocate(std::size_t bytes, std::size_t alignment)
{
    auto aligned = [alignment](char* p) {
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        return reinterpret_cast<char*>((address + alignment - 1) & ~std::uintptr_t(alignment - 1));
    };
    char* start = FNext ? aligned(FNext) : nullptr;
    if (!start || bytes > std::size_t(FEnd - start)) {
        // Requests larger than a block get a block of their own.
        const std::size_t size = bytes + alignment > kBlockSize ? bytes + alignment : kBlockSize;
        char* block = static_cast<char*>(std::malloc(size));
        if (!block)
            throw std::bad_alloc();
        FBlocks.push_back(block);
        start = aligned(block);
        if (size == kBlockSize) {
            FEnd = block + size;
        } else {
            return start; // the current block keeps serving small requests
        }
    }
    FNext = start + bytes;
    return start;
}

} // namespace xmldom
