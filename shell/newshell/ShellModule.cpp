#include "shell/newshell/ShellModule.h"

#include <dlfcn.h>

#include <QPointer>

#include <cstring>
#include <filesystem>

#include "deductions/intf/ZXFJKCCategoryMgrIntf.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/ravelin/Ravelin.h"
#include "shell/common/CZYDataCollect.h"
#include "shell/common/DepartmentDialogs.h"
#include "shell/common/FrameCalls.h"
#include "shell/common/SelectCA.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/newshell/DBTransfer.h"
#include "shell/newshell/HomePage.h"
#include "shell/newshell/LoginForms.h"
#include "shell/newshell/LoginViewer.h"
#include "shell/newshell/QuillonView.h"
#include "shell/newshell/RegisterWizard.h"
#include "shell/newshell/SelectQYXX.h"
#include "shell/newshell/TempCode.h"

namespace kwo::shell {

namespace fs = std::filesystem;

namespace {

QPointer<Tfrm_KWOHomePage> g_homePage;  // created once, kept while the module lives
// The forms handed to the company manager: made by the first login, kept while the module lives.
QPointer<Tfrm_LoginViewer> g_login;
QPointer<Tfrm_CZYDataCollect> g_collect;
QPointer<TFrmQuillonView> g_companies;
QPointer<TFrmRegisteCompany> g_register;
QPointer<TfrmSelectQYXX> g_selectQYXX;
QPointer<Tfrm_SelectBM> g_selectBM;

class TLoginView : public Implements<TLoginView, ILoginView> {
  public:
    bool ShowLongin(const std::string& params) override { return g_login && g_login->ShowLongin(params); }
};

class TCollectView : public Implements<TCollectView, ICZYDataCollectView> {
  public:
    bool Collect() override { return g_collect && g_collect->Collect(); }
};

class TRegisteView : public Implements<TRegisteView, IRegisteView> {
  public:
    int ShowRegiste(const std::string&, Ref<IKjywrInfo>& agent) override {
        return g_register ? g_register->ShowRegiste(agent) : -1;
    }
};

class TSelectQYXXView : public Implements<TSelectQYXXView, ISelectQYXXView> {
  public:
    Ref<IKjywrInfo> Pick(IKjywrInfos* records) override {
        return g_selectQYXX ? g_selectQYXX->Pick(records) : nullptr;
    }
};

class TMutilSelector : public Implements<TMutilSelector, IMutilSelector> {
  public:
    int Select() override {
        if (!g_companies)
            return -1;
        std::optional<int> chosen = g_companies->Select();
        return chosen ? *chosen : g_companies->Entered() ? 0 : -1;
    }
};

class TSelectBMView : public Implements<TSelectBMView, ISelectBMView> {
  public:
    int Select(const std::vector<CompanyEntry>& departments) override {
        return g_selectBM ? g_selectBM->Select(departments) : 0;
    }
};

class TWelcomeView : public Implements<TWelcomeView, IWelcomeView> {
  public:
    void ShowWelcome() override {
        TfrmDkdjWelcome welcome;
        welcome.ShowWelcome();
    }
};

class TLoginedCallback : public Implements<TLoginedCallback, ILoginedCallback> {
  public:
    int OnLogined() override { return OnLoginedEvent(); }
};
void* g_ravelin = nullptr;  // the service library, loaded once and never freed

constexpr const char* kBusinessIncomeTypes = ",410,411,412,413,171,523,420,421,422,423,522,172,290,390,";

// The service library beside this module (the frame has loaded it already: the same handle comes back).
bool InitServiceLib() {
    if (!g_ravelin) {
        const std::string path = ModuleFolder() + "libRavelin.so";
        g_ravelin = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!g_ravelin) {
            TraceError(std::string("[InitServiceLib]") + dlerror());
            return false;
        }
    }
    auto init = reinterpret_cast<bool (*)(const char*)>(dlsym(g_ravelin, "InitServiceFactory"));
    if (!init) {
        TraceError("[InitServiceLib]服务组件库没有InitServiceFactory。");
        return false;
    }
    return init(kShellSubApp);
}

IServiceFactory* Factory() {
    auto get =
        g_ravelin ? reinterpret_cast<IServiceFactory* (*)()>(dlsym(g_ravelin, "ServiceFactory")) : nullptr;
    return get ? get() : nullptr;
}

// The two flags that say the client was started through the portal and InitSubApp runs the login.
bool StartedThroughPortal() {
    Ref<ISysConfig> sys = GetSysConfig();
    Ref<ISubAppInfo> app = GetSubAppInfo();
    return (sys && sys->GetIsLogInByPortalgate()) || (app && app->GetSFNSGLRJ());
}

void InfoMsgBox(const std::string& text) {
    ShowShellInfo(text);
}

// An unfinished switch from the earlier version: its tool is installed and has not marked the switch
// done. The tool is not shipped here, so it is only found, never started from another folder.
bool VersionSwitchPending() {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    if (!app || !fs::exists(fs::path(app->GetPath()) / "ESwitch.ini"))
        return false;
    TraceMessage("启动2.1升级切换工具");
    const fs::path programs = app->GetDKDJPath();
    const fs::path tool = programs / "Dorrance" / "Dorrance";
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    if (!funcs || !fs::is_regular_file(tool))
        return false;
    const std::string finished = funcs->ReadIniString((programs / "Dorrance" / "ShiftTool.cfg").string(),
                                                      "Record", "ShiftFinishDKDJ", "0");
    if (finished != "0")
        return false;
    const std::string run = funcs->ReadIniString((fs::path(app->GetPath()) / "ESwitch.ini").string(), "app",
                                                 "Run", "kxswitch_dir=Dorrance");
    if (!funcs->WinExecute({tool.string(), run}))
        TraceError("[StartSwitchTool]" + funcs->GetLastErrorText());
    return true;
}

// Whether new special-deduction data waits at the bureau (0): the deduction category service decides; an
// absent service answers no.
int DeductionHint() {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return -1;
    Ref<IKWO_ZXFJKC_CategoryManager> deductions = factory->Find<IKWO_ZXFJKC_CategoryManager>();
    if (!deductions)
        deductions = factory->Create<IKWO_ZXFJKC_CategoryManager>();
    return deductions ? deductions->HomePageHint("", nullptr) : -1;
}

}  // namespace

