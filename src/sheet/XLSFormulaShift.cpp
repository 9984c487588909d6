/*
 * Moves the relative references in a formula text by a column and row distance. XLSShiftFormula
 * walks the text left to right. Quoted texts, quoted sheet names and bracketed parts are copied
 * whole by copyEnclosed. At the start of each token, shiftedReference uses a TScanner to read one
 * or two reference parts, moves them with shiftPart and writes them back with partText. Any other
 * name or number is copied whole, so a reference is never looked for inside it.
 */
#include "XLSFormulaShift.h"

#include "XLSCellRef.h"

#include <optional>

namespace {

bool isUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') ||
           c == QLatin1Char('\\');
}

// One side of a reference: column letters, row digits or both, each
// perhaps fixed with "$".
struct TRefPart {
    bool HasCol = false;
    bool HasRow = false;
    bool ColFixed = false;
    bool RowFixed = false;
    int Col = 0;
    int Row = 0;
};

class TScanner {
public:
    TScanner(const QString& text, qsizetype pos) : FText(text), FPos(pos) {}

    qsizetype Pos() const { return FPos; }
    void Rewind(qsizetype pos) { FPos = pos; }
    bool At(QChar c) const { return FPos < FText.size() && FText[FPos] == c; }

    std::optional<TRefPart> Part()
    {
        TRefPart part;
        part.ColFixed = Take(QLatin1Char('$'));
        const qsizetype lettersStart = FPos;
        // At most four letters are read. Letters that XLSColumnFromLetters turns into a negative
        // column end the attempt.
        while (FPos < FText.size() && isUpper(FText[FPos]) && FPos - lettersStart < 4)
            ++FPos;
        if (FPos > lettersStart) {
            part.Col = XLSColumnFromLetters(FText.mid(lettersStart, FPos - lettersStart).toStdString());
            if (part.Col < 0)
                return std::nullopt;
            part.HasCol = true;
            part.RowFixed = Take(QLatin1Char('$'));
        } else {
            part.RowFixed = part.ColFixed;
            part.ColFixed = false;
        }
        const qsizetype digitsStart = FPos;
        // At most eight digits are read, so toInt cannot overflow. The 1-based row number is
        // stored 0-based: "12" gives 11, and "0" gives -1, which is refused.
        while (FPos < FText.size() && isDigit(FText[FPos]) && FPos - digitsStart < 8)
            ++FPos;
        if (FPos > digitsStart) {
            part.Row = FText.mid(digitsStart, FPos - digitsStart).toInt() - 1;
            if (part.Row < 0 || part.Row > XLS_MAX_ROW)
                return std::nullopt;
            part.HasRow = true;
        } else if (part.RowFixed) {
            return std::nullopt;  // "$" must be followed by digits
        }
        // Neither letters nor digits were found, as for a lone "$" or a character that starts no
        // reference.
        if (!part.HasCol && !part.HasRow)
            return std::nullopt;
        return part;
    }

    bool Take(QChar c)
    {
        if (!At(c))
            return false;
        ++FPos;
        return true;
    }

private:
    // Held by reference, so the scanner must not outlive the text it reads.
    const QString& FText;
    qsizetype FPos;
};

QString partText(const TRefPart& part)
{
    QString text;
    if (part.HasCol) {
        if (part.ColFixed)
            text += QLatin1Char('$');
        text += QString::fromStdString(XLSColumnLetters(part.Col));
    }
    if (part.HasRow) {
        if (part.RowFixed)
            text += QLatin1Char('$');
        text += QString::number(part.Row + 1);
    }
    return text;
}

// Fixed parts and absent parts keep their values, and an absent part stays 0, so it passes the
// range check. Returns whether the part is still on the sheet: A1 moved by dRow -1 gives row -1
// and false.
bool shiftPart(TRefPart& part, int dCol, int dRow)
{
    if (part.HasCol && !part.ColFixed)
        part.Col += dCol;
    if (part.HasRow && !part.RowFixed)
        part.Row += dRow;
    return part.Col >= 0 && part.Col <= XLS_MAX_COL && part.Row >= 0 && part.Row <= XLS_MAX_ROW;
}

