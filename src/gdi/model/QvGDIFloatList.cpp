/*
 * Keeps a bounded float list: both SetItems and Add cap it at MaxCount and silently drop extra
 * values. AsString writes each number with up to 15 significant digits, separated by spaces.
 */
#include "QvGDIFloatList.h"

void TQvGDIFloatList::SetItems(std::vector<float> items) {
    if (items.size() > MaxCount)
        items.resize(MaxCount);
    FItems = std::move(items);
}

void TQvGDIFloatList::Add(float value) {
    if (FItems.size() < MaxCount)
        FItems.push_back(value);
}

QString TQvGDIFloatList::AsString() const {
    QString out;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i)
            out += u' ';
        out += QString::number(double(FItems[i]), 'g', 15);
    }
    return out;
}
