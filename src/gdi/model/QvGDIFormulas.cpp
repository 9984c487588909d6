// The manager's side of formulas: binding names to cells when an update
// ends, and the evaluation pass before each repaint.
#include "QvGDIManager.h"

#include "CommonFuncs.h"
#include "XLSCompile.h"

#include <QLocale>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// These cell types can hold a numeric result. Compile reports a formula on any other cell once and
// leaves it uncompiled.
bool acceptsNumbers(TQvGDIValueType type) {
    return type == qgvtInteger || type == qgvtColor || type == qgvtFloat || type == qgvtString;
}

// Halves go to the even neighbour, as the evaluator's results are stored.
int32_t roundHalfEven(double value) {
    // NaN has no integer value, so it becomes 0.
    if (std::isnan(value))
        return 0;
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value);
    // Out-of-range results saturate instead of overflowing the cast; for example, 3e9 becomes
    // 2147483647.
    if (r >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

// Integer and colour cells take the rounded number, and float cells a narrowed copy. String cells
// get text, cached in the formula so that FloatToStr runs only when the number changes.
void storeResult(TQvGDIValue& cell, TQvGDIFormula& formula, double value) {
    switch (cell.VType()) {
    case qgvtInteger:
    case qgvtColor: cell.SetRawAsInt(roundHalfEven(value)); break;
    case qgvtFloat: cell.SetRawAsFloat(float(value)); break;
    default:
        // Compared bit for bit: -0 and 0 are written differently.
        if (!formula.FShownKnown ||
            std::bit_cast<uint64_t>(formula.FShownNumber) != std::bit_cast<uint64_t>(value)) {
            formula.FShownText = FloatToStr(value);
            formula.FShownNumber = value;
            formula.FShownKnown = true;
        }
        // Someone else may have written the cell since.
        if (!cell.HasText(formula.FShownText))
            cell.SetRawAsString(formula.FShownText);
        break;
    }
}

} // namespace

// Drops every pending formula binding and the gone-reference set without touching the cells
// themselves.
void TQvGDIManager::ForgetFormulas() {
    FToCompile.clear();
    FToCompileSet.clear();
    FGoneRefs.clear();
    FUncompiled = 0;
}

// Counts the formulas still waiting to be compiled, that is, those with no ptg code.
int TQvGDIManager::Uncompiled() const {
    int n = 0;
    for (const TQvGDIValue* cell : FToCompile)
        n += cell->Formula() && cell->Formula()->FPtgs.empty();
    return n;
}

// Lower-cases the name and splits it at the first dot, so "Box1.Width" looks up value "width" in
// object "box1". A name without a dot, an unknown object or an unknown value reports an error and
// yields null.
TQvGDIValue* TQvGDIManager::HandleFormulaName(const QString& name) {
    const QString lower = name.toLower();
    const qsizetype dot = lower.indexOf(u'.');
    const QString id = dot < 0 ? lower : lower.left(dot);
    const QString valueName = dot < 0 ? QString() : lower.mid(dot + 1);
    TQvGDIValue* cell = nullptr;
    if (TQvGDIObject* object = Find(id); object && !valueName.isEmpty())
        cell = object->FindValue(valueName);
    if (!cell)
        Error(QStringLiteral("Unknown value \"%1\" in object %2").arg(valueName, id));
    return cell;
}

// Hands a referenced cell to the evaluator: integers and colours by value, floats and strings
// through GetAsFloat. Any other type throws.
float TQvGDIManager::HandleEvaluateValue(const TQvGDIValue* value) const {
    switch (value->VType()) {
    case qgvtInteger:
    case qgvtColor: return float(value->GetAsInteger());
    case qgvtFloat:
    case qgvtString: return value->GetAsFloat();
    default: throw EQvGDIError(QStringLiteral("__TODO__"));
    }
}

