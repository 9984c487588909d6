// The engine on its own: syntax errors and their codes, the compiled form
// (ranks, associativity, calls and their counts), the evaluator's rules for
// mixed kinds, its faults, and the function table.

#include "XLSCompile.h"
#include "XLSFormulaEvaluator.h"
#include "XLSFuncTable.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

struct Outcome {
    QStringList messages;
    std::vector<uint8_t> ptgs;
    // The kind letter is n, b, e or s for a value, x for a thrown error and ? for anything else.
    // It stays empty when nothing was compiled.
    QString result; // kind letter and text
};

Outcome run(const QString& expr) {
    Outcome o;
    const auto sink = [&o](const QString& text) { o.messages << text; };
    // ref is set to 7 for every name, but only "ed.value" is accepted, so any other name is
    // reported as unknown.
    XLSCompileFormula(expr, sink, [](const QString& name, uint32_t& ref) {
        ref = 7;
        return name == QLatin1String("ed.value");
    }, o.ptgs);
    TXLSFormulaEvaluator evaluator(sink);
    // ref 7 gives 2.5, so "ed.value*2" evaluates to 5.
    evaluator.OnValue = [](uint32_t ref) { return ref == 7 ? 2.5f : -1.0f; };
    // A failed compile leaves ptgs empty and skips evaluation. Errors thrown by the compiler
    // itself are not caught here and reach the caller.
    if (o.ptgs.empty())
        return o;
    TXLSFormulaValue v;
    try {
        v = evaluator.Evaluate(o.ptgs.data(), o.ptgs.size());
    } catch (const EXLSFormulaError& e) {
        o.result = u'x' + e.Message();
        return o;
    }
    switch (v.ValType) {
    // QString::number defaults to 'g' with 6 significant digits, so results read like "64" or
    // "1.5".
    case xfvtFloat: o.result = u'n' + QString::number(v.vFloat); break;
    case xfvtBoolean: o.result = v.vBool ? QStringLiteral("bTRUE") : QStringLiteral("bFALSE"); break;
    case xfvtError: o.result = u'e' + QLatin1String(Xc12CellErrorNames[v.vErr]); break;
    case xfvtString: o.result = u's' + v.vStr; break;
    default: o.result = QStringLiteral("?"); break;
    }
    return o;
}

TEST(XLSFormulaTest, SyntaxErrorsAreReportedWithTheirCodes) {
    struct Case {
        const char* expr;
        QStringList messages;
    };
    const Case cases[] = {
        {"1+", {"Error 4006: "}},
        {"1+)", {"Error 4006: ", "Error 4006: "}},
        {"1E+", {"Error 4002: "}},
        {".", {"Error 4003: "}},
        {"\"abc", {"Error 4004: "}},
        {"{1,+}", {"Error 4005: "}},
        {"{1,2;3}", {"Error 4022: "}},
        {"SUM(1", {"Error 4007: "}},
        {"-", {"Error 4008: -"}},
        {"2*+", {"Error 4008: +"}},
        {",1", {"Error 4018: "}},
        {"'Sheet", {"Error 4011: Sheet"}},
        {"1 @", {"Error 4006: "}},
        {"nosuch.name", {"Unknown value nosuch.name"}},
        {"1,2", {}},
        {"SUM(1,,2)", {}},
    };
    // The whole list is compared, so both the count and the order of messages matter. "1+)" must
    // report twice, and the last two cases must report nothing.
    for (const Case& c : cases)
        EXPECT_EQ(run(QString::fromLatin1(c.expr)).messages, c.messages) << c.expr;
}

