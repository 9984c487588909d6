// Reads arbitrary bytes as a drawing, then copies the result the way
// printing does and looks every id up in the copy. Reader faults are
// reports or EQvGDIError; anything else is a finding.
#include "QvGDIManager.h"
#include "QvGDIReadSVG.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TQvGDIManager manager;
    try {
        TQvGDIReadSVG reader(&manager);
        reader.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const EQvGDIError&) {
        // Unsupported elements stop reading; what was read stays.
    }
    TQvGDIManager page;
    page.SetAssignIds(true);
    try {
        page.RootSVG()->Assign(*manager.RootSVG());
    } catch (const EQvGDIError&) {
    }
    manager.ForEachObject([&](TQvGDIObject* object) {
        page.Find(object->Id());
        float x1, y1, x2, y2;
        object->GetBounds(x1, y1, x2, y2);
        return true;
    });
    manager.Clear();
    return 0;
}
