/*
 * Serial conversion counts whole days from a fixed epoch and drops any time fraction. XLSYearFrac
 * puts its arguments in order, turns both into dates and divides their day count by a year length
 * that depends on the basis.
 */
#include "XLSDates.h"

#include <cmath>

namespace {

// Serial 0; serial 2 is 1 January 1900.
const QDate epoch(1899, 12, 30);

bool lastOfFebruary(const QDate& d) { return d.month() == 2 && d.day() == d.daysInMonth(); }

double days360(const QDate& a, const QDate& b, bool european) {
    int d1 = a.day(), d2 = b.day();
    if (european) {
        d1 = std::min(d1, 30);
        d2 = std::min(d2, 30);
    } else {
        // US rule: the last day of February counts as day 30, and day 31 becomes 30 under the
        // conditions below.
        if (lastOfFebruary(a) && lastOfFebruary(b))
            d2 = 30;
        if (lastOfFebruary(a) || d1 == 31)
            d1 = 30;
        if (d2 == 31 && d1 >= 30)
            d2 = 30;
    }
    return (b.year() - a.year()) * 360.0 + (b.month() - a.month()) * 30.0 + (d2 - d1);
}

bool containsLeapDay(const QDate& a, const QDate& b) {
    for (int y = a.year(); y <= b.year(); ++y) {
        if (!QDate::isLeapYear(y))
            continue;
        const QDate leap(y, 2, 29);
        if (leap >= a && leap <= b)
            return true;
    }
    return false;
}

} // namespace

QDate XLSSerialToDate(double serial) { return epoch.addDays(qint64(std::floor(serial))); }

double XLSDateToSerial(const QDate& date) { return double(epoch.daysTo(date)); }

double XLSYearFrac(double start, double end, int basis) {
    if (start > end)
        std::swap(start, end);
    const QDate a = XLSSerialToDate(start), b = XLSSerialToDate(end);
    const double days = std::floor(end) - std::floor(start);
    switch (basis) {
    case 1: {
        // Within one year the divisor is 366 if the span, or the single year, holds a leap day,
        // and 365 otherwise. Longer spans use the average length of the years touched: 2020 to
        // 2022 covers 1096 days over 3 years.
        if (a.addYears(1) >= b) {
            const bool leap = a.year() == b.year() ? QDate::isLeapYear(a.year()) : containsLeapDay(a, b);
            return days / (leap ? 366 : 365);
        }
        const double span = double(QDate(a.year(), 1, 1).daysTo(QDate(b.year() + 1, 1, 1)));
        return days / (span / (b.year() - a.year() + 1));
    }
    case 2: return days / 360;
    case 3: return days / 365;
    case 4: return days360(a, b, true) / 360;
    // Basis 0 and any unknown basis use US 30/360.
    default: return days360(a, b, false) / 360;
    }
}
