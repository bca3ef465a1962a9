#include "deductions/exchange/ZXFJKCDownLoad.h"

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/exchange/ExchangeShared.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/JsonText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "hub/netmanagers/AnswerJson.h"
#include "outside/ravelin/Archive.h"
#include "outside/ravelin/ArchiveEntry.h"
#include "transport/NetUtils.h"

namespace kwo {

namespace {

using nlohmann::json;

// A list of the answer that has data: present, not "null" as text, with at least one element.
json ListOf(const json& element, const char* key) {
    auto it = element.find(key);
    if (it == element.end())
        return json::array();
    json list = *it;
    if (list.is_string())
        list = json::parse(list.get<std::string>(), nullptr, false);
    return list.is_array() ? list : json::array();
}

// The records of a kind whose period is missing give the kind's message and nothing is stored.
bool HasPeriods(const json& list) {
    for (const json& record : list) {
        if (!record.is_object())
            return false;
        for (const char* key : {"kcyxqq", "kcyxqz"}) {
            const std::string text = ZXFJKCJsonText(record, key);
            if (text.empty() || text == "null")
                return false;
        }
    }
    return true;
}

bool RunEntry(const ZXFJKCEntry& entry, std::string& error, std::string& sql) {
    Ref<IDBMechanism> db = GetDBMechanism();
    for (const ZXFJKCStatement& s : entry) {
        Ref<IDBCommand> cmd = ZXFJKCCommand(db.get(), s.sql);
        ZXFJKCBind(cmd->GetParams().get(), s.values);
        if (!cmd->Execute()) {
            error = cmd->GetLastErrorText();
            sql = s.sql;
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ZXFJKCIncomeYear() {
    Ref<ISystemBusinessInfo> info = GetSystemBusinessInfo();
    return info ? info->GetSDNF() : std::string();
}

std::string ZXFJKCJsonText(const nlohmann::json& object, const char* key) {
    return JsonMemberText(object, key);
}

std::string ZxfjkcPersonEnvelope(const std::string& listText, const std::string& jylsh,
                                 const std::string& jysj) {
    std::string zip;
    try {
        zip = ravelin::ZipInMemory({{"ZdZrrList.json", listText}});
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_DownLoad.DealZipNsrListBw_TB]") + e.what());
        return {};
    }
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    json envelope = {{"kjywrlbDm", "1"},
                     {"kjywrdah", agent ? agent->GetDJXH() : std::string()},
                     {"jylsh", jylsh},
                     {"slswjgDm", agent ? agent->GetZGSWSKFJ_DM() : std::string()},
                     {"zgswjgDm", agent ? agent->GetZGSWJG() : std::string()},
                     {"jysj", jysj},
                     {"data", EncodeBase64Line(zip)}};
    return envelope.dump();
}

TKWO_ZXFJKC_DownLoad::TKWO_ZXFJKC_DownLoad() : error_(NewErrorInfo()) {
    if (Ref<ITaxNsrManager> payees = ZXFJKCPayees()) {
        stored_ = payees->NewNsrItems();
        payees_ = payees->NewNsrItems();
    }
}

int TKWO_ZXFJKC_DownLoad::DownLoadZXFJKCInfo(const std::string& params, IProgressView* view) {
    try {
        error_->Clear();
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        if (!ZXFJKCCheckToken(v.get(), error_.get()))
            return -1;
        return DoDownLoadZXFJKCInfo(params, v.get());
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_DownLoad.DownLoadZXFJKCInfo]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_DownLoad::DoDownLoadZXFJKCInfo(const std::string&, IProgressView* view) {
    try {
        error_->Clear();
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        const int result = DoDownLoad_TB(v.get());
        if (result == 0 && error_->GetErrorMsg().empty())
            error_->SetError(1, "下载成功.");
        return result;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_DownLoad.DoDownLoadZXFJKCInfo]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_DownLoad::DoDownLoad_TB(IProgressView* view) {
    try {
        error_->Clear();
        if (stored_)
            stored_->Clear();
        FinishOnExit finish(view);
        view->Start("正在发送下载请求", 100, "进度");
        view->BeginStage(0, 10);
        std::string request;
        const int built = DealBuildRequest_TB(request, view);
        view->EndStage();
        if (built != 0)
            return -1;
        if (request.empty())
            return 0;
        view->BeginStage(10, 30);
        Ref<IWireLink> wire;
        Ref<INetInfo> info = ZXFJKCNewRequest("J127", wire, *error_);
        if (!info) {
            view->EndStage();
            return -1;
        }
        info->SetRequestData(request);
        const int posted = wire->HttpPost(info.get());
        const json answer = ParseAnswerJson(info->GetResponseData(), "J127");
        view->EndStage();
        if (answer.is_object()) {
            const std::string code = ZXFJKCJsonText(answer, "errorCode");
            if (code == "10042" || code == "10043") {
                TraceError("TKWO_ZXFJKC_DownLoad.DoDownLoad_TB" + ZXFJKCJsonText(answer, "errorMessage"));
                error_->SetError(1, kFeedbackRequestFailurePrefix + ZXFJKCJsonText(answer, "errorMessage"));
                return -1;
            }
        }
        if (posted != 0 || !answer.is_object()) {
            const std::string message = wire->GetErrorInfo()->GetErrorMsg();
            TraceError("[TKWO_ZXFJKC_DownLoad.DoDownLoad_TB] " + message);
            error_->SetError(1, message.empty() ? std::string(kRequestFailureText) : message);
            return -1;
        }
        const std::string data = ZXFJKCJsonText(answer, "data");
        if (data.empty() || data == "null") {
            TraceError("TKWO_ZXFJKC_DownLoad.DoDownLoad_TB 没有反馈报文（data = '）");
            error_->SetError(1, "反馈请求错误：没有反馈报文（data = '）");
            return -1;
        }
        view->BeginStage(30, 100);
        const int result = DealResponse_TB(data, view);
        view->EndStage();
        return result;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_DownLoad.DoDownLoad_TB]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_DownLoad::DealBuildRequest_TB(std::string& request, IProgressView* view) {
    request.clear();
    const int count = payees_ ? payees_->GetCount() : 0;
    if (count > kMaxPersons) {
        error_->SetError(1, "指定自然人下载人数超过阀值。");
        return -1;
    }
    view->SetMax(count + 10);
    IBaseFuncs* base = GetDefaultBaseFuncs();
    const std::string year = ZXFJKCIncomeYear();
    const ZXFJKCKindCodes k = ZXFJKCCurrentKindCodes();
    const std::string kinds = k.znjy + "," + k.jxjy + "," + k.zfdk + "," + k.zfzj + "," + k.sylr;
    const std::string from = base->MonthFirstDay(year + "01").DateText();
    const std::string to = base->MonthLastDay(year + "12").DateText();
    json list = json::array();
    std::string missing;
    Ref<IZZLXCodeDict> documents = GetZZLXCodeDict();
    for (int i = 0; i < count; ++i) {
        view->SetPosition(i);
        Ref<INsrItem> payee = payees_->GetNsrItem(i);
        if (!payee)
            continue;
        if (!payee->GetDJXH().empty() && !payee->GetZRRDAH().empty()) {
            list.push_back(
                {{"zrrdah", payee->GetZRRDAH()}, {"zxfjkclxDms", kinds}, {"skssqq", from}, {"skssqz", to}});
            continue;
        }
        missing += "姓名:" + payee->GetXM() + " 证照类型:" +
                   (documents ? documents->GetNameByCode(payee->GetZZLX()) : payee->GetZZLX()) +
                   " 证照号码:" + payee->GetZZHM() + "\r\n";
    }
    view->SetPosition(count + 1);
    if (!missing.empty()) {
        const std::string file = ZXFJKCReportFile(kPayeesNotSubmittedPrefix + missing);
        error_->SetError(2, file);
        return -1;
    }
    view->SetPosition(count + 2);
    if (!list.empty()) {
        request = ZxfjkcPersonEnvelope(list.dump(), base->NewSerialNo(), DateTime::Now().DateTimeText());
        if (request.empty()) {
            TraceError(kRequestCompressFailureText);
            error_->SetError(1, kRequestCompressFailureText);
            return -1;
        }
    }
    view->SetPosition(count + 10);
    return 0;
}

int TKWO_ZXFJKC_DownLoad::DealResponse_TB(const std::string& data, IProgressView* view) {
    // The answer stays in memory: no work file with the payees' data is written.
    const ArchiveEntry entry = ReadArchiveEntry(DecodeBase64(data), "", kAnswerJsonBytes);
    if (!ZXFJKCEntryRead(entry.fault, entry.reason, error_.get(), "TKWO_ZXFJKC_DownLoad.DealResponse_TB",
                         "解析反馈信息错误：没有找到对应的业务报文。", kFeedbackBodyUndecompressedText))
        return -1;
    std::string text = entry.content;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    if (text.empty()) {
        error_->SetError(1, kFeedbackBodyEmptyText);
        return -1;
    }
    return DealFKBaoWen(text, view) == -1 ? -1 : 0;
}

int TKWO_ZXFJKC_DownLoad::DealFKBaoWen(const std::string& text, IProgressView* view) {
    try {
        const json answer = ParseJsonWithin(text, kAnswerJsonDepth);
        if (!answer.is_array() || answer.empty()) {
            error_->SetError(1, kDownloadEmptyText);
            return -1;
        }
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        v->SetMax(static_cast<int>(answer.size()));
        int seen = 0, stored = 0, failed = 0;
        std::string report;
        for (const json& element : answer) {
            v->SetPosition(seen++);
            if (DealPerson(element, report) == 0)
                ++stored;
            else
                ++failed;
        }
        TraceFmt("自然人下载总共%d人，处理成功%d人，处理失败%d人", seen, stored, failed);
        error_->Clear();
        if (!report.empty())
            error_->SetError(2, ZXFJKCReportFile(report));
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_DownLoad.DealFKBaoWen]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_DownLoad::DealPerson(const json& element, std::string& report) {
    const std::string zrrdah = element.is_object() ? ZXFJKCJsonText(element, "zrrdah") : std::string();
    Ref<INsrItem> payee = payees_ && !zrrdah.empty() ? payees_->FindByZRRDAH(zrrdah) : Ref<INsrItem>();
    if (!payee) {
        report += "自然人下载无此纳税人[" + zrrdah + "]\r\n";
        return -1;
    }
    const json znjy = ListOf(element, "sbZxfjkcZnjyfyDTOS"), xljy = ListOf(element, "sbZxfjkcXljxjyDTOS"),
               fxljy = ListOf(element, "sbZxfjkcFxljxjyDTOS"), zfdk = ListOf(element, "sbZxfjkcFcxxDTOS"),
               zfzj = ListOf(element, "sbZxfjkcZfzjfyDTOS"), sylr = ListOf(element, "sbZxfjkcSylrxxDTOS");
    const std::string name = payee->GetXM();
    const std::string year = ZXFJKCIncomeYear();
    const ZXFJKCRecordEnv env = ZXFJKCCurrentRecordEnv();
    const ZXFJKCKindCodes& codes = env.codes;
    const int agent = env.agent;
    ZXFJKCPersonRecords records(env);

    Ref<IDBMechanism> db = GetDBMechanism();
    db->BeginTrans();
    bool committed = false;
    try {
        auto fail = [&](const std::string& line) {
            report += line + "\r\n";
            db->RollbackTrans();
            return -1;
        };
        std::string message;
        if (DealClearInfo(payee.get(), !znjy.empty(), !xljy.empty(), !fxljy.empty(), !zfdk.empty(),
                          !zfzj.empty(), !sylr.empty(), message) != 0)
            return fail("纳税人[" + name + "]处理未下载到的扣除信息出错：" + message);

        // One kind: its records checked and built, its rows replaced, its monthly amounts recomputed.
        struct Kind {
            const json& list;
            const char* line;
            const char* noPeriod;  // empty: the kind's records need no period check here
            const char* failed;
            std::function<int(ZXFJKCEntry&, std::string&)> build;
            IKWO_ZXFJKC_Manager* manager;
            std::string code;
        };
        const std::string latest = ZXFJKCPersonRecords::LatestCollection(
            fxljy, ZXFJKCPersonRecords::LatestCollection(xljy, "0100-01-01 00:00:00"));
        INsrItem* p = payee.get();
        const Kind kinds[] = {
            {xljy, "学历教育出错：", "学历教育的扣除有效期字段为空或者不存在。", "更新学历教育信息出错。",
             [&](ZXFJKCEntry& e, std::string& m) {
                 return records.DealXueLKCInfo(p, xljy, fxljy.empty(), latest, e, m);
             },
             GetKWO_ZXFJKC_JXJYManager(), codes.jxjy},
            {fxljy, "非学历教育出错：", "非学历教育的扣除有效期字段为空或者不存在。",
             "更新非学历教育信息出错。",
             [&](ZXFJKCEntry& e, std::string& m) { return records.DealFXueLKCInfo(p, fxljy, latest, e, m); },
             GetKWO_ZXFJKC_JXJYManager(), codes.jxjy},
            {zfdk, "房贷出错：", "", "更新房贷信息出错。",
             [&](ZXFJKCEntry& e, std::string& m) { return records.DealZFDKKCInfo(p, zfdk, e, m); },
             GetKWO_ZXFJKC_ZFDKZCManager(), codes.zfdk},
            {zfzj, "租房信息出错：", kRentValidityMissingText, "更新房租信息出错。",
             [&](ZXFJKCEntry& e, std::string& m) { return records.DealZFZJKCInfo(p, zfzj, e, m); },
             GetKWO_ZXFJKC_ZFZJZCManager(), codes.zfzj},
            {sylr, "赡养信息出错：", kElderlySupportValidityMissingText, "更新赡养老人信息出错。",
             [&](ZXFJKCEntry& e, std::string& m) { return records.DealSYLRKCInfo(p, sylr, e, m); },
             GetKWO_ZXFJKC_SYLRManager(), codes.sylr},
            {znjy, "子女教育信息出错：", kChildEducationValidityMissingText, "更新子女教育信息出错。",
             [&](ZXFJKCEntry& e, std::string& m) { return records.DealZNJYKCInfo(p, znjy, e, m); },
             GetKWO_ZXFJKC_ZNJYManager(), codes.znjy},
        };
        bool any = false;
        for (const Kind& kind : kinds) {
            if (kind.list.empty())
                continue;
            any = true;
            const std::string line = "纳税人[" + name + "]" + kind.line;
            if (*kind.noPeriod && !HasPeriods(kind.list))
                return fail(line + kind.noPeriod);
            ZXFJKCEntry entry;
            if (kind.build(entry, message) != 0)
                return fail(line + message);
            std::string error, sql;
            if (!RunEntry(entry, error, sql)) {
                TraceError("[TKWO_ZXFJKC_DownLoad.DealPerson]错误：" + error + "，SQL：" + sql);
                return fail(line + kind.failed);
            }
            if (!ZXFJKCSaveKCJEToDB(kind.manager, p, kind.code, agent, year, message))
                return fail(line + message);
        }
        if (!any)
            report += "下载成功，该人员[" + name +
                      "]可能还未采集信息，或已采集但未指定由扣缴义务人申报，请核实确认。\r\n";
        if (stored_)
            stored_->AddNsrItem(p);
        committed = true;
        if (!db->CommitTrans()) {
            report += "纳税人[" + name + "]" + kDatabaseFailureText + "\r\n";
            db->RollbackTrans();
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_DownLoad.DealFKBaoWen]") + e.what());
        if (committed) {
            db->CommitTrans();
            return 0;
        }
        db->RollbackTrans();
        report += "纳税人[" + name + "]" + kDatabaseFailureText + "\r\n";
        return -1;
    }
}

int TKWO_ZXFJKC_DownLoad::DealClearInfo(INsrItem* payee, bool znjy, bool xljy, bool fxljy, bool zfdk,
                                        bool zfzj, bool sylr, std::string& error) {
    const ZXFJKCKindCodes k = ZXFJKCCurrentKindCodes();
    const int agent = ZXFJKCCurrentAgent();
    const std::string year = ZXFJKCIncomeYear(), nsrid = payee->GetNSRID();
    std::vector<std::pair<const char*, std::string>> rows;  // table, kind code for the amounts table
    auto kind = [&](bool present, std::vector<const char*> tables, const std::string& code) {
        if (present)
            return;
        for (const char* t : tables)
            rows.emplace_back(t, std::string());
        if (!code.empty())
            rows.emplace_back("KWO_ZXFJKC_KCJEB", code);
    };
    kind(znjy, {"KWO_ZXFJKC_ZNJYZB", "KWO_ZXFJKC_ZNJYMXB"}, k.znjy);
    kind(zfdk, {"KWO_ZXFJKC_ZFDKZCZB", "KWO_ZXFJKC_ZFDKZCMXB", "KWO_ZXFJKC_ZFDKLXB"}, k.zfdk);
    kind(zfzj, {"KWO_ZXFJKC_ZFZJZCZB", "KWO_ZXFJKC_ZFZJZCMXB"}, k.zfzj);
    kind(sylr, {"KWO_ZXFJKC_SYLRZB", "KWO_ZXFJKC_SYLRMXB", "KWO_ZXFJKC_SYLRFB"}, k.sylr);
    kind(xljy, {"KWO_ZXFJKC_XLJYMXB"}, "");
    kind(fxljy, {"KWO_ZXFJKC_FXLJYMXB"}, "");
    kind(xljy || fxljy, {"KWO_ZXFJKC_JXJYZB"}, k.jxjy);
    ZXFJKCEntry entry;
    for (const auto& [table, code] : rows) {
        ZXFJKCStatement s{std::string("DELETE FROM ") + table +
                              " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND",
                          {int64_t{agent}, nsrid, year}};
        if (!code.empty()) {
            s.sql += " AND KCLX = :KCLX";
            s.values.emplace_back(code);
        }
        entry.push_back(std::move(s));
    }
    std::string reason, sql;
    if (RunEntry(entry, reason, sql))
        return 0;
    error = kDatabaseFailureText;
    TraceError("[TKWO_ZXFJKC_DownLoad.DealClearInfo][清理下载纳税人" + payee->GetXM() + "(" +
               payee->GetZRRDAH() + ")的扣除信息]出错：" + reason + "，SQL：" + sql);
    return -1;
}

}  // namespace kwo
