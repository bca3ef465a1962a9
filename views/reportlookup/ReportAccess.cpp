#include "views/reportlookup/ReportAccess.h"

#include <exception>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/KWOQueryManagerIntf.h"

namespace kwo::reportlookup {

namespace {

CacheCell<IKWO_QueryManager> g_queries;

}  // namespace

IKWO_QueryManager* GetQueryManager() noexcept {
    return ObtainCachedService(g_queries, kQueryManagerUnavailableText, "[KWO_QueryManager]").get();
}

Ref<IProgressView> QueryProgressView() {
    Ref<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}

void Inform(const std::string& text) {
    if (Ref<IUIService> ui = GetUIService())
        ui->ShowInfo(text);
}

std::string MemberText(const nlohmann::json& element, const std::string& member) {
    const auto it = element.find(member);
    if (it == element.end() || it->is_null())
        return std::string();
    return it->is_string() ? it->get_ref<const std::string&>() : it->dump();
}

int LoadLayout(const std::string& fileName, IColumnInfos& columns, std::string& error) {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    const std::string path = (app ? app->GetColumnInfoPath() : std::string()) + fileName;
    if (fileName.empty() || !std::filesystem::is_regular_file(path)) {
        error = "列信息配置不存在，请检查系统环境是否完整。路径：" + path;
        return -1;
    }
    if (!columns.LoadFromFile(path)) {
        error = "列信息配置初始化出错。路径：" + path;
        return -1;
    }
    return 0;
}

}  // namespace kwo::reportlookup
