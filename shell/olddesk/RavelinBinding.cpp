#include "shell/olddesk/RavelinBinding.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QUuid>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/frameinfo/FrameMessage.h"
#include "shell/common/ShellParams.h"

namespace kwo::olddesk {

namespace {

// Module state of the binding.
void* g_library = nullptr;
std::string g_path;
bool g_owner = false;

}  // namespace

bool LoadRavelin(const std::string& path) {
    try {
        if (HasServiceFactory())
            return true;  // another module's factory: shared, never freed here
        const std::string trimmed(Trim(path));
        if (!std::filesystem::is_regular_file(trimmed))
            return false;
        if (g_library && AsciiLower(trimmed) == AsciiLower(g_path))
            return true;
        void* library = dlopen(trimmed.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!library) {
            TraceError(std::string("[LoadRavelin]") + dlerror());
            return false;
        }
        auto init = reinterpret_cast<bool (*)(const char*)>(dlsym(library, "InitServiceFactory"));
        if (!init || !init("GRSDS")) {
            TraceError("[LoadRavelin]注册服务组件失败！");
            dlclose(library);
            return false;
        }
        if (auto setHandle = reinterpret_cast<void (*)(intptr_t)>(dlsym(library, "RavelinSetAppHandle")))
            setHandle(GetAppHandle());
        g_library = library;
        g_path = trimmed;
        g_owner = true;
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[LoadRavelin]") + e.what());
        return false;
    }
}

void UnloadRavelin() {
    if (!g_owner)
        return;
    try {
        if (auto stop = reinterpret_cast<bool (*)()>(dlsym(g_library, "UnServiceFactory")))
            stop();
        dlclose(g_library);
        g_library = nullptr;
        g_path.clear();
        g_owner = false;
    } catch (const std::exception& e) {
        TraceError(std::string("[UnloadRavelin]") + e.what());
    }
}

bool IsRavelinBound() {
    return HasServiceFactory();
}

bool IsRavelinOwner() {
    return g_owner;
}

std::string NewMessageUUID() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString().substr(0, 40);
}

int SendFrameMessage(int command, std::string& params) {
    const std::string uuid = NewMessageUUID();
    params = shell::SetParamText(params, kMessageUUIDKey, uuid);
    QWidget* window = frame::GetMainFrameHandle();
    if (!window || !QCoreApplication::instance())
        return -1;
    frame::TFrameMessageEvent message(command, params, 0);
    QCoreApplication::sendEvent(window, &message);
    frame::TDataVO& user = frame::GetUserInfoVO();
    const std::string reply = user.GetString(uuid);
    user.DeleteValue(uuid);
    params = shell::RemoveParamText(reply, kMessageUUIDKey);
    return message.Result();
}

bool IncMultiProcWebBrowser(const std::string& address, const std::string& option) {
    Ref<IStageBridge> bridge = GetStageBridge();
    return bridge && bridge->IncMultiProcWebBrowser(0, address, 0, option);
}

bool SetCustomNavMenuStyle(const std::string& menuName, const std::string& params) {
    Ref<IStageBridge> bridge = GetStageBridge();
    return bridge && bridge->SetCustomNavMenuStyle(menuName, params);
}

}  // namespace kwo::olddesk

namespace kwo::olddesk {

Ref<IFunNavigation> GetFunNavigation(intptr_t form, const std::string& data, uint8_t flag) {
    Ref<IStageBridge> bridge = GetStageBridge();
    return bridge ? bridge->GetFunNavigation(form, data, flag) : nullptr;
}

}  // namespace kwo::olddesk
