#include "shell/newshell/NewsThread.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "framework/core/WholeFile.h"
#include "framework/corehub/IniSettings.h"
#include "framework/module/Trace.h"

namespace kwo::shell {

namespace fs = std::filesystem;

void TNewsThread::Start(INoticeManager* notices, const fs::path& flagFile) {
    try {
        if (notices && notices->RefreshNotices() != 0)
            TraceError("[TNewsThread.Execute]" + notices->GetErrorText());
    } catch (const std::exception& e) {
        TraceError(std::string("[TNewsThread.Execute]") + e.what());
    }
    // Written beside and renamed, so the watcher never reads half a file.
    IniDocument flag;
    flag.Set("info", "falg", "1");
    try {
        WriteWholeFile(flagFile, flag.Text());
    } catch (const FileWriteError& e) {
        TraceError(std::string("[TNewsThread.Execute]写入消息刷新标志失败：") + e.what());
    }
}

bool TNewsThread::Finished(const fs::path& flagFile) {
    std::ifstream in(flagFile, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    return IniDocument(text.str()).Get("info", "falg").value_or("") == "1";
}

}  // namespace kwo::shell
