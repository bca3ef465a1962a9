#include "shell/newshell/TokenMode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <fstream>
#include <sstream>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/DateTime.h"
#include "framework/corehub/IniSettings.h"
#include "framework/module/Trace.h"
#include "framework/oslayer/NamedEvent.h"

namespace kwo::shell {

namespace fs = std::filesystem;

bool IsTokenMode() {
    try {
        Ref<IStageBridge> bridge = GetStageBridge();
        return bridge && bridge->GetCmdParam("funcId") == "22";
    } catch (...) {  // no portal, no token mode
        return false;
    }
}

fs::path TokenFile(const fs::path& folder) {
    return folder / ("TOKEN_" + DateTime::Today().Format("yyyyMMdd") + ".ini");
}

bool WriteTokenFile(const fs::path& folder, const TokenSource& source, const std::string& key) {
    TraceScope trace("Tfrm_KWOHomePage.TokenMode");
    std::string token;
    if (!source || !source(token) || token.empty())
        return false;
    std::string sealed;
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    if (!funcs || !funcs->EncryptText(token, 0, key, sealed)) {
        trace.Error("加密令牌失败：" + (funcs ? funcs->GetLastErrorText() : std::string()));
        return false;
    }
    IniDocument ini;
    ini.Set("TOKEN", "VALUE", QByteArray::fromStdString(sealed).toBase64().toStdString());
    const std::string text = ini.Text();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = TokenFile(folder);
    const std::string part = file.string() + ".part";
    // Created for the user alone before a byte is written.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
              ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    if (ok)
        fs::rename(part, file, ec);
    if (!ok || ec) {
        fs::remove(part, ec);
        trace.Error("写入令牌文件失败：" + file.string());
        return false;
    }
    return true;
}

std::string ReadTokenFile(const fs::path& file, const std::string& key) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string value = IniDocument(text.str()).Get("TOKEN", "VALUE").value_or("");
    const QByteArray sealed = QByteArray::fromBase64(QByteArray::fromStdString(value));
    std::string token;
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    if (value.empty() || !funcs || !funcs->DecryptText(sealed.toStdString(), 0, key, token))
        return {};
    return token;
}

void RunTokenMode(const fs::path& folder, const TokenSource& source, const std::string& key) {
    WriteTokenFile(folder, source, key);
    os::TNamedEvent done;
    std::string error;
    if (!done.Open("DELVO_TOKEN", true, false, error) || !done.Set())
        TraceError("[Tfrm_KWOHomePage.TokenMode]" + error);
    done.Close();
    const QDeadlineTimer pause(20);
    while (!pause.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(pause.remainingTime()));
    QCoreApplication::exit(-1);
}

}  // namespace kwo::shell
