// The monthly amounts of the category service: recomputed for the persons of a download, for every payee,
// and once per new version of the amount rules.

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/exchange/BatchAmounts.h"
#include "deductions/exchange/CategoryMgrImpl.h"
#include "deductions/exchange/VersionText.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

namespace {

// From this many persons on, a download's recalculation reads each kind's heads in one query.
constexpr int kBulkPersons = 200;

std::string Year() {
    Ref<ISystemBusinessInfo> info = GetSystemBusinessInfo();
    return info ? info->GetSDNF() : std::string();
}

// Every payee's periods of a kind's amounts in a year, figured at once from the rows and heads a source
// gives.
using AmountsOfYear = bool (*)(ZXFJKCAmountSource& source, const std::string& bsnd, ZXFJKCPeriodsByPayee& out,
                               std::string& error);

// The kinds with monthly amounts, in the order both recalculations walk them; `ofYear` for the kinds
// whose amounts a large download figures at once without making a record object per head and row, from
// the head table and the row tables named.
struct AmountKind {
    IKWO_ZXFJKC_Manager* manager;
    std::string code;
    int TRecKcxm::*count;
    AmountsOfYear ofYear;
    std::vector<std::string> heads, rows;
};

std::vector<AmountKind> AmountKinds(const ZXFJKCKindCodes& k) {
    return {{GetKWO_ZXFJKC_ZNJYManager(),
             k.znjy,
             &TRecKcxm::ZNJYCount,
             ZXFJKCChildAmountsOfYear,
             {"KWO_ZXFJKC_ZNJYZB"},
             {"KWO_ZXFJKC_ZNJYMXB"}},
            {GetKWO_ZXFJKC_JXJYManager(),
             k.jxjy,
             &TRecKcxm::JXJYCount,
             ZXFJKCStudyAmountsOfYear,
             {"KWO_ZXFJKC_JXJYZB"},
             {"KWO_ZXFJKC_XLJYMXB", "KWO_ZXFJKC_FXLJYMXB"}},
            {GetKWO_ZXFJKC_ZFDKZCManager(), k.zfdk, &TRecKcxm::ZFDKCount, nullptr, {}, {}},
            {GetKWO_ZXFJKC_ZFZJZCManager(),
             k.zfzj,
             &TRecKcxm::ZFZJCount,
             ZXFJKCRentAmountsOfYear,
             {"KWO_ZXFJKC_ZFZJZCZB"},
             {"KWO_ZXFJKC_ZFZJZCMXB"}},
            {GetKWO_ZXFJKC_SYLRManager(),
             k.sylr,
             &TRecKcxm::SYLRCount,
             ZXFJKCElderlyAmountsOfYear,
             {"KWO_ZXFJKC_SYLRZB"},
             {"KWO_ZXFJKC_SYLRMXB"}}};
}

// While it lives, the batch knows which payees hold amounts of a kind of the agent's year (nothing when
// `holders` is null).
class KnownAmountHolders {
  public:
    KnownAmountHolders(int agent, std::string year, std::string code, const std::vector<std::string>* holders)
        : agent_(agent), year_(std::move(year)), code_(std::move(code)) {
        if (holders)
            ZXFJKCKnowAmountHolders(agent_, year_, code_, holders);
    }
    ~KnownAmountHolders() { ZXFJKCKnowAmountHolders(agent_, year_, code_, nullptr); }
    KnownAmountHolders(const KnownAmountHolders&) = delete;
    KnownAmountHolders& operator=(const KnownAmountHolders&) = delete;

