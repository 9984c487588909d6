#pragma once
// Memory for the nodes and attributes of one document: handed out from
// blocks of moderate size and given back all at once. Blocks stay below
// the size the C library maps fresh from the system, so reading one
// document after another reuses memory instead of faulting in new pages.

#include <cstdint>
#include <memory_resource>
#include <vector>

namespace xmldom {

class XmlArena : public std::pmr::memory_resource {
public:
    XmlArena() = default;
    XmlArena(const XmlArena&) = delete;
    XmlArena& operator=(const XmlArena&) = delete;
    ~XmlArena() override { release(); }

    void release();

    // As allocate, without the virtual call while the current block has
    // room: for the nodes and attributes that reading makes by the million.
    void* take(std::size_t bytes, std::size_t alignment)
    {
        char* start = aligned(FNext, alignment);
        if (FNext && start <= FEnd && bytes <= std::size_t(FEnd - start)) {
            FNext = start + bytes;
            // Memory a few nodes on, fetched for writing ahead of time:
            // blocks are reused from freed ones, long gone from the caches.
            __builtin_prefetch(FNext + kWriteAhead, 1);
            return start;
        }
        return grow(bytes, alignment);
    }

private:
    void* grow(std::size_t bytes, std::size_t alignment); // from a new block
    static char* aligned(char* p, std::size_t alignment)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        return reinterpret_cast<char*>((address + alignment - 1) & ~std::uintptr_t(alignment - 1));
    }

    void* do_allocate(std::size_t bytes, std::size_t alignment) override { return take(bytes, alignment); }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    static constexpr std::size_t kBlockSize = 64 * 1024;
    static constexpr std::size_t kWriteAhead = 1024;
    std::vector<void*> FBlocks;
    char* FNext = nullptr;
    char* FEnd = nullptr;
};

} // namespace xmldom
