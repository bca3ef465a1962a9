#include "shell/common/ShellServices.h"

#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"

namespace kwo::shell {

Ref<IUIService> ShellUIService() noexcept {
    try {
        IServiceFactory* factory = GetServiceFactory();
        return factory ? factory->FindNamed<IUIService>("Default") : nullptr;
    } catch (...) {
        return nullptr;
    }
}

Ref<ICZYManager> ShellOperators(Ref<ICZYManager> given) noexcept {
    return GivenOrShellService(std::move(given), kOperatorManagerUnavailableText);
}

Ref<IDKDJCompanyManager> ShellCompanies(Ref<IDKDJCompanyManager> given) noexcept {
    return GivenOrShellService(std::move(given), kCompanyManagerUnavailableText);
}

void ShowShellInfo(const std::string& text) noexcept {
    if (Ref<IUIService> ui = ShellUIService())
        ui->ShowInfo(text);
    else
        TraceError("[ShowInfo]" + text);
}

}  // namespace kwo::shell