  private:
    int agent_;
    std::string year_, code_;
};

// The persons of a download with their payees' ids.
using People = std::vector<std::pair<const TRecKcxm*, std::string>>;

// A kind's periods of the persons of a large download, figured at once: from what `batch` stores for the
// persons it alone stored rows of (none when null or when it does more to the kind's tables than
// storing), from the store for the others, such as those with rows of their own (`own`). False with the
// reason.
bool PeriodsOfKind(const AmountKind& kind, const std::string& year, const People& people,
                   ZXFJKCBatchAmounts* batch, const std::unordered_set<std::string>& own,
                   ZXFJKCAmountSource& store, ZXFJKCPeriodsByPayee& periods, std::string& reason) {
    auto touched = [&](const std::vector<std::string>& tables) {
        return std::any_of(tables.begin(), tables.end(),
                           [&](const std::string& t) { return batch->Touched(t); });
    };
    if (!batch || touched(kind.rows) || touched(kind.heads))
        return kind.ofYear(store, year, periods, reason);
    batch->Forget();
    if (!kind.ofYear(*batch, year, periods, reason))
        return false;
    std::vector<const std::string*> fromStore;
    for (const auto& [person, nsrid] : people)
        if (person->*kind.count > 0 && (own.count(nsrid) || batch->Unsure(nsrid) || !periods.count(nsrid)))
            fromStore.push_back(&nsrid);
    if (fromStore.empty())
        return true;
    ZXFJKCPeriodsByPayee read;
    if (!kind.ofYear(store, year, read, reason))
        return false;
    for (const std::string* nsrid : fromStore) {
        periods.erase(*nsrid);
        if (auto it = read.find(*nsrid); it != read.end())
            periods.emplace(*nsrid, it->second);
    }
    return true;
}

}  // namespace