TEST(XLSFormulaTest, CompiledFormIsPostfixWithRanks) {
    struct Case {
        const char* expr;
        std::vector<uint8_t> ptgs;
    };
    const Case cases[] = {
        {"1+2", {0x89, 1, 0, 0, 0, 0x89, 2, 0, 0, 0, 3}},
        // Unary minus binds before ^, equal ranks go left to right.
        {"-2^2", {0x89, 2, 0, 0, 0, 19, 0x89, 2, 0, 0, 0, 7}},
        {"1-2-3", {0x89, 1, 0, 0, 0, 0x89, 2, 0, 0, 0, 4, 0x89, 3, 0, 0, 0, 4}},
        {"1+2*3", {0x89, 1, 0, 0, 0, 0x89, 2, 0, 0, 0, 0x89, 3, 0, 0, 0, 5, 3}},
        {"(1)", {0x89, 1, 0, 0, 0, 21}},
        {"1%", {0x89, 1, 0, 0, 0, 20}},
        {"1 <2", {0x89, 1, 0, 0, 0, 0xA0, 1, 0x89, 2, 0, 0, 0, 9}},
        {"TRUE", {29, 1}},
        {"#N/A", {28, 7}},
        {"\"ab\"", {0x8A, 2, 0, 'a', 0, 'b', 0}},
        {"ed.value", {0xFD, 7, 0, 0, 0}},
        {"PI()", {0x81, 19, 0}},
        {"SUM()", {0x82, 0, 4, 0}},
        {"SUM(1,)", {0x89, 1, 0, 0, 0, 0xF1, 0x82, 2, 4, 0}},
        {"SUM(,1)", {0xF1, 0x89, 1, 0, 0, 0, 0x82, 2, 4, 0}},
        // A fixed function called with the wrong count carries the count.
        {"ABS(1,2)", {0x89, 1, 0, 0, 0, 0x89, 2, 0, 0, 0, 0x82, 2, 24, 0}},
        {"F(1)", {0x89, 1, 0, 0, 0, 0xF2, 1, 1, 0, 'F', 0}},
        {"{1,2}", {0x89, 1, 0, 0, 0, 0x89, 2, 0, 0, 0, 0x80, 1, 0, 2, 0, 0, 0}},
        // A cell reference means nothing in a drawing.
        {"abc12", {}},
    };
    // Each vector must match byte for byte; "abc12" must compile to nothing at all.
    for (const Case& c : cases)
        EXPECT_EQ(run(QString::fromLatin1(c.expr)).ptgs, c.ptgs) << c.expr;
    // More arguments than the count byte holds: reported, not compiled.
    const Outcome many = run(QStringLiteral("SUM(%1)").arg(QStringLiteral("1,").repeated(255) + u'1'));
    EXPECT_TRUE(many.ptgs.empty());
    EXPECT_EQ(many.messages, QStringList(QStringLiteral("Error 4021: SUM(255)")));
    // This number does not compile to the 5-byte form used for the small numbers above. Only its
    // length and first byte are checked.
    const std::vector<uint8_t> big = run(QStringLiteral("3000000000")).ptgs;
    ASSERT_EQ(big.size(), 9u);
    EXPECT_EQ(big[0], 31);
}

