#include "shell/newshell/QRCodeLogin.h"

#include <QMetaObject>

#include "framework/module/Trace.h"

namespace kwo::shell {

TQRCodeLogin::TQRCodeLogin(IIdentityVerification* identity, QObject* receiver, EventFn onEvent, BusyFn onBusy,
                           Clock clock, std::chrono::milliseconds pollInterval)
    : identity_(identity),
      receiver_(receiver),
      onEvent_(std::move(onEvent)),
      onBusy_(std::move(onBusy)),
      clock_(std::move(clock)),
      interval_(pollInterval) {}

TQRCodeLogin::~TQRCodeLogin() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    Join();
}

void TQRCodeLogin::Join() {
    if (worker_.joinable())
        worker_.join();
}

bool TQRCodeLogin::Running() {
    std::lock_guard lock(mutex_);
    return running_;
}

bool TQRCodeLogin::Paused() {
    std::lock_guard lock(mutex_);
    return waiting_ && paused_;
}

void TQRCodeLogin::Login(IIdentityParam* param) {
    TraceScope trace("TQRCodeLogin.Login");
    std::unique_lock lock(mutex_);
    if (running_) {
        paused_ = false;
        lock.unlock();
        wake_.notify_all();
        return;
    }
    lock.unlock();
    Join();
    lock.lock();
    stop_ = false;
    paused_ = false;
    running_ = true;
    started_ = clock_();
    worker_ = std::thread([this, p = Ref<IIdentityParam>(param)] { Run(p); });
}

void TQRCodeLogin::Abort() {
    TraceScope trace("TQRCodeLogin.Abort");
    std::lock_guard lock(mutex_);
    if (running_ && clock_() - started_ < kWindow)
        paused_ = true;
}

void TQRCodeLogin::Post(std::function<void()> call) {
    if (QObject* receiver = receiver_.data())
        QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
}

void TQRCodeLogin::Run(Ref<IIdentityParam> param) {
    auto event = [this](int code, QByteArray picture = {}) {
        Post([this, code, picture] {
            if (onEvent_)
                onEvent_(code, picture);
        });
    };
    // Only where the mutex is not held.
    auto finish = [this] {
        std::lock_guard lock(mutex_);
        running_ = false;
    };
    try {
        Post([this] { onBusy_(true); });
        const bool acquired = identity_->AcquireQRCode(param.get());
        Post([this] { onBusy_(false); });
        if (!acquired) {
            event(kQRAcquireFailed);
            return finish();
        }
        const std::string text = param->GetQRText();
        event(kQRAcquired, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
        {
            std::lock_guard lock(mutex_);
            started_ = clock_();
        }
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                waiting_ = true;
                wake_.wait(lock, [this] { return stop_ || !paused_; });
                waiting_ = false;
                if (stop_) {
                    running_ = false;
                    return;
                }
                if (clock_() - started_ >= kWindow) {
                    running_ = false;
                    lock.unlock();
                    event(kQRExpired);
                    return;
                }
            }
            const int state = identity_->QueryQRCode(param.get());
            switch (state) {
                case -1:
                    event(kQRPollFailed);
                    return finish();
                case 0:
                    event(kQRLoggedIn);
                    return finish();
                case 2:
                    event(kQRScanned);
                    return finish();
                case 3:
                    event(kQRCancelled);
                    return finish();
                default:
                    break;
            }
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, interval_, [this] { return stop_; });
            if (stop_) {
                running_ = false;
                return;
            }
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TQRCodeQueryThread.Execute]") + e.what());
        event(kQRError);
        finish();
    }
}

}  // namespace kwo::shell
