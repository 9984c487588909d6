/*
 * Implements the image object: a rectangle whose bitmap is created lazily on first use and whose
 * extent is its own x, y, width and height. The opacity cell is exposed by name ahead of the
 * rectangle's values, and Assign copies the bitmap only between image objects.
 */
#include "QvGDIImageObject.h"

TQvGDIImageObject::TQvGDIImageObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group)
    : TQvGDIRectBaseObject(manager, group, qgotImage), FOpacity(AddValueFloat(1)),
      FFilename(AddValue(qgvtFilename)) {}

// The opacity is offered first; a true from the visitor stops before the base rectangle names are
// visited.
bool TQvGDIImageObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(QLatin1StringView("opacity"), FOpacity) ||
           TQvGDIRectBaseObject::VisitNamedValues(visitor);
}

// A source image without a bitmap drops this object's bitmap too, so both sides end up alike.
void TQvGDIImageObject::Assign(const TQvGDIValues& source) {
    TQvGDIRectBaseObject::Assign(source);
    if (const auto* image = dynamic_cast<const TQvGDIImageObject*>(&source)) {
        if (image->FBMP)
            Bitmap()->Assign(*image->FBMP);
        else
            FBMP.reset();
    }
}

// Unlike a group, an image always reports an extent, even when its size is zero.
bool TQvGDIImageObject::GetBounds(float& x1, float& y1, float& x2, float& y2) const {
    x1 = FX->GetAsFloat();
    y1 = FY->GetAsFloat();
    x2 = x1 + FWidth->GetAsFloat();
    y2 = y1 + FHeight->GetAsFloat();
    return true;
}

std::unique_ptr<TQvGDIObject> TQvGDIImageObject::CreateSame(TQvGDIBaseManager* manager,
                                                            TQvGDIGroupBaseObject* group) const {
    return std::make_unique<TQvGDIImageObject>(manager, group);
}

// Created on first call and then reused; HasBitmap checks FBMP directly, so calling it does not
// create one.
TQvGDIBitmap* TQvGDIImageObject::Bitmap() {
    if (!FBMP)
        FBMP = std::make_unique<TQvGDIBitmap>();
    return FBMP.get();
}
