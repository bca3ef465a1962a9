#include "shell/olddesk/DeskModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLocale>
#include <QUrl>
#include <cstdlib>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/core/WholeFile.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "integration/crypto/FileDES.h"
#include "integration/crypto/PayrollKeys.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/fenwick/SubAppConfig.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/IniFile.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/newshell/LoginViewer.h"
#include "shell/olddesk/DeskAccess.h"
#include "shell/olddesk/DeskActions.h"
#include "shell/olddesk/DeskWiring.h"
#include "shell/olddesk/MainViewer.h"
#include "shell/olddesk/ModuleContext.h"
#include "shell/olddesk/RavelinBinding.h"
#include "shell/olddesk/StartupRepairs.h"

namespace kwo::olddesk {

namespace fs = std::filesystem;

namespace {

// Module state.
std::string g_subAppCode;
bool g_started = false;
void* g_ellery = nullptr;
void (*g_stopIPC)() = nullptr;
QPointer<Tfrm_MainViewer> g_viewer;
std::function<void(int)> g_exit = [](int code) { std::_Exit(code); };

// The business-income registration types, each compared whole.
constexpr const char* kBusinessIncomeTypes[] = {"421", "422", "423", "522", "172", "412",
                                                "410", "411", "413", "171", "523"};

void InfoMsgBox(const std::string& text) {
    shell::ShowShellInfo(text);
}

void SplashStatus(const std::string& text) {
    try {
        if (Ref<IStageBridge> bridge = GetStageBridge())
            bridge->ShowMsgHint(text);
    } catch (const std::exception&) {
    }
}

void CloseSplash() {
    try {
        if (Ref<IStageBridge> bridge = GetStageBridge())
            bridge->HideMsgHint();
    } catch (const std::exception&) {
    }
}

// A readable configuration starts with a comment, a section or a byte-order mark; anything else is
// the older checked form.
bool IsReadableConfig(const std::string& text) {
    const std::string_view t = Trim(text);
    return t.empty() || t.front() == '#' || t.front() == ';' || t.front() == '[' ||
           text.starts_with("\xEF\xBB\xBF");
}

void StartEllery() {
    const fs::path file = fs::path(GetCurSubAppPath()) / "Ellery.so";
    if (!fs::exists(file))
        return;
    g_ellery = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!g_ellery)
        return;  // silent: the IPC service is optional
    auto start = reinterpret_cast<void (*)()>(dlsym(g_ellery, "StartIPCService"));
    g_stopIPC = reinterpret_cast<void (*)()>(dlsym(g_ellery, "StopIPCService"));
    if (start)
        start();
}

bool Visible(bool visible, const std::string& params, std::string& answer) {
    answer = shell::SetParamText(params, "ChannelCanVisible", visible ? "1" : "0");
    return visible;
}

}  // namespace

void SetProcessExit(std::function<void(int)> exit) {
    g_exit = std::move(exit);
}

bool SubAppStarted() {
    return g_started;
}

