#include "outside/frameinfo/FrameLibrary.h"

#include <QCoreApplication>
#include <QPointer>
#include <filesystem>
#include <fstream>
#include <map>

#include "framework/core/DateTime.h"
#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/BaseFuncsIntf.h"
#include "outside/frameinfo/FrameMessage.h"

namespace kwo::frame {

namespace {

struct FrameState {
    std::string appPath;
    std::string appVerTypeCode;
    std::string frameAppCode;
    int innerVer = 0;
    std::string version;
    std::string microPortalInfo;
    std::string portalKindCode;
    bool hasPortal = false;
    std::string mainFrameInfo;
    bool runAtXSB = false;
    bool runAtXSB4 = false;
    bool runAtXSB5 = false;
    std::string curSubAppCode;
    std::vector<std::unique_ptr<TSubAppRecord>> subApps;
    std::vector<std::string> productCodes;

    TDataVO mainData;
    TDataVO userInfo;
    std::unique_ptr<TDataVO> company;
    std::unique_ptr<TDataVO> companyAgent;
    CompanyLoader companyLoader;

    std::map<std::string, Ref<IDBMechanism>> connections;  // upper-case names
    QPointer<QWidget> mainWindow;
    bool mainFormEnabled = true;
    FunctionRunner runner;
    FrameCommand commandHandler;
    std::map<int, std::string> statusBar;
    std::string autoDBSaveRestore;
};

// The frame's state is the process's: there is one frame.
FrameState& State() {
    static FrameState state;
    return state;
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string item(Trim(std::string_view(text).substr(start, end - start)));
        if (!item.empty())
            out.push_back(item);
        start = end + 1;
    }
    return out;
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string UnderApp(const std::string& appPath, const std::string& path) {
    if (path.empty() || path.front() == '/')
        return path;
    return appPath + path;
}

class IniReader {
  public:
    IniReader(IBaseFuncs& funcs, std::string file) : funcs_(funcs), file_(std::move(file)) {}
    std::string Text(const std::string& section, const std::string& key, const std::string& fallback = {}) {
        return std::string(Trim(funcs_.ReadIniValue(file_, section, key, fallback)));
    }
    int Int(const std::string& section, const std::string& key, int fallback = 0) {
        std::string t = Text(section, key);
        try {
            return t.empty() ? fallback : std::stoi(t);
        } catch (const std::exception&) {
            return fallback;
        }
    }
    bool Flag(const std::string& section, const std::string& key, bool fallback = false) {
        return Int(section, key, fallback ? 1 : 0) == 1;
    }

  private:
    IBaseFuncs& funcs_;
    std::string file_;
};

void LoadCommuniConfigs(IBaseFuncs& funcs, TSubAppRecord& app) {
    const std::string file = app.path + "Configs/CommuniConfig.ini";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
    IniReader ini(funcs, file);
    for (const std::string& name : SplitList(ini.Text("Configs", "Names"))) {
        auto config = std::make_unique<TCommuniConfigObject>();
        for (int i = 0; i < TCommuniConfigObject::kPropertyCount; ++i) {
            const std::string prop = TCommuniConfigObject::PropertyName(i);
            config->SetValue(prop, ini.Text(name, prop, i == 0 ? name : std::string()));
        }
        config->Server().serverIP = ini.Text(name, "ServerIP");
        config->Server().port = ini.Int(name, "Port");
        config->Server().serverAction = ini.Text(name, "ServerAction");
        for (const std::string& extra : SplitList(ini.Text(name, "Values")))
            config->SetValue(extra, ini.Text(name, extra));
        app.data.SetObject(name, config.get());
        app.configs.push_back(std::move(config));
    }
}

std::string DayStamp() {
    return DateTime::Now().DateTimeText();
}

void AppendLog(const char* file, const std::string& line) {
    std::error_code ec;
    std::filesystem::path folder = DataFolder() / "Logs";
    std::filesystem::create_directories(folder, ec);
    std::ofstream(folder / file, std::ios::app) << DayStamp() << " " << line << "\n";
}

}  // namespace

bool LoadFrameConfig(const std::string& appPath, std::string& error) {
    FrameState& s = State();
    s.subApps.clear();
    s.productCodes.clear();
    s.appPath = WithSlash(appPath);
    IServiceFactory* factory = GetServiceFactory();
    Ref<IBaseFuncs> funcs = factory ? factory->FindNamed<IBaseFuncs>("Default") : Ref<IBaseFuncs>();
    if (!funcs) {
        error = "服务库未启动，无法读取框架配置。";
        return false;
    }
    const std::string file = s.appPath + "Configs/Frame.ini";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        error = "框架配置文件不存在：" + file;
        return false;
    }
    IniReader ini(*funcs, file);
    s.appVerTypeCode = ini.Text("Frame", "AppVerTypeCode");
    s.frameAppCode = ini.Text("Frame", "FrameAppCode");
    s.innerVer = ini.Int("Frame", "FrameInnerVer");
    s.version = ini.Text("Frame", "Version");
    s.microPortalInfo = ini.Text("Frame", "MicroPortalInfo");
    s.portalKindCode = ini.Text("Frame", "PortalKindCode");
    s.hasPortal = !s.portalKindCode.empty();
    s.mainFrameInfo = ini.Text("Frame", "MainFrameInfo");
    s.runAtXSB = ini.Flag("Frame", "RunAtXSB");
    s.runAtXSB4 = ini.Flag("Frame", "RunAtXSB4");
    s.runAtXSB5 = ini.Flag("Frame", "RunAtXSB5");
    s.mainData.SetString("DLCS_ChannelID", ini.Text("Frame", "ChannelID"));
    s.productCodes = SplitList(ini.Text("Frame", "ProductCodes"));
    for (const std::string& code : SplitList(ini.Text("Frame", "SubApps"))) {
        const std::string section = "SubApp." + code;
        auto app = std::make_unique<TSubAppRecord>();
        app->code = code;
        app->name = ini.Text(section, "Name");
        app->number = ini.Text(section, "Number");
        app->version = ini.Text(section, "Version");
        app->versionText = ini.Text(section, "VersionText");
        app->path = WithSlash(UnderApp(s.appPath, ini.Text(section, "Path", "AppModules/" + code)));
        app->userPath = WithSlash(UnderApp(s.appPath, ini.Text(section, "UserPath")));
        if (app->userPath.empty())
            app->userPath = WithSlash((DataFolder() / code).string());
        app->dbConfigFile = ini.Text(section, "DBConfigFile");
        app->sysConfigFile = UnderApp(app->path, ini.Text(section, "SysConfigFile", "SysConfig.ini"));
        app->userConfigFile = UnderApp(app->userPath, ini.Text(section, "UserConfigFile", "UserConfig.ini"));
        app->modules = SplitList(ini.Text(section, "Modules"));
        app->list = SplitList(ini.Text(section, "List"));
        app->canUse = ini.Flag(section, "CanUse", true);
        LoadCommuniConfigs(*funcs, *app);
        s.subApps.push_back(std::move(app));
    }
    s.curSubAppCode = ini.Text("Frame", "CurSubAppCode", s.subApps.empty() ? "" : s.subApps.front()->code);
    return true;
}

