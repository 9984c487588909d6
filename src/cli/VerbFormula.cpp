// lnota formula: computes one formula with the drawing kit's engine, so a
// formula for a template can be tried out without the program.
#include "CliVerb.h"

#include "XLSCompile.h"
#include "XLSFormulaEvaluator.h"
#include "XLSValueConvert.h"

#include <QTextStream>

namespace {

// A list of areas shows only its first value. Other value types, and an empty list, print as "0".
QString resultText(const TXLSFormulaValue& value) {
    const TXLSFormulaValue& v =
        value.ValType == xfvtAreaList && value.vArray && !value.vArray->empty() ? value.vArray->front() : value;
    switch (v.ValType) {
    case xfvtFloat: return XLSNumberText(v.vFloat);
    case xfvtBoolean: return v.vBool ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case xfvtError: return QLatin1String(Xc12CellErrorNames[v.vErr]);
    case xfvtString: return v.vStr;
    default: return QStringLiteral("0");
    }
}

} // namespace

static CliVerb verb("formula", "'EXPR'", "compute a formula (with or without its leading \"=\")",
                    [](const QStringList& args) -> int {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: lnota formula 'EXPR'\n";
        return 2;
    }
    QString expr = args[0];
    // Leading spaces before "=" are allowed. For "  =1+2", indexOf finds 2, so expr becomes "1+2".
    if (expr.trimmed().startsWith(u'='))
        expr = expr.mid(expr.indexOf(u'=') + 1);
    QStringList messages;
    const auto sink = [&messages](const QString& text) { messages << text; };
    // A drawing gives names their values; here there is none.
    const auto noNames = [](const QString&, uint32_t&) { return false; };
    // The compiled tokens that the evaluator runs.
    std::vector<uint8_t> ptgs;
    try {
        XLSCompileFormula(expr, sink, noNames, ptgs);
    } catch (const EXLSFormulaError& e) {
        messages << e.Message();
    }
    // Any message from compiling counts as a failure. An empty token list with no message is
    // reported as the "no expression" error.
    if (!messages.isEmpty() || ptgs.empty()) {
        for (const QString& m : messages)
            err << m << '\n';
        if (messages.isEmpty())
            err << "Error " << XLSErr::NoExpression << ": \n";
        return 1;
    }
    TXLSFormulaEvaluator evaluator(sink);
    try {
        out << resultText(evaluator.Evaluate(ptgs.data(), ptgs.size())) << '\n';
    } catch (const EXLSFormulaError& e) {
        messages << e.Message();
    }
    // The result is flushed before any messages go to stderr, so it appears first.
    out.flush();
    for (const QString& m : messages)
        err << m << '\n';
    // Messages raised while evaluating give exit status 1 even when a result was printed.
    return messages.isEmpty() ? 0 : 1;
});