// Each name the compiler meets is resolved to a cell, flagged as a formula reference, and numbered
// by its position in FRefs; the compiled code uses that number. On failure the ptgs are cleared so
// the formula counts as uncompiled.
bool TQvGDIManager::CompileFormula(TQvGDIFormula& formula) {
    formula.ClearPtgs();
    const auto resolve = [&](const QString& name, uint32_t& ref) {
        TQvGDIValue* cell = HandleFormulaName(name);
        if (!cell)
            return false;
        cell->SetFlag(qgvoFormulaRef, true);
        ref = uint32_t(formula.FRefs.size());
        formula.FRefs.push_back(cell);
        return true;
    };
    const auto sink = [this](const QString& text) { Error(text); };
    if (XLSCompileFormula(formula.FExpr, sink, resolve, formula.FPtgs))
        return true;
    formula.ClearPtgs();
    return false;
}

// A formula that refers to any freed cell loses its code, so Evaluate skips it until it is
// compiled again. FGoneRefs is emptied once every formula has been checked.
void TQvGDIManager::UnbindGoneReferences() {
    if (FGoneRefs.isEmpty())
        return;
    for (TQvGDIValue* cell : FToCompile) {
        TQvGDIFormula* formula = cell->Formula();
        if (!formula)
            continue;
        for (TQvGDIValue* ref : formula->FRefs)
            if (FGoneRefs.contains(ref)) {
                // Compiled again at the next update; until then the cell
                // keeps its value.
                formula->ClearPtgs();
                ++FUncompiled;
                break;
            }
    }
    FGoneRefs.clear();
}

// Compiles every formula that has no code yet, after first unbinding those with freed references;
// already compiled formulas are kept. A compile error is reported and leaves the formula empty.
void TQvGDIManager::Compile() {
    UnbindGoneReferences();
    for (size_t i = 0; i < FToCompile.size(); ++i) {
        TQvGDIValue* cell = FToCompile[i];
        TQvGDIFormula* formula = cell->Formula();
        if (!formula || !formula->FPtgs.empty())
            continue;
        if (!acceptsNumbers(cell->VType())) {
            // A number has nowhere to go in such a cell; saying so once here
            // beats failing every repaint.
            const TQvGDIBaseObject* owner = cell->FOwner;
            Error(QStringLiteral("Formula result cannot be stored in value of object %1")
                      .arg(owner ? owner->Id() : QString()));
            continue;
        }
        try {
            CompileFormula(*formula);
        } catch (const EXLSFormulaError& e) {
            formula->ClearPtgs();
            Error(e.Message());
        }
    }
    FUncompiled = 0;
}

// Runs each compiled formula and stores numeric results. A non-numeric result or a thrown
// exception leaves the cell unchanged. FEvaluating names the formula being run and is reset at the
// end.
void TQvGDIManager::Evaluate() {
    UnbindGoneReferences();
    // Result texts carry the user's decimal separator: when it changed, the
    // texts the formulas remember are stale.
    const QString point = QLocale().decimalPoint();
    const bool pointChanged = point != FResultPoint;
    FResultPoint = point;
    for (size_t i = 0; i < FToCompile.size(); ++i) {
        TQvGDIValue* cell = FToCompile[i];
        TQvGDIFormula* formula = cell->Formula();
        if (!formula)
            continue;
        if (pointChanged)
            formula->FShownKnown = false;
        if (formula->FPtgs.empty())
            continue;
        TXLSFormulaValue result;
        try {
            FEvaluating = formula;
            result = FEvaluate.Evaluate(formula->FPtgs.data(), formula->FPtgs.size());
        } catch (const std::exception&) {
            continue; // a faulty formula leaves its cell as it was
        }
        if (result.IsNumber())
            storeResult(*cell, *formula, result.vFloat);
    }
    FEvaluating = nullptr;
}

// A one-off evaluation of a text expression, not tied to any cell. It returns 0 when the
// expression fails to compile or gives no number.
float TQvGDIManager::EvaluateAsFloat(const QString& expr) {
    TQvGDIFormula formula;
    formula.FExpr = expr;
    if (!CompileFormula(formula))
        return 0;
    FEvaluating = &formula;
    // This guard clears FEvaluating on every exit, including when Evaluate throws, so it never
    // keeps pointing at the local formula.
    struct Unset {
        const TQvGDIFormula*& pointer;
        ~Unset() { pointer = nullptr; }
    } unset{FEvaluating};
    const TXLSFormulaValue result = FEvaluate.Evaluate(formula.FPtgs.data(), formula.FPtgs.size());
    return result.IsNumber() ? float(result.vFloat) : 0.0f;
}