bool InitServiceLib() {
    try {
        const fs::path folder = GetCurSubAppPath();
        const fs::path config = folder / "ServiceConfig.app";
        if (folder.empty() || !fs::exists(config)) {
            InfoMsgBox("初始化服务组件出错，请检查安装环境是否完整。");
            return false;
        }
        std::string text = ReadFileOrEmpty(config.string());
        fs::path load = config;
        fs::path plainCopy;
        if (!IsReadableConfig(text)) {
            std::string plain;
            if (payroll::DecryptCheckedText(text, payroll::ConfigFileKey(), plain) != payroll::ctOk) {
                InfoMsgBox("初始化服务组件出错，解析服务配置文件出错。");
                return false;
            }
            // The factory reads a file: the plain text goes beside the checked one for the load only.
            plainCopy = folder / (".ServiceConfig." + std::to_string(getpid()) + ".app");
            try {
                WriteWholeFile(plainCopy, plain);
            } catch (const FileWriteError& e) {
                InfoMsgBox(std::string("初始化服务组件出错，") + e.what());
                return false;
            }
            load = plainCopy;
        }
        const bool bound = LoadRavelin((folder / "libRavelin.so").string());
        if (!bound) {
            if (!plainCopy.empty())
                fs::remove(plainCopy);
            InfoMsgBox("初始化服务组件失败，请检查代扣代缴系统是否正确安装！");
            return false;
        }
        IServiceFactory* factory = GetServiceFactory();
        const bool loaded = factory && factory->LoadConfig(load.string(), 0);
        if (!plainCopy.empty())
            fs::remove(plainCopy);
        if (!loaded) {
            InfoMsgBox(factory ? factory->GetLastErrorText() : kServiceFactoryNotStartedText);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[InitServiceLib]") + e.what());
        return false;
    }
}

bool EnsureDeskDatabase(std::string& error) {
    if (frame::GetDBConnection(kDeskConnection, error))
        return true;
    IGlobalVars* hub = GetGlobalVars();
    const fs::path file =
        fs::path(frame::GetSubAppUserPath(g_subAppCode.empty() ? "93" : g_subAppCode)) / "Data" / "Data.db";
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    Ref<IDBMechanism> db = OpenDBMechanism(file.string(), hub->GetDBConfigKey(), error);
    if (!db)
        return false;
    frame::RegisterDBConnection(kDeskConnection, db);
    error.clear();
    return true;
}

// Once a login password is set the agent's data open only with it, whatever the portal's login does:
// the client's login form asks for it as in the new client. Without one nothing is asked.
bool AskLoginPassword(std::string& error) {
    Ref<ICZYManager> czy = shell::ShellOperators();
    if (!czy || !czy->GetQDDLMM())
        return true;
    // Made for this one login: nothing of the module's is left behind once it is unloaded.
    shell::Tfrm_LoginViewer login(czy);
    if (login.ShowLongin(std::string()))
        return true;
    error = "登录未完成，代扣代缴系统无法启动。";
    return false;
}

bool LoadLoginView(std::string& error) {
    TraceScope trace("LoadLoginView");
    try {
        if (!AskLoginPassword(error))
            return false;
        Ref<ISysConfig> sys = GetSysConfig();
        Ref<ISubAppInfo> app = GetSubAppInfo();
        if (!(sys && sys->GetIsLogInByPortalgate()) && !(app && app->GetSFNSGLRJ()))
            return true;
        const fs::path file =
            fs::path(app ? app->GetRootPath() : std::string()) / "AppModules" / "GRSDS" / "Ostrander.so";
        if (!fs::exists(file)) {
            error = "系统关键文件缺失，请联系服务提供商。";
            TraceError("LoadLoginView 企业管理动态库丢失，提示：" + error);
            return false;
        }
        void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        using LoginFn = void (*)(intptr_t, intptr_t, char*);
        LoginFn login = library ? reinterpret_cast<LoginFn>(dlsym(library, "ShowInitSubApp_CM")) : nullptr;
        if (!login) {
            const char* reason = dlerror();
            error =
                library ? "企业管理模块异常，请联系服务提供商。" : "加载企业管理模块失败，请联系服务提供商。";
            TraceError(std::string("LoadLoginView 加载Ostrander.so失败，详情：") + (reason ? reason : "") +
                       "，提示：" + error);
            return false;
        }
        std::string buffer(4096, '\0');
        const std::string request = "ExecuteType=1;";
        buffer.replace(0, request.size(), request);
        login(GetAppHandle(), 0, buffer.data());
        buffer.back() = '\0';
        const std::string answer = buffer.c_str();
        if (shell::GetParamValueNoCase(answer, "ExecuteRet") == "True")
            return true;
        // The company manager's reason when it gave one; a refused login is never told with an empty box.
        error = shell::GetParamValueNoCase(answer, "ExecuteMsg");
        if (error.empty())
            error = "登录未完成，代扣代缴系统无法启动。";
        return false;
    } catch (const std::exception& e) {
        TraceError(std::string("[LoadLoginView]") + e.what());
        error = e.what();
        return false;
    }
}

void CheckIsDefaultDateFormat() {
    TraceScope trace("CheckIsDefaultDateFormat");
    try {
        Ref<IStageBridge> bridge = GetStageBridge();
        if (bridge && bridge->GetCurSubAppCode() == "97")
            return;
        const std::string format = QLocale().dateFormat(QLocale::ShortFormat).left(100).toStdString();
        if (format.find('\\') == std::string::npos)
            return;
        InfoMsgBox("初始化企业信息失败，系统暂不支持当前电脑自定义日期格式，请修改。");
        TraceError("系统暂不支持当前电脑自定义日期格式: " + format);
        g_exit(-1);
    } catch (const std::exception& e) {
        TraceError(std::string("[CheckIsDefaultDateFormat]") + e.what());
    }
}

bool RunInitSubApp() {
    TraceScope trace("InitSubApp");
    TraceMessage("*************Start InitSubApp*************");
    bool result = false;
    g_started = false;
    CloseSplash();
    QElapsedTimer clock;
    clock.start();
    g_subAppCode = GetModuleSubAppCode();
    WireDeskActions(GetDeskActions());
    WireDeskSettings(GetDeskActions());
    WireDeskChecks(GetDeskActions());
    if (!InitServiceLib())
        return false;
    try {
        GetServiceFactory()->SetContextName("GRSDS");
        Ref<IUserConfig> user = GetUserConfig();
        if (user && user->ReadValue("StartUpgrade", "NSGLHasShowed", "0") == "0")
            GetHealthScanManager().ScanFile(
                (fs::path(GetCurSubAppPath()) / "Startup" / "UpgradePlate" / "UpdatePlateConfig_DKDJ.xml")
                    .string());
        RecordTiming("InitServiceLib", clock.elapsed());

        clock.restart();
        SplashStatus("正在进行数据库升级，请耐心等待");
        std::string error;
        try {
            if (!EnsureDeskDatabase(error))
                throw std::runtime_error(kDatabaseOpenFailurePrefix + error);
            if (GetDKDJManager().ExecuteSchemaLift() != 0)
                throw std::runtime_error(GetDKDJManager().GetErrorText());
        } catch (...) {
            RecordTiming("ExecuteSchemaLift", clock.elapsed());
            CloseSplash();
            throw;
        }
        RecordTiming("ExecuteSchemaLift", clock.elapsed());
        CloseSplash();
        TraceMessage("*************Middle InitSubApp*************");

        StartEllery();

        clock.restart();
        Ref<IDBMechanism> db = frame::GetDBConnection(kDeskConnection, error);
        if (db)
            AmendKJYWRID(*db);
        const int64_t repairs = clock.elapsed();

        if (!LoadLoginView(error)) {
            shell::ShowShellInfo(error);
            RecordTiming("InitSubAppExtra", repairs);
            return false;
        }
        clock.restart();
        GetDeskActions().RunLoginRepairs();
        Ref<ISysConfig> sys = GetSysConfig();
        result = sys && sys->GetSelfInitFunc();
        GetDeskActions().RunLateRepairs();
        CheckIsDefaultDateFormat();
        GetDKDJManager().SetStarted(true);
        try {
            GetDKDJManager().EndStartup();
        } catch (const std::exception&) {
            // the closing start-up call may fail without stopping the start
        }
        GetDKDJManager().SetEditWSBSCallback(
            [](IKjywrInfo& agent) { return GetDeskActions().ShowFrmEditWSBS(agent); });
        RecordTiming("InitSubAppExtra", repairs + clock.elapsed());
        g_started = true;
    } catch (const std::exception& e) {
        TraceError(std::string("[InitSubApp]") + e.what());
        shell::ShowShellInfo(e.what());
    }
    TraceMessage("*************End InitSubApp*************");
    return result;
}

Tfrm_MainViewer* MainViewer() {
    return g_viewer;
}

bool ShowMainViewer(intptr_t host, const std::string& params) {
    TraceScope trace("ShowFrmView");
    TraceMessage("*************Start ShowFrmView*************");
    try {
        Ref<IUIService> ui = shell::ShellUIService();
        IDKDJManager& manager = GetDKDJManager();
        if (manager.PrepareDesk(ui ? ui->GetProgressView().get() : nullptr) != 0) {
            shell::ShowShellInfo(manager.GetErrorText());
            return false;
        }
        if (!g_viewer)
            g_viewer = new Tfrm_MainViewer;
        const bool shown = fenwick::ModuleFormShowProc(host, g_viewer, params);
        TraceMessage("*************End ShowFrmView*************");
        return shown;
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowFrmView]") + e.what());
        return false;
    }
}