int TKWO_ZXFJKC_CategoryManager::DoReCalcNsrKCInfo(IProgressView* view) {
    TraceScope trace("TKWO_ZXFJKC_CategoryManager.DoReCalcNsrKCInfo");
    try {
        const std::vector<AmountKind> kinds = AmountKinds(env_.codes);
        const std::string year = Year();
        const int persons = table_.GetCount();
        view->SetMax(persons * static_cast<int>(kinds.size()));
        int done = 0;
        // A large download loads each kind's heads of the year at once instead of one query per person.
        const bool bulk = persons > kBulkPersons;
        // The persons of the download with their payees' ids, asked once for all kinds.
        People people;
        people.reserve(static_cast<size_t>(persons));
        for (int i = 0; i < persons; ++i) {
            const TRecKcxm* person = static_cast<TRecKcxm*>(table_.GetObject(table_.GetKey(i)));
            people.emplace_back(person, person->NsrItem->GetNSRID());
        }
        Ref<IDBMechanism> db = GetDBMechanism();
        // A large download reads once, before any amount is written, which payees hold amounts of which
        // kind: a kind's writes touch only its own amounts, so what is read stays true for each kind
        // until its turn.
        std::unordered_map<std::string, std::vector<std::string>> holders;
        bool known = false;
        if (bulk) {
            std::string error;
            if (Ref<IDBQuery> q =
                    Open({"SELECT DISTINCT KCLX, NSRID FROM KWO_ZXFJKC_KCJEB WHERE KJYWRID = :A "
                          "AND BSND = :Y",
                          {int64_t{env_.agent}, year}},
                         error)) {
                for (; !q->IsEof(); q->Next()) {
                    Ref<IDBFields> f = q->GetFields();
                    holders[f->GetField(0)->AsString()].push_back(f->GetField(1)->AsString());
                }
                known = true;
            }
        }
        // A large whole-year download keeps, of the rows stored before, only the agent's own (the save
        // removed the others first, and read whose they are before the batch ran): the payees without
        // such rows hold just what the batch stored, which their amounts are figured from without reading
        // it back.
        std::optional<ZXFJKCBatchAmounts> batchAmounts;
        if (bulk && state_.full && ownRows_) {
            std::vector<std::string> headTables, rowTables;
            for (const AmountKind& kind : kinds) {
                headTables.insert(headTables.end(), kind.heads.begin(), kind.heads.end());
                rowTables.insert(rowTables.end(), kind.rows.begin(), kind.rows.end());
            }
            batchAmounts.emplace(batch_, env_.agent, year, headTables, rowTables);
        }
        ZXFJKCStoredAmounts store(env_.agent, year);
        for (const AmountKind& kind : kinds) {
            // A large download of a kind with amounts figured from rows figures them at once: from the
            // batch for the payees it alone stored rows of, from the store for the others; the other
            // kinds load each kind's heads of the year at once instead of one query per person.
            const bool stored = bulk && kind.ofYear;
            ZXFJKCPeriodsByPayee periods;
            if (stored) {
                std::string reason;
                static const std::unordered_set<std::string> kNone;
                const std::unordered_set<std::string>* own = &kNone;
                if (batchAmounts)
                    if (auto it = ownRows_->find(kind.code); it != ownRows_->end())
                        own = &it->second;
                const bool ok = PeriodsOfKind(kind, year, people, batchAmounts ? &*batchAmounts : nullptr,
                                              *own, store, periods, reason);
                if (!ok) {
                    TraceError("[TKWO_ZXFJKC_CategoryManager.DoReCalcNsrKCInfo]原因：" + reason);
                    error_->SetError(1000002, kDatabaseFailureText);
                    return -1;
                }
            }
            Ref<IKWO_ZXFJKC_SBZBItems> heads = kind.manager->NewSBZBItems(),
                                       abnormal = kind.manager->NewSBZBItems();
            if (bulk && !stored && !kind.manager->LoadData(year, heads, abnormal, nullptr)) {
                TraceError("[TKWO_ZXFJKC_CategoryManager.DoReCalcNsrKCInfo]原因：" +
                           kind.manager->GetErrorInfo()->GetErrorMsg());
                error_->SetError(1000002, kDatabaseFailureText);
                return -1;
            }
            std::unordered_map<std::string, Ref<IKWO_ZXFJKC_SBZB>> byPayee;
            byPayee.reserve(static_cast<size_t>(heads->GetCount() + abnormal->GetCount()));
            for (IKWO_ZXFJKC_SBZBItems* list : {heads.get(), abnormal.get()})
                for (int h = 0; h < list->GetCount(); ++h) {
                    Ref<IKWO_ZXFJKC_SBZB> head = list->GetSBZB(h);
                    std::string nsrid = head->GetNSRID();
                    byPayee.try_emplace(std::move(nsrid), std::move(head));
                }
            // The persons of the kind with their heads; in a large download every head's rows are read
            // before any amount is written, so that the batch reads them in one statement per table.
            struct Work {
                INsrItem* payee;
                const std::string* nsrid;
                Ref<IKWO_ZXFJKC_SBZB> head;
                const TKCJEXXArray* periods;  // figured from the store: none without a head
            };
            std::vector<Work> work;
            for (const auto& [person, nsrid] : people) {
                if (person->*kind.count <= 0)
                    continue;
                if (stored) {
                    auto it = periods.find(nsrid);
                    work.push_back(
                        {person->NsrItem.get(), &nsrid, {}, it == periods.end() ? nullptr : &it->second});
                    continue;
                }
                auto it = byPayee.find(nsrid);
                work.push_back({person->NsrItem.get(), &nsrid,
                                it == byPayee.end() ? Ref<IKWO_ZXFJKC_SBZB>() : it->second, nullptr});
            }
            {
                // Nothing is written while the rows are read.
                ZXFJKCReadOnlySpan reading;
                for (const Work& w : work)
                    if (bulk && w.head && !w.head->LoadChildItems()) {
                        TraceError("[TKWO_ZXFJKC_CategoryManager.DoReCalcNsrKCInfo]原因：" +
                                   w.head->GetErrorInfo()->GetErrorMsg());
                        error_->SetError(1000002, kDatabaseFailureText);
                        return -1;
                    }
            }
            // The payees holding amounts of the kind: the others' amounts are written without removing
            // old ones first. Unread, every payee's are removed.
            KnownAmountHolders knownHolders(env_.agent, year, kind.code,
                                            known ? &holders[kind.code] : nullptr);
            for (const Work& w : work) {
                if (done++ % 50 == 0)
                    view->SetPosition(done);
                // A record stored without its amounts would be deducted wrongly: any failure stops the save.
                std::string reason;
                const bool saved =
                    w.periods ? ZXFJKCWriteAmounts(db.get(), env_.agent, year, *w.nsrid, kind.code,
                                                   *w.periods, reason)
                    : bulk ? ZXFJKCSaveKCJEOfHead(w.head.get(), w.payee, kind.code, env_.agent, year, reason,
                                                  true)
                           : ZXFJKCSaveKCJEToDB(kind.manager, w.payee, kind.code, env_.agent, year, reason);
                if (!saved) {
                    TraceError("[TKWO_ZXFJKC_CategoryManager.DoReCalcNsrKCInfo]原因：" + reason);
                    error_->SetError(1000002, kDatabaseFailureText);
                    return -1;
                }
            }
            done += persons - static_cast<int>(work.size());
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.DoReCalcNsrKCInfo]") + e.what());
        return -1;
    }
}

