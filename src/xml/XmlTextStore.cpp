#include "XmlTextStore.h"

#include <utility>

namespace xmldom {

QChar* XmlTextStore::beginLong(qsizetype maxChars)
{
    FLong = QString(maxChars, Qt::Uninitialized);
    return FLong.data();
}

QString XmlTextStore::commitLong(const QChar* end)
{
    FLong.truncate(end - FLong.constData());
    return std::exchange(FLong, QString());
}

void XmlTextStore::newBlock()
{
    returnReferences();
    FBlock = QString::DataPointer(QTypedArrayData<char16_t>::allocate(kBlockChars));
    FUsed = 0;
    // Every text takes at least its terminating zero. The block is not
    // shared yet, so the count is simply set.
    FReferences = int(FBlock.constAllocatedCapacity());
    FBlock.d_ptr()->ref_.storeRelaxed(1 + FReferences);
}

void XmlTextStore::returnReferences()
{
    // The block's own reference keeps the count above zero.
    if (FReferences > 0)
        FBlock.d_ptr()->ref_.fetchAndSubOrdered(FReferences);
    FReferences = 0;
}

} // namespace xmldom
