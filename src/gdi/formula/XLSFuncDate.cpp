// Date and time functions over serial day numbers.
#include "XLSFuncArgs.h"

#include "XLSDates.h"

#include <QDateTime>

#include <cmath>

namespace {

constexpr double lastSerial = 2958465; // 31 December 9999

// Years below 1900 get 1900 added, so 99 becomes 1999 and 0 becomes 1900. A year still outside
// 1900 to 9999 after that, such as -5 (1895), gives #NUM!.
V fnDate(TXLSArgs a) {
    XLS_INT(y, 0, 0);
    XLS_INT(m, 1, 0);
    XLS_INT(d, 2, 0);
    if (y < 1900)
        y += 1900;
    if (y < 1900 || y >= 10000)
        return Err(errNum);
    // Starting from 1 January and adding months, then days, lets out-of-range parts roll over:
    // DATE(2020, 13, 1) is 1 January 2021, and day 0 is the last day of the month before.
    const QDate date = QDate(int(y), 1, 1).addMonths(qint64(m) - 1).addDays(qint64(d) - 1);
    const double serial = XLSDateToSerial(date);
    return date.isValid() && serial >= 0 ? XLSNumber(serial) : Err(errNum);
}

V fnDateValue(TXLSArgs a) {
    XLS_TEXT(s, 0);
    double serial = 0;
    // Only the whole-day part is kept, and a parsed serial below 1 gives #VALUE!.
    if (!XLSTextToDateTime(s, serial) || serial < 1)
        return Err(errValue);
    return XLSNumber(std::floor(serial));
}

V fnTimeValue(TXLSArgs a) {
    XLS_TEXT(s, 0);
    double serial = 0;
    if (!XLSTextToDateTime(s, serial))
        return Err(errValue);
    // Only the fraction of the day is kept, so a serial of 45000.75 gives 0.75, which is 18:00.
    return XLSNumber(serial - std::floor(serial));
}

V fnTime(TXLSArgs a) {
    XLS_INT(h, 0, 0);
    XLS_INT(m, 1, 0);
    XLS_INT(s, 2, 0);
    // The parts are added before the sign check, so TIME(1, -30, 0) is 1800 seconds. fmod wraps
    // past a day, so TIME(25, 0, 0) gives 3600 / 86400.
    const double seconds = h * 3600 + m * 60 + s;
    if (seconds < 0)
        return Err(errNum);
    return XLSNumber(std::fmod(seconds, 86400) / 86400);
}

V fnToday(TXLSArgs) { return XLSNumber(XLSDateToSerial(QDate::currentDate())); }

V fnNow(TXLSArgs) {
    const QDateTime now = QDateTime::currentDateTime();
    // The time of day becomes a fraction of 86400000 milliseconds, so noon adds 0.5.
    return XLSNumber(XLSDateToSerial(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0);
}

// Weekend days as a mask over Monday (bit 0) to Sunday (bit 6), from a
// weekend number (1-7 two days, 11-17 one day) or a text of seven 0/1.
bool weekendMask(TXLSArgs a, size_t i, unsigned& mask, V& e) {
    mask = 0x60; // Saturday and Sunday
    // A missing or empty argument keeps the Saturday and Sunday default.
    if (i >= a.size() || a[i].Empty())
        return true;
    if (a[i].ValType == xfvtString) {
        const QString& s = a[i].vStr;
        if (s.size() != 7 || s == QLatin1String("1111111"))
            return e = Err(errValue), false;
        mask = 0;
        for (int d = 0; d < 7; ++d) {
            if (s[d] != u'0' && s[d] != u'1')
                return e = Err(errValue), false;
            // Character d sets bit d, so "0000011" gives 0x60.
            mask |= (s[d] == u'1') << d;
        }
        return true;
    }
    double n = 0;
    if (!ArgInt(a, i, n, e))
        return false;
    if (n >= 1 && n <= 7) {
        // Traced: 1 gives sat 5, so bits 5 and 6; 2 gives bits 6 and 0; 7 gives 11 % 7 = 4 and 5,
        // which are Friday and Saturday.
        const int sat = int(n) + 4; // 1: Saturday and Sunday, 2: Sunday and Monday, ...
        mask = (1u << (sat % 7)) | (1u << ((sat + 1) % 7));
    } else if (n >= 11 && n <= 17) {
        // 11 gives bit 6 (Sunday), 12 gives bit 0 (Monday) and 17 gives bit 5 (Saturday).
        mask = 1u << ((int(n) - 11 + 6) % 7);
    } else {
        return e = Err(errNum), false;
    }
    return true;
}

bool holidays(TXLSArgs a, size_t i, std::vector<double>& out, V& e) {
    if (i >= a.size())
        return true;
    // Only argument i is read. Each holiday is floored, so one given with a time of day still
    // matches a whole-day serial.
    if (!CollectNumbers(a.subspan(i, 1), out, e))
        return false;
    for (double& d : out)
        d = std::floor(d);
    return true;
}

bool isWorkday(double serial, unsigned mask, const std::vector<double>& off) {
    // QDate numbers Monday 1 to Sunday 7, so subtracting 1 lines the day up with the mask bits.
    // Holidays match only by exact value, through a linear search.
    const int dow = XLSSerialToDate(serial).dayOfWeek() - 1; // Monday 0
    return !(mask & (1u << dow)) && std::find(off.begin(), off.end(), serial) == off.end();
}

V networkdays(TXLSArgs a, size_t weekendArg, size_t holidayArg) {
    XLS_INT(start, 0, 0);
    XLS_INT(end, 1, 0);
    unsigned mask;
    std::vector<double> off;
    if (V e; (weekendArg && !weekendMask(a, weekendArg, mask, e)) || !holidays(a, holidayArg, off, e))
        return e;
    // mask is set only by weekendMask, so the forms without a weekend argument fill in the default
    // here.
    if (!weekendArg)
        mask = 0x60;
    if (start < 0 || end < 0 || start > lastSerial || end > lastSerial)
        return Err(errNum);
    const double step = start <= end ? 1 : -1;
    double n = 0;
    // Both ends count, because the test for end comes after the count. When end comes before
    // start, the loop walks backwards and the count is negated: Monday to the next Monday gives 6
    // one way and -6 the other.
    for (double d = start;; d += step) {
        n += isWorkday(d, mask, off);
        if (d == end)
            break;
    }
    return XLSNumber(n * step);
}

V fnNetworkDays(TXLSArgs a) { return networkdays(a, 0, 2); }
V fnNetworkDaysIntl(TXLSArgs a) { return networkdays(a, 2, 3); }

V workday(TXLSArgs a, size_t weekendArg, size_t holidayArg) {
    XLS_INT(start, 0, 0);
    XLS_INT(days, 1, 0);
    unsigned mask;
    std::vector<double> off;
    if (V e; (weekendArg && !weekendMask(a, weekendArg, mask, e)) || !holidays(a, holidayArg, off, e))
        return e;
    if (!weekendArg)
        mask = 0x60;
    if (start < 0 || start > lastSerial || std::fabs(days) > lastSerial)
        return Err(errNum);
    const double step = days >= 0 ? 1 : -1;
    double d = start;
    // The start day itself is never counted. Each step moves first and counts down only on
    // workdays, and 0 days returns start. From a Friday, 1 day passes Saturday and Sunday and ends
    // on Monday.
    for (double left = std::fabs(days); left > 0;) {
        d += step;
        // A walk past either end of the serial range stops with #NUM!.
        if (d < 0 || d > lastSerial)
            return Err(errNum);
        left -= isWorkday(d, mask, off);
    }
    return XLSNumber(d);
}

V fnWorkday(TXLSArgs a) { return workday(a, 0, 2); }
V fnWorkdayIntl(TXLSArgs a) { return workday(a, 2, 3); }

constexpr TXc12FuncData functions[] = {
    {"DATE", 65, 3, 3, fnDate},
    {"DATEVALUE", 140, 1, 1, fnDateValue},
    {"NETWORKDAYS", 497, 2, 3, fnNetworkDays},
    {"NETWORKDAYS.INTL", 498, 2, 4, fnNetworkDaysIntl},
    {"NOW", 74, 0, 0, fnNow},
    {"TIME", 66, 3, 3, fnTime},
    {"TIMEVALUE", 141, 1, 1, fnTimeValue},
    {"TODAY", 221, 0, 0, fnToday},
    {"WORKDAY", 499, 2, 3, fnWorkday},
    {"WORKDAY.INTL", 500, 2, 4, fnWorkdayIntl},
};

} // namespace

std::span<const TXc12FuncData> XLSDateFunctions() { return functions; }
