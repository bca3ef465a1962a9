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
    TraceScope trace(name);
    try {
        if (appHandle)
            SetAppHandle(appHandle);
        ShowSettingsPage(parent, new Page);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

}  // namespace

bool InitSubApp(intptr_t appHandle, intptr_t) {
    TraceScope trace("InitSubApp");
    try {
        return StartSubApp(appHandle);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

void ExtraInit(intptr_t, intptr_t, char* buffer, size_t capacity) {
    AnswerInBuffer("ExtraInit", buffer, capacity, [](const std::string& text) { return RunExtraInit(text); });
}

bool ShowFrmView(intptr_t, intptr_t host, char* buffer, size_t capacity) {
    TraceScope trace("ShowFrmView");
    try {
        return ShowHomePage(host, buffer ? std::string(buffer, strnlen(buffer, capacity)) : std::string());
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

bool FreeDLLProc(intptr_t, intptr_t) {
    TraceScope trace("FreeDLLProc");
    try {
        return FinishSubApp();
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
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
    TraceScope trace("SwitchVersion");
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (Ref<IStageBridge> bridge = GetStageBridge(); bridge && agent)
            bridge->OpenAppView("93", agent->GetKJYWRBM());
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void OperationClick(intptr_t, intptr_t, intptr_t) {
    TraceScope trace("OperationClick");
    try {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        const QUrl manual =
            UserManualUrl(app ? app->ReadSysConfig("Help", "ManualServer", "") : std::string());
        if (!manual.isValid()) {
            ShowShellInfo("未设置用户手册的服务器地址，请联系服务提供商。");
            return;
        }
        if (!QDesktopServices::openUrl(manual))
            ShowShellInfo("打开用户手册失败：" + manual.toString().toStdString());
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void ShowMutilCompanyViewer(intptr_t appHandle, intptr_t, intptr_t) {
    TraceScope trace("ShowMutilCompanyViewer");
    try {
        if (appHandle)
            SetAppHandle(appHandle);
        ShowCompanyManager();
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void ShowSystemSetting(intptr_t appHandle, intptr_t, intptr_t) {
    if (appHandle)
        SetAppHandle(appHandle);
    OpenSettingsCentre();
}

void ShowPayTaxModeSet(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                       intptr_t, intptr_t) {
    ShowSettingsExport<Tfrm_PayTaxModelSet>("ShowPayTaxModeSet", appHandle, parent);
}

void ShowCompanyInfo(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                     intptr_t, intptr_t) {
    ShowSettingsExport<Tfrm_CompanyInfo>("ShowCompanyInfo", appHandle, parent);
}

void ShowTaxInfoMgr(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                    intptr_t, intptr_t) {
    ShowSettingsExport<Tfrm_TaxInfoMgr>("ShowTaxInfoMgr", appHandle, parent);
}

void ShowTaxorInfo(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                   intptr_t, intptr_t) {
    ShowSettingsExport<Tfrm_TaxDeclarerInfoMgr>("ShowTaxorInfo", appHandle, parent);
}

void ShowLogPwdMgr(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                   intptr_t, intptr_t) {
    ShowSettingsExport<Tfrm_LogPwdMgr>("ShowLogPwdMgr", appHandle, parent);
}

void ShowDeclareSecuritySet(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t,
                            intptr_t, intptr_t, intptr_t) {
    ShowSettingsExport<Tfrm_DeclareSecuritySet>("ShowDeclareSecuritySet", appHandle, parent);
}

void ShowDeclareModeSet(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                        intptr_t, intptr_t) {
    ShowSettingsExport<Tfrm_DeclareModeSet>("ShowDeclareModeSet", appHandle, parent);
}

void ShowDownLoadZXFJKC(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                        intptr_t, intptr_t) {
    ShowSettingsExport<TFrm_ZXFJKCDownload>("ShowDownLoadZXFJKC", appHandle, parent);
}

void ShowTaxBaseSetting(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                        intptr_t, intptr_t) {
    ShowSettingsExport<Tfrm_TaxBaseSource>("ShowTaxBaseSetting", appHandle, parent);
}
