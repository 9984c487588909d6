// lnota number check NUMBER: whether a ten-digit waybill number ends in the
// check digit of its first nine. Exit status 0 when it does, 1 when it does
// not, 2 when NUMBER is no ten-digit number.

#include "CliSubVerb.h"
#include "WaybillNumberSeries.h"

#include <QRegularExpression>
#include <QTextStream>

namespace {

int Check(const QStringList& AArgs) {
    QTextStream err(stderr);
    static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    if (AArgs.size() != 1 || !tenDigits.match(AArgs[0]).hasMatch()) {
        err << "usage: lnota number check NUMBER (ten digits)\n";
        return 2;
    }
    const QString number = AArgs[0];
    const QString serial = number.left(9);
    // One with a leading 0 is a number of eight digits: it has none.
    const QString check = CalcCheckDigit(serial.toLongLong());
    QTextStream out(stdout);
    if (check.isEmpty()) {
        out << number << ": invalid, " << serial << " is no serial number of nine digits\n";
        return 1;
    }
    if (number.back() != check[0]) {
        out << number << ": invalid, the check digit of " << serial << " is " << check << '\n';
        return 1;
    }
    out << number << ": valid\n";
    return 0;
}

const CliSubVerb verb("number", "check", "NUMBER",
                      "tell whether a ten-digit waybill number carries the right check digit (exit "
                      "status 0 valid, 1 invalid)",
                      Check);

} // namespace
