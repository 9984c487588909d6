/*
 * Tokenises, then encodes. The output is cleared first, so a tokenizer failure leaves it empty;
 * true only when encoding produced bytes.
 */
#include "XLSCompile.h"

#include "XLSTokenizer.h"

bool XLSCompileFormula(const QString& expr, const TXLSErrorSink& errors,
                       const TXLSFormulaEncoder::TNameResolver& resolver, std::vector<uint8_t>& ptgs) {
    ptgs.clear();
    TXLSTokenList tokens;
    if (!TXLSTokenizer(errors).Tokenize(expr, tokens))
        return false;
    ptgs = TXLSFormulaEncoder(errors, resolver).Encode(tokens);
    return !ptgs.empty();
}
