/*
 * Splits formula text into a flat list of typed tokens in one pass from left to right. Tokenize
 * cuts leading and trailing blanks off as space tokens, then calls ReadItem until the end.
 * ReadItem tries, in a fixed order, parentheses, constants, signs, commas, operators, percent,
 * cell references, names, quoted sheet names and bracketed prefixes. The readers share FText,
 * FPos, FEnd (the end before trailing blanks), FDepth (open parentheses) and FTokens, all set by
 * Tokenize, which must run first. Errors go to the FErrors callback while reading continues, and
 * at the end ConvertSpaces types each space token as an intersection operator or as plain
 * whitespace.
 */
#include "XLSTokenizer.h"

#include <QStringView>

namespace {

// Only space, carriage return and line feed are blanks; a tab is not.
bool isBlank(QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; }
bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Every character above 191 counts as a letter, as in the Latin-1 range.
bool isLetter(QChar c) { return isAsciiLetter(c) || c.unicode() > 191; }
// A backslash may start a name but, unlike a dot, may not appear later in it.
bool isNameStart(QChar c) { return isLetter(c) || c == u'_' || c == u'\\'; }
bool isNamePart(QChar c) { return isLetter(c) || isDigit(c) || c == u'_' || c == u'.'; }

// Token types that can close an operand; the two ranges rely on the order of the TXLSTokenType
// enum.
bool isOperandEnd(TXLSTokenType t) {
    return (t >= xttConstErrNull && t <= xttConstString) || t == xttConstArrayEnd ||
           t == xttConstNumber || t == xttRPar || t == xttOpPercent ||
           (t >= xttRelCol && t <= xttR1C1AbsRow) || t == xttName;
}

// Token types that can open an operand, also relying on the enum order.
bool isOperandStart(TXLSTokenType t) {
    return (t >= xttConstErrNull && t <= xttConstArrayBegin) || t == xttConstNumber ||
           t == xttLPar || (t >= xttRelCol && t <= xttWorkbookName);
}

struct InfixOp {
    const char16_t* text;
    TXLSTokenType type;
};
// Two-character operators before their one-character prefixes.
constexpr InfixOp infixOps[] = {
    {u"^", xttOpHat},        {u"*", xttOpMult},         {u"/", xttOpDiv},
    {u"+", xttOpPlus},       {u"-", xttOpMinus},        {u"&", xttOpAmp},
    {u"=", xttOpEqual},      {u"<>", xttOpNotEqual},    {u"<=", xttOpLessEqual},
    {u">=", xttOpGreaterEqual}, {u"<", xttOpLess},      {u">", xttOpGreater},
    {u":", xttOpRange},
};

struct ErrorConst {
    const char16_t* text;
    TXLSTokenType type;
};
// Matched by prefix and without regard to case, so "#n/a" is read as #N/A.
constexpr ErrorConst errorConsts[] = {
    {u"#NULL!", xttConstErrNull},   {u"#DIV/0!", xttConstErrDiv0},
    {u"#VALUE!", xttConstErrValue}, {u"#REF!", xttConstErrRef},
    {u"#NAME?", xttConstErrName},   {u"#NUM!", xttConstErrNum},
    {u"#N/A", xttConstErrNA},       {u"#GETTING_DATA", xttConstErrGettingData},
};

} // namespace

// An optional "_xlfn." prefix is dropped, then the rest must begin with an ASCII letter and hold
// only letters, digits, underscores and dots: "_xlfn.CONCAT" and "LOG10" pass, "1X" and an empty
// name do not.
bool XLSIsFunctionName(const QString& name) {
    QStringView n(name);
    if (n.startsWith(u"_xlfn."))
        n = n.mid(6);
    if (n.isEmpty() || !isAsciiLetter(n[0]))
        return false;
    for (QChar c : n)
        if (!isAsciiLetter(c) && !isDigit(c) && c != u'_' && c != u'.')
            return false;
    return true;
}

