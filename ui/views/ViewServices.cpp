#include "ui/views/ViewServices.h"

#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"

namespace kwo::ui {

Ref<IUIService> GetUIService() noexcept {
    IServiceFactory* factory = GetServiceFactory();
    return factory ? factory->FindNamed<IUIService>("Default") : nullptr;
}

Ref<IBaseFuncs> GetDefaultBaseFuncs() noexcept {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return nullptr;
    if (auto found = factory->FindNamed<IBaseFuncs>("Default"))
        return found;
    void* created = nullptr;
    if (!factory->CreateNamedService(IBaseFuncs::IID.ToString(), IBaseFuncs::IID, &created, "Default") ||
        !created) {
        TraceError("创建公共函数集组件接口失败！");
        return nullptr;
    }
    auto funcs = Ref<IBaseFuncs>::Adopt(static_cast<IBaseFuncs*>(created));
    factory->RegisterNamedService(IBaseFuncs::IID, "Default", funcs.get());
    return funcs;
}

void ShowInfoMessage(const std::string& message) noexcept {
    if (auto ui = GetUIService())
        ui->ShowInfo(message);
    else
        TraceMessage(message);
}

void ShowWarningMessage(const std::string& message) noexcept {
    if (auto ui = GetUIService())
        ui->ShowWarning(message);
    else
        TraceMessage(message);
}

bool AskQuestion(const std::string& question) noexcept {
    auto ui = GetUIService();
    return ui && ui->ShowConfirm(question);
}

}  // namespace kwo::ui
