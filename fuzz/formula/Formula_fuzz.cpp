// Compiles arbitrary text as a formula, names with a full stop bound to a
// value, and evaluates what was compiled. Syntax faults are reports, and
// EXLSFormulaError the only exception; anything else is a finding.
#include "XLSCompile.h"
#include "XLSFormulaEvaluator.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    int messages = 0;
    const auto sink = [&messages](const QString&) { ++messages; };
    uint32_t bound = 0;
    const auto resolve = [&bound](const QString& name, uint32_t& ref) {
        ref = bound++;
        return name.contains(u'.');
    };
    std::vector<uint8_t> ptgs;
    try {
        XLSCompileFormula(text, sink, resolve, ptgs);
    } catch (const EXLSFormulaError&) {
        return 0; // the encoder's buffer is full
    }
    TXLSFormulaEvaluator evaluator(sink);
    evaluator.OnValue = [bound](uint32_t ref) {
        if (ref >= bound)
            __builtin_trap(); // a reference the encoder never handed out
        return 1.5f;
    };
    try {
        evaluator.Evaluate(ptgs.data(), ptgs.size());
    } catch (const EXLSFormulaError&) {
    }
    return 0;
}
