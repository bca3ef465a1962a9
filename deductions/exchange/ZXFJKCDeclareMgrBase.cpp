#include "deductions/exchange/ZXFJKCDeclareMgrBase.h"

#include <set>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/exchange/ExchangeShared.h"
#include "deductions/exchange/ZXFJKCDownLoad.h"
#include "deductions/exchange/ZXFJKCExp.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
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
using ordered_json = nlohmann::ordered_json;

const char* const kSqlFailure = "执行SQL语句失败。";

// The result of a run, its failure handed on to the caller's |error| when it asked for it.
int HandedOn(int result, IErrorInfo* own, IErrorInfo* error) {
    if (result != 0 && error)
        error->Assign(own);
    return result;
}

bool Confirmed(IKWO_ZXFJKC_SBMXB* row) {
    return row->GetSBBZ() == 2 && row->GetCZZT() == 0;
}

std::string AgentCode() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? agent->GetKJYWRBM() : std::string();
}

// "yyyy-MM-dd" of a date that is set, empty otherwise.
std::string DateOut(DateTime value) {
    return value > DateTime() && !value.IsNoDate() ? value.DateText() : std::string();
}

// The progress view ends full and finished whichever way a step left.
class EndProgress {
  public:
    explicit EndProgress(IProgressView* view) : view_(view) {}
    ~EndProgress() {
        view_->SetPosition(view_->GetMax());
        view_->Finish();
    }

  private:
    IProgressView* view_;
};

// A list of a feedback record: an array, the array a text holds, or nothing ("null", empty, missing).
json RecordsOf(const json& record, const std::string& key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null())
        return json::array();
    json list = *it;
    if (list.is_string())
        list = json::parse(list.get<std::string>(), nullptr, false);
    return list.is_array() ? list : json::array();
}

