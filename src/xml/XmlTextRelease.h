#pragma once
// Freeing a read document drops the reference of every text, and the texts
// share a few large blocks (XmlTextStore.h). One atomic operation per text
// is a good part of the time it takes; this drops the references of a run
// of texts of the same block with one.

#include <QString>

#include <memory>

namespace xmldom {

class XmlTextRelease {
public:
    XmlTextRelease() = default;
    XmlTextRelease(const XmlTextRelease&) = delete;
    XmlTextRelease& operator=(const XmlTextRelease&) = delete;
    ~XmlTextRelease() { flush(); }

    // Empties `text`; its reference is dropped with the others of its block.
    void take(QString& text)
    {
        Block* block = text.data_ptr().d_ptr();
        if (!block)
            return; // a null string or one over raw data holds nothing
        if (block != FBlock) {
            flush();
            FBlock = block;
        }
        ++FCount;
        // The reference now counts in FCount: the string is made anew
        // instead of destroyed, so that it does not drop it itself.
        std::construct_at(&text);
    }

private:
    void flush()
    {
        if (!FBlock)
            return;
        // All but one at once; the last as Qt drops one, freeing the block
        // when it was the last reference of all.
        if (FCount > 1)
            FBlock->ref_.fetchAndSubOrdered(FCount - 1);
        const QString::DataPointer last(FBlock, nullptr, 0);
        FBlock = nullptr;
        FCount = 0;
    }

    using Block = QTypedArrayData<char16_t>;
    Block* FBlock = nullptr;
    int FCount = 0;
};

} // namespace xmldom