// Returns false only for text that is empty or all blanks, which leaves the list empty; text with
// errors still returns true.
bool TXLSTokenizer::Tokenize(const QString& text, TXLSTokenList& tokens) {
    tokens.clear();
    FText = text;
    FTokens = &tokens;
    FDepth = 0;
    qsizetype lead = 0;
    while (lead < text.size() && isBlank(text[lead]))
        ++lead;
    if (lead == text.size())
        return false;
    FEnd = text.size();
    // Cannot run past the start, because the lead loop found at least one non-blank character.
    while (isBlank(text[FEnd - 1]))
        --FEnd;
    FPos = 0;
    if (lead > 0) {
        FPos = lead;
        // A space token keeps its length in vInt.
        Add(xttSpace, 0).vInt = lead;
    }
    while (FPos < FEnd) {
        if (isBlank(FText[FPos])) {
            const qsizetype start = FPos;
            SkipSpaces();
            Add(xttSpace, start).vInt = FPos - start;
        } else if (!ReadItem()) {
            Error(XLSErr::NoExpression);
            TXLSToken& t = Add(xttNone, FPos);
            t.ValueType = xtvtChar;
            t.vStr = FText[FPos];
            ++FPos;
            // Positions are stored as 16 bits, so every position is clamped to 0xFFFF.
            t.PosEnd = uint16_t(std::min<qsizetype>(FPos, 0xFFFF));
        }
    }
    if (FDepth > 0)
        Error(XLSErr::MissingRPar);
    // Skipped when an unterminated string has already moved FEnd to the end of the text.
    if (FEnd < text.size()) {
        FPos = text.size();
        Add(xttSpace, FEnd).vInt = text.size() - FEnd;
    }
    // Spaces can only be typed once their neighbours are known.
    ConvertSpaces();
    return true;
}

bool TXLSTokenizer::ReadItem() {
    const QChar c = FText[FPos];
    const qsizetype start = FPos;
    if (c == u'(') {
        ++FPos;
        ++FDepth;
        TXLSToken* last = FTokens->empty() ? nullptr : &FTokens->back();
        // When the token just before "(" is a name shaped like a function name, it becomes
        // xttFuncName and no xttLPar is added; with a space in between, as in "SUM (", a normal
        // xttLPar is added.
        if (last && last->TokenType == xttName && XLSIsFunctionName(last->vStr))
            last->TokenType = xttFuncName;
        else
            Add(xttLPar, start);
        return true;
    }
    if (c == u')') {
        // An unmatched ")" is left to the caller, which turns it into an error token.
        if (FDepth == 0)
            return false;
        --FDepth;
        ++FPos;
        Add(xttRPar, start);
        return true;
    }
    if (ReadConstant())
        return true;
    // A sign is unary only where an operand may begin; after an operand it falls through to
    // ReadOperator as a binary operator, so "1-2" yields xttOpMinus.
    if ((c == u'-' || c == u'+') && PrefixAllowed()) {
        ++FPos;
        Add(c == u'-' ? xttOpUMinus : xttOpUPlus, start);
        CheckOperand(XLSErr::PrefixNoOperand, c);
        return true;
    }
    if (c == u',') {
        ++FPos;
        Add(xttComma, start);
        return true;
    }
    if (ReadOperator())
        return true;
    if (c == u'%') {
        ++FPos;
        Add(xttOpPercent, start);
        return true;
    }
    // References are tried before names, so "A1" is a reference and "ABC" falls through to a name.
    if (ReadReference() || ReadName())
        return true;
    if (c == u'\'')
        return ReadQuotedSheet();
    if (c == u'[')
        return ReadBracketed();
    return false;
}

