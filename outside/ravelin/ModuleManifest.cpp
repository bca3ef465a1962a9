#include "outside/ravelin/ModuleManifest.h"

#include <sstream>
#include <stdexcept>

#include "framework/core/TextCodec.h"

namespace kwo::ravelin {

ModuleManifest ParseModuleManifest(std::string_view text, const std::string& module) {
    ModuleManifest manifest;
    std::istringstream in{std::string(text)};
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream words{std::string(line)};
        std::string kind, name, guid, more;
        words >> kind >> name >> guid >> more;
        const std::optional<Guid> id = Guid::TryParse(guid);
        if ((kind != "provides" && kind != "needs") || name.empty() || !id || !more.empty())
            throw std::runtime_error("服务组件[" + module + "]的清单第" + std::to_string(lineNo) +
                                     "行有误：应为“provides 名称 {GUID}”或“needs 名称 {GUID}”。");
        (kind == "provides" ? manifest.provides : manifest.needs).push_back({name, *id});
    }
    return manifest;
}

}  // namespace kwo::ravelin
