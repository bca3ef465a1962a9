// The exports: each traced, each catching everything.

#include "shell/newshell/ShellExports.h"

#include <QDesktopServices>
#include <QUrl>

#include <cstring>
#include <filesystem>
#include <string>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "shell/common/DeclareModeSet.h"
#include "shell/common/DeclareSecuritySet.h"
#include "shell/common/LogPwdMgr.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/common/TaxInfoPages.h"
#include "shell/newshell/NoticeProgram.h"
#include "shell/newshell/ShellModule.h"

namespace {

using namespace kwo;
using namespace kwo::shell;

// Runs a buffer export: the answer made from the buffer's text is written back when it fits.
template <class F>
void AnswerInBuffer(const char* name, char* buffer, size_t capacity, F answer) noexcept {
    TraceScope trace(name);
    try {
        if (!buffer || capacity == 0)
            return;
        const std::string text(buffer, strnlen(buffer, capacity));
        if (!WriteAnswer(answer(text), buffer, capacity))
            trace.Error("应答超出参数缓冲区的大小，未写入。");
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

std::string Visible(const std::string& text, bool visible) {
    return PutParamValue(text, "ChannelCanVisible", visible ? "1" : "0");
}

// The one body of the settings exports.
template <class Page>
void ShowSettingsExport(const char* name, intptr_t appHandle, intptr_t parent) {
    RunTraced(name, [&] {
        if (appHandle)
            SetAppHandle(appHandle);
        ShowSettingsPage(parent, new Page);
    });
}

}  // namespace

bool InitSubApp(intptr_t appHandle, intptr_t) {
    return AnswerTraced("InitSubApp", false, [&] { return StartSubApp(appHandle); });
}

void ExtraInit(intptr_t, intptr_t, char* buffer, size_t capacity) {
    AnswerInBuffer("ExtraInit", buffer, capacity, [](const std::string& text) { return RunExtraInit(text); });
}

bool ShowFrmView(intptr_t, intptr_t host, char* buffer, size_t capacity) {
    return AnswerTraced("ShowFrmView", false, [&] {
        return ShowHomePage(host, buffer ? std::string(buffer, strnlen(buffer, capacity)) : std::string());
    });
}

bool FreeDLLProc(intptr_t, intptr_t) {
    return AnswerTraced("FreeDLLProc", false, [&] { return FinishSubApp(); });
}

void AirInit(intptr_t, intptr_t, intptr_t) {}

void ShowSCJY_CL(intptr_t, intptr_t, char* buffer, size_t capacity) {
    AnswerInBuffer("ShowSCYJ_CL", buffer, capacity, [](const std::string& text) {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        return Visible(text, agent && IsBusinessIncomeAgent(agent->GetJJLX()));
    });
}

void IsShowMutiCompany(intptr_t, intptr_t, char* buffer, size_t capacity) {
    AnswerInBuffer("IsShowMutiCompany", buffer, capacity,
                   [](const std::string& text) { return Visible(text, frame::vuAppVerTypeCode() != "10"); });
}

void IsShowSBFSB_CL(intptr_t, intptr_t, char* buffer, size_t capacity) {
    AnswerInBuffer("IsShowSBFSB_CL", buffer, capacity, [](const std::string& text) {
        StartNoticeProgram(false);
        const NoticeStatus status = ReadNoticeStatus();
        RefreshSBFSBIcon(!status.filename.empty());
        return Visible(text, status.enabled);
    });
}

void DoSBFSBClick(intptr_t, intptr_t, intptr_t) {
    try {
        StartNoticeProgram(false);
        const NoticeStatus status = ReadNoticeStatus();
        RefreshSBFSBIcon(!status.filename.empty());
        if (!status.filename.empty())
            OpenNoticeFile(status.filename);
        else
            StartNoticeProgram(true);
    } catch (const std::exception& e) {
        TraceError(std::string("[DoSBFSBClick]") + e.what());
    }
}

void CanSwitchVersionVisible(intptr_t, intptr_t, char* buffer, size_t capacity) {
    AnswerInBuffer("CanSwitchVersionVisible", buffer, capacity, [](const std::string& text) {
        Ref<IStageBridge> bridge = GetStageBridge();
        const std::string app = bridge ? bridge->GetAppPath() : std::string();
        return Visible(text, !app.empty() && std::filesystem::is_directory(std::filesystem::path(app) /
                                                                           "AppModules" / "GRSDS"));
    });
}

void SwitchVersion(intptr_t, intptr_t, intptr_t) {
    RunTraced("SwitchVersion", [&] {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (Ref<IStageBridge> bridge = GetStageBridge(); bridge && agent)
            bridge->OpenAppView("93", agent->GetKJYWRBM());
    });
}

void OperationClick(intptr_t, intptr_t, intptr_t) {
    RunTraced("OperationClick", [&] {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        const QUrl manual =
            UserManualUrl(app ? app->ReadSysConfig("Help", "ManualServer", "") : std::string());
        if (!manual.isValid()) {
            ShowShellInfo("未设置用户手册的服务器地址，请联系服务提供商。");
            return;
        }
        if (!QDesktopServices::openUrl(manual))
            ShowShellInfo("打开用户手册失败：" + manual.toString().toStdString());
    });
}

void ShowMutilCompanyViewer(intptr_t appHandle, intptr_t, intptr_t) {
    RunTraced("ShowMutilCompanyViewer", [&] {
        if (appHandle)
            SetAppHandle(appHandle);
        ShowCompanyManager();
    });
}

void ShowSystemSetting(intptr_t appHandle, intptr_t, intptr_t) {
    if (appHandle)
        SetAppHandle(appHandle);
    OpenSettingsCentre();
}

#define SHELL_PAGE(name, Page)                                                                       \
    void name(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, \
              intptr_t, intptr_t) {                                                                  \
        ShowSettingsExport<Page>(#name, appHandle, parent);                                          \
    }
SHELL_PAGE(ShowPayTaxModeSet, Tfrm_PayTaxModelSet)
SHELL_PAGE(ShowCompanyInfo, Tfrm_CompanyInfo)
SHELL_PAGE(ShowTaxInfoMgr, Tfrm_TaxInfoMgr)
SHELL_PAGE(ShowTaxorInfo, Tfrm_TaxDeclarerInfoMgr)
SHELL_PAGE(ShowLogPwdMgr, Tfrm_LogPwdMgr)
SHELL_PAGE(ShowDeclareSecuritySet, Tfrm_DeclareSecuritySet)
SHELL_PAGE(ShowDownLoadZXFJKC, TFrm_ZXFJKCDownload)
SHELL_PAGE(ShowTaxBaseSetting, Tfrm_TaxBaseSource)
SHELL_PAGE(ShowDeclareModeSet, Tfrm_DeclareModeSet)