void TKWO_ZXFJKC_CategoryManager::LoadOwnRows() {
    ownRows_.reset();
    // Bound by their first appearance: the first kind's code, the agent, the year, the other codes.
    ZXFJKCStatement own;
    for (const AmountKind& kind : AmountKinds(env_.codes)) {
        if (kind.rows.empty())
            continue;
        const std::string code = ":K" + std::to_string(own.values.size());
        own.values.emplace_back(kind.code);
        if (own.values.size() == 1) {
            own.values.emplace_back(int64_t{env_.agent});
            own.values.emplace_back(Year());
        }
        for (const std::string& table : kind.rows)
            own.sql += std::string(own.sql.empty() ? "SELECT " : " UNION ALL SELECT ") + code +
                       ", NSRID FROM " + table + " WHERE KJYWRID = :A AND BSND = :Y AND CJLY IS NOT '0'";
    }
    std::string error;
    Ref<IDBQuery> q = Open(own, error);
    if (!q) {
        TraceError("[TKWO_ZXFJKC_CategoryManager.LoadOwnRows]原因：" + error);
        return;
    }
    std::unordered_map<std::string, std::unordered_set<std::string>> rows;
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        rows[f->GetField(0)->AsString()].insert(f->GetField(1)->AsString());
    }
    ownRows_ = std::move(rows);
}

int TKWO_ZXFJKC_CategoryManager::DoClearDirtyKCJEB() {
    TraceScope trace("TKWO_ZXFJKC_CategoryManager.DoClearDirtyKCJEB");
    const std::pair<std::string, const char*> kinds[] = {{env_.codes.jxjy, "KWO_ZXFJKC_JXJYZB"},
                                                         {env_.codes.sylr, "KWO_ZXFJKC_SYLRZB"},
                                                         {env_.codes.zfdk, "KWO_ZXFJKC_ZFDKZCZB"},
                                                         {env_.codes.zfzj, "KWO_ZXFJKC_ZFZJZCZB"},
                                                         {env_.codes.znjy, "KWO_ZXFJKC_ZNJYZB"}};
    // One pass over the agent's amounts of the year, each kind's checked against its own heads (the
    // amounts' index leads with the agent and year, not the kind).
    ZXFJKCStatement s{"DELETE FROM KWO_ZXFJKC_KCJEB WHERE KJYWRID = :A AND BSND = :Y AND (",
                      {int64_t{ZXFJKCCurrentAgent()}, Year()}};
    int n = 0;
    for (const auto& [code, table] : kinds) {
        const std::string t(table), k = ":K" + std::to_string(++n);
        s.sql += (n > 1 ? " OR (KCLX = " : "(KCLX = ") + k + " AND NOT EXISTS (SELECT 1 FROM " + t +
                 " WHERE " + t + ".KJYWRID = KWO_ZXFJKC_KCJEB.KJYWRID AND " + t +
                 ".BSND = KWO_ZXFJKC_KCJEB.BSND AND " + t + ".NSRID = KWO_ZXFJKC_KCJEB.NSRID))";
        s.values.emplace_back(code);
    }
    s.sql += ")";
    std::string error;
    if (!Run(s, error)) {
        DatabaseFailure("[TKWO_ZXFJKC_CategoryManager.DoClearDirtyKCJEB]:" + error + ", SQL:" + s.sql);
        return -1;
    }
    return 0;
}

int TKWO_ZXFJKC_CategoryManager::ReCalcZxfjkcJE(int, IProgressView* view) {
    TraceScope trace("TKWO_ZXFJKC_CategoryManager.ReCalcZxfjkcJE");
    Ref<IProgressView> v = ProgressViewOrDefault(view);
    Ref<IDBMechanism> db = GetDBMechanism();
    bool open = false;
    try {
        Ref<ITaxNsrManager> manager = ZXFJKCPayees();
        Ref<INsrItems> payees = manager ? manager->GetAllNsrItems() : Ref<INsrItems>();
        if (!payees) {
            error_->SetError(1, kPayeeManagerUnavailableText);
            return -1;
        }
        ZXFJKCBatch batch;
        const std::vector<AmountKind> kinds = AmountKinds(ZXFJKCCurrentKindCodes());
        const int agent = ZXFJKCCurrentAgent();
        const std::string year = Year();
        FinishOnExit finish(v.get());
        v->Start("正在重新计算扣除金额...", payees->GetCount(), "进度");
        db->BeginTrans();
        open = true;
        std::string lines;
        int failedPayees = 0;
        for (int i = 0; i < payees->GetCount(); ++i) {
            if (i % 50 == 0)
                v->SetPosition(i);
            Ref<INsrItem> payee = payees->GetNsrItem(i);
            for (const AmountKind& kind : kinds) {
                std::string reason;
                if (!ZXFJKCSaveKCJEToDB(kind.manager, payee.get(), kind.code, agent, year, reason)) {
                    lines += "\r\n" + reason;
                    ++failedPayees;
                    break;
                }
            }
        }
        TraceFmt("重新计算专项附加扣除的抵扣金额结果：共%d人，出错%d人", payees->GetCount(), failedPayees);
        if (!lines.empty())
            error_->SetError(2, ZXFJKCReportFile(lines));
        open = false;
        if (failedPayees > 0) {
            db->RollbackTrans();
            return -1;
        }
        if (!db->CommitTrans()) {
            error_->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.ReCalcZxfjkcJE]") + e.what());
        if (open)
            db->RollbackTrans();
        return -1;
    }
}

