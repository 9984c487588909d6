#include "XmlTextStore.h"

#include <utility>

namespace xmldom {

QChar* XmlTextStore::begin(qsizetype maxChars)
{
    if (maxChars > kLongText) {
        FLong = QString(maxChars, Qt::Uninitialized);
        return FLong.data();
    }
    FLong = QString();
    // Each text ends with a zero, as Qt's own strings do.
    if (!FBlock.d_ptr() || FUsed + maxChars + 1 > FBlock.constAllocatedCapacity()) {
        returnReferences();
        FBlock = QString::DataPointer(QTypedArrayData<char16_t>::allocate(kBlockChars));
        FUsed = 0;
        // Every text takes at least its terminating zero. The block is not
        // shared yet, so the count is simply set.
        FReferences = int(FBlock.constAllocatedCapacity());
        FBlock.d_ptr()->ref_.storeRelaxed(1 + FReferences);
    }
    return reinterpret_cast<QChar*>(FBlock.data() + FUsed);
}

QString XmlTextStore::commit(const QChar* end)
{
    if (!FLong.isNull()) {
        FLong.truncate(end - FLong.constData());
        return std::exchange(FLong, QString());
    }
    char16_t* start = FBlock.data() + FUsed;
    const qsizetype size = reinterpret_cast<const char16_t*>(end) - start;
    start[size] = u'\0';
    FUsed += size + 1;
    --FReferences;
    return QString(QString::DataPointer(FBlock.d_ptr(), start, size));
}

void XmlTextStore::returnReferences()
{
    // The block's own reference keeps the count above zero.
    if (FReferences > 0)
        FBlock.d_ptr()->ref_.fetchAndSubOrdered(FReferences);
    FReferences = 0;
}

} // namespace xmldom
