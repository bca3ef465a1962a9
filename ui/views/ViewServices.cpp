#include "ui/views/ViewServices.h"

#include "framework/accessors/DefaultServices.h"
#include "framework/core/ClerkMessage.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"

namespace kwo::ui {

Ref<IUIService> GetUIService() noexcept {
    IServiceFactory* factory = GetServiceFactory();
    return factory ? factory->FindNamed<IUIService>("Default") : nullptr;
}

Ref<IBaseFuncs> GetDefaultBaseFuncs() noexcept {
    try {
        return Ref<IBaseFuncs>(kwo::GetDefaultBaseFuncs());
    } catch (const std::exception& e) {
        TraceError(e.what());
        return nullptr;
    }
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

void ShowFailure(const std::string& operation, const std::string& error, intptr_t owner) noexcept {
    try {
        const ClerkMessage m = SplitClerkMessage(error);
        if (!m.detail.empty())
            TraceError("[" + operation + "]" + m.detail);
        const std::string text = m.text.empty() ? std::string("操作未能完成，请稍后重试。") : m.text;
        if (auto ui = GetUIService())
            ui->ShowError(text, owner);
        else
            TraceMessage(text);
    } catch (...) {
        // Out of memory while reporting: nothing more can be done here.
    }
}

bool AskQuestion(const std::string& question) noexcept {
    auto ui = GetUIService();
    return ui && ui->ShowConfirm(question);
}

}  // namespace kwo::ui
