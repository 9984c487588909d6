#pragma once
// Serial day numbers (days since 30 December 1899, the time as fraction)
// and the year fractions of the day-count bases.

#include <QDate>

QDate XLSSerialToDate(double serial);
double XLSDateToSerial(const QDate& date);
// Basis 0 US 30/360, 1 actual/actual, 2 actual/360, 3 actual/365,
// 4 European 30/360.
double XLSYearFrac(double start, double end, int basis);