// Tries to read a reference at `pos`: a cell (A1), a cell range, a column
// range (A:C) or a row range (1:3). Returns its shifted text and moves pos.
std::optional<QString> shiftedReference(const QString& text, qsizetype& pos, int dCol, int dRow)
{
    TScanner scan(text, pos);
    auto first = scan.Part();
    if (!first)
        return std::nullopt;
    std::optional<TRefPart> second;
    const qsizetype afterFirst = scan.Pos();
    // A second part must be of the same kind as the first. In "A1:B" the ":B" is not taken, the
    // scanner goes back to just after A1, and the colon is copied as it stands.
    if (scan.Take(QLatin1Char(':'))) {
        second = scan.Part();
        const bool sameKind = second && second->HasCol == first->HasCol && second->HasRow == first->HasRow;
        if (!sameKind) {
            second.reset();
            scan.Rewind(afterFirst);
        }
    }
    const bool whole = first->HasCol && first->HasRow;
    if (!whole && !second)
        return std::nullopt;  // a lone column or row is a name or a number
    const qsizetype end = scan.Pos();
    // A following name character, "(" or "!" shows the letters and digits belong to a name, a
    // function or a sheet. For example, "LOG10(" reads as the cell LOG10 but is refused because of
    // the "(".
    if (end < text.size() && (isNamePart(text[end]) || text[end] == QLatin1Char('(') ||
                              text[end] == QLatin1Char('!')))
        return std::nullopt;
    pos = end;
    bool inside = shiftPart(*first, dCol, dRow);
    if (second)
        inside = shiftPart(*second, dCol, dRow) && inside;
    // If either part leaves the sheet, the whole reference, range included, becomes #REF!.
    if (!inside)
        return QStringLiteral("#REF!");
    return second ? partText(*first) + QLatin1Char(':') + partText(*second) : partText(*first);
}

// Copies a quoted or bracketed run unchanged, from text[pos] up to and
// including its closing character.
qsizetype copyEnclosed(const QString& text, qsizetype pos, QString& out)
{
    const QChar open = text[pos];
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    // Only brackets nest: in "[[a]]" the inner "[" raises nesting to 1, the first "]" brings it
    // back to 0, and the second "]" closes the run. A run that is never closed copies the rest of
    // the text and returns its size.
    int nesting = 0;
    qsizetype i = pos;
    for (; i < text.size(); ++i) {
        out += text[i];
        if (i == pos)
            continue;
        if (open == QLatin1Char('[') && text[i] == open) {
            ++nesting;
        } else if (text[i] == close) {
            // In quotes, "''" stays inside the run, so 'it''s' is copied whole as one sheet name.
            if (open != QLatin1Char('[') && i + 1 < text.size() && text[i + 1] == close) {
                out += text[++i];  // a doubled quote stands for itself
            } else if (nesting-- == 0) {
                return i + 1;
            }
        }
    }
    return i;
}

} // namespace

QString XLSShiftFormula(const QString& formula, int dCol, int dRow)
{
    QString out;
    out.reserve(formula.size());
    qsizetype i = 0;
    while (i < formula.size()) {
        const QChar c = formula[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('[')) {
            i = copyEnclosed(formula, i, out);
            continue;
        }
        // A reference can only begin where the previous character is not part of a name, so the
        // "A1" inside "XA1" is left alone.
        const bool startsToken = i == 0 || !isNamePart(formula[i - 1]);
        if (startsToken && (c == QLatin1Char('$') || isUpper(c) || isDigit(c))) {
            if (auto ref = shiftedReference(formula, i, dCol, dRow)) {
                out += *ref;
                continue;
            }
        }
        if (isNamePart(c)) {
            // Names, function names and numbers are copied whole so that a
            // reference is only recognised at the start of a token.
            while (i < formula.size() && isNamePart(formula[i]))
                out += formula[i++];
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}
