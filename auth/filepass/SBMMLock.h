#pragma once
// The lock after five wrong entries: five minutes during which "确认" stays disabled, kept in the user
// settings per agent so that closing and reopening the dialog, or restarting, does not end it. One
// lock counts wrong declaration passwords, another wrong check codes.

#include <QDateTime>
#include <QString>
#include <functional>
#include <string>

namespace kwo::auth {

// The wall clock the lock compares stored times with; tests hand in their own.
using WallClock = std::function<QDateTime()>;
WallClock SystemClock();

class TSbmmLock {
  public:
    static constexpr int kTries = 5;
    static constexpr int kSeconds = 300;

    // `section` is the settings section, `stem` the key stem ("SBMM", "Dtyzm"); the keys are the
    // agent's KJYWRBM followed by stem + "WaitSecond" and stem + "LastWrongTime".
    TSbmmLock(std::string section, std::string stem, WallClock clock);

    void Reset();
    // Takes up a stored lock: true when it still runs. A stored time that lies in the future counts as
    // no time elapsed (turning the clock back and forth does not end a lock).
    bool Resume(const std::string& agentCode);
    // One wrong entry; true when it used up the last try and the lock starts now.
    bool Wrong();
    // One second of the running lock; true when it ended now (the stored seconds are then "0").
    bool Tick(const std::string& agentCode);
    // Keeps a running lock for the next dialog: its seconds and the time now.
    void Persist(const std::string& agentCode) const;
    // The settings' seconds back to "0" (a successful change ends the lock).
    void Clear(const std::string& agentCode);

    bool Running() const { return running_; }
    int Tries() const { return tries_; }
    int Seconds() const { return seconds_; }
    // What "确认" shows while the lock runs: "4分59秒".
    QString Caption() const;

  private:
    std::string Key(const std::string& agentCode, const char* what) const;

    std::string section_, stem_;
    WallClock clock_;
    int tries_ = kTries;
    int seconds_ = kSeconds;
    bool running_ = false;
};

}  // namespace kwo::auth
