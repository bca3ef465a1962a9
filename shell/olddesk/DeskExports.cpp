#include "shell/olddesk/DeskExports.h"

#include <cstring>
#include <string>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "shell/common/ShellParams.h"
#include "shell/olddesk/DeskAccess.h"
#include "shell/olddesk/DeskActions.h"
#include "shell/olddesk/DeskBusiness.h"
#include "shell/olddesk/DeskModule.h"
#include "shell/olddesk/RavelinBinding.h"

using namespace kwo;
using namespace kwo::olddesk;

namespace {

bool WriteAnswer(const std::string& answer, char* buffer, size_t capacity) {
    if (!buffer || answer.size() + 1 > capacity) {
        TraceError("应答超出缓冲区，未写入：" + std::to_string(answer.size()));
        return false;
    }
    std::memcpy(buffer, answer.c_str(), answer.size() + 1);
    return true;
}

std::string Text(const char* buffer, size_t capacity) {
    return buffer ? std::string(buffer, strnlen(buffer, capacity)) : std::string();
}

template <class F>
auto Guarded(const char* name, F&& body, decltype(body()) failure) -> decltype(body()) {
    try {
        return body();
    } catch (const std::exception& e) {
        TraceError(std::string("[") + name + "]" + e.what());
        return failure;
    }
}

void Page(const char* name, DeskPageFn DeskActions::*page, intptr_t app, intptr_t parent) {
    Guarded(
        name,
        [&] {
            (GetDeskActions().*page)(app, parent);
            return 0;
        },
        0);
}

// The module unloads: the binding it owns goes with it.
struct Unbind {
    ~Unbind() { UnloadRavelin(); }
} g_unbind;

}  // namespace

bool InitSubApp(intptr_t appHandle, intptr_t) {
    return Guarded(
        "InitSubApp",
        [&] {
            if (appHandle)
                SetAppHandle(appHandle);
            RunInitSubApp();
            return SubAppStarted();
        },
        false);
}

void ExtraInit(intptr_t, intptr_t, char* buffer, size_t capacity) {
    const std::string params = Text(buffer, capacity);
    std::string answer = shell::PutParamValue(params, "ExecuteRet", SubAppStarted() ? "True" : "False");
    if (!SubAppStarted())
        answer = shell::PutParamValue(answer, "returncode", "1");
    WriteAnswer(answer, buffer, capacity);
}

bool ShowFrmView(intptr_t, intptr_t host, char* buffer, size_t capacity) {
    return Guarded(
        "ShowFrmView", [&] { return ShowMainViewer(host, Text(buffer, capacity)); }, false);
}

int ShowOnlineHelps(intptr_t, intptr_t, char* buffer, size_t capacity) {
    return Guarded(
        "ShowOnlineHelps", [&] { return ShowOnlineHelp(Text(buffer, capacity)); }, -1);
}

bool DkdjInitByOtherSubApp(intptr_t, intptr_t, intptr_t) {
    return true;
}

bool DkdjInitSCJY(intptr_t, intptr_t, char* buffer, size_t capacity) {
    return Guarded(
        "DkdjInitSCJY", [&] { return OpenChannel(Text(buffer, capacity)) == 1; }, false);
}

bool LeftBottomImageClick(intptr_t, intptr_t, intptr_t) {
    return Guarded(
        "LeftBottomImageClick", [] { return OpenLeftImageUrl(); }, false);
}

void ShowSCJY_CL(intptr_t, intptr_t, char* buffer, size_t capacity) {
    Guarded(
        "ShowSCYJ_CL",
        [&] { return WriteAnswer(ShowSCJY_CLAnswer(Text(buffer, capacity)), buffer, capacity); }, false);
}

void OperationClick(intptr_t, intptr_t, intptr_t) {
    SaveUserManual();
}

void CanSwitchVersionVisible(intptr_t, intptr_t, char* buffer, size_t capacity) {
    Guarded(
        "CanSwitchVersionVisible",
        [&] { return WriteAnswer(CanSwitchVersionAnswer(Text(buffer, capacity)), buffer, capacity); }, false);
}

void SwitchVersion(intptr_t, intptr_t, intptr_t) {
    Guarded(
        "SwitchVersion",
        [] {
            Ref<IStageBridge> bridge = GetStageBridge();
            Ref<IKjywrInfo> agent = GetKjywrInfo();
            return bridge && bridge->OpenAppView("M9", agent ? agent->GetKJYWRBM() : std::string());
        },
        false);
}

bool FreeDLLProc(intptr_t, intptr_t) {
    return FinishSubApp();
}

bool GetDataBusinessMonths(intptr_t, intptr_t, char* buffer, size_t capacity) {
    return Guarded(
        "GetDataBusinessMonths",
        [&] {
            const std::string text = Text(buffer, capacity);
            const int months = text.empty() ? 0 : std::stoi(text);
            ISBInfo& info = GetSBInfo();
            std::vector<std::string> periods;
            for (const TOldDeclare& d : info.GetDeclareInfos())
                periods.push_back(d.sdyf);
            return WriteAnswer(kwo::olddesk::GetDataBusinessMonths(months, info.GetSDYF(), periods), buffer,
                               capacity);
        },
        false);
}

#define DESK_PAGE(name)                                                                                  \
    void name(intptr_t app, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, \
              intptr_t) {                                                                                \
        Page(#name, &DeskActions::name, app, parent);                                                    \
    }
DESK_PAGE(ShowDeclareSecuritySet)
DESK_PAGE(ShowDeclareModeSet)
DESK_PAGE(ShowPayTaxModeSet)
DESK_PAGE(ShowLogPwdMgr)
DESK_PAGE(ShowDeptSet)
DESK_PAGE(ShowAppModeSet)
DESK_PAGE(ShowCompanyInfo)
DESK_PAGE(ShowTaxInfoMgr)
DESK_PAGE(ShowConfigInfoMgr)
DESK_PAGE(ShowTaxorInfo)
