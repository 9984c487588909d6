/*
 * Hands out in-memory bytes in pieces no larger than the step, and returns zero at the end.
 */
#include "XLSByteSource.h"

#include <algorithm>
#include <cstring>

std::size_t TXLSMemorySource::ReadSome(char* out, std::size_t max)
{
    const std::size_t n = std::min({max, FStep, FBytes.size() - FPos});
    std::memcpy(out, FBytes.data() + FPos, n);
    FPos += n;
    return n;
}
