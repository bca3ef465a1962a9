#include "ui/views/CaVerify.h"

#include <QByteArray>
#include <filesystem>

#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/SHCAManagerIntf.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

std::optional<std::string> ProtectSecret(IBaseFuncs& funcs, const std::string& key,
                                         const std::string& plain) {
    std::string sealed;
    if (key.empty() || !funcs.EncryptText(plain, 0, key, sealed))
        return std::nullopt;
    return QByteArray::fromStdString(sealed).toBase64().toStdString();
}

std::optional<std::string> UnprotectSecret(IBaseFuncs& funcs, const std::string& key,
                                           const std::string& stored) {
    std::string plain;
    const std::string sealed = QByteArray::fromBase64(QByteArray::fromStdString(stored)).toStdString();
    if (key.empty() || sealed.empty() || !funcs.DecryptText(sealed, 0, key, plain))
        return std::nullopt;
    return plain;
}

bool TRememberedPassword::Remembered(int agentId) {
    return settings_.ReadValue("SysConfig", "SHCARember" + std::to_string(agentId), "0") == "1";
}

std::string TRememberedPassword::Password(int agentId) {
    if (!Remembered(agentId))
        return {};
    const std::string stored = settings_.ReadValue("SysConfig", "SHCAPassword" + std::to_string(agentId), "");
    if (stored.empty())
        return {};
    if (auto plain = UnprotectSecret(funcs_, key_, stored))
        return *plain;
    auto former = formerKey_.empty() ? std::nullopt : UnprotectSecret(funcs_, formerKey_, stored);
    if (!former)
        return {};
    // Kept before under the key every copy carries: from now on under the installation's own.
    Store(agentId, true, *former);
    return *former;
}

bool TRememberedPassword::Store(int agentId, bool remember, const std::string& password) {
    const std::string id = std::to_string(agentId);
    if (!remember) {
        settings_.WriteValue("SysConfig", "SHCAPassword" + id, "");
        return settings_.WriteValue("SysConfig", "SHCARember" + id, "0");
    }
    auto sealed = ProtectSecret(funcs_, key_, password);
    if (!sealed)
        return false;
    return settings_.WriteValue("SysConfig", "SHCAPassword" + id, *sealed) &&
           settings_.WriteValue("SysConfig", "SHCARember" + id, "1");
}

namespace {

void ErrorPage(CaVerifyContext& c, int page) {
    if (c.showErrorPage) {
        c.showErrorPage(page);
        return;
    }
    Tfrm_CANumberErr dialog(page, c.links);
    dialog.exec();
}

void NoDriver(CaVerifyContext& c) {
    if (c.showNoDriver) {
        c.showNoDriver();
        return;
    }
    Tfrm_NoDriver dialog(c.links);
    dialog.exec();
}

std::optional<PrivateKeyAnswer> Ask(CaVerifyContext& c) {
    if (c.askPassword)
        return c.askPassword(c.filingAccount);
    return ShowPrivateKeyInput(c.filingAccount, true, {}, {});
}

}  // namespace

std::optional<bool> FindAreaRule(const AreaRuleSources& sources, int agentId) {
    if (sources.db) {
        const bool latest = sources.newTableHasRows;
        // The former table of an installation that never had it holds no rule.
        if (latest || sources.db->TableExists("pzb")) {
            Ref<IDBQuery> query = sources.db->NewQuery();
            query->SetSQL(latest ? "SELECT GZXX FROM PZB_new WHERE LxID=:LXID AND Kjywrid=:KJYWRID"
                                 : "SELECT * FROM pzb WHERE LxID=:LXID AND Kjywrid=:KJYWRID AND Gxsj IN "
                                   "(SELECT MAX(Gxsj) FROM pzb WHERE LxID=:LXID AND Kjywrid=:KJYWRID)");
            Ref<IDBParamList> params = query->GetParams();
            params->ParamByName("LXID")->SetAsString(latest ? "shcaGz" : "1030");
            params->ParamByName("KJYWRID")->SetAsInteger(agentId);
            if (!query->Open()) {
                TraceError("查询企业[" + std::to_string(agentId) + "]的[1030]类型信息出错，请检查！");
                TraceError(query->GetLastErrorText());
                return std::nullopt;
            }
            if (!query->IsEof())
                return true;
        }
    }
    std::error_code ec;
    return !sources.appFolder.empty() &&
           std::filesystem::exists(
               std::filesystem::path(sources.appFolder) / "AppComs/Difference/31/SHPub.cer", ec);
}

