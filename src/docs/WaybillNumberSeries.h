#pragma once
// The waybill number series: ten-digit numbers made of a nine-digit serial
// number and a check digit. The serial numbers come first from the number
// cache "Lastnota.che", then from the series in "Lastnota.ini", both in the
// data folder that several workstations may share; every drawing happens
// under the lock file of TWaybillNumberLock.

#include <QString>

#include <functional>

class QRandomGenerator;
class TWaybillNumberLock;

// The Luhn check digit of a nine-digit serial number as one character; ""
// when Val does not have exactly nine decimal digits.
QString CalcCheckDigit(qint64 Val);

// The first serial number of a new random series: a leading digit other
// than 0 and 8, four random digits and four zeros.
qint64 RandomSeriesStart(QRandomGenerator& ARandom);

class TWaybillNumberSeries {
  public:
    static constexpr char CacheFileName[] = "Lastnota.che";
    // The serial number that stands for an exhausted series.
    static constexpr qint64 ExhaustedNumber = 999999999;
    static constexpr int PollMs = 300;
    // Longer than a settings file's lock may stand before it is taken over
    // from a program of another computer that died holding it: the holder
    // of the number lock may wait that long for "Lastnota.ini", and others
    // must not offer to break its lock meanwhile.
    static constexpr int DeadlineMs = 15000;

    // AProgDataPath ends in "/".
    explicit TWaybillNumberSeries(QString AProgDataPath);

    // Draws the next serial number under the lock and returns it with its
    // check digit; "" when none could be had (the lock stayed taken and the
    // user would not break it, or the number is not nine digits long).
    QString GetNewNumber();
    // CurrDocNumber with its check digit; an error dialog and "" when it has
    // no check digit.
    QString GetCurrNumber();

    // The data folder may change while the program runs (the data-folder
    // dialog); the next drawing uses the new one.
    void SetProgDataPath(const QString& AProgDataPath) { FProgDataPath = AProgDataPath; }

    qint64 CurrDocNumber() const { return FCurrDocNumber; }
    void SetCurrDocNumber(qint64 AValue) { FCurrDocNumber = AValue; }
    // The sender's organisation number, read with every drawing.
    QString OrgNumber() const { return FOrgNumber; }
    // Whether the last drawing found the series used up and gave the marker.
    bool Exhausted() const { return FExhausted; }

    // Whether "Lastnota.ini" holds a series (its first number).
    bool HasSeries() const;

    // Deletes the number cache under the lock; false when the lock could not
    // be had and nothing was deleted.
    bool DeleteNumberCache();
    // Writes a new random series after deleting the cache, both under one
    // holding of the lock, so no drawing sees the cache of the old series
    // with the new one or writes its number over it. False (nothing
    // written) when the lock could not be had.
    bool CreateNummerserie();
    // Writes a series as the user typed it (first number, count, current
    // number), in the same way: the cache of the old series goes first.
    bool WriteNummerserie(const QString& AFirst, const QString& ACount, const QString& ACurrent);

    // The clock of the lock's waiting: elapsed milliseconds and a pause.
    // The real clock unless a test puts in a faster one.
    std::function<qint64()> OnElapsed;
    std::function<void(int AMs)> OnSleep;

  private:
    struct TSeriesDraw {
        bool FirstIsDefault;
        bool Exhausted;
    };

    // Waits for the lock file with the poll and deadline above and asks
    // whether to break a lock that stays; false when the user says No.
    bool TakeLock(TWaybillNumberLock& ALock);
    // Under the lock: the first usable number from the end of the cache into
    // FCurrDocNumber, the rest written back; false when it had none.
    bool DrawFromCache();
    TSeriesDraw DrawFromSeries();
    void ReadOrgNumber();
    // Under the lock; false when the cache was there and stayed.
    bool RemoveCache() const;
    // DeleteNumberCache, then AThen while the lock is still held.
    bool DeleteCacheThen(const std::function<void()>& AThen);
    qint64 Elapsed() const;
    void Sleep(int AMs) const;
    QString CachePath() const;

    QString FProgDataPath;
    qint64 FCurrDocNumber = 0;
    QString FOrgNumber;
    bool FExhausted = false;
};
