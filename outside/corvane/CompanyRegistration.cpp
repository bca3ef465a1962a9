// The company manager's exchanges with the bureau: registering a new agent from the bureau's record of
// it (QY01) and refreshing an agent's registration data (QY02), docs/BureauMessages.md.

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/core/DateTime.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "outside/corvane/BureauService.h"
#include "outside/corvane/DKDJCompanyManager.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/quillon/CompanyStore.h"

namespace kwo::corvane {

namespace {

// The bureau's fields the client keeps of an agent (lower case in the messages, the record's property
// names in upper case). Nothing else of an answer is written.
constexpr const char* kAgentFields[] = {
    "djxh",  "kjywrmc", "swdjzh", "zgswjg",      "zgswjgmc", "zgswskfj_dm", "zgswskfj_mc", "frdb",
    "cwfzr", "bsrxm",   "lxdz",   "lxdh",        "yzbm",     "jjlx",        "jjlxmc",      "hydm",
    "hymc",  "djrq",    "qylx",   "kzztdjlx_mc", "nsrztmc",  "dzyx",        "fbmsbbabz",   "sfzdgs"};

std::string Trimmed(const std::string& text) {
    return std::string(Trim(text));
}

std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < size; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// The values of a bureau record by the record's property names.
std::map<std::string, std::string> AgentValues(const nlohmann::json& record) {
    std::map<std::string, std::string> values;
    for (const char* field : kAgentFields) {
        auto it = record.find(field);
        if (it != record.end() && it->is_string())
            values[AsciiUpper(field)] = it->get<std::string>();
    }
    return values;
}

class TCompanyRegInfo : public Implements<TCompanyRegInfo, ICompanyRegInfo> {
  public:
    void SetNSRSBH(const std::string& value) override { nsrsbh_ = value; }
    void SetNSRMC(const std::string& value) override { nsrmc_ = value; }
    void SetPassword(const std::string& value) override { password_ = value; }
    void SetSBMS(int value) override { sbms_ = value; }
    void SetAuthKind(int value) override { authKind_ = value; }
    void SetAccount(const std::string& value) override { account_ = value; }
    std::string GetNSRSBH() override { return nsrsbh_; }
    std::string GetNSRMC() override { return nsrmc_; }
    std::string GetPassword() override { return password_; }
    int GetSBMS() override { return sbms_; }
    int GetAuthKind() override { return authKind_; }
    std::string GetAccountText() override { return account_.empty() ? nsrsbh_ : account_; }
    std::string Account() const { return account_; }

  private:
    std::string nsrsbh_, nsrmc_, password_, account_;
    int sbms_ = 1, authKind_ = 0;
};

// Reports the steps of a bureau exchange on the caller's progress view, when there is one.
class Steps {
  public:
    Steps(IProgressView* view, const std::string& caption, int count) : view_(view) {
        if (view_)
            view_->Start(caption, count, "进度");
    }
    ~Steps() {
        if (view_)
            view_->Finish();
    }
    void Done(int step) {
        if (view_)
            view_->SetPosition(step);
    }

