#include "ui/views/MutiEventMgnt.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "framework/core/Paths.h"

namespace kwo::ui {

namespace fs = std::filesystem;

namespace {
constexpr auto kWait = std::chrono::milliseconds(50);
}

TMutiEventMgnt::TMutiEventMgnt(fs::path folder) : folder_(std::move(folder)) {}

TMutiEventMgnt::~TMutiEventMgnt() {
    Terminate();
}

fs::path TMutiEventMgnt::DefaultFolder() {
    if (const char* runtime = getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return fs::path(runtime) / "kwo-events";
    return kwo::DataFolder() / "events";
}

bool TMutiEventMgnt::ValidName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name[0] == '.')
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

bool TMutiEventMgnt::EnsureFolder(std::string* error) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        if (error)
            *error = ec.message();
        return false;
    }
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

bool TMutiEventMgnt::WriteWhole(const fs::path& file, const std::string& bytes, std::string* error) {
    const fs::path temp = file.string() + ".tmp" + std::to_string(getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = "无法创建文件：" + temp.string();
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        if (error)
            *error = "无法写入文件：" + file.string();
        return false;
    }
    return true;
}

uint64_t TMutiEventMgnt::Counter(const std::string& name) const {
    std::ifstream in(folder_ / (name + ".evt"));
    uint64_t n = 0;
    in >> n;
    return n;
}

int TMutiEventMgnt::SendData(const std::string& data, const std::string& name, std::string* error) {
    if (!ValidName(name)) {
        if (error)
            *error = "消息名称不合法：" + name;
        return -1;
    }
    if (!EnsureFolder(error) || !WriteWhole(MessageFile(name), data, error))
        return -1;
    SignalEvent(name);
    return 0;
}

bool TMutiEventMgnt::SignalEvent(const std::string& name) {
    if (!ValidName(name) || !EnsureFolder(nullptr))
        return false;
    std::lock_guard guard(lock_);
    uint64_t& n = sent_[name];
    n = std::max(n, Counter(name)) + 1;
    return WriteWhole(folder_ / (name + ".evt"), std::to_string(n), nullptr);
}

std::string TMutiEventMgnt::ReadMessage(const fs::path& folder, const std::string& name) {
    if (!ValidName(name))
        return {};
    std::ifstream in(folder / (name + ".dat"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TMutiEventMgnt::Listen(const std::string& name, const std::string& text1, const std::string& text2) {
    if (!ValidName(name) || !EnsureFolder(nullptr))
        return false;
    {
        std::lock_guard guard(lock_);
        listen_[name] = {text1, text2, Counter(name)};
    }
    if (!thread_.joinable())
        thread_ = std::thread([this] { Run(); });
    return true;
}

void TMutiEventMgnt::Terminate() {
    terminated_ = true;
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void TMutiEventMgnt::Run() {
    std::unique_lock guard(lock_);
    while (!terminated_) {
        for (auto& [name, entry] : listen_) {
            const uint64_t now = Counter(name);
            if (now == entry.seen)
                continue;
            entry.seen = now;
            const auto text1 = entry.text1, text2 = entry.text2;
            auto handler = OnEvent;
            guard.unlock();
            if (handler)
                handler(text1, text2);
            guard.lock();
        }
        wake_.wait_for(guard, kWait, [this] { return terminated_.load(); });
    }
}

}  // namespace kwo::ui
