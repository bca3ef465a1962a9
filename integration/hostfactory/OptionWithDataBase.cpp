// The environment of the database operations, the agent entry and the steps every operation shares.

#include "integration/hostfactory/OptionWithDataBase.h"

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/CodeDictServiceIntf.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "integration/crypto/FileDES.h"
#include "integration/crypto/PayrollKeys.h"
#include "integration/hostfactory/HostServices.h"
#include "integration/hostfactory/PlatformProxyManager.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "platform/Base64.h"
#include "withholding/items/CategoryManagerIntf.h"

namespace kwo::payroll {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLoadFailed = "加载服务组件失败，请检查代扣代缴系统是否正确安装。";
constexpr const char* kInitFailed = "初始化服务组件失败，请检查代扣代缴系统是否正确安装。";

}  // namespace

TOptionWithDataBase::TOptionWithDataBase(THostInstallation installation)
    : installation_(std::move(installation)) {}

TOptionWithDataBase::~TOptionWithDataBase() = default;

bool TOptionWithDataBase::InitParams(const json& request, TEventAnswer& answer) {
    if (!request.is_object()) {
        answer.Fail(kBadParams);
        return false;
    }
    request_ = request;
    return true;
}

bool TOptionWithDataBase::InitDKDJEnvironment(const json& request, TEventAnswer& answer) {
    TraceScope trace("TOptionWithDataBase.InitDKDJEnvironment");
    if (!InitParams(request, answer))
        return false;
    if (LoadServiceComponent() && InitDKDJBasicFrame() && UpgradeDatabase())
        return true;
    answer.Fail(kEnvironment, lastError_);
    return false;
}

bool TOptionWithDataBase::Answered(const json& request, TEventAnswer& answer, const char* where,
                                   const std::function<bool()>& body) {
    if (!InitParams(request, answer))
        return false;
    const ConnectionRelease release(*this);
    try {
        return body();
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithDataBase.") + where + "]" + e.what());
        answer.Fail(kComponent);
        return false;
    }
}

bool TOptionWithDataBase::LoadServiceComponent() {
    try {
        if (library_ && GetServiceFactory())
            return true;  // a later step failed before; the component stands
        std::error_code ec;
        const fs::path file = installation_.ServiceLibrary();
        if (!library_ && fs::exists(file, ec))
            library_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library_) {
            lastError_ = kLoadFailed;
            return false;
        }
        auto init = reinterpret_cast<bool (*)(const char*)>(dlsym(library_, "InitServiceFactory"));
        if (!init) {
            lastError_ = kInitFailed;
            return false;
        }
        std::vector<char> buffer(4096, '\0');
        std::memcpy(buffer.data(), kSubAppCode, std::strlen(kSubAppCode));
        init(buffer.data());
        IServiceFactory* factory = GetServiceFactory();
        if (!factory) {
            lastError_ = kInitFailed;
            return false;
        }
        if (!factory->LoadConfig((installation_.moduleFolder / "ServiceConfig.app").string(), 0)) {
            lastError_ = factory->GetLastErrorText();
            TraceMessage(lastError_);
            return false;
        }
        factory->SetContextName("Default");
        Ref<IStageBridge> bridge(new TPlatformProxyManager(installation_.installRoot));
        factory->RegisterService(IStageBridge::IID, bridge.get());
        factory->SetContextName(kSubAppCode);
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithDataBase.InitDKDJEnvironment]") + e.what());
        return false;
    }
}

bool TOptionWithDataBase::InitDKDJBasicFrame() {
    try {
        IGlobalVars* hub = GetGlobalVars();
        if (hub->Init("STARTTYPE=1") == 0) {
            db_ = hub->GetDBMechanism();
            return true;
        }
        lastError_ = hub->GetErrorInfo()->GetErrorMsg();
        TraceError("TOptionWithDataBase.InitDKDJBasicFrame 初始化代扣代缴全局变量失败。");
        return false;
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithDataBase.InitDKDJBasicFrame]") + e.what());
        lastError_ = "初始化代扣代缴全局变量失败。";
        return false;
    }
}

bool TOptionWithDataBase::UpgradeDatabase() {
    bool ok = false;
    try {
        ok = HostService<IDKDJCompanyManager>(kCompanyManagerUnavailableText)->UpgradeDatabase(nullptr);
        if (!ok)
            lastError_ = "申报软件数据库升级失败，请联系软件服务商协助解决。";
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithDataBase.UpgradeDatabase]") + e.what());
    }
    ReleaseConnection();
    return ok;
}

bool TOptionWithDataBase::EnterCompany(const json& request, TEventAnswer& answer) {
    if (!InitParams(request, answer))
        return false;
    return DoEnterCompany(answer);
}

Ref<IInterface> TOptionWithDataBase::FindAgent(const std::string& nsrsbh) {
    Ref<IDKDJCompanyManager> companies = HostService<IDKDJCompanyManager>(kCompanyManagerUnavailableText);
    Ref<IKjywrInfos> agents = companies->GetSelectContext();
    for (int i = 0; agents && i < agents->GetCount(); ++i) {
        Ref<IKjywrInfo> agent = agents->GetItem(i);
        if (agent && EqualsNoCase(agent->GetKJYWRBM(), nsrsbh))
            return Ref<IInterface>(agent.get());
    }
    return {};
}

