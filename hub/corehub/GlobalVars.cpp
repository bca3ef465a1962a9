#include "hub/corehub/GlobalVars.h"

#include "framework/core/ParamText.h"
#include "framework/corehub/StageBridgeIntf.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/HttpClientIntf.h"
#include "framework/services/TextServiceIntf.h"
#include "framework/services/UIServiceIntf.h"
#include "hub/corehub/ClientFolders.h"
#include "hub/corehub/DeploymentKeys.h"

namespace kwo {

namespace {

std::string RunningAppCode() {
    IServiceFactory* factory = GetServiceFactory();
    std::string name = factory ? factory->GetContextName() : std::string();
    return name.empty() || name == "Default" ? std::string(kClientAppCode) : name;
}

std::filesystem::path DatabaseFileOf(const std::string& code) {
    return FoldersOf(code).userData / "DB" / (code + "DB.db");
}

}  // namespace

TGlobalVars::TGlobalVars()
    : code_(RunningAppCode()), ctx_(std::make_shared<HubContext>(DatabaseFileOf(code_))) {}

template <class I>
Ref<I> TGlobalVars::NamedService(const std::string& name, const std::string& failureText) {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return NotYet<I>(failureText.c_str());
    if (Ref<I> service = factory->FindNamed<I>(name))
        return service;
    void* p = nullptr;
    if (!factory->CreateNamedService(I::IID.ToString(), I::IID, &p, name) || !p) {
        ctx_->Error()->SetError(1, failureText + factory->GetLastErrorText());
        return {};
    }
    Ref<I> service = Ref<I>::Adopt(static_cast<I*>(p));
    factory->RegisterNamedService(I::IID, name, service.get());
    return service;
}

Ref<IHttpClient> TGlobalVars::GetHttpClient() {
    return DefaultService<IHttpClient>(kHttpClientUnavailableText);
}

// The tax-risk posts keep a client of their own, so that their headers never reach bureau requests.
Ref<IHttpClient> TGlobalVars::GetSxfwHttpClient() {
    return NamedService<IHttpClient>("Sxfw", kHttpClientUnavailableText);
}

Ref<IHttpClient> TGlobalVars::NewHttpClient() {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return NotYet<IHttpClient>(kHttpClientUnavailableText);
    void* p = nullptr;
    if (!factory->CreateService(IHttpClient::IID.ToString(), IHttpClient::IID, &p) || !p) {
        ctx_->Error()->SetError(1, kHttpClientUnavailableText + factory->GetLastErrorText());
        return {};
    }
    return Ref<IHttpClient>::Adopt(static_cast<IHttpClient*>(p));
}

Ref<IUIService> TGlobalVars::GetUIService() {
    return DefaultService<IUIService>(kUIServiceUnavailableText);
}

Ref<IExcelService> TGlobalVars::GetExcelService() {
    return DefaultService<IExcelService>(kExcelServiceUnavailableText);
}

Ref<ITextService> TGlobalVars::GetTextService() {
    return DefaultService<ITextService>(kTextServiceUnavailableText);
}

Ref<IBaseFuncs> TGlobalVars::GetBaseFuncs() {
    return DefaultService<IBaseFuncs>(kBaseFuncsUnavailableText);
}

Ref<IInterface> TGlobalVars::GetBusinFuncs() {
    return NotYet<IInterface>("业务函数服务在本系统中不提供。");
}

Ref<IStageBridge> TGlobalVars::GetStageBridge() {
    return DefaultService<IStageBridge>(kStageBridgeUnavailableText);
}

const SubAppSettings* TGlobalVars::SettingsOf(const std::string& code) {
    if (auto it = settings_.find(code); it != settings_.end())
        return &it->second;
    try {
        SubAppFolders folders = FoldersOf(code);
        CreateDataFolders(folders);
        return &settings_.emplace(code, OpenSubAppSettings(folders)).first->second;
    } catch (const std::exception& e) {
        TraceError("[TGlobalVars.SettingsOf]" + code + ":" + e.what());
        return nullptr;
    }
}

Ref<TSubAppInfo> TGlobalVars::AppInfo(const std::string& code) {
    if (auto it = apps_.find(code); it != apps_.end())
        return it->second;
    const SubAppSettings* settings = SettingsOf(code);
    if (!settings) {
        ctx_->Error()->SetError(1, "当前系统代缴代缴系统(或采集端)不可用。");
        return {};
    }
    Ref<TSubAppInfo> info(new TSubAppInfo(FoldersOf(code), *settings));
    apps_.emplace(code, info);
    return info;
}

Ref<ISubAppInfo> TGlobalVars::GetSubAppInfo() {
    return AppInfo(code_);
}

Ref<ISysConfig> TGlobalVars::GetSysConfig() {
    if (!sysConfig_) {
        const SubAppSettings* settings = SettingsOf(code_);
        if (!settings) {
            ctx_->Error()->SetError(1, "初始化系统配置信息出错！");
            return {};
        }
        sysConfig_ = new TSysConfig(settings->sys);
    }
    return sysConfig_;
}

Ref<IUserConfig> TGlobalVars::GetUserConfig() {
    if (!userConfig_) {
        const SubAppSettings* settings = SettingsOf(code_);
        if (!settings) {
            ctx_->Error()->SetError(1, "初始化用户配置信息出错！");
            return {};
        }
        userConfig_ = new TUserConfig(settings->user);
    }
    return userConfig_;
}

Ref<TUserDBConfig> TGlobalVars::UserDB() {
    if (!userDB_)
        userDB_ = new TUserDBConfig(ctx_, DeploymentCryptKey());
    return userDB_;
}

Ref<IUserDBConfig> TGlobalVars::GetUserDBConfig() {
    return UserDB();
}

Ref<ISystemBusinessInfo> TGlobalVars::GetSystemBusinessInfo() {
    if (!business_) {
        const SubAppSettings* settings = SettingsOf(code_);
        if (!settings) {
            ctx_->Error()->SetError(1, "初始化系统参数异常！");
            return {};
        }
        business_ = new TSystemBusinessInfo(ctx_, UserDB(), settings->sys);
    }
    return business_;
}

bool TGlobalVars::OpenDBConnection() {
    if (!SettingsOf(code_)) {  // the data folders come first
        ctx_->Error()->SetError(1, "当前系统代缴代缴系统(或采集端)不可用。");
        return false;
    }
    std::string error;
    if (ctx_->Database(error))
        return true;
    ctx_->Error()->SetError(1, error);
    return false;
}

Ref<IDBMechanism> TGlobalVars::GetDBMechanism() {
    if (!OpenDBConnection())
        return {};
    return ctx_->OpenedDatabase();
}

Ref<IDBQuery> TGlobalVars::GetDBQuery() {
    Ref<IDBMechanism> db = GetDBMechanism();
    if (!db)
        return {};
    if (!sharedQuery_)
        sharedQuery_ = db->NewQuery();
    return sharedQuery_;
}

bool TGlobalVars::SetKjywrInfo(IKjywrInfo* info) {
    if (!info) {
        ctx_->Error()->SetError(1, "扣缴义务人信息为空，不能设为当前扣缴义务人。");
        return false;
    }
    ctx_->Agent()->AssignFrom(info);
    return true;
}

namespace {

// Every dictionary is read once at start, so that a missing or broken data file stops the start with its
// reason instead of failing lookups later.
bool CheckDictionaries(IErrorInfo& error) {
    try {
        ICodeDictService* service = GetCodeDictService();
        if (service->CheckDictionaries())
            return true;
        error.SetError(1, service->GetErrorInfo()->GetErrorMsg());
    } catch (const std::exception& e) {
        error.SetError(1, e.what());
    }
    return false;
}

}  // namespace

int TGlobalVars::Init(const std::string& params) {
    TraceScope trace("TGlobalVars.Init");
    initializing_ = true;
    initialized_ = false;
    params_ = params;
    startType_ = SettingToInt(GetParamValue(params, "STARTTYPE"), stNormal);
    bool ok = GetSubAppInfo() && (startType_ != stIntegration || OpenDBConnection()) &&
              CheckDictionaries(*ctx_->Error());
    initializing_ = false;
    initialized_ = ok;
    if (!ok) {
        trace.Error(ctx_->Error()->GetErrorMsg());
        return 1;
    }
    return 0;
}

void TGlobalVars::WriteDKDJLog(const std::string& text) {
    std::string error;
    Ref<IDBMechanism> db = ctx_->Database(error);
    if (db) {
        Ref<IDBCommand> cmd = db->NewCommand();
        cmd->SetSQL("INSERT INTO RZB (KJYWRID, YHM, CZSJ, CZNR) VALUES (:KJYWRID, :YHM, :CZSJ, :CZNR)");
        Ref<IDBParamList> params = cmd->GetParams();
        params->ParamByName("KJYWRID")->SetAsInteger(ctx_->Agent()->GetKJYWRID());
        params->ParamByName("YHM")->SetAsString("Test");
        params->ParamByName("CZSJ")->SetAsString(DateTime::Now().DateTimeText());
        params->ParamByName("CZNR")->SetAsString(text);
        if (cmd->Execute())
            return;
        error = cmd->GetLastErrorText();
    }
    TraceError("[TGlobalVars.WriteDKDJLog]" + error);
}

std::string TGlobalVars::GetDBConfigKey() {
    try {
        return DeploymentDBConfigKey();
    } catch (const std::exception& e) {
        TraceError(std::string("[TGlobalVars.GetDBConfigKey]") + e.what());
        return {};
    }
}

std::string TGlobalVars::GetCryptKey() {
    return DeploymentCryptKey();
}

std::string TGlobalVars::GetTicketMode() {
    return params_.find("TICKET") != std::string::npos ? "1" : "0";
}

bool TGlobalVars::IsHallEdition() {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    std::error_code ec;
    return app && std::filesystem::exists(app->GetPath() + "Data/HallEditionTool.exe", ec);
}

}  // namespace kwo
