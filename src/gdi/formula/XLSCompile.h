#pragma once
// Formula text to compiled form in one step: tokenise, then encode.

#include "XLSFormulaEncoder.h"

// False, with APtgs empty, when the text is blank or nothing could be
// encoded; syntax errors are reported through AErrors either way. Throws
// EXLSFormulaError when the compiled form outgrows the encoder's buffer.
bool XLSCompileFormula(const QString& expr, const TXLSErrorSink& errors,
                       const TXLSFormulaEncoder::TNameResolver& resolver, std::vector<uint8_t>& ptgs);
