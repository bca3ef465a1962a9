#include "shell/common/ShellServices.h"

#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"

namespace kwo::shell {

Ref<IUIService> ShellUIService() noexcept {
    try {
        IServiceFactory* factory = GetServiceFactory();
        return factory ? factory->FindNamed<IUIService>("Default") : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void ShowShellInfo(const std::string& text) noexcept {
    if (Ref<IUIService> ui = ShellUIService())
        ui->ShowInfo(text);
    else
        TraceError("[ShowInfo]" + text);
}

}  // namespace kwo::shell