bool FinishSubApp() {
    TraceScope trace("FreeDLLProc_DKDJ");
    TraceMessage("*************Start FreeDLLProc*************");
    try {
        delete g_viewer.data();
        if (g_stopIPC)
            g_stopIPC();
        if (g_ellery)
            dlclose(g_ellery);
        g_ellery = nullptr;
        g_stopIPC = nullptr;
        if (IServiceFactory* factory = GetServiceFactory())
            if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
                factory->GetSharedParams()->Remove("PreKjywrID");
                factory->GetSharedParams()->SetValue("PreKjywrID", std::to_string(agent->GetKJYWRID()));
            }
        frame::RegisterDBConnection(kDeskConnection, nullptr);
        GetDKDJManager().Finish("", nullptr);
        g_started = false;
        TraceMessage("*************End FreeDLLProc*************");
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[FreeDLLProc_DKDJ]") + e.what());
        return false;
    }
}

bool IsBusinessIncomeType(const std::string& code) {
    for (const char* type : kBusinessIncomeTypes)
        if (code == type)
            return true;
    return false;
}

std::string ShowSCJY_CLAnswer(const std::string& params) {
    std::string code;
    if (Ref<IStageBridge> bridge = GetStageBridge())
        bridge->GetCompanyParam("DJZCLX", code);
    std::string answer;
    Visible(IsBusinessIncomeType(std::string(Trim(code))), params, answer);
    return answer;
}