// Also called for array elements, which keep only the logical results.
bool TXLSTokenizer::ReadConstant() {
    const QStringView rest = QStringView(FText).mid(FPos, FEnd - FPos);
    for (const auto& [word, type] : {std::pair{u"TRUE", xttConstLogicalTrue},
                                     std::pair{u"FALSE", xttConstLogicalFalse}}) {
        const QStringView w(word);
        if (rest.startsWith(w) &&
            (rest.size() == w.size() || (!isNamePart(rest[w.size()]) && rest[w.size()] != u'('))) {
            Add(type, FPos);
            FPos += w.size();
            // Add took FPos before it was advanced, so the end position is set again here.
            FTokens->back().PosEnd = uint16_t(std::min<qsizetype>(FPos, 0xFFFF));
            return true;
        }
    }
    // A row range such as 1:3 is a reference, not a number.
    qsizetype i = 0;
    while (i < rest.size() && isDigit(rest[i]))
        ++i;
    if (i > 0 && i + 1 < rest.size() && rest[i] == u':' && isDigit(rest[i + 1])) {
        qsizetype j = i + 1;
        while (j < rest.size() && isDigit(rest[j]))
            ++j;
        // "1:3" becomes a row-range token with vStr "1:3"; "1:3A" fails this test and is read as a
        // number instead.
        if (j == rest.size() || !isNamePart(rest[j])) {
            Add(xttRelRow, FPos).vStr = rest.left(j).toString();
            FPos += j;
            return true;
        }
    }
    // rest is never empty here, because ReadItem is called only while FPos < FEnd.
    const QChar c = rest[0];
    if (isDigit(c) || c == u'.')
        return ReadNumber();
    if (c == u'"')
        return ReadString();
    if (c == u'#')
        return ReadErrorConstant();
    if (c == u'{')
        return ReadArray();
    return false;
}

bool TXLSTokenizer::ReadNumber() {
    const qsizetype start = FPos;
    while (FPos < FEnd && isDigit(FText[FPos]))
        ++FPos;
    if (FPos < FEnd && FText[FPos] == u'.') {
        ++FPos;
        const qsizetype digits = FPos;
        while (FPos < FEnd && isDigit(FText[FPos]))
            ++FPos;
        // Only a dot with no digits on either side is refused, so "5." and ".5" are numbers and a
        // lone "." is an error token.
        if (digits == start + 1 && FPos == digits) {
            Error(XLSErr::DecNoDigits);
            Add(xttNone, start).vStr = QStringLiteral(".");
            return true;
        }
    }
    if (FPos < FEnd && (FText[FPos] == u'E' || FText[FPos] == u'e')) {
        ++FPos;
        if (FPos < FEnd && (FText[FPos] == u'+' || FText[FPos] == u'-'))
            ++FPos;
        const qsizetype digits = FPos;
        while (FPos < FEnd && isDigit(FText[FPos]))
            ++FPos;
        // "1E" or "1E+" without exponent digits is reported and kept as an xttNone token with its
        // raw text.
        if (FPos == digits) {
            Error(XLSErr::ExpNoDigits);
            Add(xttNone, start).vStr = FText.mid(start, FPos - start);
            return true;
        }
    }
    TXLSToken& t = Add(xttConstNumber, start);
    t.ValueType = xtvtFloat;
    t.vFloat = FText.mid(start, FPos - start).toDouble();
    return true;
}

bool TXLSTokenizer::ReadString() {
    const qsizetype start = FPos++;
    QString value;
    for (;;) {
        if (FPos >= FEnd) {
            // The trailing blanks belong to the unterminated text.
            value += FText.mid(FEnd);
            // Moving FEnd to the end ends the main loop and stops Tokenize from adding a trailing
            // space token.
            FPos = FEnd = FText.size();
            Error(XLSErr::UnterminatedString);
            break;
        }
        const QChar c = FText[FPos++];
        if (c == u'"') {
            // A doubled quote stands for one quote, so "a""b" yields a"b.
            if (FPos < FEnd && FText[FPos] == u'"') {
                value += c;
                ++FPos;
                continue;
            }
            break;
        }
        value += c;
    }
    TXLSToken& t = Add(xttConstString, start);
    t.ValueType = xtvtString;
    t.vStr = value;
    return true;
}

