#pragma once
// TXLSFormulaEvaluator runs a compiled formula on a value stack that lives
// as long as the evaluator and only grows. Referenced values come from
// OnValue; calls of unknown functions go to OnUserFunction (#N/A without
// one). Not re-entrant: one evaluator serves one manager's formulas.

#include "XLSFormulaTypes.h"

#include <span>

class TXLSFormulaEvaluator {
  public:
    using TValueEvent = std::function<float(uint32_t ref)>;
    using TUserFunctionEvent = std::function<TXLSFormulaValue(
        const QString& name, std::span<const TXLSFormulaValue> args)>;

    explicit TXLSFormulaEvaluator(TXLSErrorSink errors) : FErrors(std::move(errors)) {}

    // The result of the compiled form (an empty result is the number 0).
    // Throws EXLSFormulaError on a malformed form ("Empty stack", "Illegal
    // ptgs", "Invalid ptgs: %.2X") and passes on what OnValue throws.
    TXLSFormulaValue Evaluate(const uint8_t* ptgs, size_t size);

    TValueEvent OnValue;
    TUserFunctionEvent OnUserFunction;

  private:
    TXLSFormulaValue& NextSlot();
    void Push(TXLSFormulaValue value);
    // The same as Push(XLSNumber(AValue)).
    void PushNumber(double value);
    TXLSFormulaValue& Top(size_t depth = 0);
    void Pop(size_t count);
    void Binary(uint8_t code);
    void Call(uint16_t id, int argc, bool counted);
    void Need(const uint8_t* p, const uint8_t* end, size_t bytes) const;

    TXLSErrorSink FErrors;
    std::vector<TXLSFormulaValue> FStack;
    size_t FSP = 0;
};