namespace {

// The check's progress, when it shows one.
void Progress(CaVerifyContext& c, const char* text) {
    if (c.progress)
        c.progress->Start(text, 100, "进度");
}
void EndProgress(CaVerifyContext& c) {
    if (c.progress)
        c.progress->Finish();
}

}  // namespace

bool DoCaVerify(CaVerifyContext& c) {
    TraceScope trace("TfrmNsrManager.DoCaVerify");
    try {
        if (c.certificateKind != "0013")
            return true;
        const std::optional<bool> rule = c.findRule ? c.findRule() : std::optional<bool>(true);
        if (!rule.value_or(false))
            ShowInfoMessage("请在申报设置信息获取中获取最新规则文件。");
        if (!rule)
            return false;
        // No certificate layer, or one without a driver: nothing passes.
        if (!c.certificate || !c.certificate->Initialized() || c.certificate->ErrorCode() == kCaNoDriver) {
            NoDriver(c);
            return false;
        }
        Progress(c, "正在进行CA校验，请稍后...");
        std::string password;
        bool remember = false;
        if (c.remembered && c.remembered->Remembered(c.agentId)) {
            password = c.remembered->Password(c.agentId);
            remember = true;
        }
        // The officer's password and choice to remember it; false, after saying so, when cancelled.
        auto asked = [&] {
            auto answer = Ask(c);
            if (!answer) {
                ShowInfoMessage(kPasswordCancelledText);
                return false;
            }
            password = answer->password;
            remember = answer->remember;
            return true;
        };
        if (password.empty()) {
            EndProgress(c);
            if (!asked())
                return false;
            Progress(c, "正在进行CA校验，请稍后...");
        }
        for (;;) {
            const bool accepted = c.certificate->VeryPassWord(password) == 0;
            EndProgress(c);
            if (accepted) {
                if (c.remembered)
                    c.remembered->Store(c.agentId, remember, password);
                if (c.certificate->CompareSerial()) {
                    if (c.certificate->GetCANumber() != c.certificate->StoredSerial()) {
                        ShowInfoMessage("请插入当前企业对应的CA。");
                        return false;
                    }
                    return true;
                }
                Progress(c, "正在进行身份验证，请稍后...");
                const bool identified = c.certificate->IdentifyVerify();
                EndProgress(c);
                if (!identified) {
                    ShowInfoMessage(c.certificate->ErrorText());
                    return false;
                }
                return true;
            }
            switch (c.certificate->ErrorCode()) {
                case 0x82040053:
                case 0x82040000:
                    ErrorPage(c, 0);
                    return false;
                case 0x82040035:
                case 0x82040037:
                case 0x82040003: {
                    ErrorPage(c, 1);
                    // A wrong remembered password is forgotten.
                    if (c.remembered)
                        c.remembered->Store(c.agentId, false, {});
                    if (!asked())
                        return false;
                    Progress(c, "正在进行CA验证，请稍后...");
                    continue;
                }
                case kCaNoDriver:
                    NoDriver(c);
                    return false;
                case 0x82040054:
                    ShowInfoMessage("密码输入错误次数超限，当前CA已锁定，请至上海CA中心办理解锁业务。");
                    return false;
                default:
                    ErrorPage(c, 2);
                    return false;
            }
        }
    } catch (const std::exception& e) {
        EndProgress(c);
        TraceError(std::string("[TfrmNsrManager.DoCaVerify]") + e.what());
        return false;
    }
}