bool ShowHomePage(intptr_t host, const std::string& params) {
    if (!g_homePage) {
        g_homePage = new Tfrm_KWOHomePage;
        g_homePage->SetHomePageHint(DeductionHint);
        g_homePage->SetShowCheck([] { EnsureCryptType(); });
    }
    return fenwick::ModuleFormShowProc(host, g_homePage, params);
}

int OnLoginedEvent() {
    try {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        if (app)
            PostHomeMessage(app->GetMainViewHandle(), kMsgAfterLogin);
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[OnLoginedEvent]") + e.what());
        return -1;
    }
}

bool WriteAnswer(const std::string& answer, char* buffer, size_t capacity) {
    if (!buffer || answer.size() + 1 > capacity)
        return false;
    std::memcpy(buffer, answer.c_str(), answer.size() + 1);
    return true;
}

bool StartSubApp(intptr_t appHandle) {
    if (!InitServiceLib()) {
        InfoMsgBox(kServicesStartFailureText);
        return false;
    }
    IServiceFactory* factory = Factory();
    if (!factory) {
        InfoMsgBox(kServicesStartFailureText);
        return false;
    }
    if (appHandle)
        SetAppHandle(appHandle);
    if (!factory->LoadConfig(ModuleFolder() + "ServiceConfig.app", 0)) {
        InfoMsgBox(factory->GetLastErrorText());
        return false;
    }
    factory->SetContextName(kShellSubApp);
    try {
        if (Ref<IStageBridge> bridge = GetStageBridge())
            bridge->CloseMsgHint();
    } catch (const std::exception& e) {
        // Without the bridge there is no hint to close; the start goes on.
        TraceError(std::string("[InitSubApp]") + e.what());
    }
    DataTransfe();
    MutilNonWage();
    ModifyCryptType_JS();
    if (!StartedThroughPortal())
        return true;
    std::string answer = RunExtraInit("ExecuteType=1;");
    return GetParamValueNoCase(answer, "ExecuteRet") == "True";
}