std::string CanSwitchVersionAnswer(const std::string& params) {
    Ref<IStageBridge> bridge = GetStageBridge();
    const std::string app = bridge ? bridge->GetAppPath() : std::string();
    std::string answer;
    Visible(!app.empty() && fs::is_directory(fs::path(app) / "AppModules" / "KWOKHD"), params, answer);
    return answer;
}

bool OpenLeftImageUrl() {
    TraceScope trace("LeftBottomImageClick");
    const fs::path file = fs::path(ModuleFolder()) / "SysConfig.ini";
    const std::string address(Trim(ravelin::ReadIniValue(file, "SysConfig", "LeftImageUrl", "")));
    if (address.empty())
        return false;
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "https" && scheme != "http")) {
        TraceError("[LeftBottomImageClick]不是网页地址，不予打开：" + address);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void SaveUserManual() {
    TraceScope trace("OperationClick");
    try {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        Ref<IUIService> ui = shell::ShellUIService();
        const fs::path manual = fs::path(app ? app->GetHelpPath() : std::string()) / "Quenmoor用户手册.docx";
        if (!ui)
            return;
        if (!fs::exists(manual)) {
            ui->ShowInfo("系统文件丢失，请联系服务提供商：" + manual.string());
            return;
        }
        std::string target = manual.filename().string();
        const std::string ext = manual.extension().string();
        if (!ui->SaveFileDialog(target, "保存", ext, "(*" + ext + ")|*" + ext))
            return;
        std::error_code ec;
        if (fs::exists(target, ec)) {
            if (ui->ShowQuestion("文件[" + target + "]已存在，是否替换？") != 1)
                return;
        }
        fs::copy_file(manual, target, fs::copy_options::overwrite_existing, ec);
        ui->ShowInfo(ec ? "保存用户手册失败：" + ec.message() : "用户手册已保存到：" + target);
    } catch (const std::exception& e) {
        TraceError(std::string("[OperationClick]") + e.what());
    }
}

bool StartPelletierDownload(const std::string& productCode, const std::string& url,
                            const std::string& localFile) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.scheme().toLower() != "https" || address.host().isEmpty()) {
        TraceError("[StartPelletierDownload]下载地址不是https地址：" + url);
        return true;
    }
    const fs::path name = fs::path(localFile).filename();
    if (name.empty() || name != fs::path(localFile)) {
        TraceError("[StartPelletierDownload]本地文件名不合法：" + localFile);
        return true;
    }
    Ref<IStageBridge> bridge = GetStageBridge();
    const std::string appPath = frame::GetAppPath();
    const fs::path tool = fs::path(appPath) / "AppModules" / "Orvanta" / "PelletierTool";
    const bool xsb = frame::ISRunAtXSB();
    fenwick::SetSubAppCommonUserConfigParam("02", "Params", "IsRunOnXSB", xsb ? "1" : "0");
    fenwick::SetSubAppCommonUserConfigParam("02", "Params", "cpbm", productCode);
    fenwick::SetSubAppCommonUserConfigParam("02", "Params", "Downurl", url);
    fenwick::SetSubAppCommonUserConfigParam("02", "Params", "LocalFile", (tool / name).string());
    fenwick::SetSubAppCommonUserConfigParam("02", "Params", "KxPath", appPath);
    fenwick::SetSubAppCommonUserConfigParam("02", "Params", "FrameCode", frame::vuFrameAppCode());
    const fs::path program = tool / "Pelletier";
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    if (!funcs || !fs::is_regular_file(program)) {
        TraceMessage("[StartPelletierDownload]下载工具未安装：" + program.string());
        return true;
    }
    if (!funcs->WinExecute(
            {program.string(), "NewProParamFile=" + fenwick::GetSubAppCommonUserConfigFile("02")}))
        TraceError("[StartPelletierDownload]" + funcs->GetLastErrorText());
    return true;
}