namespace {

// The area certificate manager as the check sees it, for one agent.
class TAgentCertificate : public ICertificatePassword {
  public:
    TAgentCertificate(Ref<ISHCAManager> manager, Ref<IKjywrInfo> agent)
        : manager_(std::move(manager)), agent_(std::move(agent)) {}
    bool Initialized() override { return manager_ != nullptr; }
    int VeryPassWord(const std::string& password) override { return manager_->VeryPassWord(password); }
    uint32_t ErrorCode() override { return static_cast<uint32_t>(manager_->GetErrorCode()); }
    std::string ErrorText() override {
        Ref<IErrorInfo> error = manager_->GetErrorInfo();
        return error ? error->GetErrorMsg() : std::string();
    }
    std::string GetCANumber() override {
        std::string serial;
        return manager_->GetCANumber(serial) ? serial : std::string();
    }
    bool CompareSerial() override { return manager_->GetCompareFlag(); }
    std::string StoredSerial() override { return manager_->GetStoredSerial(); }
    bool IdentifyVerify() override { return manager_->IdentifyVerify(agent_.get(), 0); }

  private:
    Ref<ISHCAManager> manager_;
    Ref<IKjywrInfo> agent_;
};

// The password remembered in the user settings, with what it is read and written through.
struct TAgentRemembered {
    TAgentRemembered(Ref<IUserConfig> config, Ref<IBaseFuncs> funcs, const std::string& key,
                     const std::string& formerKey)
        : config_(std::move(config)),
          funcs_(std::move(funcs)),
          store(*config_),
          remembered(store, *funcs_, key, formerKey) {}
    Ref<IUserConfig> config_;
    Ref<IBaseFuncs> funcs_;
    TSettingsAdapter<IUserConfig> store;
    TRememberedPassword remembered;
};

struct TAgentCaParts {
    std::unique_ptr<TAgentCertificate> certificate;
    std::unique_ptr<TAgentRemembered> remembered;
};

Ref<ISHCAManager> AreaCertificateManager() {
    try {
        return Ref<ISHCAManager>(GetSHCAManager());
    } catch (const std::exception& e) {
        TraceError(std::string("[CurrentAgentCaContext]") + e.what());
        return nullptr;
    }
}

}  // namespace

CaVerifyContext CurrentAgentCaContext() {
    CaVerifyContext context;
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        return context;
    Ref<IUserConfig> config = GetUserConfig();
    context.certificateKind = config ? config->ReadValue(agent->GetKJYWRBM(), "cryptType", "") : "";
    context.agentId = agent->GetKJYWRID();
    context.filingAccount = agent->GetKJYWRBM();
    if (context.certificateKind != "0013")
        return context;
    // Without the manager the check finds no certificate layer and fails closed.
    auto parts = std::make_shared<TAgentCaParts>();
    if (Ref<ISHCAManager> manager = AreaCertificateManager()) {
        parts->certificate = std::make_unique<TAgentCertificate>(manager, agent);
        context.certificate = parts->certificate.get();
    }
    IGlobalVars* hub = GetGlobalVars();
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    const int agentId = context.agentId;
    context.findRule = [agentId]() -> std::optional<bool> {
        AreaRuleSources sources;
        IGlobalVars* vars = GetGlobalVars();
        Ref<IDBMechanism> db = vars ? vars->GetDBMechanism() : nullptr;
        sources.db = db.get();
        try {
            sources.newTableHasRows = GetCodeDictService()->HasPZBNewRecords();
        } catch (const std::exception& e) {
            TraceError(std::string("[TfrmNsrManager.DoCaVerify]") + e.what());
        }
        if (Ref<ISubAppInfo> app = GetSubAppInfo())
            sources.appFolder = app->GetPath();
        return FindAreaRule(sources, agentId);
    };
    if (hub && hub->GetSysConfig() && hub->GetSysConfig()->UseCA())
        if (Ref<IUIService> ui = hub->GetUIService())
            context.progress = ui->GetProgressView();
    if (config && funcs && hub) {
        parts->remembered =
            std::make_unique<TAgentRemembered>(config, funcs, hub->GetDBConfigKey(), hub->GetCryptKey());
        context.remembered = &parts->remembered->remembered;
    }
    context.owned = parts;
    return context;
}

bool CurrentAgentCaAccepted() {
    if (!GetKjywrInfo())
        return false;
    CaVerifyContext context = CurrentAgentCaContext();
    return DoCaVerify(context);
}

}  // namespace kwo::ui
