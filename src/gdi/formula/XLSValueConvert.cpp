/*
 * Converts evaluation values between numbers and text. Every number is rounded through float, so
 * results carry only single precision. Text is read and written with the user's locale decimal
 * point, and text that is not a number is tried as a date or time serial. An array constant
 * converts by its first element, and an error operand is handed back unchanged in the error
 * out-parameter.
 */
#include "XLSValueConvert.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <charconv>
#include <cmath>

// Rounding through float turns 0.1 into 0.100000001490116…, and values beyond float range become
// infinity, which XLSNumber reports as #NUM!.
double XLSSingle(double value) { return double(float(value)); }

TXLSFormulaValue XLSNumber(double value) {
    const double single = XLSSingle(value);
    if (!std::isfinite(single))
        return TXLSFormulaValue::Error(errNum);
    // -0.0 compares equal to 0, so it is stored as +0.0.
    return TXLSFormulaValue::Number(single == 0 ? 0.0 : single);
}

bool XLSTextToDateTime(const QString& text, double& serial) {
    const QString t = text.trimmed();
    const QLocale locale;
    // Serials count days from 1899-12-30, so 1900-01-01 gives 2.
    static const QDate epoch(1899, 12, 30);
    // ISO text is accepted whatever the locale, then the locale's short format, then its long
    // format; a date that parses wins over the time formats below.
    QDate date = QDate::fromString(t, Qt::ISODate);
    if (!date.isValid())
        date = locale.toDate(t, QLocale::ShortFormat);
    if (!date.isValid())
        date = locale.toDate(t, QLocale::LongFormat);
    if (date.isValid()) {
        serial = double(epoch.daysTo(date));
        return true;
    }
    for (const char* format : {"h:mm", "h:mm:ss", "h:mm AP", "h:mm:ss AP"}) {
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid()) {
            // A time alone is a fraction of a day: "6:00" is 21600000 ms / 86400000 = 0.25.
            serial = time.msecsSinceStartOfDay() / 86400000.0;
            return true;
        }
    }
    return false;
}

bool XLSToNumber(const TXLSFormulaValue& v, double& value, TXLSFormulaValue& error) {
    switch (v.ValType) {
    case xfvtUnknown: value = 0; return true;
    case xfvtFloat: value = v.vFloat; return true;
    case xfvtBoolean: value = v.vBool ? 1 : 0; return true;
    case xfvtError: error = v; return false;
    case xfvtString: {
        bool ok = false;
        const QString t = v.vStr.trimmed();
        const double d = QLocale().toDouble(t, &ok);
        if (ok && std::isfinite(d)) {
            value = XLSSingle(d);
            return true;
        }
        // Empty or blank text fails both tries and gives #VALUE!, not 0.
        if (!t.isEmpty() && XLSTextToDateTime(t, value)) {
            value = XLSSingle(value);
            return true;
        }
        error = TXLSFormulaValue::Error(errValue);
        return false;
    }
    case xfvtAreaList:
        // An array constant as an operand stands for its first element.
        if (v.vArray && !v.vArray->empty())
            return XLSToNumber(v.vArray->front(), value, error);
        // A null or empty array falls through to #VALUE!.
        [[fallthrough]];
    default: error = TXLSFormulaValue::Error(errValue); return false;
    }
}

QString XLSNumberText(double value) {
    char buffer[64];
    // Shortest text that reads back as the same float, so 0.1 prints as "0.1" rather than its
    // double digits; the exponent letter is uppercased, and in a comma locale 0.5 becomes "0,5".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, float(value));
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    text.replace(u'e', u'E');
    const qsizetype e = text.indexOf(u'E');
    if (e >= 0 && e + 1 < text.size() && text[e + 1] != u'-')
        text.insert(e + 1, u'+');
    return text.replace(u'.', QLocale().decimalPoint());
}

bool XLSToText(const TXLSFormulaValue& v, QString& text, TXLSFormulaValue& error) {
    switch (v.ValType) {
    case xfvtFloat: text = XLSNumberText(v.vFloat); return true;
    case xfvtBoolean: text = v.vBool ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); return true;
    case xfvtString: text = v.vStr; return true;
    case xfvtError: error = v; return false;
    case xfvtAreaList:
        if (v.vArray && !v.vArray->empty())
            return XLSToText(v.vArray->front(), text, error);
        [[fallthrough]];
    // Empty, unknown and empty-array operands give empty text and succeed rather than fail.
    default: text.clear(); return true;
    }
}
