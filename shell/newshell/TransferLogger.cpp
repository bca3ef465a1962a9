#include "shell/newshell/TransferLogger.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/core/DateTime.h"
#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"

namespace kwo::shell {

namespace fs = std::filesystem;

namespace {

const char* const kLevelTags[] = {"[Information] ", "[Notice] ", "[Warning] ", "[Error] "};

}  // namespace

TLogger::TLogger(const std::string& folder) {
    // The program folder is read-only here: "Log/" lies in the user's data folder instead.
    const fs::path dir = folder.empty() ? DataFolder() / "Log" : fs::path(folder);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec))
        throw std::runtime_error("日志路径错误，日志类对象不能被创建");
    file_ = (dir / "KWOKHDDataTransfer.log").string();
}

void TLogger::Log(const std::string& text, int level) {
    if (level < 0)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    const std::string line = DateTime::Now().Format("yyyy-MM-dd hh:nn:ss.zzz") + " " +
                             kLevelTags[level > 3 ? 3 : level] + text + "\r\n";
    try {
        std::error_code ec;
        fs::create_directories(fs::path(file_).parent_path(), ec);
        std::ofstream out(file_, std::ios::binary | std::ios::app);
        // A character without a GBK form would lose the whole line: it is written as it stands.
        out << Utf8ToGbk(line).value_or(line);
    } catch (const std::exception&) {
        // The log never stops the transfer.
    }
}

}  // namespace kwo::shell
