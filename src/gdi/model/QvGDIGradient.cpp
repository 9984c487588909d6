/*
 * Constructs and deep-copies gradients. Every stop field and every geometric parameter is its own
 * float or colour value cell, owned by a unique_ptr and created with no owner object. The copy
 * constructors clone each cell, each stop and the transform, so a copy shares only FOwner with its
 * source. Clone dispatches to the concrete kind's copy constructor.
 */
#include "QvGDIGradient.h"

namespace {

std::unique_ptr<TQvGDIValue> makeFloat(float def) {
    auto v = std::make_unique<TQvGDIValue>(nullptr, qgvtFloat);
    v->SetRawAsFloat(def);
    return v;
}

// Requires a non-null cell; every constructor here fills all its cells, so copies of constructed
// objects meet that.
std::unique_ptr<TQvGDIValue> copyOf(const std::unique_ptr<TQvGDIValue>& v) { return v->Clone(); }

} // namespace

TQvGDIGradientStop::TQvGDIGradientStop()
    : FColor(std::make_unique<TQvGDIValue>(nullptr, qgvtColor)), FOpacity(makeFloat(1)),
      FOffset(makeFloat(0)) {}

TQvGDIGradientStop::TQvGDIGradientStop(const TQvGDIGradientStop& other)
    : FColor(copyOf(other.FColor)), FOpacity(copyOf(other.FOpacity)),
      FOffset(copyOf(other.FOffset)) {}

// FOwner is shared rather than cloned. Stops and the transform are copied deeply, and a missing
// transform stays missing.
TQvGDIGradient::TQvGDIGradient(const TQvGDIGradient& other)
    : FOwner(other.FOwner), FId(other.FId), FSpread(other.FSpread),
      FBoundingBoxUnits(other.FBoundingBoxUnits), FKind(other.FKind) {
    for (const auto& stop : other.FStops)
        FStops.push_back(std::make_unique<TQvGDIGradientStop>(*stop));
    if (other.FTransform)
        FTransform = std::make_unique<TQvGDITransforms>(*other.FTransform);
}

// Stops are appended in call order and not sorted by offset. The returned pointer stays valid
// while the stop remains in FStops.
TQvGDIGradientStop* TQvGDIGradient::AddStop(TQvGDIColor color, float opacity, float offset) {
    auto stop = std::make_unique<TQvGDIGradientStop>();
    stop->FColor->SetAsColor(color);
    stop->FOpacity->SetAsFloat(opacity);
    stop->FOffset->SetAsFloat(offset);
    FStops.push_back(std::move(stop));
    return FStops.back().get();
}

// For example, a stop at 0.8 multiplied by 0.5 becomes 0.4; no clamping is done here.
void TQvGDIGradient::MultOpapcity(float opacity) {
    for (auto& stop : FStops)
        stop->FOpacity->SetAsFloat(stop->FOpacity->GetAsFloat() * opacity);
}

TQvGDILinearGradient::TQvGDILinearGradient()
    : TQvGDIGradient(qggkLinear), FX1(makeFloat(0)), FY1(makeFloat(0)), FX2(makeFloat(1)),
      FY2(makeFloat(0)) {}

TQvGDILinearGradient::TQvGDILinearGradient(const TQvGDILinearGradient& other)
    : TQvGDIGradient(other), FX1(copyOf(other.FX1)), FY1(copyOf(other.FY1)),
      FX2(copyOf(other.FX2)), FY2(copyOf(other.FY2)) {}

std::unique_ptr<TQvGDIGradient> TQvGDILinearGradient::Clone() const {
    return std::make_unique<TQvGDILinearGradient>(*this);
}

TQvGDIRadialGradient::TQvGDIRadialGradient()
    : TQvGDIGradient(qggkRadial), FCX(makeFloat(0.5f)), FCY(makeFloat(0.5f)),
      FR_(makeFloat(0.5f)), FFX(makeFloat(0.5f)), FFY(makeFloat(0.5f)), FFR(makeFloat(0)) {}

TQvGDIRadialGradient::TQvGDIRadialGradient(const TQvGDIRadialGradient& other)
    : TQvGDIGradient(other), FCX(copyOf(other.FCX)), FCY(copyOf(other.FCY)),
      FR_(copyOf(other.FR_)), FFX(copyOf(other.FFX)), FFY(copyOf(other.FFY)),
      FFR(copyOf(other.FFR)) {}

std::unique_ptr<TQvGDIGradient> TQvGDIRadialGradient::Clone() const {
    return std::make_unique<TQvGDIRadialGradient>(*this);
}
