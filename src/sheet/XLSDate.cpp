/*
 * Turns ISO date, date-time or time-only text into a day serial of the 1900 date system.
 */
#include "XLSDate.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <algorithm>

namespace {

QTime parseTime(const QString& text)
{
    QString clock = text;
    // A zone suffix does not change the wall-clock time that was stored.
    if (clock.endsWith(QLatin1Char('Z')))
        clock.chop(1);
    // An offset is cut at the last sign after position 0, so "10:30:00+02:00" keeps "10:30:00".
    const qsizetype zone = std::max(clock.lastIndexOf(QLatin1Char('+')), clock.lastIndexOf(QLatin1Char('-')));
    if (zone > 0)
        clock.truncate(zone);
    // Fractions of a second are tried first, then plain seconds.
    QTime time = QTime::fromString(clock, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QTime::fromString(clock, Qt::ISODate);
    return time;
}

} // namespace

bool XLSIsoDateToSerial(std::string_view text, double& serial)
{
    const QString value = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    const qsizetype t = value.indexOf(QLatin1Char('T'));
    // Text without "T" but with ":" is a time alone and gives a fraction of one day.
    const bool timeOnly = t < 0 && value.contains(QLatin1Char(':'));
    double days = 0;
    if (!timeOnly) {
        const QDate date = QDate::fromString(t < 0 ? value : value.left(t), Qt::ISODate);
        if (!date.isValid())
            return false;
        // The first day of 1900 is two days after the base and becomes serial 1. The first of
        // March 1900, 61 days after the base, is left as it is.
        days = static_cast<double>(QDate(1899, 12, 30).daysTo(date));
        // Serial 60 is the 29 February 1900 that the 1900 date system
        // counts; days before it are one lower.
        if (days >= 1 && days < 61)
            days -= 1;
    }
    if (timeOnly || t >= 0) {
        const QTime time = parseTime(timeOnly ? value : value.mid(t + 1));
        if (!time.isValid())
            return false;
        // Noon adds 43200000 / 86400000 = 0.5.
        days += time.msecsSinceStartOfDay() / 86400000.0;
    }
    // `serial` is left unchanged on any failure.
    serial = days;
    return true;
}