int OpenChannel(const std::string& params) {
    try {
        Ref<IStageBridge> bridge = GetStageBridge();
        const std::string version = bridge ? bridge->GetMainFrameVersion() : std::string();
        const std::string product = shell::GetParamValueNoCase(params, "downloadProductCode");
        if (AsciiUpper(version.substr(0, 4)) == "V3.0") {
            const std::vector<std::string> products = frame::GetALLProductCodeList();
            if (std::find(products.begin(), products.end(), product) == products.end())
                StartPelletierDownload(product, shell::GetParamValueNoCase(params, "downloadUrl"),
                                       shell::GetParamValueNoCase(params, "LocalFile"));
        }
        return ClickChannel(shell::GetParamValueNoCase(params, "AppCode"),
                            shell::GetParamValueNoCase(params, "MenuCaption"),
                            shell::GetParamValueNoCase(params, "childViewID"),
                            shell::GetParamValueNoCase(params, "switchmode"))
                   ? 1
                   : 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[DkdjInitSCJY]") + e.what());
        return 0;
    }
}

int ShowOnlineHelp(const std::string& params) {
    IOnlineHelpManager& help = GetOnlineHelpManager();
    if (AsciiLower(params).find("type") == std::string::npos) {
        help.ShowHelp("1");
        return 0;
    }
    return help.ShowHelpText(QString::fromStdString(params).toStdU16String());
}

}  // namespace kwo::olddesk
