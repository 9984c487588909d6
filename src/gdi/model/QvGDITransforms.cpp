/*
 * Parses SVG-style transform lists into a vector of step objects and folds them into one
 * QTransform. Each step class builds its own matrix and clones itself through its copy
 * constructor, so TQvGDITransforms can copy a list deeply. Add(text) appends steps in text order
 * and reports malformed ones through the owner's manager. Matrix then combines them so that the
 * first written step is applied last to a point.
 */
#include "QvGDITransforms.h"

#include "QvGDIBaseObject.h"
#include "QvGDINumbers.h"

#include <cmath>

// Indexed by TQvGDIMatrixType, so the order must follow that enum.
const char* const QvGDIMatrixTypeName[6] = {"translate", "scale", "rotate",
                                            "skewX",     "skewY", "matrix"};

namespace {

template <class T> std::unique_ptr<TQvGDITransformItem> cloneOf(const T& item) {
    return std::make_unique<T>(item);
}

// Converts degrees to radians before taking the tangent; 45 gives about 1.
double tanDeg(float angle) { return std::tan(double(angle) * M_PI / 180.0); }

} // namespace

std::unique_ptr<TQvGDITransformItem> TQvGDITransformRotate::Clone() const { return cloneOf(*this); }
// Translating to the pivot, rotating and translating back rotates about (FPivX, FPivY), or about
// the origin when both are 0.
QTransform TQvGDITransformRotate::Matrix() const {
    QTransform m;
    m.translate(FPivX, FPivY);
    m.rotate(FAngle);
    m.translate(-FPivX, -FPivY);
    return m;
}

std::unique_ptr<TQvGDITransformItem> TQvGDITransformTranslate::Clone() const {
    return cloneOf(*this);
}
QTransform TQvGDITransformTranslate::Matrix() const { return QTransform::fromTranslate(FX, FY); }

std::unique_ptr<TQvGDITransformItem> TQvGDITransformScale::Clone() const { return cloneOf(*this); }
QTransform TQvGDITransformScale::Matrix() const { return QTransform::fromScale(FScaleX, FScaleY); }

std::unique_ptr<TQvGDITransformItem> TQvGDITransformSkew::Clone() const { return cloneOf(*this); }
QTransform TQvGDITransformSkew::Matrix() const {
    // QTransform takes m11, m12, m21, m22, dx, dy. skewX puts the tangent in m21, so x' = x + t·y;
    // skewY puts it in m12, so y' = y + t·x. At 45 degrees, skewX moves point (0, 10) to (10, 10).
    const double t = tanDeg(FAngle);
    return FType == qgmtSkewX ? QTransform(1, 0, t, 1, 0, 0) : QTransform(1, t, 0, 1, 0, 0);
}

std::unique_ptr<TQvGDITransformItem> TQvGDITransformMatrix::Clone() const { return cloneOf(*this); }
QTransform TQvGDITransformMatrix::Matrix() const {
    return QTransform(Fm11, Fm12, Fm21, Fm22, Fm31, Fm32);
}

// The copy keeps the source's owner, and each step is cloned, so the two lists share no items.
TQvGDITransforms::TQvGDITransforms(const TQvGDITransforms& other) : FOwner(other.FOwner) {
    for (const auto& item : other.FItems)
        FItems.push_back(item->Clone());
}

// Assignment replaces the steps but keeps this list's own FOwner.
TQvGDITransforms& TQvGDITransforms::operator=(const TQvGDITransforms& other) {
    if (this != &other) {
        FItems.clear();
        for (const auto& item : other.FItems)
            FItems.push_back(item->Clone());
    }
    return *this;
}

void TQvGDITransforms::Report(const QString& text) const {
    // Without an owner or its manager, reports are dropped silently.
    if (FOwner && FOwner->FManager)
        FOwner->FManager->Error(text);
}

void TQvGDITransforms::Add(std::unique_ptr<TQvGDITransformItem> item) {
    // Each added step gets the list's owner.
    item->FOwner = FOwner;
    FItems.push_back(std::move(item));
}

void TQvGDITransforms::Add(const QString& text) {
    // Splitting at ')' gives one piece per call. E.g. "translate(10,20) rotate(45)" becomes
    // "translate(10,20", " rotate(45" and an empty tail.
    const QStringList pieces = text.split(u')');
    for (const QString& piece : pieces) {
        const qsizetype open = piece.indexOf(u'(');
        if (open < 0)
            continue; // blank text after the last ")"
        const QString name = piece.left(open).trimmed();
        QString argText = piece.mid(open + 1);
        argText.replace(u',', u' ');
        std::vector<float> args;
        // Commas act as spaces. At most ten numbers are kept, and tokens that do not parse are
        // skipped without a report, so "scale(2, x)" counts as one argument.
        for (const QString& a : argText.split(u' ', Qt::SkipEmptyParts)) {
            float v;
            if (args.size() < 10 && QvGDIStrToFloat(a, v))
                args.push_back(v);
        }
        const size_t n = args.size();
        const auto badCount = [&] {
            Report(QStringLiteral("Invalid number of arguments (%1) in Transform/%2").arg(n).arg(name));
        };
        if (name == u"rotate") {
            if (n != 1 && n != 3) {
                badCount();
                continue;
            }
            auto r = std::make_unique<TQvGDITransformRotate>();
            r->FAngle = args[0];
            if (n == 3) {
                r->FPivX = args[1];
                r->FPivY = args[2];
            }
            Add(std::move(r));
        } else if (name == u"skewX" || name == u"skewY") {
            if (n != 1) {
                badCount();
                continue;
            }
            std::unique_ptr<TQvGDITransformSkew> s;
            if (name == u"skewX")
                s = std::make_unique<TQvGDITransformSkewX>();
            else
                s = std::make_unique<TQvGDITransformSkewY>();
            s->FAngle = args[0];
            Add(std::move(s));
        } else if (name == u"scale") {
            if (n != 1 && n != 2) {
                badCount();
                continue;
            }
            auto s = std::make_unique<TQvGDITransformScale>();
            s->FScaleX = args[0];
            // A single scale argument scales both axes, while a single translate argument moves
            // along x only.
            s->FScaleY = n == 2 ? args[1] : args[0];
            Add(std::move(s));
        } else if (name == u"translate") {
            if (n != 1 && n != 2) {
                badCount();
                continue;
            }
            auto t = std::make_unique<TQvGDITransformTranslate>();
            t->FX = args[0];
            t->FY = n == 2 ? args[1] : 0;
            Add(std::move(t));
        } else if (name == u"matrix") {
            if (n != 6) {
                badCount();
                continue;
            }
            auto m = std::make_unique<TQvGDITransformMatrix>();
            m->Fm11 = args[0];
            m->Fm12 = args[1];
            m->Fm21 = args[2];
            m->Fm22 = args[3];
            m->Fm31 = args[4];
            m->Fm32 = args[5];
            Add(std::move(m));
        } else {
            Report(QStringLiteral("Unknown function %1 in Transform").arg(name));
        }
    }
}

QTransform TQvGDITransforms::Matrix() const {
    // Row-vector matrices: the step written first is applied last.
    QTransform m;
    // Example: "translate(10,0) scale(2)" gives scale · translate, so point (1, 0) is first scaled
    // to (2, 0) and then moved to (12, 0).
    for (const auto& item : FItems)
        m = item->Matrix() * m;
    return m;
}
