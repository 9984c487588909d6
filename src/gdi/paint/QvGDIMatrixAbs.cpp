/*
 * Builds the drawing matrix by putting each operation in front of the current transform through
 * Prepend, and keeps a stack of saved transforms for Push and Pop. Clear resets to the identity
 * shifted half a unit, and ScaleX and ScaleY read the axis lengths back out of the transform.
 */
#include "QvGDIAdapterRecords.h"

#include <QtMath>

#include <cmath>

// With an otherwise identity matrix, a whole coordinate such as 3 lands on 3.5, the middle of a
// pixel.
void TQvGDIMatrixAbs::AlignCoordinates() {
    Translate(0.5f, 0.5f);
}

void TQvGDIMatrixAbs::Assign(const TQvGDIMatrixAbs& ASource) {
    SetTransform(ASource.Transform());
}

void TQvGDIMatrixAbs::Push() {
    FStack.push_back(Transform());
}

void TQvGDIMatrixAbs::Pop() {
    // Pop on an empty stack keeps the current transform.
    if (FStack.empty())
        return;
    SetTransform(FStack.back());
    FStack.pop_back();
}

void TQvGDIMatrixAbs::Clear() {
    Identity();
    AlignCoordinates();
}

void TQvGDIMatrixAbs::Identity() {
    SetTransform(QTransform());
}

void TQvGDIMatrixAbs::Translate(float AX, float AY) {
    Prepend(QTransform::fromTranslate(AX, AY));
}

void TQvGDIMatrixAbs::Scale(float AScaleX, float AScaleY) {
    Prepend(QTransform::fromScale(AScaleX, AScaleY));
}

void TQvGDIMatrixAbs::Rotate(float AAngle, float ACx, float ACy) {
    // Moving to the centre, rotating and moving back leaves (ACx, ACy) fixed; rotating 90 degrees
    // about (10, 0) keeps (10, 0) where it is.
    QTransform local;
    local.translate(ACx, ACy);
    local.rotate(AAngle);
    local.translate(-ACx, -ACy);
    Prepend(local);
}

void TQvGDIMatrixAbs::SkewX(float AAngle) {
    // The shear factor is tan(AAngle) in degrees; 45 degrees gives 1, so x gains one unit per unit
    // of y.
    Prepend(QTransform(1, 0, std::tan(qDegreesToRadians(AAngle)), 1, 0, 0));
}

void TQvGDIMatrixAbs::SkewY(float AAngle) {
    Prepend(QTransform(1, std::tan(qDegreesToRadians(AAngle)), 0, 1, 0, 0));
}

void TQvGDIMatrixAbs::Reflect() {
    Prepend(QTransform::fromScale(1, -1));
}

void TQvGDIMatrixAbs::Matrix(float AM11, float AM12, float AM21, float AM22, float ADx, float ADy) {
    Prepend(QTransform(AM11, AM12, AM21, AM22, ADx, ADy));
}

float TQvGDIMatrixAbs::ScaleX() const {
    const QTransform m = Transform();
    // The length of the first row ignores rotation: a 30 degree turn scaled by 2 gives hypot(2 cos
    // 30, 2 sin 30) = 2.
    return static_cast<float>(std::hypot(m.m11(), m.m12()));
}

float TQvGDIMatrixAbs::ScaleY() const {
    const QTransform m = Transform();
    return static_cast<float>(std::hypot(m.m21(), m.m22()));
}