bool TOptionWithDataBase::DoEnterCompany(TEventAnswer& answer) {
    bool ok = false;
    try {
        const std::string nsrsbh = MemberText(request_, "nsrsbh");
        const std::string sdyf = MemberText(request_, "sdyf");
        if (nsrsbh.empty()) {
            answer.Fail(kNoNsrsbh);
        } else if (sdyf.empty()) {
            answer.Fail(kNoSdyf);
        } else if (Ref<IKjywrInfo> agent = Query<IKjywrInfo>(FindAgent(nsrsbh)); !agent) {
            answer.Fail(HasExecDeviceType() ? kNotRegisteredDevice : kNotRegistered);
        } else {
            const int refreshed = MemberBool(request_, "updateQyxx")
                                      ? HostService<IDKDJCompanyManager>(kCompanyManagerUnavailableText)
                                            ->RefreshKjywrInfo(agent.get(), 0, 0)
                                      : 0;
            if (refreshed == 1 || refreshed == 2) {
                answer.Fail(kAgentRefresh, MessageOf(kAgentRefresh, nsrsbh));
            } else if (!GetGlobalVars()->SetKjywrInfo(agent.get()) ||
                       !InitDKDJBusinessInfo(sdyf, MemberText(request_, "needResetNsrManager"))) {
                answer.Fail(kBusinessSetUp);
            } else {
                answer.Succeed();
                ok = true;
            }
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithDataBase.DoEnterCompany]") + e.what());
        answer.Fail(kComponent);
        ok = false;
    }
    ReleaseConnection();
    return ok;
}

bool TOptionWithDataBase::InitDKDJBusinessInfo(const std::string& month, const std::string& resetFlag) {
    bool ok = false;
    try {
        Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
        const std::string hubMonth = HubMonth(month);
        if (business->GetSDYF() != hubMonth && !business->SwitchSDYF(hubMonth, 0, nullptr)) {
            lastError_ = "切换所得月份失败:" + ErrorInfoText(business->GetErrorInfo().get());
        } else if (Ref<IYKYJDeclareManager> declare =
                       HostService<IKWO_YKYJ_CategoryManager>(kCategoryFailure)->GetDeclareManager();
                   !declare || !declare->GetCurrentDeclareInfo()) {
            lastError_ = "获取当月申报信息失败";
        } else {
            GetCodeDictService()->UpdateAllDict(0);
            ok = true;
            if (resetFlag != "0") {
                Ref<ITaxNsrManager> payees = HostService<ITaxNsrManager>(kPayeeManagerUnavailableText);
                Ref<IKjywrInfo> agent = GetKjywrInfo();
                payees->SetContext(GetDBMechanism().get(), agent ? agent->GetKJYWRID() : -1);
                payees->ClearNsrItems();
                if (payees->LoadNsrItems("", nullptr) != 0) {
                    lastError_ = ErrorInfoText(payees->GetErrorInfo().get());
                    ok = false;
                }
            }
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithDataBase.InitDKDJBusinessInfo]") + e.what());
        ok = false;
    }
    if (!ok)
        TraceMessage(lastError_);
    ReleaseConnection();
    return ok;
}

bool TOptionWithDataBase::FinalDKDJEnvironment() {
    try {
        return EndServiceFactory(library_);
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithDataBase.FinalDKDJEnvironment]") + e.what());
        return false;
    }
}

std::string TOptionWithDataBase::AnalysisRequestParam(const std::string& member) {
    std::string content;
    const std::string text = MemberText(request_, member.c_str());
    if (!text.empty()) {
        try {
            std::string bytes, plain;
            if (stage::TBase64::Decode(text, bytes) == 0 &&
                TFileDES::DecryptString(bytes, SharedFileKey(), plain))
                content = std::move(plain);
        } catch (const std::exception&) {
            content.clear();
        }
    }
    // The content is personal data: only its size is written down.
    TraceMessage("请求内容：" + member + " " + std::to_string(content.size()) + "字节");
    return content;
}

std::string TOptionWithDataBase::HubMonth(const std::string& sdyf) {
    std::string month;
    for (char c : sdyf)
        if (c != '-')
            month += c;
    return month;
}

std::string TOptionWithDataBase::ErrorInfoText(IErrorInfo* error) {
    if (!error)
        return {};
    if (error->GetErrorCode() != 2)
        return error->GetErrorMsg();
    const std::string file = error->GetErrorMsg();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("读取结果文件[" + file + "]失败。");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ec;
    fs::remove(file, ec);
    // Result files are written in GBK.
    if (!IsValidUtf8(text))
        text = GbkToUtf8(text).value_or(text);
    return text;
}

bool TOptionWithDataBase::HasExecDeviceType() const {
    const fs::path file = StaticSettingsFile(installation_.installRoot);
    std::error_code ec;
    if (!fs::exists(file, ec))
        return false;
    try {
        return !GetBaseFuncs()->ReadIniValue(file.string(), "StaticInfo", "EXECDEVICETYPE", "").empty();
    } catch (const std::exception&) {
        return false;
    }
}

void TOptionWithDataBase::ReleaseConnection() {
    try {
        // The hub opens the same connection again at its next use.
        if (db_ && db_->IsConnected())
            db_->Close();
    } catch (const std::exception& e) {
        TraceError(std::string("[TOptionWithDataBase.ReleaseConnection]") + e.what());
    }
}

}  // namespace kwo::payroll
