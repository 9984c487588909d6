#pragma once
// Image objects: a bitmap drawn into the object's rectangle with its own
// opacity.

#include "QvGDIBitmap.h"
#include "QvGDIShapeObjects.h"

class TQvGDIImageObject : public TQvGDIRectBaseObject {
  public:
    TQvGDIImageObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);

    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    void Assign(const TQvGDIValues& source) override;
    bool GetBounds(float& x1, float& y1, float& x2, float& y2) const override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    // The bitmap, made on first use (owned by the object).
    TQvGDIBitmap* Bitmap();
    bool HasBitmap() const { return FBMP && !FBMP->IsEmpty(); }

    TQvGDIValue* FOpacity;  // float 1: the opacity the image is drawn with
    TQvGDIValue* FFilename; // the reference as read
    std::unique_ptr<TQvGDIBitmap> FBMP;
    bool FOwnsBMP = true;
};