int64_t Millis(const json& element, const char* key) {
    auto it = element.find(key);
    if (it == element.end())
        return 0;
    if (it->is_number())
        return it->get<int64_t>();
    if (it->is_string()) {
        try {
            return std::stoll(it->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

struct TKWO_ZXFJKC_DeclareMgrBase::Snapshot {
    struct Head {
        Ref<IKWO_ZXFJKC_SBZB> head;
        int sbbz;
        std::string yblsh, wysbh;
    };
    struct Row {
        std::string table;
        Ref<IKWO_ZXFJKC_SBZB> head;
        Ref<IKWO_ZXFJKC_SBMXB> row;
        int sbbz;
        bool keepConfirmed;
    };
    std::vector<Head> heads;
    std::vector<Row> rows;
};

TKWO_ZXFJKC_DeclareMgrBase::TKWO_ZXFJKC_DeclareMgrBase(IKWO_ZXFJKC_Manager* manager)
    : manager_(manager), error_(NewErrorInfo()) {}

TKWO_ZXFJKC_DeclareMgrBase::~TKWO_ZXFJKC_DeclareMgrBase() = default;

int TKWO_ZXFJKC_DeclareMgrBase::Declare(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view,
                                        IErrorInfo* error) {
    return HandedOn(Declare(heads, view), error_.get(), error);
}

int TKWO_ZXFJKC_DeclareMgrBase::FeedBack(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view,
                                         IErrorInfo* error) {
    return HandedOn(FeedBack(heads, view), error_.get(), error);
}

int TKWO_ZXFJKC_DeclareMgrBase::Failed(const char* where, const std::exception& e, const char* message) {
    TraceError(where + std::string(e.what()));
    error_->SetError(1000001, message);
    return -1;
}

bool TKWO_ZXFJKC_DeclareMgrBase::Execute(const std::string& sql, const std::vector<ZXFJKCValue>& values,
                                         const char* trace) {
    Ref<IDBCommand> cmd = ZXFJKCCommand(GetDBMechanism().get(), sql);
    ZXFJKCBind(cmd->GetParams().get(), values);
    if (cmd->Execute())
        return true;
    TraceError(std::string(trace) + kSqlFailure + cmd->GetLastErrorText());
    error_->SetError(1, kSqlFailure);
    return false;
}

// ---- declaring

int TKWO_ZXFJKC_DeclareMgrBase::Declare(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) {
    TraceEnter("TKWO_ZXFJKC_DeclareMgrBase.Declare");
    error_->Clear();
    if (!heads || heads->GetCount() == 0)
        return -1;
    try {
        Ref<IProgressView> v = ProgressViewOrDefault(view);
        // Whoever calls, nothing goes out without a valid bureau token.
        if (!ZXFJKCCheckToken(v.get(), error_.get()))
            return -1;
        // The heads' rows are read with statements prepared once for the whole run.
        ZXFJKCBatch statements;
        Ref<IKWO_ZXFJKC_SBZBItems> batch = manager_->NewSBZBItems();
        for (int i = 0; i < heads->GetCount(); ++i) {
            batch->AddSBZB(heads->GetSBZB(i).get());
            if (batch->GetCount() % kHeadsPerRequest == 0) {
                if (DoDeclare(batch.get(), v.get()) != 0)
                    return -1;
                batch->Clear();
            }
        }
        if (batch->GetCount() > 0 && DoDeclare(batch.get(), v.get()) != 0)
            return -1;
        return 0;
    } catch (const std::exception& e) {
        return Failed("[TKWO_ZXFJKC_DeclareMgrBase.Declare]", e, "报送失败。");
    }
}

int TKWO_ZXFJKC_DeclareMgrBase::DoDeclare(IKWO_ZXFJKC_SBZBItems* batch, IProgressView* view) {
    view->Start("正在提交专项附加扣除信息", 100, "进度");
    EndProgress end(view);
    IBaseFuncs* base = GetDefaultBaseFuncs();
    const std::string yblsh = base->NewSerialNo(), wysbh = base->NewSerialNo();
    // The message first: a head whose records cannot be read is neither sent nor flagged.
    std::vector<Ref<IKWO_ZXFJKC_SBZB>> carried;
    std::string request;
    view->BeginStage(0, 40);
    const int built = BuildZXFJKCQQJson(batch, view, yblsh, wysbh, carried, request);
    view->EndStage();
    if (built != 0)
        return -1;
    Snapshot snapshot;
    view->BeginStage(40, 80);
    const int flagged = BeforeDeclare(carried, yblsh, wysbh, view, snapshot);
    view->EndStage();
    if (flagged != 0)
        return -1;
    Ref<IWireLink> wire;
    Ref<INetInfo> info = ZXFJKCNewRequest("J111", wire, *error_, "报送失败。");
    if (!info) {
        Restore(snapshot);
        return -1;
    }
    info->SetRequestData(request);
    const int posted = wire->HttpPost(info.get());
    if (posted == 0)
        return 0;
    const std::string message = wire->GetErrorInfo()->GetErrorMsg();
    TraceError("[TZXKCDeclareFeedbackBase.Declare] " + message);
    error_->SetError(1, message.empty() ? std::string("报送失败。") : message);
    // Refused: the bureau took nothing, so the heads are as before. Without a usable answer the bureau
    // may have taken the request: the heads wait for the feedback under the serial.
    if (posted == 1)
        Restore(snapshot);
    return -1;
}

int TKWO_ZXFJKC_DeclareMgrBase::BuildZXFJKCQQJson(IKWO_ZXFJKC_SBZBItems* batch, IProgressView* view,
                                                  const std::string& yblsh, const std::string& wysbh,
                                                  std::vector<Ref<IKWO_ZXFJKC_SBZB>>& carried,
                                                  std::string& request) {
    request.clear();
    try {
        std::string envelopes;
        int xh = 0;
        Ref<IKWO_ZXFJKC_SBZBItems> chunk = manager_->NewSBZBItems();
        auto flush = [&]() {
            std::vector<Ref<IKWO_ZXFJKC_SBZB>> sent;
            const std::string message = GetYWBWJson(chunk.get(), sent);
            chunk->Clear();
            if (sent.empty())
                return true;
            const std::string envelope = DoAfterGetYWBW(message, ++xh, wysbh);
            if (envelope.empty())
                return false;
            envelopes += (envelopes.empty() ? "" : ",") + envelope;
            carried.insert(carried.end(), sent.begin(), sent.end());
            return true;
        };
        view->SetMax(batch->GetCount());
        for (int i = 0; i < batch->GetCount(); ++i) {
            chunk->AddSBZB(batch->GetSBZB(i).get());
            if (chunk->GetCount() % kHeadsPerEnvelope == 0 && !flush())
                return -1;
            if (i % kHeadsPerEnvelope == 0)
                view->SetPosition(i);
        }
        if (chunk->GetCount() > 0 && !flush())
            return -1;
        if (carried.empty()) {
            TraceError("[TZXKCDeclareFeedbackBase.BuildZXFJKCQQJson]获取业务报文失败（sYWBW='）");
            if (error_->GetErrorMsg().empty())
                error_->SetError(1, "没有可报送的记录。");
            return -1;
        }
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const std::string count = std::to_string(carried.size());
        ordered_json body;
        body["yblsh"] = yblsh;
        body["djxh"] = agent ? agent->GetDJXH() : std::string();
        body["rzfs"] = "9999";
        body["data"] = EncodeBase64Line("[" + envelopes + "]");
        body["bcbsrys"] = count;
        body["bsryzs"] = count;
        request = body.dump();
        return 0;
    } catch (const std::exception& e) {
        return Failed("[TZXKCDeclareFeedbackBase.BuildZXFJKCQQJson]", e, "解析专项附加扣除信息错误。");
    }
}

std::string TKWO_ZXFJKC_DeclareMgrBase::DoAfterGetYWBW(const std::string& message, int xh,
                                                       const std::string& jylsh) {
    std::string zip;
    try {
        zip = ravelin::ZipInMemory({{AgentCode() + "_ZXKCYWBW_" + std::to_string(xh) + ".json", message}});
    } catch (const std::exception& e) {
        TraceError(std::string("[TZXKCDeclareFeedbackBase.DoAfterGetYWBW]") + e.what());
        error_->SetError(1000001, "组织请求报文失败。原因：压缩失败。");
        return {};
    }
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    // The bureau reads the declaration's envelope in this order of keys, dated at midnight.
    ordered_json record;
    record["kjywrlbDm"] = "1";
    record["kjywrdah"] = agent ? agent->GetDJXH() : std::string();
    record["jylsh"] = jylsh;
    record["slswjgDm"] = agent ? agent->GetZGSWSKFJ_DM() : std::string();
    record["zgswjgDm"] = agent ? agent->GetZGSWJG() : std::string();
    record["jysj"] = DateTime::Now().DateText() + " 00:00:00";
    record["data"] = EncodeBase64Line(zip);
    ordered_json envelope;
    envelope["xh"] = std::to_string(xh);
    envelope["mxlb"] = ordered_json::array({record});
    return envelope.dump();
}

json TKWO_ZXFJKC_DeclareMgrBase::PersonObject(IKWO_ZXFJKC_SBZB* head) {
    Ref<INsrItem> payee = head->GetNsr();
    json person = {{"zrrdah", payee ? payee->GetZRRDAH() : std::string()},
                   {"nsrsjhm", payee ? payee->GetSJHM() : std::string()},
                   {"nsrdzyx", payee ? payee->GetDZYX() : std::string()},
                   {"nsrtxdz", payee ? payee->GetTXDZ() : std::string()},
                   {"nsrxm", payee ? payee->GetXM() : std::string()}};
    if (SpouseBlock()) {
        const bool spouse = head->GetHASPO();
        person["sfypo"] = spouse ? "Y" : "N";
        person["nsrpoxm"] = spouse ? head->GetPOXM() : std::string();
        person["nsrposfzjlxDm"] = spouse ? GetZZLXCodeDict()->ToNewCode(head->GetPOZZLX()) : std::string();
        person["nsrposfzjhm"] = spouse ? head->GetPOZZHM() : std::string();
    }
    return person;
}

std::string TKWO_ZXFJKC_DeclareMgrBase::GetYWBWJson(IKWO_ZXFJKC_SBZBItems* heads,
                                                    std::vector<Ref<IKWO_ZXFJKC_SBZB>>& carried) {
    json persons = json::array();
    for (int i = 0; i < heads->GetCount(); ++i) {
        Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
        if (!head || !KindHead(head.get())) {
            error_->SetError(1, "参数异常。");
            continue;
        }
        if (!head->LoadChildItems()) {
            error_->Assign(head->GetErrorInfo().get());
            continue;
        }
        json person = PersonObject(head.get());
        const std::vector<RecordList> lists = Lists(head.get());
        for (size_t l = 0; l < lists.size(); ++l) {
            if (!lists[l].declared)
                continue;
            json records = json::array();
            for (int r = 0; lists[l].rows && r < lists[l].rows->GetCount(); ++r) {
                Ref<IKWO_ZXFJKC_SBMXB> row = lists[l].rows->GetSBMXB(r);
                if (Confirmed(row.get()))
                    continue;
                const std::string cjxh = row->GetCJXH();
                const int change = cjxh.empty() ? 0 : row->GetCZZT() == 2 ? 2 : 1;
                json record = {{"cjxh", cjxh},
                               {"zxfjkclxDm", KindCode()},
                               {"sbkcnd", RowYear() ? row->GetBSND() : head->GetBSND()},
                               {"kcyxqq", DateOut(row->GetKCYXQQ())},
                               {"kcyxqz", DateOut(row->GetKCYXQZ())}};
                record["mxbglxDm"] = NumericChangeType() ? json(change) : json(std::to_string(change));
                KindKeys(head.get(), static_cast<int>(l), row.get(), record);
                records.push_back(std::move(record));
            }
            person[lists[l].key] = std::move(records);
        }
        persons.push_back(std::move(person));
        carried.push_back(head);
    }
    return persons.dump();
}

int TKWO_ZXFJKC_DeclareMgrBase::BeforeDeclare(const std::vector<Ref<IKWO_ZXFJKC_SBZB>>& heads,
                                              const std::string& yblsh, const std::string& wysbh,
                                              IProgressView* view, Snapshot& snapshot) {
    Ref<IDBMechanism> db = GetDBMechanism();
    ZXFJKCBatch batch;
    db->BeginTrans();
    try {
        view->SetMax(static_cast<int>(heads.size()));
        for (size_t i = 0; i < heads.size(); ++i) {
            IKWO_ZXFJKC_SBZB* head = heads[i].get();
            snapshot.heads.push_back({heads[i], head->GetSBBZ(), head->GetYBLSH(), head->GetWYSBH()});
            for (const RecordList& list : Lists(head))
                for (int r = 0; list.rows && r < list.rows->GetCount(); ++r)
                    snapshot.rows.push_back({list.table, heads[i], list.rows->GetSBMXB(r),
                                             list.rows->GetSBMXB(r)->GetSBBZ(), list.keepConfirmed});
            head->SetSBBZ(1);
            head->SetYBLSH(yblsh);
            head->SetWYSBH(wysbh);
            if (DoUpdateSBZB(head) != 0 || DoUpdateSBMXB(head, 1) != 0) {
                db->RollbackTrans();
                for (const Snapshot::Head& h : snapshot.heads) {
                    h.head->SetSBBZ(h.sbbz);
                    h.head->SetYBLSH(h.yblsh);
                    h.head->SetWYSBH(h.wysbh);
                }
                snapshot = {};
                return -1;
            }
            if (i % kHeadsPerEnvelope == 0)
                view->SetPosition(static_cast<int>(i));
        }
        if (!db->CommitTrans()) {
            error_->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        // The objects follow what the statements wrote.
        for (const Snapshot::Row& r : snapshot.rows)
            if (!(r.keepConfirmed && Confirmed(r.row.get())))
                r.row->SetSBBZ(1);
        return 0;
    } catch (const std::exception& e) {
        db->RollbackTrans();
        return Failed("[TZXKCDeclareFeedbackBase.BeforeDeclare]", e, "更新报送/反馈标记出错。");
    }
}

int TKWO_ZXFJKC_DeclareMgrBase::DoUpdateSBZB(IKWO_ZXFJKC_SBZB* head) {
    return Execute(
               "UPDATE " + headTable_ +
                   " SET WYSBH = :WYSBH, YBLSH = :YBLSH, SBBZ = :SBBZ WHERE KJYWRID = :KJYWRID AND BSND = "
                   ":BSND AND NSRID = :NSRID",
               {head->GetWYSBH(), head->GetYBLSH(), int64_t{head->GetSBBZ()}, int64_t{ZXFJKCCurrentAgent()},
                head->GetBSND(), head->GetNSRID()},
               "[TZXKCDeclareFeedbackBase.DoUpdateSBZB]")
               ? 0
               : -1;
}

int TKWO_ZXFJKC_DeclareMgrBase::DoUpdateSBMXB(IKWO_ZXFJKC_SBZB* head, int flag) {
    std::set<std::string> done;
    for (const RecordList& list : Lists(head)) {
        if (!done.insert(list.table).second)
            continue;
        const std::string sql =
            "UPDATE " + list.table +
            " SET SBBZ = :SBBZ WHERE KJYWRID = :KJYWRID AND BSND = :BSND AND NSRID = :NSRID" +
            (list.keepConfirmed ? " AND (NOT (SBBZ = 2 AND CZZT = 0))" : "");
        if (!Execute(sql, {int64_t{flag}, int64_t{ZXFJKCCurrentAgent()}, head->GetBSND(), head->GetNSRID()},
                     "[TZXKCDeclareFeedbackBase.DoUpdateSBMXB]"))
            return -1;
    }
    return 0;
}

void TKWO_ZXFJKC_DeclareMgrBase::Restore(const Snapshot& snapshot) {
    if (snapshot.heads.empty())
        return;
    Ref<IDBMechanism> db = GetDBMechanism();
    ZXFJKCBatch batch;
    const std::string reason = error_->GetErrorMsg();
    const int code = error_->GetErrorCode();
    const int64_t agent = ZXFJKCCurrentAgent();
    db->BeginTrans();
    bool ok = true;
    for (const Snapshot::Head& h : snapshot.heads) {
        ok = ok &&
             Execute("UPDATE " + headTable_ +
                         " SET SBBZ = :SBBZ, YBLSH = :YBLSH, WYSBH = :WYSBH WHERE KJYWRID = :KJYWRID AND "
                         "BSND = :BSND AND NSRID = :NSRID",
                     {int64_t{h.sbbz}, h.yblsh, h.wysbh, agent, h.head->GetBSND(), h.head->GetNSRID()},
                     "[TZXKCDeclareFeedbackBase.Restore]");
    }
    for (const Snapshot::Row& r : snapshot.rows) {
        ok = ok &&
             Execute("UPDATE " + r.table +
                         " SET SBBZ = :SBBZ WHERE KJYWRID = :KJYWRID AND BSND = :BSND AND NSRID = :NSRID "
                         "AND WYID = :WYID",
                     {int64_t{r.sbbz}, agent, r.head->GetBSND(), r.head->GetNSRID(), r.row->GetWYID()},
                     "[TZXKCDeclareFeedbackBase.Restore]");
    }
    if (!ok || !db->CommitTrans()) {
        db->RollbackTrans();
        TraceError("[TZXKCDeclareFeedbackBase.Restore]报送失败后恢复报送标记失败。");
        error_->SetError(code, reason + "（恢复报送状态失败，请获取反馈。）");
        return;
    }
    for (const Snapshot::Head& h : snapshot.heads) {
        h.head->SetSBBZ(h.sbbz);
        h.head->SetYBLSH(h.yblsh);
        h.head->SetWYSBH(h.wysbh);
    }
    for (const Snapshot::Row& r : snapshot.rows)
        r.row->SetSBBZ(r.sbbz);
    error_->SetError(code, reason);
}

// The export takes the heads' payees, each once, or every payee with a record of the year for none.
int TKWO_ZXFJKC_DeclareMgrBase::Export(IKWO_ZXFJKC_SBZBItems* heads, const std::string& folder,
                                       IProgressView* view, std::string& text) {
    Ref<INsrItems> payees;
    if (heads) {
        Ref<ITaxNsrManager> manager = ZXFJKCPayees();
        if (!manager) {
            text = kPayeeManagerUnavailableText;
            return -1;
        }
        payees = manager->NewNsrItems();
        for (int i = 0; i < heads->GetCount(); ++i) {
            Ref<INsrItem> payee = heads->GetSBZB(i)->GetNsr();
            if (payee && payees->IndexOfNSRID(payee->GetNSRID()) < 0)
                payees->AddNsrItem(payee.get());
        }
    }
    TKWO_ZXFJKC_Exp exporter(payees.get(), view, folder);
    const int result = exporter.DoExport();
    text = exporter.ResultText();
    return result;
}

// ---- feedback

int TKWO_ZXFJKC_DeclareMgrBase::FeedBack(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) {
    TraceEnter("TKWO_ZXFJKC_DeclareMgrBase.FeedBack");
    error_->Clear();
    Ref<IProgressView> v = ProgressViewOrDefault(view);
    v->Start("正在获取反馈信息", 100, "进度");
    EndProgress end(v.get());
    try {
        v->SetPosition(5);
        std::vector<std::pair<std::string, Ref<IKWO_ZXFJKC_SBZBItems>>> groups;
        if (GetDFKYBLSHList(heads, groups) != 0)
            return -1;
        if (groups.empty()) {
            error_->SetError(1, "没有需要获取反馈的数据。");
            return -1;
        }
        const int n = static_cast<int>(groups.size());
        const int share = 95 / n;
        for (int k = 0; k < n; ++k) {
            const std::string counter =
                n > 1 ? "(" + std::to_string(k + 1) + "/" + std::to_string(n) + ")" : std::string();
            IKWO_ZXFJKC_SBZBItems* group = groups[static_cast<size_t>(k)].second.get();
            v->SetText("正在发起获取反馈请求" + counter);
            v->SetPosition(v->GetPosition() + share / 10);
            std::string data;
            if (SendFeedBackRequest(groups[static_cast<size_t>(k)].first, group, data) != 0)
                return -1;
            Ref<IKWO_ZXFJKC_SBZBItems> deletions = manager_->NewSBZBItems();
            if (!fedBack_)
                fedBack_ = manager_->NewSBZBItems();
            fedBack_->Clear();
            v->SetText("正在解析反馈报文" + counter);
            if (DealWithFKBW(data, group, share * 5 / 10, v.get(), deletions.get()) != 0)
                return -1;
            // A head that cannot be judged stops the run: saving the group then would lose its outcome.
            if (DoFindNoFeedBackItems(group, deletions.get()) != 0)
                return -1;
            if (deletions->GetCount() > 0 && !manager_->DeleteObjects(deletions.get(), nullptr)) {
                error_->SetError(1, "反馈信息保存失败:" + manager_->GetErrorInfo()->GetErrorMsg());
                return -1;
            }
            if (group->GetCount() > 0 &&
                !manager_->SaveObjects(group, GetDefaultBaseFuncs()->SetParamValue("", "Verifyed", "0"),
                                       nullptr)) {
                error_->SetError(1, "反馈信息保存失败:" + manager_->GetErrorInfo()->GetErrorMsg());
                return -1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("[TKWO_ZXFJKC_DeclareMgrBase.FeedBack]", e, "获取反馈出错。");
    }
}

int TKWO_ZXFJKC_DeclareMgrBase::GetDFKYBLSHList(
    IKWO_ZXFJKC_SBZBItems* heads, std::vector<std::pair<std::string, Ref<IKWO_ZXFJKC_SBZBItems>>>& groups) {
    groups.clear();
    try {
        for (int i = 0; heads && i < heads->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
            const std::string yblsh = head ? head->GetYBLSH() : std::string();
            // A head never sent has no serial to ask about.
            if (yblsh.empty())
                continue;
            auto it =
                std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == yblsh; });
            if (it == groups.end()) {
                groups.emplace_back(yblsh, manager_->NewSBZBItems());
                it = groups.end() - 1;
            }
            it->second->AddSBZB(head.get());
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("[TKWO_ZXFJKC_DeclareMgrBase.GetDFKYBLSHList]", e, "获取待反馈流水号出错。");
    }
}

int TKWO_ZXFJKC_DeclareMgrBase::SendFeedBackRequest(const std::string& yblsh, IKWO_ZXFJKC_SBZBItems* heads,
                                                    std::string& data) {
    data.clear();
    try {
        Ref<IWireLink> wire;
        Ref<INetInfo> info = ZXFJKCNewRequest("J112", wire, *error_, "发送反馈请求出错。");
        if (!info)
            return -1;
        info->SetRequestData(json({{"yblsh", yblsh}}).dump());
        const int posted = wire->HttpPost(info.get());
        const json answer = ParseAnswerJson(info->GetResponseData(), "J112");
        const std::string code = answer.is_object() ? ZXFJKCJsonText(answer, "errorCode") : std::string();
        const std::string message =
            answer.is_object() ? ZXFJKCJsonText(answer, "errorMessage") : std::string();
        if (code == "10042") {
            // The bureau is still working on the declaration: nothing changes, ask again later.
            TraceError("TEducationDedutionManager.SentFeedBack" + message);
            error_->SetError(1, message);
            return -1;
        }
        if (code == "10043") {
            error_->SetError(1, message);
            DoSBSBToItems(message, heads);
            return -1;
        }
        if (posted != 0) {
            const std::string reason = wire->GetErrorInfo()->GetErrorMsg();
            TraceError("[TKWO_ZXFJKC_DeclareMgrBase.SendFeedBackRequest]" + reason);
            error_->SetError(1, reason);
            if (answer.is_object())
                DoSBSBToItems(reason, heads);
            return -1;
        }
        data = ZXFJKCJsonText(answer, "data");
        if (data.empty() || data == "null") {
            TraceError("TEducationDedutionManager.SentFeedBack 没有反馈报文（data = '）");
            error_->SetError(1, "没有反馈报文");
            data.clear();
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("[TKWO_ZXFJKC_DeclareMgrBase.SendFeedBackRequest]", e, "发送反馈请求出错。");
    }
}

void TKWO_ZXFJKC_DeclareMgrBase::DoSBSBToItems(const std::string& message, IKWO_ZXFJKC_SBZBItems* heads) {
    Ref<IDBMechanism> db = GetDBMechanism();
    ZXFJKCBatch batch;
    const std::string shown = error_->GetErrorMsg();
    db->BeginTrans();
    try {
        // Only this agent's heads of the serial, year by year: the serial alone is not theirs.
        for (int i = 0; i < heads->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
            if (!Execute(
                    "UPDATE " + headTable_ +
                        " SET SBBZ = 3, FKXX = :FKXX WHERE KJYWRID = :KJYWRID AND BSND = :BSND AND NSRID = "
                        ":NSRID AND YBLSH = :YBLSH",
                    {message, int64_t{ZXFJKCCurrentAgent()}, head->GetBSND(), head->GetNSRID(),
                     head->GetYBLSH()},
                    "TKWO_ZXFJKC_DeclareMgrBase.DoSBSBToItems错误：") ||
                DoUpdateSBMXB(head.get(), 3) != 0) {
                db->RollbackTrans();
                error_->SetError(1000002, "获取反馈信息失败，更新数据库状态失败。");
                return;
            }
            head->SetSBBZ(3);
            head->SetFKXX(message);
        }
        if (!db->CommitTrans()) {
            error_->SetError(1000002, "获取反馈信息失败，更新数据库状态失败。");
            return;
        }
        error_->SetError(1, shown);
    } catch (const std::exception& e) {
        db->RollbackTrans();
        TraceError(std::string("[TKWO_ZXFJKC_DeclareMgrBase.DoSBSBToItems]") + e.what());
        error_->SetError(1000001, "更新数据库状态出错。");
    }
}

int TKWO_ZXFJKC_DeclareMgrBase::DealWithFKBW(const std::string& data, IKWO_ZXFJKC_SBZBItems* heads, int share,
                                             IProgressView* view, IKWO_ZXFJKC_SBZBItems* deletions) {
    try {
        const json packages =
            JsonDepthWithin(data, kAnswerJsonDepth) ? json::parse(data, nullptr, false) : json();
        if (!packages.is_array()) {
            error_->SetError(1000001, "解析反馈信息出错。");
            return -1;
        }
        const double step = packages.empty() ? 0.0 : static_cast<double>(share) / packages.size();
        double accumulated = 0;
        for (const json& package : packages) {
            accumulated += step;
            if (accumulated > 1) {
                view->SetPosition(view->GetPosition() + static_cast<int>(accumulated));
                accumulated = 0;
            }
            const std::string xh = ZXFJKCJsonText(package, "xh");
            // The package is read in memory: no work file holds the payees' records.
            const ArchiveEntry entry =
                ReadArchiveEntry(DecodeBase64(ZXFJKCJsonText(package, "fkmx")), "", kAnswerJsonBytes);
            if (entry.fault == ArchiveEntryFault::Missing) {
                TraceError("解析反馈信息序号(" + xh + ")出错：没有找到对应的业务报文(不处理相关的记录)。");
                continue;
            }
            if (entry.fault != ArchiveEntryFault::None) {
                TraceError(kFeedbackBodyUndecompressedText + entry.reason);
                error_->SetError(1, "反馈信息解压缩失败。");
                return -1;
            }
            std::string text = entry.content;
            if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
                text.erase(0, 3);
            if (text.empty()) {
                TraceError(kFeedbackBodyEmptyText);
                error_->SetError(1, "反馈信息为空。");
                return -1;
            }
            if (DealWithFKMXBW(text, heads, deletions) != 0)
                return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("[TKWO_ZXFJKC_DeclareMgrBase.DealWithFKBW]", e, "解析反馈信息出错。");
    }
}

int TKWO_ZXFJKC_DeclareMgrBase::DealWithFKMXBW(const std::string& text, IKWO_ZXFJKC_SBZBItems* heads,
                                               IKWO_ZXFJKC_SBZBItems* deletions) {
    const json records = JsonDepthWithin(text, kAnswerJsonDepth) ? json::parse(text, nullptr, false) : json();
    if (!records.is_array()) {
        error_->SetError(1000001, "解析反馈信息出错。");
        return -1;
    }
    Ref<ITaxNsrManager> payees = ZXFJKCPayees();
    Ref<INsrItems> all = payees ? payees->GetAllNsrItems() : Ref<INsrItems>();
    auto toDelete = [&](IKWO_ZXFJKC_SBZB* head) {
        head->SetSFYBS(0);
        Ref<INsrItem> payee = head->GetNsr();
        if (deletions->IndexByZzlxZzhm(payee->GetZZLX(), payee->GetZZHM()) < 0)
            deletions->AddSBZB(head);
    };
    for (const json& record : records) {
        if (!record.is_object() || !all)
            continue;
        Ref<INsrItem> payee = all->FindByZRRDAH(ZXFJKCJsonText(record, "zrrdah"));
        if (!payee)
            continue;
        const int index = heads->IndexByZzlxZzhm(payee->GetZZLX(), payee->GetZZHM());
        if (index < 0)
            continue;
        Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(index);
        std::string state = ZXFJKCJsonText(record, "clzt");
        if (TrimState())
            state = std::string(Trim(state));
        if (!head->LoadChildItems()) {
            error_->Assign(head->GetErrorInfo().get());
            return -1;
        }
        const bool success = state == "SUCCESS";
        if (success) {
            head->SetSBBZ(2);
            head->SetFKXX("");
            head->SetSFYBS(1);
        } else {
            head->SetSBBZ(3);
            // The bureau's reason as it came, quotes and all: the statements bind it.
            head->SetFKXX(ZXFJKCJsonText(record, "cljgms"));
        }
        const std::vector<RecordList> lists = Lists(head.get());
        for (size_t l = 0; l < lists.size(); ++l) {
            const RecordList& list = lists[l];
            if (!list.declared)
                continue;
            const json elements = RecordsOf(record, list.key);
            Ref<IKWO_ZXFJKC_SBMXBItems> rows = list.rows;
            if (!elements.empty()) {
                if (head->GetSBBZ() != 2)
                    continue;  // a refused head keeps its rows as they are
                auto apply = [](const json& element, IKWO_ZXFJKC_SBMXB* row) {
                    row->SetSBBZ(2);
                    row->SetCZZT(0);
                    row->SetCJXH(ZXFJKCJsonText(element, "cjxh"));
                    row->SetCJYBLSH(ZXFJKCJsonText(element, "cjlsh"));
                    row->SetCJSJ(ChinaTimeOfMillis(Millis(element, "cjrq")));
                };
                if (FirstRecordToFirstRow()) {
                    if (rows->GetCount() > 0)
                        apply(elements[0], rows->GetSBMXB(0).get());
                    continue;
                }
                std::set<std::string> keys;
                std::vector<json> matched;
                for (const json& element : elements) {
                    const std::string key = ElementKey(element, static_cast<int>(l));
                    for (int r = 0; r < rows->GetCount(); ++r) {
                        Ref<IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(r);
                        if (RowKey(row.get(), static_cast<int>(l)) != key)
                            continue;
                        apply(element, row.get());
                        keys.insert(key);
                        matched.push_back(element);
                        break;
                    }
                }
                // Rows of ours the bureau does not hold, unless they were confirmed before.
                for (int r = rows->GetCount() - 1; r >= 0; --r) {
                    Ref<IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(r);
                    if (!Confirmed(row.get()) && keys.count(RowKey(row.get(), static_cast<int>(l))) == 0)
                        rows->Delete(r);
                }
                AfterMatched(head.get(), matched);
                continue;
            }
            switch (NoRecordsRule()) {
                case NoRecords::DeleteOnSuccess:
                    if (success)
                        toDelete(head.get());
                    break;
                case NoRecords::DeleteWhenEmptyAfterSuccess:
                case NoRecords::DeleteWhenEmpty:
                case NoRecords::KeepPerList:
                    if (success) {
                        for (const RecordList& other : lists)
                            if (&other == &list || !other.declared)
                                if (!other.rows->RemoveSentDeletions()) {
                                    error_->SetError(1, other.declared ? "清理本地数据出错。"
                                                                       : "清理本地共同赡养人数据出错。");
                                    return -1;
                                }
                    }
                    if (NoRecordsRule() == NoRecords::KeepPerList)
                        break;
                    if ((success || NoRecordsRule() == NoRecords::DeleteWhenEmpty) && rows->GetCount() == 0)
                        toDelete(head.get());
                    break;
            }
        }
        if (NoRecordsRule() == NoRecords::KeepPerList && head->GetSBBZ() == 2) {
            bool empty = true;
            for (const RecordList& list : lists)
                empty = empty && (!list.declared || list.rows->GetCount() == 0);
            if (empty)
                toDelete(head.get());
        }
        if (fedBack_)
            fedBack_->AddSBZB(head.get());
    }
    return 0;
}

int TKWO_ZXFJKC_DeclareMgrBase::DoFindNoFeedBackItems(IKWO_ZXFJKC_SBZBItems* heads,
                                                      IKWO_ZXFJKC_SBZBItems* deletions) {
    try {
        for (int i = 0; i < deletions->GetCount(); ++i) {
            Ref<INsrItem> payee = deletions->GetSBZB(i)->GetNsr();
            const int index = heads->IndexByZzlxZzhm(payee->GetZZLX(), payee->GetZZHM());
            if (index >= 0)
                heads->Delete(index);
        }
        for (int i = 0; i < heads->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
            Ref<INsrItem> payee = head->GetNsr();
            if (fedBack_ && fedBack_->IndexByZzlxZzhm(payee->GetZZLX(), payee->GetZZHM()) >= 0)
                continue;
            if (!head->LoadChildItems()) {
                error_->Assign(head->GetErrorInfo().get());
                return -1;
            }
            head->SetSBBZ(3);
            head->SetFKXX("无反馈信息。");
            if (DoUpdateNoFeedBackMxItem(head.get()) != 0)
                return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("[TKWO_ZXFJKC_DeclareMgrBase.DoFindNoFeedBackItems]", e, "获取反馈出错。");
    }
}

int TKWO_ZXFJKC_DeclareMgrBase::DoUpdateNoFeedBackMxItem(IKWO_ZXFJKC_SBZB* head) {
    if (!KindHead(head)) {
        TraceError("[TKWO_ZXFJKC_DeclareMgrBase.DoUpdateNoFeedBackMxItem]参数异常。");
        error_->SetError(1, "参数异常。");
        return -1;
    }
    for (const RecordList& list : Lists(head))
        for (int r = 0; list.rows && r < list.rows->GetCount(); ++r) {
            Ref<IKWO_ZXFJKC_SBMXB> row = list.rows->GetSBMXB(r);
            if (!list.keepConfirmed || !Confirmed(row.get()))
                row->SetSBBZ(3);
        }
    return 0;
}

}  // namespace kwo