void ResetFrame() {
    FrameState& s = State();
    CompanyLoader loader = std::move(s.companyLoader);
    s = FrameState();
    s.companyLoader = std::move(loader);
}

std::string GetAppPath() {
    FrameState& s = State();
    return s.appPath.empty() ? WithSlash(ProgramFolder().string()) : s.appPath;
}

std::string vuAppVerTypeCode() {
    return State().appVerTypeCode;
}

std::string vuFrameAppCode() {
    return State().frameAppCode;
}

int vuFrameInnerVer() {
    return State().innerVer;
}

std::string GetMainFrameVersion() {
    return State().version;
}

std::string GetMicroPortalInfo() {
    return State().microPortalInfo;
}

std::string GetMainFrameInfo() {
    return State().mainFrameInfo;
}

bool GetPortalInfoByRTPosture(int posture, std::string& kindCode) {
    const FrameState& s = State();
    if (posture != 1 || !s.hasPortal)
        return false;
    kindCode = s.portalKindCode;
    return true;
}

bool ISRunAtXSB() {
    return State().runAtXSB;
}

bool ISRunAtXSB4() {
    return State().runAtXSB4;
}

bool ISRunAtXSB5() {
    return State().runAtXSB5;
}

std::string GetPhysicalMacAddressListStr() {
    IServiceFactory* factory = GetServiceFactory();
    Ref<IBaseFuncs> funcs = factory ? factory->FindNamed<IBaseFuncs>("Default") : Ref<IBaseFuncs>();
    return funcs ? funcs->GetMacAddresses() : std::string();
}

const TSubAppRecord* GetpSubAppInfo(const std::string& code) {
    for (const auto& app : State().subApps)
        if (EqualsNoCase(app->code, code))
            return app.get();
    return nullptr;
}

const TSubAppRecord* GetSubAppMoudleByPath(const std::string& modulePath) {
    const std::string file = std::filesystem::path(modulePath).filename().string();
    for (const auto& app : State().subApps)
        for (const std::string& m : app->modules)
            if (m == file)
                return app.get();
    return nullptr;
}

const TSubAppRecord* GetCurSubAppInfo() {
    return GetpSubAppInfo(State().curSubAppCode);
}

std::string GetCurSubAppCode() {
    return State().curSubAppCode;
}

void SetCurSubAppCode(const std::string& code) {
    State().curSubAppCode = code;
}

std::vector<std::string> GetALLSubAppCodeList() {
    std::vector<std::string> codes;
    for (const auto& app : State().subApps)
        codes.push_back(app->code);
    return codes;
}

std::vector<std::string> GetALLProductCodeList() {
    return State().productCodes;
}

bool CheckSubAppCanUse(const std::string& code) {
    const TSubAppRecord* app = GetpSubAppInfo(code);
    return app && app->canUse;
}

std::string GetSubAppPath(const std::string& code) {
    const TSubAppRecord* app = GetpSubAppInfo(code);
    return app ? app->path : std::string();
}

