#include "payees/manager/ResultFile.h"

#include <filesystem>
#include <fstream>

#include "framework/core/DateTime.h"
#include "framework/core/Guid.h"
#include "framework/core/Paths.h"

namespace kwo {

std::string WriteResultFile(const std::string& baseName, const std::string& title,
                            const std::vector<std::string>& lines, std::string& error) {
    try {
        const std::string stamp = DateTime::Now().Format("yyyyMMddhhnnsszzz");
        const auto path =
            TempFolder() / (baseName + "_" + stamp + "_" + Guid::New().ToString().substr(1, 8) + ".txt");
        std::ofstream out(path, std::ios::binary);
        out << title << "\n";
        for (const auto& line : lines)
            out << line << "\n";
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(path, ec);  // half a list would pass for the whole one
            error = "写入结果文件失败：" + path.string();
            return {};
        }
        return path.string();
    } catch (const std::exception& e) {
        error = std::string("写入结果文件失败：") + e.what();
        return {};
    }
}

}  // namespace kwo
