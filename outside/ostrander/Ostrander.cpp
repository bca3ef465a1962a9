// Ostrander: the company-manager library of the old-rules sub-application. Its one export runs the
// login of the company manager (IDKDJCompanyManager) of the running service library and answers in the
// caller's buffer of 4096 bytes: "ExecuteRet=True;" after a login, else "ExecuteRet=False;" with the
// manager's reason as "ExecuteMsg" (empty after a plain cancel).

#include <cstdint>
#include <cstring>
#include <string>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"

namespace {

constexpr size_t kBufferSize = 4096;

std::string RunLogin() {
    kwo::IServiceFactory* factory = kwo::GetServiceFactory();
    kwo::Ref<kwo::IDKDJCompanyManager> companies =
        factory ? factory->Find<kwo::IDKDJCompanyManager>() : nullptr;
    if (!companies && factory && (companies = factory->Create<kwo::IDKDJCompanyManager>()))
        factory->RegisterService(kwo::IDKDJCompanyManager::IID, companies.get());
    if (!companies)
        return "ExecuteRet=False;ExecuteMsg=" + kwo::EscapeParamValue(kwo::kCompanyManagerUnavailableText) +
               ";";
    if (!companies->Init())
        return "ExecuteRet=False;ExecuteMsg=" + kwo::EscapeParamValue(companies->GetErrorText()) + ";";
    kwo::Ref<kwo::IUIService> ui;
    try {
        ui = kwo::GetUIService();
    } catch (const std::exception&) {
        // no progress view: the login runs without one
    }
    kwo::Ref<kwo::IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
    if (companies->Login(progress.get()))
        return "ExecuteRet=True;";
    return "ExecuteRet=False;ExecuteMsg=" + kwo::EscapeParamValue(companies->GetErrorText()) + ";";
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void ShowInitSubApp_CM(intptr_t, intptr_t, char* buffer) {
    if (!buffer)
        return;
    std::string answer;
    try {
        const std::string request(buffer, strnlen(buffer, kBufferSize));
        kwo::TraceMessage("ShowInitSubApp_CM 参数：" + request);
        answer = RunLogin();
    } catch (const std::exception& e) {
        kwo::TraceError(std::string("[ShowInitSubApp_CM]") + e.what());
        answer = "ExecuteRet=False;ExecuteMsg=" + kwo::EscapeParamValue(e.what()) + ";";
    }
    if (answer.size() >= kBufferSize)
        answer = "ExecuteRet=False;";
    std::memset(buffer, 0, kBufferSize);
    std::memcpy(buffer, answer.data(), answer.size());
}