  private:
    IProgressView* view_;
};

}  // namespace

Ref<ICompanyRegInfo> TDKDJCompanyManager::NewCompanyRegInfo() {
    return Ref<ICompanyRegInfo>(new TCompanyRegInfo);
}

int TDKDJCompanyManager::PostService(const std::string& service, const std::string& body, std::string& data) {
    return PostBureauService(service, body, data, error_) == 0 ? 0 : -1;
}

Ref<IKjywrInfo> TDKDJCompanyManager::RegisterCompany(ICompanyRegInfo* request, IProgressView* progress) {
    TraceScope trace("TDKDJCompanyManager.RegisterCompany");
    error_.clear();
    auto* own = dynamic_cast<TCompanyRegInfo*>(request);
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    Ref<IDBMechanism> db = hub ? hub->GetDBMechanism() : nullptr;
    if (!own || !db) {
        error_ = own ? kClientDatabaseUnopenedText : "注册信息无效。";
        return nullptr;
    }
    try {
        const bool byAccount = own->GetAuthKind() == 2;
        const std::string nsrsbh = Trimmed(own->GetNSRSBH());
        if (byAccount ? own->Account().empty() : nsrsbh.empty()) {
            error_ = byAccount ? kCompanyAccountMissingText : kCompanyTaxNumberMissingText;
            return nullptr;
        }
        Steps steps(progress, "正在注册扣缴义务人，请稍候", 3);
        std::map<std::string, std::string> values;
        std::string number = nsrsbh;
        if (own->GetSBMS() == 0) {
            // Media declaration: the client cannot reach the bureau, the user's own values stand.
            if (Trimmed(own->GetNSRMC()).empty()) {
                error_ = kCompanyNameMissingText;
                return nullptr;
            }
            values["KJYWRMC"] = Trimmed(own->GetNSRMC());
        } else {
            nlohmann::json body = {
                {"nsrsbh", nsrsbh}, {"sbms", "1"}, {"rzfs", std::to_string(own->GetAuthKind())}};
            if (byAccount) {
                body["zh"] = own->Account();
                body["mm"] = own->GetPassword();
            } else if (!own->GetPassword().empty()) {
                body["sbmm"] = Md5Hex(own->GetPassword());
            }
            std::string data;
            if (PostService("QY01", body.dump(), data) != 0)
                return nullptr;
            steps.Done(1);
            const nlohmann::json answer = nlohmann::json::parse(data, nullptr, false);
            const nlohmann::json records =
                answer.is_object() && answer.contains("qyxx") ? answer["qyxx"] : nlohmann::json();
            if (!records.is_array() || records.empty()) {
                error_ = "税务机关未返回该纳税人的登记信息。";
                return nullptr;
            }
            nlohmann::json chosen = records[0];
            if (records.size() > 1) {
                // Several records for one number: the user picks the one to register.
                Ref<IKjywrInfos> offered = hub->NewKjywrInfos();
                for (const auto& record : records) {
                    Ref<IKjywrInfo> item = hub->NewKjywrInfo();
                    for (const auto& [name, value] : AgentValues(record))
                        item->SetPropTextByName(name, value);
                    item->SetNSRSBH(record.value("nsrsbh", nsrsbh));
                    offered->Add(item.get());
                }
                Ref<IKjywrInfo> picked = select_ ? select_->Pick(offered.get()) : nullptr;
                if (!picked) {
                    error_ = "该税号对应多家企业，未选择要注册的企业。";
                    return nullptr;
                }
                chosen = nullptr;
                for (const auto& record : records)
                    if (record.value("djxh", "") == picked->GetDJXH())
                        chosen = record;
                if (chosen.is_null()) {
                    error_ = "所选企业不在税务机关返回的登记信息中。";
                    return nullptr;
                }
            }
            values = AgentValues(chosen);
            number = chosen.value("nsrsbh", nsrsbh);
            if (number.empty()) {
                error_ = "税务机关返回的登记信息缺少纳税人识别号。";
                return nullptr;
            }
            if (values["KJYWRMC"].empty())
                values["KJYWRMC"] = Trimmed(own->GetNSRMC());
            values["GXSJ"] = DateTime::Now().DateTimeText();
        }
        values["SBMS"] = std::to_string(own->GetSBMS());
        if (!own->Account().empty() && !byAccount)
            values["DZBSZH"] = own->Account();
        quillon::CompanyStore store(db);
        std::string error;
        int id = 0;
        Ref<ISubAppInfo> app = hub->GetSubAppInfo();
        Ref<IStageBridge> bridge = hub->GetStageBridge();
        if (!store.Add(number, values["KJYWRMC"], bridge ? bridge->GetXZQHDM() : std::string(), id, error) ||
            !store.WriteAgentValues(id, values, error)) {
            error_ = error;
            return nullptr;
        }
        steps.Done(2);
        Ref<IKjywrInfo> agent = hub->NewKjywrInfo();
        if (!store.LoadAgent(id, *agent, error)) {
            error_ = error;
            return nullptr;
        }
        steps.Done(3);
        return agent;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_ = std::string("注册扣缴义务人失败：") + e.what();
        return nullptr;
    }
}

namespace {

// The agent's record of a media file: a zip with one entry "qyxx.json", the object QY02 answers as
// "qyxx". Empty with the reason when the file holds none.
nlohmann::json MediaRecord(IGlobalVars& hub, const std::string& file, std::string& error) {
    Ref<IBaseFuncs> funcs = hub.GetBaseFuncs();
    Ref<ISubAppInfo> app = hub.GetSubAppInfo();
    if (!funcs || !app) {
        error = "介质文件无法读取。";
        return {};
    }
    const std::filesystem::path folder = std::filesystem::path(app->NewTempFileName("", "MediaImport"));
    std::string files;
    nlohmann::json record;
    if (!funcs->UnzipFile(file, folder.string(), files)) {
        error = "介质文件[" + std::filesystem::path(file).filename().string() + "]不是有效的办税信息文件：" +
                funcs->GetLastErrorText();
    } else {
        std::ifstream in(folder / "qyxx.json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        record = nlohmann::json::parse(text, nullptr, false);
        if (!record.is_object()) {
            error = "介质文件[" + std::filesystem::path(file).filename().string() + "]中没有扣缴义务人信息。";
            record = nullptr;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return record;
}

}  // namespace

int TDKDJCompanyManager::DownloadCompanyInfo(IKjywrInfo* agent, const std::string& params,
                                             IProgressView* progress) {
    TraceScope trace("TDKDJCompanyManager.DownloadCompanyInfo");
    error_.clear();
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    Ref<IDBMechanism> db = hub ? hub->GetDBMechanism() : nullptr;
    if (!agent || !db) {
        error_ = agent ? kClientDatabaseUnopenedText : "没有要下载的扣缴义务人。";
        return -1;
    }
    const std::string mediaFile = GetParamValue(params, "MediaFile");
    if (mediaFile.empty() && agent->GetDJXH().empty()) {
        error_ = "扣缴义务人尚无登记序号，请先在网络申报模式下注册。";
        return -1;
    }
    try {
        Steps steps(progress, "正在下载扣缴义务人信息，请稍候", 2);
        const std::string nsrsbh = agent->GetNSRSBH().empty() ? agent->GetKJYWRBM() : agent->GetNSRSBH();
        nlohmann::json record;
        if (!mediaFile.empty()) {
            record = MediaRecord(*hub, mediaFile, error_);
            if (record.is_null())
                return -1;
            // The tax office's file of another taxpayer is not taken.
            if (record.value("nsrsbh", "") != nsrsbh) {
                error_ = "介质文件中的纳税人识别号与当前扣缴义务人不符。";
                return -1;
            }
        } else {
            std::string data;
            if (PostService("QY02", nlohmann::json({{"djxh", agent->GetDJXH()}, {"nsrsbh", nsrsbh}}).dump(),
                            data) != 0)
                return -1;
            const nlohmann::json answer = nlohmann::json::parse(data, nullptr, false);
            if (!answer.is_object() || !answer.contains("qyxx") || !answer["qyxx"].is_object()) {
                error_ = "税务机关未返回扣缴义务人信息。";
                return -1;
            }
            record = answer["qyxx"];
        }
        steps.Done(1);
        std::map<std::string, std::string> values = AgentValues(record);
        if (!mediaFile.empty() && agent->GetDJXH().empty())
            values.erase("DJXH");  // a media agent keeps having none until it registers online
        // The bureau's number stays the agent's: a record of another agent is not taken.
        else if (values["DJXH"] != agent->GetDJXH()) {
            error_ = "税务机关返回的扣缴义务人信息与当前扣缴义务人不符。";
            return -1;
        }
        values["GXSJ"] = DateTime::Now().DateTimeText();
        quillon::CompanyStore store(db);
        std::string error;
        if (!store.WriteAgentValues(agent->GetKJYWRID(), values, error)) {
            error_ = error;
            return -1;
        }
        for (const auto& [name, value] : values)
            agent->SetPropTextByName(name, value);
        steps.Done(2);
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_ = std::string("下载扣缴义务人信息失败：") + e.what();
        return -1;
    }
}

}  // namespace kwo::corvane