TEST(XLSFormulaTest, EvaluatesOperatorsAndMixedKinds) {
    const QLocale saved;
    // The default locale is fixed so that texts such as "a"&1.5 come out the same on any machine.
    // It is restored after the loop, which has no fatal assertion that could skip the restore.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        const char* expr;
        const char* result;
    };
    const Case cases[] = {
        {"ed.value*2", "n5"},
        {"2^3^2", "n64"},
        {"-2^2", "e#NUM!"},
        {"1/0", "e#DIV/0!"},
        {"1E38*10", "e#NUM!"},
        {"\"a\"&1", "sa1"},
        {"\"a\"&1.5", "sa1.5"},
        {"\"x\"&TRUE", "sxTRUE"},
        {"1<\"a\"", "bTRUE"},
        {"TRUE>1", "bTRUE"},
        // Texts below booleans, as in the spreadsheet.
        {"\"a\"<TRUE", "bTRUE"},
        {"\"z\"=TRUE", "bFALSE"},
        {"\"ABC\"=\"abc\"", "bTRUE"},
        {"#N/A=1", "e#N/A"},
        {"1+#DIV/0!+#N/A", "e#DIV/0!"},
        {"\"2\"*\"3\"", "n6"},
        {"\"x\"*1", "e#VALUE!"},
        {"IF(,1,2)", "n2"},
        {"IF(TRUE,)", "n0"},
        // Functions that need a worksheet give #N/A, counting works.
        {"SUMPRODUCT(1,2)", "e#N/A"},
        {"COUNT(1,\"2\",\"a\",TRUE)", "n3"},
        {"COUNTA(1,,\"a\")", "n2"},
        {"sum(1)", "e#N/A"},
        {"_xlfn.STDEV.S(1,2,3)", "n1"},
        {"1 2", "e#NULL!"},
        {"LEN(REPT(\"ab\",16383)&\"c\")", "n32767"},
        {"REPT(\"ab\",16384)", "e#VALUE!"},
        {"REPT(\"ab\",16383)&\"cd\"", "e#VALUE!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(QString::fromLatin1(c.expr)).result, QString::fromLatin1(c.result)) << c.expr;
    QLocale::setDefault(saved);
}

TEST(XLSFormulaTest, MalformedCompiledFormsRaise) {
    struct Case {
        std::vector<uint8_t> ptgs;
        const char* message;
    };
    const Case cases[] = {
        {{3}, "Empty stack"},
        {{0}, "Illegal ptgs"},
        {{0x55}, "Invalid ptgs: 55"},
        {{0x89, 1}, "Invalid ptgs: 89"},
        {{0x81, 0x39, 0x30}, "Unknown function id \"12345\""},
    };
    for (const Case& c : cases) {
        // A null sink means the evaluator has nowhere to report, so each fault must surface as a
        // throw. Returning normally counts as a failure.
        TXLSFormulaEvaluator evaluator(nullptr);
        try {
            evaluator.Evaluate(c.ptgs.data(), c.ptgs.size());
            ADD_FAILURE() << c.message;
        } catch (const EXLSFormulaError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
}

TEST(XLSFormulaTest, TooLongFormulaOverflowsTheEncoderBuffer) {
    // Each number takes 5 + 4 bytes of the buffer and each "+" 1 + 4.
    const auto sum = [](int terms) {
        return QStringLiteral("1") + QStringLiteral("+1").repeated(terms - 1);
    };
    // 4681 numbers at 5 bytes and 4680 operators at 1 byte are compiled. Counted as the buffer
    // counts, they use 4681 × 9 + 4680 × 5 = 65529 bytes.
    EXPECT_EQ(run(sum(4681)).ptgs.size(), 4681u * 5 + 4680);
    try {
        // One more term needs 4682 × 9 + 4681 × 5 = 65543 bytes, so the buffer's limit lies
        // between these two sums.
        run(sum(4682));
        ADD_FAILURE() << "no overflow";
    } catch (const EXLSFormulaError& e) {
        EXPECT_EQ(e.Message(), u"Out of memory in Encode Formula");
    }
}

TEST(XLSFormulaTest, FunctionTableIsConsistent) {
    QSet<uint16_t> ids;
    for (const TXc12FuncData* f : XLSAllFunctions()) {
        const QString name = QLatin1String(f->Name);
        EXPECT_EQ(name, name.toUpper());
        EXPECT_FALSE(ids.contains(f->Id)) << f->Name;
        ids.insert(f->Id);
        EXPECT_LE(f->Min, f->Max) << f->Name;
        // The lookup by id must return the same table entry, not a copy. This only holds because
        // each id occurs once, as checked above.
        EXPECT_EQ(&XLSFunctionById(f->Id), f);
    }
    // Every function with a worked body has one.
    const char* const worked[] = {
        "ABS", "ACCRINT", "ACOS", "ACOSH", "AGGREGATE", "AND", "ASIN", "ASINH", "ATAN", "ATAN2",
        "ATANH", "AVEDEV", "AVERAGE", "AVERAGEA", "CEILING", "CEILING.PRECISE", "CHAR", "CHOOSE",
        "CLEAN", "CODE", "CONCATENATE", "COS", "COSH", "DATE", "DATEVALUE", "DB", "DDB", "DEGREES",
        "DEVSQ", "DOLLAR", "ERROR.TYPE", "EVEN", "EXACT", "EXP", "FALSE", "FIND", "FINDB", "FISHER",
        "FISHERINV", "FIXED", "FLOOR", "FLOOR.PRECISE", "FMOD", "FV", "GEOMEAN", "HARMEAN",
        "HYPERLINK", "IF", "IFERROR", "INT", "IPMT", "ISBLANK", "ISERR", "ISERROR", "ISLOGICAL",
        "ISNA", "ISNONTEXT", "ISNUMBER", "ISO.CEILING", "ISPMT", "ISTEXT", "KURT", "LARGE", "LEFT",
        "LEFTB", "LEN", "LENB", "LN", "LOG", "LOG10", "LOWER", "MAX", "MAXA", "MEDIAN", "MID",
        "MIDB", "MIN", "MINA", "MIRR", "MOD", "MODE", "MODE.SNGL", "N", "NA", "NETWORKDAYS",
        "NETWORKDAYS.INTL", "NOT", "NOW", "NPER", "NPV", "ODD", "OR", "PERCENTILE", "PERCENTILE.EXC",
        "PERCENTILE.INC", "PI", "PMT", "POWER", "PPMT", "PROB", "PRODUCT", "PROPER", "PV", "QUARTILE",
        "QUARTILE.EXC", "QUARTILE.INC", "QUOTIENT", "RADIANS", "RAND", "RATE", "REPLACE", "REPLACEB",
        "REPT", "RIGHT", "RIGHTB", "ROMAN", "ROUND", "ROUNDDOWN", "ROUNDUP", "SEARCH", "SEARCHB",
        "SIGN", "SIN", "SINH", "SKEW", "SLN", "SMALL", "SQRT", "STANDARDIZE", "STDEV", "STDEV.P",
        "STDEV.S", "STDEVA", "STDEVP", "STDEVPA", "SUBSTITUTE", "SUBTOTAL", "SUM", "SUMSQ", "SYD",
        "T", "TAN", "TANH", "TIME", "TIMEVALUE", "TODAY", "TRIM", "TRIMMEAN", "TRUE", "TRUNC", "TYPE",
        "UPPER", "VALUE", "VAR", "VAR.P", "VAR.S", "VARA", "VARP", "VARPA", "VDB", "WORKDAY",
        "WORKDAY.INTL"};
    for (const char* name : worked) {
        const TXc12FuncData* f = XLSFindFunction(QLatin1String(name));
        // ASSERT stops the test at the first missing name, so one missing function does not hide
        // behind the EXPECT on its body.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_NE(f->Body, nullptr) << name;
    }
    // FMOD is found by name and must carry id 9000.
    EXPECT_EQ(XLSFindFunction(QStringLiteral("FMOD"))->Id, 9000);
    EXPECT_EQ(XLSFindFunction(QStringLiteral("sum")), nullptr);
}

} // namespace