bool TXLSTokenizer::ReadErrorConstant() {
    const QStringView rest = QStringView(FText).mid(FPos, FEnd - FPos);
    for (const auto& [text, type] : errorConsts) {
        const QStringView e(text);
        if (rest.startsWith(e, Qt::CaseInsensitive)) {
            Add(type, FPos);
            FPos += e.size();
            FTokens->back().PosEnd = uint16_t(std::min<qsizetype>(FPos, 0xFFFF));
            return true;
        }
    }
    // An unknown "#" text yields no token here, and ReadItem goes on with its other readers.
    return false;
}

bool TXLSTokenizer::ReadArrayElement() {
    SkipSpaces();
    if (FPos >= FEnd)
        return false;
    const qsizetype start = FPos;
    bool negative = false;
    // A sign is only allowed in front of a number: for the other kinds, start == FPos is false
    // once a sign has been read.
    if (FText[FPos] == u'-' || FText[FPos] == u'+') {
        negative = FText[FPos] == u'-';
        ++FPos;
    }
    const QChar c = FPos < FEnd ? FText[FPos] : QChar();
    const size_t before = FTokens->size();
    bool ok = false;
    if (isDigit(c) || c == u'.')
        ok = ReadNumber() && FTokens->back().TokenType == xttConstNumber;
    else if (start == FPos && c == u'"')
        ok = ReadString();
    else if (start == FPos && c == u'#')
        ok = ReadErrorConstant();
    else if (start == FPos)
        ok = ReadConstant() && (FTokens->back().TokenType == xttConstLogicalTrue ||
                                FTokens->back().TokenType == xttConstLogicalFalse);
    if (!ok) {
        // Every token a failed element added is removed again, including those of a nested array.
        FTokens->resize(before);
        return false;
    }
    if (negative)
        FTokens->back().vFloat = -FTokens->back().vFloat;
    SkipSpaces();
    return true;
}

bool TXLSTokenizer::ReadArray() {
    const qsizetype start = FPos++;
    const size_t first = FTokens->size();
    Add(xttConstArrayBegin, start);
    int rows = 1, cols = 0, col = 0;
    bool ok = true;
    int error = XLSErr::BadArray;
    for (;;) {
        if (!ReadArrayElement()) {
            ok = false;
            break;
        }
        ++col;
        const QChar c = FPos < FEnd ? FText[FPos] : QChar();
        // Steps past the separator; when the text has run out, the branch at the bottom steps
        // back.
        ++FPos;
        if (c == u',')
            continue;
        if (c == u';' || c == u'}') {
            // The first row fixes the column count, and every later row must match it.
            if (rows == 1)
                cols = col;
            else if (col != cols) {
                error = XLSErr::ArrayRows;
                ok = false;
                break;
            }
            col = 0;
            if (c == u'}')
                break;
            ++rows;
            continue;
        }
        --FPos;
        ok = false;
        break;
    }
    if (!ok) {
        Error(error);
        while (FPos < FEnd && FText[FPos] != u'}')
            ++FPos;
        // Recovery skips to and past the next "}", drops all tokens of the array and leaves one
        // xttNone token holding the raw text.
        FPos = std::min(FPos + 1, FEnd);
        FTokens->resize(first);
        Add(xttNone, start).vStr = FText.mid(start, FPos - start);
        return true;
    }
    TXLSToken& end = Add(xttConstArrayEnd, FPos - 1);
    end.ValueType = xtvtInteger;
    // The shape is packed as rows in the upper bits and columns in the lower 16: {1,2;3,4} gives
    // (2 << 16) | 2 = 131074.
    end.vInt = (int64_t(rows) << 16) | cols;
    return true;
}