std::string GetSubAppUserPath(const std::string& code) {
    if (code.empty())
        return WithSlash((DataFolder() / "Frame").string());
    const TSubAppRecord* app = GetpSubAppInfo(code);
    return app ? app->userPath : std::string();
}

std::string GetSubAppSysConfigFile(const std::string& code) {
    const TSubAppRecord* app = GetpSubAppInfo(code);
    return app ? app->sysConfigFile : std::string();
}

std::string GetSubAppUserConfigFile(const std::string& code) {
    const TSubAppRecord* app = GetpSubAppInfo(code);
    return app ? app->userConfigFile : std::string();
}

TDataVO* GetCompanyInfoVO() {
    return State().company.get();
}

TDataVO& GetMainFrameDataVO() {
    return State().mainData;
}

TDataVO& GetUserInfoVO() {
    return State().userInfo;
}

void SetCompanyLoader(CompanyLoader loader) {
    State().companyLoader = std::move(loader);
}

int SwitchCompanyContext(const std::string& nsrsbh, const std::string& options) {
    FrameState& s = State();
    if (!s.companyLoader) {
        WriteDebugLog("切换企业失败：未安装企业管理组件。" + options);
        return 2;
    }
    auto company = std::make_unique<TDataVO>();
    auto agent = std::make_unique<TDataVO>();
    std::string error;
    if (!s.companyLoader(nsrsbh, *company, *agent, error)) {
        WriteDebugLog("切换企业失败：" + error);
        return 1;
    }
    company->SetObject("QYDSXX", agent.get());
    s.company = std::move(company);
    s.companyAgent = std::move(agent);
    return 0;
}

void CloseCompanyContext() {
    FrameState& s = State();
    s.company.reset();
    s.companyAgent.reset();
}

void RegisterDBConnection(const std::string& name, Ref<IDBMechanism> connection) {
    if (connection)
        State().connections[AsciiUpper(name)] = std::move(connection);
    else
        State().connections.erase(AsciiUpper(name));
}

Ref<IDBMechanism> GetDBConnection(const std::string& name, std::string& error) {
    auto& connections = State().connections;
    auto it = connections.find(AsciiUpper(name));
    if (it == connections.end()) {
        error = "框架没有名为[" + name + "]的数据库连接。";
        return {};
    }
    return it->second;
}

void WriteDebugLog(const std::string& text) {
    AppendLog("FrameDebug.log", text);
}

void WriteDBDebugLog(const std::string& connectionName, const std::string& text) {
    AppendLog("FrameDB.log", "[" + connectionName + "]" + text);
}

void SetMainFrameWindow(QWidget* window) {
    State().mainWindow = window;
}

QWidget* GetMainFrameHandle() {
    return State().mainWindow.data();
}

void PostFrameMessage(int code) {
    QWidget* window = State().mainWindow.data();
    if (window == nullptr)
        return;
    QMetaObject::invokeMethod(
        window,
        [target = QPointer<QWidget>(window), code] {
            if (!target)
                return;
            TFrameMessageEvent message(code, std::string(), 0);
            QCoreApplication::sendEvent(target, &message);
        },
        Qt::QueuedConnection);
}

intptr_t GetCurParentForm() {
    return reinterpret_cast<intptr_t>(State().mainWindow.data());
}

void EnableMainForm(bool enabled) {
    FrameState& s = State();
    s.mainFormEnabled = enabled;
    if (s.mainWindow)
        s.mainWindow->setEnabled(enabled);
}

void SetFunctionRunner(FunctionRunner runner) {
    State().runner = std::move(runner);
}

int ExecuteFuncEx(const std::string& code, const std::string& key, std::string& params) {
    FrameState& s = State();
    if (!s.runner) {
        params += (params.empty() || params.back() == ';' ? "" : ";") +
                  std::string("ExecuteMsg=框架未提供功能执行。");
        return 1;
    }
    return s.runner(code, key, params);
}

void SetFrameCommandHandler(FrameCommand handler) {
    State().commandHandler = std::move(handler);
}

void SetFrameStatusBar(int index, const std::string& text) {
    FrameState& s = State();
    s.statusBar[index] = text;
    if (s.commandHandler)
        s.commandHandler("StatusBar", index, text);
}

std::string GetFrameStatusBar(int index) {
    auto& bar = State().statusBar;
    auto it = bar.find(index);
    return it == bar.end() ? std::string() : it->second;
}

void CloseALLOtherForm(intptr_t keep) {
    FrameState& s = State();
    if (s.commandHandler)
        // A handle does not fit the number the command carries: it travels as text.
        s.commandHandler("CloseALLOtherForm", 0, std::to_string(keep));
}

bool SetAutoDBSaveRestoreEx(const std::string& params) {
    FrameState& s = State();
    s.autoDBSaveRestore = params;
    if (s.commandHandler)
        s.commandHandler("AutoDBSaveRestore", 0, params);
    return true;
}

std::string GetAutoDBSaveRestore() {
    return State().autoDBSaveRestore;
}

}  // namespace kwo::frame
