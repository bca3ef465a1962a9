#include "outside/ravelin/ServiceConfig.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/core/TextCodec.h"

namespace kwo::ravelin {

namespace fs = std::filesystem;

namespace {

enum class Section { None, Modules, Params };

[[noreturn]] void Fail(const std::string& fileName, int line, const std::string& reason) {
    throw std::runtime_error("服务配置文件[" + fileName + "]第" + std::to_string(line) + "行有误：" + reason);
}

}  // namespace

ServiceConfig ParseServiceConfig(std::string_view text, const std::string& fileName) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (!IsValidUtf8(text))
        throw std::runtime_error("服务配置文件[" + fileName + "]不是UTF-8编码的文本。");
    ServiceConfig config;
    Section section = Section::None;
    int lineNo = 0;
    std::istringstream in{std::string(text)};
    std::string raw;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                Fail(fileName, lineNo, "节名缺少“]”。");
            std::string name(Trim(line.substr(1, line.size() - 2)));
            if (EqualsNoCase(name, "Modules"))
                section = Section::Modules;
            else if (EqualsNoCase(name, "Params"))
                section = Section::Params;
            else
                Fail(fileName, lineNo, "未知的节[" + name + "]。");
            continue;
        }
        if (section == Section::Modules) {
            ModuleEntry entry;
            size_t bar = line.find('|');
            entry.file = std::string(Trim(line.substr(0, bar)));
            if (bar != std::string_view::npos)
                entry.params = std::string(Trim(line.substr(bar + 1)));
            if (entry.file.empty())
                Fail(fileName, lineNo, "缺少服务组件文件名。");
            entry.line = lineNo;
            config.modules.push_back(std::move(entry));
        } else if (section == Section::Params) {
            size_t eq = line.find('=');
            if (eq == std::string_view::npos || Trim(line.substr(0, eq)).empty())
                Fail(fileName, lineNo, "参数应写成“名称 = 值”。");
            config.params.emplace_back(std::string(Trim(line.substr(0, eq))),
                                       std::string(Trim(line.substr(eq + 1))));
        } else {
            Fail(fileName, lineNo, "内容不在任何节中。");
        }
    }
    return config;
}

ServiceConfig ReadServiceConfig(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        throw std::runtime_error("服务配置文件[" + file.string() + "]不存在。");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw std::runtime_error("读取服务配置文件[" + file.string() + "]失败。");
    return ParseServiceConfig(text.str(), file.string());
}

fs::path ResolveModulePath(const fs::path& folder, const std::string& entry) {
    bool plain = !entry.empty();
    for (unsigned char c : entry)
        if (c < 0x20 || c == 0x7F || c == '\\')
            plain = false;
    fs::path relative(entry);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        plain = false;
    for (const fs::path& part : relative)
        if (part == "..")
            plain = false;
    if (!plain)
        throw std::runtime_error("服务组件路径[" + entry + "]不合法：只能是配置文件所在目录下的相对路径。");
    return (folder / relative).lexically_normal();
}

}  // namespace kwo::ravelin
