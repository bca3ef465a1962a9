#include "deductions/exchange/ZXFJKCNsrMDManager.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/exchange/ExchangeShared.h"
#include "deductions/exchange/ZXFJKCDownLoad.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "hub/netmanagers/AnswerJson.h"
#include "outside/ravelin/ArchiveEntry.h"
#include "transport/NetUtils.h"

namespace kwo {

namespace {

using nlohmann::json;

std::string AgentText() {
    return std::to_string(ZXFJKCCurrentAgent());
}

std::string Text(const json& object, const char* key) {
    return ZXFJKCJsonText(object, key);
}

bool FileExists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

void DeleteFileIfExists(const std::string& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

bool Eligible(INsrItem* payee) {
    return payee && !payee->IsAbnormal() && !payee->GetZRRDAH().empty();
}

Ref<INsrItems> AllPayees() {
    Ref<ITaxNsrManager> manager = ZXFJKCPayees();
    return manager ? manager->GetAllNsrItems() : Ref<INsrItems>();
}

bool Execute(const std::string& sql, const std::vector<std::string>& values, std::string& error) {
    Ref<IDBCommand> cmd = ZXFJKCCommand(GetDBMechanism().get(), sql);
    if (ZXFJKCExecute(cmd.get(), values))
        return true;
    error = cmd->GetLastErrorText();
    return false;
}

Ref<IDBQuery> Query(const std::string& sql, const std::vector<std::string>& values, std::string& error) {
    Ref<IDBQuery> q = GetDBMechanism()->NewQuery();
    q->SetSQL(sql);
    Ref<IDBParamList> params = q->GetParams();
    for (int i = 0; i < params->GetCount() && i < static_cast<int>(values.size()); ++i)
        params->GetParam(i)->SetAsString(values[static_cast<size_t>(i)]);
    if (q->Open())
        return q;
    error = q->GetLastErrorText();
    return {};
}

// The state rows of a payee loop, written a block at a time: one REPLACE of many rows and one UPDATE of
// many payees per flush.
class StateRows {
  public:
    StateRows(int agent, std::string year) : agent_(std::to_string(agent)), year_(std::move(year)) {}
    void Replace(const std::string& nsrid, int state) { rows_.emplace_back(nsrid, state); }
    void Pend(const std::string& nsrid) { pending_.push_back(nsrid); }
    bool Empty() const { return rows_.empty() && pending_.empty(); }
    // A block is written at the latest when it is this full, whichever payees were skipped.
    bool Full() const { return rows_.size() + pending_.size() >= TKWO_ZXFJKC_NsrMDManager::kFlushRows; }
    // False with the reason and statement.
    bool Flush(std::string& error, std::string& sql) {
        if (!rows_.empty()) {
            // The agent and the states are integers of this program; the year and the ids are bound (one
            // parameter per row keeps a block within the database's limit of parameters).
            sql = "WITH R(NSRID, ZXFJKCZT) AS (VALUES ";
            std::vector<std::string> values;
            for (size_t i = 0; i < rows_.size(); ++i) {
                sql +=
                    (i ? ", (:N" : "(:N") + std::to_string(i) + ", " + std::to_string(rows_[i].second) + ")";
                values.push_back(rows_[i].first);
            }
            sql += ") REPLACE INTO KWO_ZXFJKC_NSRZTMXB (KJYWRID, KCND, NSRID, ZXFJKCZT) SELECT " + agent_ +
                   ", :KCND, NSRID, ZXFJKCZT FROM R";
            values.push_back(year_);
            if (!Execute(sql, values, error))
                return false;
            rows_.clear();
        }
        if (!pending_.empty()) {
            sql =
                "UPDATE KWO_ZXFJKC_NSRZTMXB SET ZXFJKCZT = 0 WHERE KJYWRID = :A AND KCND = :K AND NSRID IN (";
            std::vector<std::string> values = {agent_, year_};
            for (size_t i = 0; i < pending_.size(); ++i) {
                sql += (i ? ", :N" : ":N") + std::to_string(i);
                values.push_back(pending_[i]);
            }
            sql += ")";
            if (!Execute(sql, values, error))
                return false;
            pending_.clear();
        }
        ++flushes;
        return true;
    }
    int flushes = 0;

  private:
    std::string agent_, year_;
    std::vector<std::pair<std::string, int>> rows_;
    std::vector<std::string> pending_;
};

// Writes the state rows of the eligible payees of `all` that `decide` gives one (it says whether it did),
// a block at a time, moving `view` (when given) to each payee; false with the reason and statement.
bool WriteStateRows(INsrItems* all, IProgressView* view, StateRows& rows,
                    const std::function<bool(INsrItem*)>& decide, std::string& error, std::string& sql) {
    for (int i = 0; all && i < all->GetCount(); ++i) {
        if (view)
            view->SetPosition(i);
        Ref<INsrItem> p = all->GetNsrItem(i);
        if (!Eligible(p.get()) || !decide(p.get()))
            continue;
        if ((i % TKWO_ZXFJKC_NsrMDManager::kFlushRows == 0 || rows.Full()) && !rows.Flush(error, sql))
            return false;
    }
    return rows.Empty() || rows.Flush(error, sql);
}

}  // namespace

TKWO_ZXFJKC_NsrMDManager::TKWO_ZXFJKC_NsrMDManager() : error_(NewErrorInfo()), endTime_(DateTime::Zero()) {}

bool TKWO_ZXFJKC_NsrMDManager::DatabaseFailure(const char* operation, const std::string& reason,
                                               const std::string& sql) {
    TraceError(std::string("[TKWO_ZXFJKC_NsrMDManager.") + operation + "]出错：" + reason + "，SQL：" + sql +
               "。");
    error_->SetError(1000002, kDatabaseFailureText);
    return false;
}

int TKWO_ZXFJKC_NsrMDManager::GetBSCGNsrRS() {
    // The payees Eligible takes. The home page's hint asks at every login: the manager counts them
    // without loading every payee.
    Ref<ITaxNsrManager> manager = ZXFJKCPayees();
    return manager ? manager->GetFiledPersonCount() : 0;
}

// ---- the bureau's person list ----

std::string TKWO_ZXFJKC_NsrMDManager::ListRequest(bool forCount) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const std::string sjqjq = initializing_ && !forCount ? std::string() : GetNsrZxfjkcGXSJ();
    return json({{"kjywrdjxh", agent ? agent->GetDJXH() : std::string()},
                 {"sjqjq", sjqjq},
                 {"sbkcnd", ZXFJKCIncomeYear()}})
        .dump();
}

int TKWO_ZXFJKC_NsrMDManager::DoDownLoad(const std::string& params, IProgressView* view) {
    list_.clear();
    listSet_.clear();
    Ref<IProgressView> v = ProgressViewOrDefault(view);
    const int result = DoListDownload(GetBSCGNsrRS() <= kSyncLimit, params, v.get());
    if (IGlobalVars* globals = GetGlobalVars())
        globals->WriteDKDJLog("名单同步到" + std::to_string(list_.size()) +
                              "人，名单终止时间:" + endTime_.DateTimeText());
    return result;
}

int TKWO_ZXFJKC_NsrMDManager::DoListExchange(const char* service, IProgressView* view, std::string& data) {
    const std::string operation = std::string(service) == "J124"   ? "DownLoadZxfjkcNsrRS"
                                  : std::string(service) == "J125" ? "DoSynDownload"
                                                                   : "DoAsynDownLoad";
    const std::string request = ListRequest(std::string(service) == "J124");
    TraceMessage(std::string(service) + "专项附加扣除人员名单请求：" + request + "，发起时间：" +
                 DateTime::Now().DateTimeText());
    Ref<IWireLink> wire;
    Ref<INetInfo> info = ZXFJKCNewRequest(service, wire, *error_);
    if (!info)
        return -1;
    info->SetRequestData(request);
    const int posted = wire->HttpPost(info.get());
    view->SetPosition(service == std::string("J124") ? 7 : 20);
    const json answer = ParseAnswerJson(info->GetResponseData(), service);
    if (answer.is_object()) {
        const std::string code = Text(answer, "errorCode"), message = Text(answer, "errorMessage");
        const bool error = std::string(Trim(Text(answer, "type"))) == "ERROR";
        if (error || code == "10042" || code == "10043") {
            TraceError("TKWO_ZXFJKC_NsrMDManager." + operation + message);
            error_->SetError(1, code == "10042" && !error ? message : "请求错误：" + message);
            return -1;
        }
    }
    if (posted != 0 || !answer.is_object()) {
        const std::string message = wire->GetErrorInfo()->GetErrorMsg();
        TraceError("[TKWO_ZXFJKC_NsrMDManager." + operation + "] " + message);
        error_->SetError(1, message.empty() ? std::string(kRequestFailureText) : message);
        return -1;
    }
    data = Text(answer, "data");
    if (data.empty() || data == "null") {
        TraceError("TKWO_ZXFJKC_NsrMDManager." + operation + " 没有反馈报文（data = ' or jls ='）");
        error_->SetError(1, "反馈报文错误");
        return -1;
    }
    return 0;
}

int TKWO_ZXFJKC_NsrMDManager::DoListDownload(bool sync, const std::string& params, IProgressView* view) {
    FinishOnExit finish(view);
    view->Start("正在下载专项附加扣除人员名单", 100, "进度");
    view->SetPosition(10);
    std::string data;
    if (DoListExchange(sync ? "J125" : "J126", view, data) != 0)
        return -1;
    view->SetPosition(25);
    if ((sync ? DealSynBaoWen(data, params, view) : DealASynBaoWen(data, view)) != 0)
        return -1;
    view->SetPosition(95);
    return 0;
}

namespace {

DateTime EndTimeOf(const json& data) {
    std::optional<DateTime> at = DateTime::Parse(Text(data, "sjqjz"));
    return at ? *at : DateTime::NoDate();
}

}  // namespace

int TKWO_ZXFJKC_NsrMDManager::DealSynBaoWen(const std::string& data, const std::string& params,
                                            IProgressView* view) {
    try {
        const json d = json::parse(data, nullptr, false);
        if (!d.is_object())
            return -1;
        if (std::string(Trim(Text(d, "ybbz"))) == "Y")
            return DoListDownload(false, params, view);
        TraceMessage("名单同步返回终止时间:" + Text(d, "sjqjz"));
        endTime_ = EndTimeOf(d);
        std::string last;
        return DealZrrDAHList(d.contains("zrrdahs") ? d["zrrdahs"].dump() : std::string(), last);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_NsrMDManager.DealSynBaoWen]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_NsrMDManager::DealASynBaoWen(const std::string& data, IProgressView*) {
    try {
        const json d = json::parse(data, nullptr, false);
        if (!d.is_object())
            return -1;
        TraceMessage("名单异步返回终止时间:" + Text(d, "sjqjz"));
        endTime_ = EndTimeOf(d);
        std::string feedback = Text(d, "fknr");
        if (std::string(Trim(Text(d, "ysbz"))) == "Y") {
            // The packed list is read in memory: no work file with the persons' numbers is written.
            const ArchiveEntry entry = ReadArchiveEntry(DecodeBase64(feedback), "", kAnswerJsonBytes);
            if (!ZXFJKCEntryRead(entry.fault, entry.reason, error_.get(),
                                 "TKWO_ZXFJKC_NsrMDManager.DealDecodeFKNR", kNothingDownloadedText,
                                 kDecompressFailureText))
                return -1;
            feedback = entry.content;
        }
        const json parts = json::parse(feedback, nullptr, false);
        std::string last;
        for (const json& part : parts.is_array() ? parts : json::array()) {
            if (!part.is_object() || !part.contains("fkmx") || !part["fkmx"].is_object())
                continue;
            const std::string text = Text(part["fkmx"], "zrrdahs");
            if (!text.empty() && text != "null")
                DealZrrDAHList(text, last);
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_NsrMDManager.DealASynBaoWen]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_NsrMDManager::DealZrrDAHList(const std::string& arrayText, std::string& last) {
    const json list = json::parse(arrayText, nullptr, false);
    if (!list.is_array()) {
        TraceError("[TKWO_ZXFJKC_NsrMDManager.DealZrrDAHList]" + arrayText.substr(0, 100));
        return -1;
    }
    for (const json& item : list) {
        const std::string number = item.is_string() ? item.get<std::string>() : item.dump();
        if (number == last)
            continue;
        list_.push_back(number);
        listSet_.insert(number);
        last = number;
    }
    return 0;
}

int TKWO_ZXFJKC_NsrMDManager::DownLoadZxfjkcNsrRS(const std::string&, int& count, IProgressView* view) {
    count = 0;
    try {
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        FinishOnExit finish(v.get());
        v->Start("正在查询专项附加扣除人员名单数量", 10, "进度");
        v->SetPosition(1);
        std::string data;
        if (DoListExchange("J124", v.get(), data) != 0)
            return -1;
        const json d = json::parse(data, nullptr, false);
        const std::string jls = d.is_object() ? Text(d, "jls") : std::string();
        if (jls.empty() || jls == "null") {
            TraceError("TKWO_ZXFJKC_NsrMDManager.DownLoadZxfjkcNsrRS 没有反馈报文（data = ' or jls ='）");
            error_->SetError(1, "反馈报文错误");
            return -1;
        }
        v->SetPosition(9);
        count = std::atoi(jls.c_str());
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_NsrMDManager.DownLoadZxfjkcNsrRS]") + e.what());
        return -1;
    }
}

// ---- the sync state ----

int TKWO_ZXFJKC_NsrMDManager::GetInitZT(bool& initialised) {
    initialised = true;
    const std::string sql = "SELECT SFCSH FROM KWO_ZXFJKC_NSRZTZB WHERE KJYWRID = :KJYWRID AND KCND = :KCND";
    std::string error;
    Ref<IDBQuery> q = Query(sql, {AgentText(), ZXFJKCIncomeYear()}, error);
    if (!q) {
        DatabaseFailure("GetInitZT", error, sql);
        return -1;
    }
    initialised = !q->IsEof() && q->GetFields()->GetField(0)->AsInteger() != 0;
    return 0;
}

int TKWO_ZXFJKC_NsrMDManager::InitZxfjkcNsrZT(const std::string& params, IProgressView* view) {
    try {
        error_->Clear();
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        if (GetBSCGNsrRS() == 0)
            return -1;
        bool initialised = false;
        if (GetInitZT(initialised) != 0)
            return -1;
        if (initialised)
            return 0;
        initializing_ = true;
        const int downloaded = DoDownLoad(params, v.get());
        initializing_ = false;
        if (downloaded != 0)
            return -1;
        Ref<IDBMechanism> db = GetDBMechanism();
        db->BeginTrans();
        if (DoInitNsrZT() == 0 && DoSetInitZT(DateTime::NoDate().DateTimeText()) == 0 && db->CommitTrans()) {
            if (IGlobalVars* globals = GetGlobalVars())
                globals->WriteDKDJLog("用户初始化自然人专扣状态成功。");
            return 0;
        }
        db->RollbackTrans();
        return -1;
    } catch (const std::exception& e) {
        initializing_ = false;
        TraceError(std::string("[TKWO_ZXFJKC_NsrMDManager.InitZxfjkcNsrZT]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_NsrMDManager::DoZxfjkcBSCGNsrList(std::unordered_set<std::string>& list) {
    list.clear();
    std::string sql;
    std::vector<std::string> values;
    for (const char* table : {"KWO_ZXFJKC_JXJYZB", "KWO_ZXFJKC_SYLRZB", "KWO_ZXFJKC_ZFDKZCZB",
                              "KWO_ZXFJKC_ZFZJZCZB", "KWO_ZXFJKC_ZNJYZB"}) {
        const std::string n = std::to_string(values.size());
        sql += (sql.empty() ? "" : " UNION ") + std::string("SELECT NSRID FROM ") + table +
               " WHERE KJYWRID = :A" + n + " AND BSND = :Y" + n + " AND SBBZ = 2";
        values.insert(values.end(), {AgentText(), ZXFJKCIncomeYear()});
    }
    std::string error;
    Ref<IDBQuery> q = Query(sql, values, error);
    if (!q) {
        DatabaseFailure("DoZxfjkcBSCGNsrList", error, sql);
        return -1;
    }
    for (; !q->IsEof(); q->Next())
        list.insert(q->GetFields()->GetField(0)->AsString());
    return 0;
}

int TKWO_ZXFJKC_NsrMDManager::DoInitNsrZT() {
    std::unordered_set<std::string> declared;
    if (DoZxfjkcBSCGNsrList(declared) != 0)
        return -1;
    Ref<INsrItems> all = AllPayees();
    StateRows rows(ZXFJKCCurrentAgent(), ZXFJKCIncomeYear());
    std::string error, sql;
    const bool ok = WriteStateRows(
        all.get(), nullptr, rows,
        [&](INsrItem* p) {
            // A listed payee is fetched unless its deductions were declared from here.
            const bool listed = listSet_.count(p->GetZRRDAH()) != 0;
            rows.Replace(p->GetNSRID(), !listed || declared.count(p->GetNSRID()) ? 1 : 0);
            return true;
        },
        error, sql);
    if (!ok)
        return DatabaseFailure("DoInitNsrZT", error, sql), -1;
    flushes_ = rows.flushes;
    return 0;
}

int TKWO_ZXFJKC_NsrMDManager::DoSetInitZT(const std::string& gxsj) {
    const std::string sql =
        "REPLACE INTO KWO_ZXFJKC_NSRZTZB (KJYWRID, KCND, GXSJ, SFCSH) VALUES (:KJYWRID, :KCND, :GXSJ, "
        ":SFCSH)";
    std::string error;
    if (Execute(sql, {AgentText(), ZXFJKCIncomeYear(), gxsj, "1"}, error))
        return 0;
    DatabaseFailure("DoSetInitZT", error, sql);
    return -1;
}

std::string TKWO_ZXFJKC_NsrMDManager::GetNsrZxfjkcGXSJ() {
    bool initialised = false;
    if (GetInitZT(initialised) != 0 || !initialised)
        return {};
    auto read = [&](const std::string& sql) -> std::optional<DateTime> {
        std::string error;
        Ref<IDBQuery> q = Query(sql, {AgentText(), ZXFJKCIncomeYear()}, error);
        if (!q) {
            TraceError("[TKWO_ZXFJKC_NsrMDManager.GetNsrZxfjkcGXSJ]出错：" + error + "; SQL:" + sql + ".");
            return std::nullopt;
        }
        if (q->IsEof())
            return std::nullopt;
        return DateTime::Parse(q->GetFields()->GetField(0)->AsString());
    };
    if (std::optional<DateTime> at =
            read("SELECT GXSJ FROM KWO_ZXFJKC_NSRZTZB WHERE KJYWRID = :KJYWRID AND KCND = :KCND");
        at && !at->IsNoDate() && !at->IsEmptyDate())
        return at->DateTimeText();
    const DateTime first = GetDefaultBaseFuncs()->MonthFirstDay("201801");
    if (std::optional<DateTime> at =
            read("SELECT SCFWDSJ FROM KWO_ZXFJKC_XZB WHERE KJYWRID = :KJYWRID AND KCND = "
                 ":KCND ORDER BY SCFWDSJ DESC LIMIT 1");
        at && !at->IsNoDate() && !at->IsEmptyDate() && !(*at == first))
        return at->DateTimeText();
    return {};
}

int TKWO_ZXFJKC_NsrMDManager::TJNsrRSByZT(int state) {
    const std::string sql =
        "SELECT count(*) FROM KWO_ZXFJKC_NSRZTMXB WHERE KJYWRID = :KJYWRID AND KCND = :KCND AND "
        "ZXFJKCZT = :ZXFJKCZT";
    std::string error;
    Ref<IDBQuery> q = Query(sql, {AgentText(), ZXFJKCIncomeYear(), std::to_string(state)}, error);
    if (!q) {
        DatabaseFailure("TJNsrRSByZT", error, sql);
        return 0;
    }
    return q->IsEof() ? 0 : q->GetFields()->GetField(0)->AsInteger();
}

int TKWO_ZXFJKC_NsrMDManager::DoLoadNsrZTB(std::unordered_set<std::string>& list) {
    list.clear();
    const std::string sql = "SELECT NSRID FROM KWO_ZXFJKC_NSRZTMXB WHERE KJYWRID = :KJYWRID AND KCND = :KCND";
    std::string error;
    Ref<IDBQuery> q = Query(sql, {AgentText(), ZXFJKCIncomeYear()}, error);
    if (!q)
        return DatabaseFailure("DoLoadNsrZTB", error, sql), -1;
    for (; !q->IsEof(); q->Next())
        list.insert(q->GetFields()->GetField(0)->AsString());
    return 0;
}

int TKWO_ZXFJKC_NsrMDManager::DoUpdateNsrZT(IProgressView* view) {
    std::unordered_set<std::string> known;
    if (DoLoadNsrZTB(known) != 0)
        return -1;
    Ref<INsrItems> all = AllPayees();
    FinishOnExit finish(view);
    view->Start("同步纳税人状态信息", all ? all->GetCount() : 0, "进度");
    Ref<IDBMechanism> db = GetDBMechanism();
    db->BeginTrans();
    StateRows rows(ZXFJKCCurrentAgent(), ZXFJKCIncomeYear());
    std::string error, sql;
    const bool ok = WriteStateRows(
        all.get(), view, rows,
        [&](INsrItem* p) {
            if (!known.count(p->GetNSRID()))
                rows.Replace(p->GetNSRID(), 0);
            else if (listSet_.count(p->GetZRRDAH()))
                rows.Pend(p->GetNSRID());
            else
                return false;
            return true;
        },
        error, sql);
    flushes_ = rows.flushes;
    if (ok && DoSetInitZT(endTime_.DateTimeText()) != 0) {
        db->RollbackTrans();
        return -1;
    }
    if (ok && db->CommitTrans())
        return 0;
    if (!ok)
        DatabaseFailure("DoUpdateNsrZT", error, sql);
    db->RollbackTrans();
    return -1;
}

int TKWO_ZXFJKC_NsrMDManager::DoLoadDTBNsrItems(Ref<INsrItems>& list) {
    Ref<ITaxNsrManager> manager = ZXFJKCPayees();
    if (!manager)
        return -1;
    if (!list)
        list = manager->NewNsrItems();
    list->Clear();
    const std::string sql =
        "SELECT NSRID FROM KWO_ZXFJKC_NSRZTMXB WHERE KJYWRID = :KJYWRID AND KCND = :KCND AND ZXFJKCZT = 0";
    std::string error;
    Ref<IDBQuery> q = Query(sql, {AgentText(), ZXFJKCIncomeYear()}, error);
    if (!q)
        return DatabaseFailure("DoLoadDTBNsrItems", error, sql), -1;
    for (; !q->IsEof(); q->Next())
        if (Ref<INsrItem> p = manager->GetNsrItemByNSRID(q->GetFields()->GetField(0)->AsString()))
            list->AddNsrItem(p.get());
    return 0;
}

int TKWO_ZXFJKC_NsrMDManager::UpdateXiaZaiNsrZT(const std::string&, INsrItems* persons, IProgressView* view,
                                                const std::string& listTime,
                                                const std::unordered_set<std::string>& pending) {
    try {
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        FinishOnExit finish(v.get());
        v->Start("更新下载到专项附加扣除信息人员的状态", persons ? persons->GetCount() : 0, "进度");
        Ref<INsrItems> all = AllPayees();
        Ref<IDBMechanism> db = GetDBMechanism();
        db->BeginTrans();
        StateRows rows(ZXFJKCCurrentAgent(), ZXFJKCIncomeYear());
        std::string error, sql;
        const bool ok = WriteStateRows(
            all.get(), v.get(), rows,
            [&](INsrItem* p) {
                if (pending.count(p->GetNSRID()))
                    return false;
                rows.Replace(p->GetNSRID(), 1);
                return true;
            },
            error, sql);
        flushes_ = rows.flushes;
        if (!ok) {
            DatabaseFailure("UpdateXiaZaiNsrZT", error, sql);
            db->RollbackTrans();
            return -1;
        }
        if ((!listTime.empty() && DoSetInitZT(listTime) != 0) || !db->CommitTrans()) {
            db->RollbackTrans();
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_NsrMDManager.UpdateXiaZaiNsrZT]") + e.what());
        return -1;
    }
}

void TKWO_ZXFJKC_NsrMDManager::CombineErrorInfo(IErrorInfo* error) {
    if (!error || error->GetErrorMsg().empty())
        return;
    std::string file = error_->GetErrorCode() == 2 ? error_->GetErrorMsg() : std::string();
    std::string collected;
    if (!file.empty() && FileExists(file)) {
        const std::string gbk = LoadStringFromFile(file);
        collected = GbkToUtf8(gbk).value_or(gbk);
    } else {
        file.clear();
    }
    if (!collected.empty())
        collected += "\r\n";
    if (error->GetErrorCode() == 2) {
        const std::string gbk = LoadStringFromFile(error->GetErrorMsg());
        collected += GbkToUtf8(gbk).value_or(gbk);
        DeleteFileIfExists(error->GetErrorMsg());
    } else {
        collected += error->GetErrorMsg();
    }
    if (!file.empty())
        DeleteFileIfExists(file);
    error_->SetError(2, ZXFJKCReportFile(collected));
}

int TKWO_ZXFJKC_NsrMDManager::ZengLXiaZ(const std::string& params, Ref<INsrItems>& downloaded,
                                        IProgressView* view) {
    try {
        Ref<ITaxNsrManager> manager = ZXFJKCPayees();
        if (!downloaded && manager)
            downloaded = manager->NewNsrItems();
        if (!downloaded)
            return -1;
        downloaded->Clear();
        error_->Clear();
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        if (!ZXFJKCCheckToken(v.get(), error_.get()))
            return -1;
        Ref<INsrItems> pendingItems;
        if (DoDownLoad(params, v.get()) != 0 || DoUpdateNsrZT(v.get()) != 0 ||
            DoLoadDTBNsrItems(pendingItems) != 0)
            return -1;
        if (IGlobalVars* globals = GetGlobalVars())
            globals->WriteDKDJLog("自然人维度增量下载专扣，待下载人数" +
                                  std::to_string(pendingItems->GetCount()) + "，最新名单时间：" +
                                  endTime_.DateTimeText() + "。");
        TKWO_ZXFJKC_DownLoad download;
        Ref<INsrItems> batch = manager->NewNsrItems();
        // The persons of a failed batch stay pending, so that the next update fetches them again.
        std::unordered_set<std::string> failed;
        auto run = [&] {
            download.SetNsrItems(batch.get());
            if (download.DoDownLoad_TB(v.get()) != 0) {
                CombineErrorInfo(download.GetLastError().get());
                for (int i = 0; i < batch->GetCount(); ++i)
                    failed.insert(batch->GetNsrItem(i)->GetNSRID());
            } else if (download.GetLastError()->GetErrorCode() == 2) {
                CombineErrorInfo(download.GetLastError().get());
            }
            downloaded->AddNsrItems(download.GetNsrItemsWithXiaZCG().get());
            batch = manager->NewNsrItems();
        };
        for (int i = 0; i < pendingItems->GetCount(); ++i) {
            batch->AddNsrItem(pendingItems->GetNsrItem(i).get());
            if (batch->GetCount() % TKWO_ZXFJKC_DownLoad::kMaxPersons == 0)
                run();
        }
        if (batch->GetCount() > 0)
            run();
        if (IGlobalVars* globals = GetGlobalVars())
            globals->WriteDKDJLog("用户执行自然人维度专扣下载更新成功" +
                                  std::to_string(downloaded->GetCount()) + "人。");
        const Ref<IErrorInfo> report = NewErrorInfo();
        report->Assign(error_.get());
        if (UpdateXiaZaiNsrZT(params, downloaded.get(), v.get(), "", failed) != 0)
            return -1;
        error_->Assign(report.get());
        return failed.empty() ? 0 : -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_NsrMDManager.ZengLXiaZ]") + e.what());
        return -1;
    }
}

}  // namespace kwo
