/*
 * Path, string and number helpers. Numbers pass through two layers: the C locale, with digit
 * grouping neither written nor accepted, gives the "." form used in files. The user-facing
 * functions put the user's decimal point on output. On input they take "," or ".", blanks between
 * groups of three digits and U+2212 as minus, turn the text into C form and hand it to the C
 * parser.
 */
#include "CommonFuncs.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QLocale StrictCLocale()
{
    QLocale c = QLocale::c();
    // Without this, "1,234" would read as 1234; with it, that text is no number.
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return c;
}

QString CFloatToStr(double value, char format, int precision)
{
    return StrictCLocale().toString(value, format, precision);
}

bool CStrToFloat(const QString& text, double& value)
{
    bool ok = false;
    const double read = StrictCLocale().toDouble(text.trimmed(), &ok);
    // Infinite and NaN results count as failures, so value keeps what it held.
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

double CStrToFloatDef(const QString& text, double def)
{
    double value = def;
    return CStrToFloat(text, value) ? value : def;
}

QString WithUserDecimalPoint(QString text)
{
    // Replaces every "." in the text; C-form output uses "." only as the decimal point, so under
    // Swedish settings 2.5 becomes "2,5" and "1e-05" stays as it is.
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

bool IsGroupBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Drops the blanks of "1 234 567,5", the digit grouping a Swedish user types
// or pastes: only single blanks between groups of three digits before the
// decimal separator; any other blank makes the text no number.
bool RemoveGroupBlanks(QString& text)
{
    // Example "-1 234 567.5": the sign is kept, the digit runs are 1, 3 and 3, and "." ends the
    // loop with run 3, leaving "-1234567.5". "12 34" fails because its last run is 2, and "1234
    // 567" fails because a run of 4 comes before a blank.
    if (std::none_of(text.cbegin(), text.cend(), IsGroupBlank))
        return true;
    qsizetype digits = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    QString plain = text.left(digits);
    int run = 0;
    bool grouped = false;
    for (; digits < text.size(); ++digits) {
        const QChar c = text[digits];
        if (IsGroupBlank(c)) {
            // The first group may have one to three digits; each later group needs exactly three,
            // and a doubled blank fails as a run of 0.
            if (run == 0 || run > 3 || (grouped && run != 3))
                return false;
            grouped = true;
            run = 0;
        } else if (c.isDigit()) {
            plain += c;
            ++run;
        } else {
            break;
        }
    }
    const QString rest = text.mid(digits);
    // The group before the decimal point must have three digits, and no blank may follow it;
    // callers have trimmed the outer blanks already.
    if (run != 3 || std::any_of(rest.cbegin(), rest.cend(), IsGroupBlank))
        return false;
    text = plain + rest;
    return true;
}

} // namespace

QString ITPD(const QString& name)
{
#ifdef Q_OS_WIN
    // Only on Windows is "\" a separator; elsewhere it is a legal filename character and is left
    // alone.
    QString path = QDir::fromNativeSeparators(name);
#else
    QString path = name;
#endif
    // An empty name becomes "/".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

int CPos(QChar c, const QString& s)
{
    const qsizetype index = s.indexOf(c);
    return index < 0 ? -1 : static_cast<int>(index) + 1;
}

QString GetFirstWord(QChar c, QString& s)
{
    // Example: with c ';' and s "a;b;c" it returns "a" and leaves s as "b;c".
    const qsizetype index = s.indexOf(c);
    QString word;
    if (index < 0) {
        word = s;
        s.clear();
    } else {
        word = s.left(index);
        s.remove(0, index + 1);
    }
    return word;
}

int StrToIntDef(const QString& text, int def)
{
    // Example: " -$FF " is trimmed, marked negative, read in base 16 as 255 and returned as -255.
    QString digits = text.trimmed();
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1Char('$'))) {
        base = 16;
        digits.remove(0, 1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits.remove(0, 2);
    }
    if (digits.isEmpty() || !digits.front().isLetterOrNumber())
        return def; // no second sign, no blanks inside
    bool ok = false;
    const qlonglong magnitude = digits.toLongLong(&ok, base);
    if (!ok)
        return def;
    const qlonglong value = negative ? -magnitude : magnitude;
    // Read as 64-bit so values beyond int can be seen: "3000000000" and "$80000000" are both out
    // of range and give def.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(value);
}

QString FloatToStr(double value)
{
    // Fifteen significant digits: 0.1+0.2 becomes "0.3", while FloatToStrShortest gives
    // "0.30000000000000004".
    return WithUserDecimalPoint(CFloatToStr(value, 'g', 15));
}

QString FloatToStrShortest(double value)
{
    return WithUserDecimalPoint(CFloatToStr(value, 'g', QLocale::FloatingPointShortest));
}

QString FloatToStrF(double value, int decimals)
{
    return WithUserDecimalPoint(CFloatToStr(value, 'f', decimals));
}

bool TryStrToFloat(const QString& text, double& value)
{
    QString c = text.trimmed();
    c.replace(QChar(0x2212), QLatin1Char('-'));
    // A comma is never taken as grouping, so "1,234.5" is rejected rather than guessed.
    if (c.contains(QLatin1Char(',')) && c.contains(QLatin1Char('.')))
        return false;
    // Example: "1 234,5" becomes "1 234.5", then "1234.5", and reads as 1234.5.
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    return RemoveGroupBlanks(c) && CStrToFloat(c, value);
}

double StrToFloatDef(const QString& text, double def)
{
    double value = def;
    return TryStrToFloat(text, value) ? value : def;
}

QString XmlFloatToStr(double value)
{
    // Always C form with ".", whatever the user's settings, so document files read the same on
    // every machine.
    return CFloatToStr(value, 'g', 15);
}

double XmlStrToFloatDef(const QString& text, double def)
{
    return CStrToFloatDef(text, def);
}

QString XmlDateTimeToStr(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    // "%.2d" pads month, day and time to two digits; the year is printed as it is.
    return QString::asprintf("%d-%.2d-%.2dT%.2d:%.2d:%.2dZ", d.year(), d.month(), d.day(),
                             t.hour(), t.minute(), t.second());
}

double CmToPix(double cm, double dpi)
{
    return cm / 2.54 * (dpi / 96.0);
}

bool LNotaDocIsVersion5(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 50 bytes are read, and the match is case-sensitive, so a header saying
    // "UTF-8" counts as false.
    return file.read(50).contains("utf-8");
}
