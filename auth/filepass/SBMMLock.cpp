#include "auth/filepass/SBMMLock.h"

#include <cmath>

#include "auth/filepass/Quietly.h"
#include "framework/accessors/GlobalVarsAccess.h"

namespace kwo::auth {

namespace {

constexpr const char* kTimeFormat = "yyyy-MM-dd hh:mm:ss";

Ref<IUserConfig> Settings() {
    return Quietly([] { return GetUserConfig(); });
}

}  // namespace

WallClock SystemClock() {
    return [] { return QDateTime::currentDateTime(); };
}

TSbmmLock::TSbmmLock(std::string section, std::string stem, WallClock clock)
    : section_(std::move(section)), stem_(std::move(stem)), clock_(std::move(clock)) {}

std::string TSbmmLock::Key(const std::string& agentCode, const char* what) const {
    return agentCode + stem_ + what;
}

void TSbmmLock::Reset() {
    tries_ = kTries;
    seconds_ = kSeconds;
    running_ = false;
}

bool TSbmmLock::Resume(const std::string& agentCode) {
    Reset();
    Ref<IUserConfig> settings = Settings();
    if (!settings)
        return false;
    const QDateTime now = clock_();
    const int stored =
        QString::fromStdString(settings->ReadValue(section_, Key(agentCode, "WaitSecond"), "0"))
            .trimmed()
            .toInt();
    QDateTime last = QDateTime::fromString(
        QString::fromStdString(settings->ReadValue(section_, Key(agentCode, "LastWrongTime"), "")),
        kTimeFormat);
    if (!last.isValid())
        last = now;
    const double elapsed = std::max<qint64>(0, last.msecsTo(now)) / 1000.0;
    const int left = stored - static_cast<int>(std::lround(elapsed));
    if (left < 1)
        return false;
    seconds_ = std::min(left, kSeconds);
    tries_ = 0;
    running_ = true;
    return true;
}

bool TSbmmLock::Wrong() {
    if (tries_ > 0)
        --tries_;
    if (tries_ > 0)
        return false;
    seconds_ = kSeconds;
    running_ = true;
    return true;
}

bool TSbmmLock::Tick(const std::string& agentCode) {
    if (!running_)
        return false;
    if (--seconds_ > 0)
        return false;
    Clear(agentCode);
    Reset();
    return true;
}

void TSbmmLock::Persist(const std::string& agentCode) const {
    if (!running_)
        return;
    if (Ref<IUserConfig> settings = Settings()) {
        settings->WriteValue(section_, Key(agentCode, "WaitSecond"), std::to_string(seconds_));
        settings->WriteValue(section_, Key(agentCode, "LastWrongTime"),
                             clock_().toString(kTimeFormat).toStdString());
    }
}

void TSbmmLock::Clear(const std::string& agentCode) {
    if (Ref<IUserConfig> settings = Settings())
        settings->WriteValue(section_, Key(agentCode, "WaitSecond"), "0");
}

QString TSbmmLock::Caption() const {
    return QStringLiteral("%1分%2秒").arg(seconds_ / 60).arg(seconds_ % 60);
}

}  // namespace kwo::auth