std::string RunExtraInit(const std::string& params) {
    std::string answer = params;
    bool ok = false;
    try {
        TraceMessage("ExtraInit 参数：" + params);
        if (StartedThroughPortal() && GetParamValueNoCase(params, "ExecuteType") != "1") {
            TraceMessage("未获取标志位，取消ExtraInit业务逻辑的执行。");
            return PutParamValue(answer, "ExecuteRet", "True");
        }
        if (VersionSwitchPending()) {
            ok = true;
        } else {
            std::string error;
            ok = RunLogin(error);
            if (!ok) {
                if (!error.empty())
                    InfoMsgBox(error);
                Ref<ISysConfig> sys = GetSysConfig();
                Ref<ISubAppInfo> app = GetSubAppInfo();
                ok = sys && sys->GetIsLogInByPortalgate() && app && app->GetSFNSGLRJ();
            }
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[ExtraInit]") + e.what());
        ok = false;
    }
    answer = PutParamValue(answer, "ExecuteRet", ok ? "True" : "False");
    if (!ok)
        answer = PutParamValue(answer, "returncode", "1");
    return answer;
}

bool RunLogin(std::string& error) {
    IServiceFactory* factory = Factory();
    Ref<IDKDJCompanyManager> companies = factory ? factory->Find<IDKDJCompanyManager>() : nullptr;
    if (!companies && factory && (companies = factory->Create<IDKDJCompanyManager>()))
        factory->RegisterService(IDKDJCompanyManager::IID, companies.get());
    if (!companies) {
        error = kCompanyManagerUnavailableText;
        return false;
    }
    if (!companies->Init()) {
        error = companies->GetErrorText();
        return false;
    }
    if (!g_login)
        g_login = new Tfrm_LoginViewer;
    if (!g_collect)
        g_collect = new Tfrm_CZYDataCollect;
    if (!g_register)
        g_register = new TFrmRegisteCompany(companies);
    companies->SetRegisterView(Ref<IRegisteView>(new TRegisteView).get());
    if (!g_selectQYXX)
        g_selectQYXX = new TfrmSelectQYXX;
    companies->SetSelectQYXXView(Ref<ISelectQYXXView>(new TSelectQYXXView).get());
    if (!g_companies)
        g_companies = new TFrmQuillonView(companies);
    companies->SetMutilSelector(Ref<IMutilSelector>(new TMutilSelector).get());
    if (!g_selectBM)
        g_selectBM = new Tfrm_SelectBM;
    companies->SetSelectBMView(Ref<ISelectBMView>(new TSelectBMView).get());
    companies->SetLoginView(Ref<ILoginView>(new TLoginView).get());
    companies->SetCZYDataCollectView(Ref<ICZYDataCollectView>(new TCollectView).get());
    companies->SetWelcomeView(Ref<IWelcomeView>(new TWelcomeView).get());
    companies->SetOnLogined(Ref<ILoginedCallback>(new TLoginedCallback).get());
    Ref<IUIService> ui = ShellUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
    if (companies->Login(progress.get()))
        return true;
    error = companies->GetErrorText();
    return false;
}

void ShowCompanyManager() {
    if (SendMainFrameMessage(kMsgMayLeaveCompany) == 999)
        return;
    SendMainFrameCopyData(kMsgCloseAllForms, std::string());
    IServiceFactory* factory = Factory();
    Ref<IDKDJCompanyManager> companies = factory ? factory->Find<IDKDJCompanyManager>() : nullptr;
    if (!companies && factory && (companies = factory->Create<IDKDJCompanyManager>()))
        factory->RegisterService(IDKDJCompanyManager::IID, companies.get());
    if (!companies) {
        ShowShellInfo(kSystemFailureText);
        TraceError(
            "ShowMutilCompanyViewer DKDJCompanyManager = nil) or (DKDJCompanyManager.MutilSelector = "
            "nil，提示：" +
            std::string(kSystemFailureText));
        return;
    }
    if (!g_companies)
        g_companies = new TFrmQuillonView(companies);
    std::optional<int> chosen = g_companies->Select();
    if (!chosen) {
        // No other agent entered (the current one again, or the choice closed): the pages were closed
        // for the manager, and the current agent's home page comes back instead of an empty frame.
        if (const std::string error = companies->GetErrorText(); !error.empty())
            ShowShellInfo(error);
        ShowHomePage(0, std::string());
        return;
    }
    Ref<IUIService> ui = ShellUIService();
    if (!companies->SwitchCompany(*chosen, ui ? ui->GetProgressView().get() : nullptr)) {
        ShowShellInfo(companies->GetErrorText());
        return;
    }
    // The frame closed its pages for the switch: the home page comes back for the new agent.
    ShowHomePage(0, std::string());
    OnLoginedEvent();
}

bool IsBusinessIncomeAgent(const std::string& economicType) {
    return !economicType.empty() && economicType.find(',') == std::string::npos &&
           std::string(kBusinessIncomeTypes).find("," + economicType + ",") != std::string::npos;
}

bool FinishSubApp() {
    // The module's forms go before the module does: their code is the module's.
    delete g_login.data();
    delete g_collect.data();
    delete g_register.data();
    delete g_selectQYXX.data();
    delete g_selectBM.data();
    delete g_companies.data();
    delete g_homePage.data();
    try {
        if (GetGlobalVars()->IsHallEdition() && !CompanySwitching())
            ShowDataClearingReminder();
    } catch (const std::exception& e) {
        TraceError(std::string("[FreeDLLProc]") + e.what());
    }
    try {
        if (Ref<IBaseFuncs> funcs = GetBaseFuncs())
            funcs->ProgramByName("Vantor.exe");
    } catch (const std::exception& e) {
        TraceError(std::string("[FreeDLLProc]") + e.what());
    }
    return true;
}

}  // namespace kwo::shell