int TKWO_ZXFJKC_CategoryManager::CheckAndReCalcZxfjkcJE(int reserved, IProgressView* view) {
    TraceScope trace("TKWO_ZXFJKC_CategoryManager.CheckAndReCalcZxfjkcJE");
    error_->Clear();
    try {
        const int agent = ZXFJKCCurrentAgent();
        std::string error;
        Ref<IDBQuery> q =
            Open({"SELECT VERSION FROM KWO_ZXFJKC_JSB WHERE KJYWRID = :A", {int64_t{agent}}}, error);
        if (!q) {
            TraceError("GetMaxExecutedVersion: " + error);
            return -1;
        }
        // The greatest version executed, compared as versions (a text maximum puts "3.1.10" below "3.1.9").
        std::string executed;
        for (; !q->IsEof(); q->Next()) {
            const std::string v = q->GetFields()->GetField(0)->AsString();
            if (executed.empty() || CompareVersionText(v, executed) > 0)
                executed = v;
        }
        std::string rule;
        if (IServiceFactory* factory = GetServiceFactory())
            if (Ref<ISharedParams> shared = factory->GetSharedParams())
                rule = shared->GetValue("DKJEVer");
        if (rule.empty())
            return 0;
        if (!executed.empty() && CompareVersionText(rule, executed) <= 0)
            return 0;
        const int result = ReCalcZxfjkcJE(reserved, view);
        if (result != 0)
            return result;
        if (!Run({"REPLACE INTO KWO_ZXFJKC_JSB (KJYWRID, VERSION, GXSJ) VALUES (:A, :V, :T)",
                  {int64_t{agent}, rule, DateTime::Now().DateTimeText()}},
                 error))
            TraceError("TKWO_ZXFJKC_CategoryManager.CheckAndReCalcZxfjkcJE: " + error);
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.CheckAndReCalcZxfjkcJE]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_CategoryManager::HasZxfjkcInfo() {
    TraceScope trace("TKWO_ZXFJKC_CategoryManager.HasZxfjkcInfo");
    std::string error;
    Ref<IDBQuery> q = Open({"SELECT count(*) FROM KWO_ZXFJKC_KCJEB WHERE KJYWRID = :A AND BSND = :Y",
                            {int64_t{ZXFJKCCurrentAgent()}, Year()}},
                           error);
    if (!q) {
        TraceError("[TKWO_ZXFJKC_CategoryManager.HasZxfjkcInfo]出错:" + error + "。");
        return -1;
    }
    return !q->IsEof() && q->GetFields()->GetField(0)->AsInteger() > 0 ? 5 : 0;
}

bool TKWO_ZXFJKC_CategoryManager::IsExistZXFJKCInfos(const std::string& year) {
    TraceScope trace("TKWO_ZXFJKC_CategoryManager.IsExistZXFJKCInfos");
    try {
        std::string error;
        Ref<IDBQuery> q = Open({"SELECT count(1) FROM KWO_ZXFJKC_KCJEB WHERE KJYWRID = :A AND BSND = :Y",
                                {int64_t{ZXFJKCCurrentAgent()}, year}},
                               error);
        return q && !q->IsEof() && q->GetFields()->GetField(0)->AsInteger() > 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.IsExistZXFJKCInfos]") + e.what());
        return false;
    }
}

}  // namespace kwo
