#include "payees/manager/ResultFile.h"

#include <filesystem>
#include <fstream>

#include "framework/core/DateTime.h"
#include "framework/core/Guid.h"
#include "framework/core/Paths.h"
#include "framework/core/WholeFile.h"

namespace kwo {

std::string WriteResultFile(const std::string& baseName, const std::string& title,
                            const std::vector<std::string>& lines, std::string& error) {
    try {
        const std::string stamp = DateTime::Now().Format("yyyyMMddhhnnsszzz");
        const auto path =
            TempFolder() / (baseName + "_" + stamp + "_" + Guid::New().ToString().substr(1, 8) + ".txt");
        std::string text = title + "\n";
        for (const auto& line : lines)
            text += line + "\n";
        WriteWholeFile(path, text);  // half a list would pass for the whole one
        return path.string();
    } catch (const std::exception& e) {
        error = std::string("写入结果文件失败：") + e.what();
        return {};
    }
}

}  // namespace kwo
