#pragma once
// The texts read from one document share a few large string blocks: each
// is a QString over its own slice of a block and holds a reference to it.
// Reading a document then costs no allocation per text, while every text
// stays an ordinary QString (copies, changes and lifetime as usual); a
// block is freed with the last text in it. Long texts get blocks of their
// own, so keeping one short text alive keeps little memory alive with it.

#include <QString>

namespace xmldom {

class XmlTextStore {
public:
    XmlTextStore() = default;
    XmlTextStore(const XmlTextStore&) = delete;
    XmlTextStore& operator=(const XmlTextStore&) = delete;
    ~XmlTextStore() { returnReferences(); }

    // Where to write up to `maxChars` characters of the next text.
    QChar* begin(qsizetype maxChars)
    {
        if (maxChars > kLongText)
            return beginLong(maxChars);
        if (!FLong.isNull())
            FLong = QString(); // a long text begun and given up
        // Each text ends with a zero, as Qt's own strings do.
        if (!FBlock.d_ptr() || FUsed + maxChars + 1 > FBlock.constAllocatedCapacity())
            newBlock();
        return reinterpret_cast<QChar*>(FBlock.data() + FUsed);
    }

    // The text of the characters written since `begin`, up to `end`.
    QString commit(const QChar* end)
    {
        if (!FLong.isNull())
            return commitLong(end);
        char16_t* start = FBlock.data() + FUsed;
        const qsizetype size = reinterpret_cast<const char16_t*>(end) - start;
        start[size] = u'\0';
        FUsed += size + 1;
        --FReferences;
        return QString(QString::DataPointer(FBlock.d_ptr(), start, size));
    }

private:
    QChar* beginLong(qsizetype maxChars);
    QString commitLong(const QChar* end);
    void newBlock();
    // A new block's reference count is raised once by as many texts as
    // could fit in it, and each text takes one of these references, so
    // that adding a text costs no atomic operation; the ones not taken
    // are given back when the block is done with.
    void returnReferences();

    static constexpr qsizetype kBlockChars = 32 * 1024;
    static constexpr qsizetype kLongText = 1024;

    QString::DataPointer FBlock; // holds one reference of its own
    qsizetype FUsed = 0;
    int FReferences = 0; // taken for texts not yet added
    QString FLong;       // a long text, written into its own string
};

} // namespace xmldom
