#include "shell/olddesk/ModuleContext.h"

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "shell/common/ShellParams.h"

namespace kwo::olddesk {

std::string GetModuleFilePath() {
    return ModuleFileName();
}

std::string GetModuleSubAppCode() {
    if (const frame::TSubAppRecord* record = frame::GetSubAppMoudleByPath(GetModuleFilePath()))
        return record->code;
    return frame::GetCurSubAppCode();
}

std::string GetCurSubAppPath() {
    const std::string code = GetModuleSubAppCode();
    return code.empty() ? std::string() : frame::GetSubAppPath(code);
}

const frame::TSubAppRecord* GetModuleSubAppInfo() {
    const std::string code = GetModuleSubAppCode();
    return code.empty() ? nullptr : frame::GetpSubAppInfo(code);
}

int GetModuleSubAppWord() {
    const frame::TSubAppRecord* record = GetModuleSubAppInfo();
    if (!record)
        return 0;
    try {
        return std::stoi(record->number);
    } catch (...) {
        return 0;
    }
}

std::string ChannelRequestText(const std::string& appCode, const std::string& menuCaption,
                               const std::string& childViewID, const std::string& switchMode) {
    std::string text;
    const std::pair<const char*, std::string> pairs[] = {
        {"AppCode", appCode},         {"isshowview", "1"}, {"MenuCaption", menuCaption},
        {"childViewID", childViewID}, {"emView", "1"},     {"switchmode", switchMode},
        {"MenuSelect", "1"}};
    for (const auto& [key, value] : pairs)
        text = shell::SetParamText(text, key, value);
    return text;
}

bool ClickChannel(const std::string& appCode, const std::string& menuCaption, const std::string& childViewID,
                  const std::string& switchMode) {
    try {
        Ref<IStageBridge> bridge = GetStageBridge();
        if (!bridge)
            return false;
        bridge->SendFrameCommand(std::to_string(kChannelCommand),
                                 ChannelRequestText(appCode, menuCaption, childViewID, switchMode));
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[ClickChannel]") + e.what());
        return false;
    }
}

}  // namespace kwo::olddesk
