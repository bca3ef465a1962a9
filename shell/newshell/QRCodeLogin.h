#pragma once
// The QR-code login driver: a worker fetches a code and asks for its state once a second for at most
// 900 seconds. Leaving the QR page pauses the worker (a flag and a condition variable; no thread is
// suspended from outside); coming back within the window resumes the poll of the same code. What the
// worker finds reaches the form by queued calls in the form's thread.

#include <QObject>
#include <QPointer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "outside/corvane/IdentityIntf.h"

namespace kwo::shell {

// Events to the form: what the worker saw.
enum QRCodeEvent : int {
    kQRAcquired = 0,  // the code came (the event carries what it encodes)
    kQRAcquireFailed = 1,
    kQRExpired = 2,  // 900 seconds passed
    kQRLoggedIn = 3,
    kQRPollFailed = 4,
    kQRError = 5,      // the worker met an exception
    kQRScanned = 6,    // the service's state 2
    kQRCancelled = 7,  // cancelled on the phone
};

class TQRCodeLogin {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using EventFn = std::function<void(int code, const QByteArray& picture)>;
    using BusyFn = std::function<void(bool busy)>;

    // `receiver` is the form whose thread gets the events; the events are dropped once it is gone.
    TQRCodeLogin(
        IIdentityVerification* identity, QObject* receiver, EventFn onEvent, BusyFn onBusy,
        Clock clock = [] { return std::chrono::steady_clock::now(); },
        std::chrono::milliseconds pollInterval = std::chrono::seconds(1));
    ~TQRCodeLogin();

    // Starts a new poll when none runs (after the last one ended), else resumes the paused one.
    void Login(IIdentityParam* param);
    // Pauses a running poll that is still within its window.
    void Abort();
    bool Running();
    // True once a paused worker has ended its poll in flight and waits to be resumed.
    bool Paused();
    static constexpr std::chrono::seconds kWindow{900};

  private:
    void Run(Ref<IIdentityParam> param);
    void Post(std::function<void()> call);
    void Join();

    Ref<IIdentityVerification> identity_;
    QPointer<QObject> receiver_;
    EventFn onEvent_;
    BusyFn onBusy_;
    Clock clock_;
    std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread worker_;
    bool paused_ = false;
    bool waiting_ = false;  // the worker waits on the pause
    bool stop_ = false;
    bool running_ = false;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace kwo::shell
