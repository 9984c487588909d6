#pragma once
// The lock file "freightbill.lck" in the data folder, which serialises the
// drawing of waybill numbers among every program sharing that folder, on
// this computer and on others. It is taken by one exclusive creation that
// fails when the file exists, so two programs can never both hold it, and
// it is removed by its holder when the object ends, whatever way that is.
//
// Programs of earlier versions only look at whether the file exists. This
// one writes a token naming its holding into it, so that a lock declared
// left over can be broken only while it is still the very one that was
// found stuck, never the fresh lock of whoever took it since.

#include <QByteArray>
#include <QString>

class TWaybillNumberLock {
  public:
    static constexpr char FileName[] = "freightbill.lck";

    explicit TWaybillNumberLock(const QString& AProgDataPath);
    ~TWaybillNumberLock();
    TWaybillNumberLock(const TWaybillNumberLock&) = delete;
    TWaybillNumberLock& operator=(const TWaybillNumberLock&) = delete;

    // One attempt: true when the file was created and is ours now, false
    // when it exists. Throws ELNotaError when it cannot be made at all (a
    // missing or read-only folder), as waiting would not help then.
    bool TryTake();
    bool Held() const { return FHeld; }
    // Deletes our file; false when that failed (the file may stay behind).
    bool Release();

    // What the lock file holds now; false when there is none. The content
    // tells a stuck lock from the next one.
    static bool Peek(const QString& AProgDataPath, QByteArray& AContent);
    // Deletes the lock file of another holder while it still holds AContent;
    // a lock that is gone or has been taken anew since is left alone. False
    // only when a deletion was due and failed.
    static bool Break(const QString& AProgDataPath, const QByteArray& AContent);

  private:
    QString FPath;
    QByteArray FToken;
    bool FHeld = false;
};