bool TXLSTokenizer::ReadOperator() {
    const QStringView rest = QStringView(FText).mid(FPos, FEnd - FPos);
    // The first entry of the table that matches wins.
    for (const auto& [text, type] : infixOps) {
        const QStringView op(text);
        if (!rest.startsWith(op))
            continue;
        Add(type, FPos);
        FPos += op.size();
        FTokens->back().PosEnd = uint16_t(std::min<qsizetype>(FPos, 0xFFFF));
        CheckOperand(XLSErr::NoExpression, QString());
        return true;
    }
    return false;
}

bool TXLSTokenizer::ReadReference() {
    const QStringView rest = QStringView(FText).mid(FPos, FEnd - FPos);
    qsizetype i = 0;
    if (i < rest.size() && rest[i] == u'$')
        ++i;
    const qsizetype colStart = i;
    int column = 0;
    // At most four letters are read, so a run of four fails the three-letter limit; column 16384
    // is XFD. "AB12" gives column 1 * 26 + 2 = 28 and row 12.
    while (i < rest.size() && isAsciiLetter(rest[i]) && i - colStart < 4) {
        column = column * 26 + (rest[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    const qsizetype letters = i - colStart;
    if (letters < 1 || letters > 3 || column > 16384)
        return false;
    const qsizetype afterCol = i;
    if (i < rest.size() && rest[i] == u'$')
        ++i;
    const qsizetype rowStart = i;
    int64_t row = 0;
    while (i < rest.size() && isDigit(rest[i]) && i - rowStart < 10) {
        row = row * 10 + (rest[i].unicode() - '0');
        ++i;
    }
    const qsizetype digits = i - rowStart;
    // With no row digits, only a column range is accepted: "A:C" becomes one xttRelCol token with
    // vStr "A:C".
    if (digits == 0) {
        // A column range (A:C) or nothing.
        qsizetype j = afterCol;
        if (j < rest.size() && rest[j] == u':') {
            ++j;
            if (j < rest.size() && rest[j] == u'$')
                ++j;
            const qsizetype l = j;
            while (j < rest.size() && isAsciiLetter(rest[j]))
                ++j;
            if (j > l && j - l <= 3 && (j == rest.size() || !isNamePart(rest[j]))) {
                Add(xttRelCol, FPos).vStr = rest.left(j).toString();
                FPos += j;
                return true;
            }
        }
        return false;
    }
    if (digits > 9 || row < 1 || row > 1048577)
        return false;
    // A reference followed by a name character or "(" is given up, so "LOG10(" becomes a name and
    // then a function name.
    if (i < rest.size() && (isNamePart(rest[i]) || rest[i] == u'('))
        return false;
    // Single cells share the token type with column ranges, and the text, dollar signs included,
    // goes in vStr.
    Add(xttRelCol, FPos).vStr = rest.left(i).toString();
    FPos += i;
    return true;
}

bool TXLSTokenizer::ReadName() {
    if (!isNameStart(FText[FPos]))
        return false;
    const qsizetype start = FPos++;
    while (FPos < FEnd && isNamePart(FText[FPos]))
        ++FPos;
    const QString name = FText.mid(start, FPos - start);
    // A name followed by "!" is a sheet prefix: "Sheet1!" fails as a reference (four letters) and
    // becomes xttSheetName.
    if (FPos < FEnd && FText[FPos] == u'!') {
        ++FPos;
        Add(xttSheetName, start).vStr = name;
        return true;
    }
    TXLSToken& t = Add(xttName, start);
    t.ValueType = xtvtIdetifier;
    t.vStr = name;
    return true;
}

bool TXLSTokenizer::ReadQuotedSheet() {
    const qsizetype start = FPos++;
    QString name;
    while (FPos < FEnd) {
        const QChar c = FText[FPos++];
        if (c == u'\'') {
            // Inside the quotes a doubled apostrophe stands for one.
            if (FPos < FEnd && FText[FPos] == u'\'') {
                name += c;
                ++FPos;
                continue;
            }
            if (FPos < FEnd && FText[FPos] == u'!') {
                ++FPos;
                Add(xttSheetName, start).vStr = name;
                return true;
            }
            break;
        }
        name += c;
    }
    // A quoted name not closed by "'!" is reported, but the token is still added so reading goes
    // on after it.
    Error(XLSErr::BadSheet, name);
    Add(xttNone, start).vStr = name;
    return true;
}

bool TXLSTokenizer::ReadBracketed() {
    const qsizetype start = FPos;
    const qsizetype close = FText.indexOf(u']', FPos);
    // The "]" must lie before the trailing blanks; without one the rest of the text becomes one
    // error token and reading stops.
    if (close < 0 || close >= FEnd) {
        Error(XLSErr::BadSheet + 2, FText.mid(start));
        FPos = FEnd;
        Add(xttNone, start);
        return true;
    }
    FPos = close + 1;
    // Brackets followed by a name or a quoted sheet are a workbook prefix, and anything else is a
    // table reference; vStr holds the text between the brackets.
    const bool workbook = FPos < FEnd && (isNameStart(FText[FPos]) || FText[FPos] == u'\'');
    // Structured table references have no meaning here: their token stops
    // the encoder like an unknown character.
    Add(workbook ? xttWorkbookName : xttTable, start).vStr = FText.mid(start + 1, close - start - 1);
    return true;
}

void TXLSTokenizer::SkipSpaces() {
    while (FPos < FEnd && isBlank(FText[FPos]))
        ++FPos;
}

// An operator needs something behind it; a lone one is reported.
void TXLSTokenizer::CheckOperand(int code, const QString& text) {
    qsizetype i = FPos;
    while (i < FEnd && isBlank(FText[i]))
        ++i;
    if (i >= FEnd || FText[i] == u')' || FText[i] == u',')
        Error(code, text);
}

// Space tokens are skipped; an empty list gives xttNone.
TXLSTokenType TXLSTokenizer::LastType() const {
    for (auto it = FTokens->rbegin(); it != FTokens->rend(); ++it)
        if (it->TokenType != xttSpace)
            return it->TokenType;
    return xttNone;
}

// A sign is unary at the start and after a comma, "(", a function name, a binary operator or ":":
// in "2*-3" the last type is xttOpMult, so the minus is unary.
bool TXLSTokenizer::PrefixAllowed() const {
    const TXLSTokenType t = LastType();
    return t == xttNone || t == xttComma || t == xttLPar || t == xttFuncName ||
           (t >= xttOpHat && t <= xttOpGreaterEqual) || t == xttOpRange;
}

// PosEnd is taken from the current FPos, so callers that advance after adding must set it again.
TXLSToken& TXLSTokenizer::Add(TXLSTokenType type, qsizetype start) {
    TXLSToken& t = FTokens->emplace_back();
    t.TokenType = type;
    t.PosStart = uint16_t(std::min<qsizetype>(start, 0xFFFF));
    t.PosEnd = uint16_t(std::min<qsizetype>(FPos, 0xFFFF));
    return t;
}

// Without a callback, errors are dropped and reading goes on.
void TXLSTokenizer::Error(int code, const QString& text) {
    if (FErrors)
        FErrors(XLSErrorText(code, text));
}

void TXLSTokenizer::ConvertSpaces() {
    TXLSTokenList& list = *FTokens;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].TokenType != xttSpace)
            continue;
        // A space between the end of one operand and the start of the next becomes the
        // intersection operator, as between B2 and B1 in "A1:B2 B1:C3"; leading and trailing
        // spaces are always whitespace.
        const bool between = i > 0 && i + 1 < list.size() && isOperandEnd(list[i - 1].TokenType) &&
                             isOperandStart(list[i + 1].TokenType);
        list[i].TokenType = between ? xttSpaceOp : xttWhitespace;
    }
}
