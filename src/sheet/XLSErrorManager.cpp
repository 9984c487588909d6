/*
 * Records each distinct warning text once, in order of arrival, and ignores every warning after
 * the first kMaxItems until Clear empties both the list and the set of seen texts.
 */
#include "XLSErrorManager.h"

void TXLSErrorManager::Warning(int code, const QString& text)
{
    if (static_cast<int>(FItems.size()) >= kMaxItems || FSeen.contains(text))
        return;
    FSeen.insert(text);
    FItems.push_back({code, text});
}

void TXLSErrorManager::Clear()
{
    FItems.clear();
    FSeen.clear();
}
