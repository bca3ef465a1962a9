// The portal IO library "VeVIRiz.so": the portal's login token, and the start of the frame program
// from the launcher's start request (docs/PortalStart.md). The portal's account is a setting:
// KWO_PORTAL_USER (default "admin") and KWO_PORTAL_PASSWORD (default "908172"). A token is a new
// random text of 32 hexadecimal digits per login.

#include <dlfcn.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#define VEVIRIZ_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr size_t kTokenBufferSize = 10240;

std::string Setting(const char* env, const char* fallback) {
    const char* v = std::getenv(env);
    return v && *v ? std::string(v) : std::string(fallback);
}

// Compared in constant time, so that the answer time tells nothing of the password.
bool Same(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The frame program of the installation this library belongs to: <installation>/fenwickframe, the
// library lying in <installation>/Modules.
std::filesystem::path FrameProgram() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&FrameProgram), &info) || !info.dli_fname)
        return {};
    return std::filesystem::absolute(info.dli_fname).parent_path().parent_path() / "fenwickframe";
}

// Starts the program detached (in a session of its own, reaped at once, so no zombie is left behind);
// the arguments are prepared before the fork, since only exec may follow it.
bool StartDetached(const std::string& program, const std::vector<std::string>& args) {
    if (::access(program.c_str(), X_OK) != 0)
        return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Member(const nlohmann::json& request, const char* name) {
    auto it = request.find(name);
    return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The launcher's start request: checks the product and the account, then starts the frame program
// with the version code and the start parameters. The password goes nowhere further.
VEVIRIZ_EXPORT void OpenApp(char* buffer) {
    if (!buffer)
        return;
    nlohmann::json request = nlohmann::json::parse(buffer, nullptr, false);
    if (!request.is_object())
        return;
    std::string password = Member(request, "pwd");
    const bool allowed = Same(Member(request, "products"), "07400100010000") &&
                         Same(Member(request, "userName"), Setting("KWO_PORTAL_USER", "admin")) &&
                         Same(password, Setting("KWO_PORTAL_PASSWORD", "908172"));
    OPENSSL_cleanse(password.data(), password.size());
    if (auto it = request.find("pwd"); it != request.end() && it->is_string()) {
        std::string& kept = it->get_ref<std::string&>();
        OPENSSL_cleanse(kept.data(), kept.size());
    }
    const std::string code = Member(request, "MicroAppCode");
    if (!allowed || (code != "M9" && code != "93"))
        return;
    StartDetached(FrameProgram().string(), {"--app=" + code, "--params=" + Member(request, "CMDParams")});
}

VEVIRIZ_EXPORT bool GetLoginToken(const char* user, const char* password, const char*, char* token) {
    if (!user || !password || !token)
        return false;
    if (!Same(user, Setting("KWO_PORTAL_USER", "admin")) ||
        !Same(password, Setting("KWO_PORTAL_PASSWORD", "908172")))
        return false;
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return false;
    static const char* hex = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : bytes) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    std::memcpy(token, text.c_str(), std::min(text.size() + 1, kTokenBufferSize));
    return true;
}
