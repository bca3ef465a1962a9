#include "nonresident/reliefs/FJMJMXXManager.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "declaring/reliefs/JMSheetImport.h"
#include "declaring/reliefs/ReliefContext.h"
#include "declaring/reliefs/ReliefTexts.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DBTransaction.h"
#include "framework/records/DefaultProgressView.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "nonresident/managers/FJMKindTables.h"
#include "nonresident/reliefs/FJMReliefRecords.h"
#include "nonresident/reliefs/FJMReliefSheets.h"

namespace kwo {

namespace {

constexpr const char* kClass = "TKWO_FJM_JMXXManager";
constexpr const char* kLabourTable = "KWO_FJM_LDSDB";
constexpr const char* kRoyalties = "0601";
constexpr const char* kEquityIncentive = "0109";
// The interest, dividends and bonuses of every kind: explained by treaty rows, as royalties are.
constexpr const char* kInterestItems = "'0701', '0702', '0703', '0704', '0705', '0706', '0707', '0799'";

std::string TraceName(const char* operation) {
    return std::string(kClass) + "." + operation;
}

std::string SummarySQL() {
    return std::string("SELECT NSRID, SDXM, SUM(JMSE) + 0.0 JMSE FROM ") + kLabourTable +
           " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND JMSE <> 0 AND SDXM <> '" + kRoyalties +
           "' GROUP BY NSRID, SDXM UNION ALL SELECT NSRID, SDXM, SUM(JMSE) + 0.0 JMSE FROM " + kFJM_FLDSDB +
           " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND JMSE <> 0 AND SDXM NOT IN (" + kInterestItems +
           ") GROUP BY NSRID, SDXM";
}

std::string TreatySQL() {
    return std::string("SELECT NSRID, SDXM, JMSE + 0.0 JMSE, '' FLDBID FROM ") + kLabourTable +
           " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND JMSE <> 0 AND SDXM = '" + kRoyalties +
           "' UNION ALL SELECT NSRID, SDXM, JMSE + 0.0 JMSE, WYID FLDBID FROM " + kFJM_FLDSDB +
           " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND JMSE <> 0 AND SDXM IN (" + kInterestItems + ")";
}

constexpr const char* kItemsSQL =
    "SELECT * FROM KWO_FJM_JMMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND JMFS = :JMFS ORDER BY rowid";
constexpr const char* kDeleteSQL =
    "DELETE FROM KWO_FJM_JMMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM = :SDXM AND NSRID = :NSRID "
    "AND JMFS = :JMFS";
constexpr const char* kTreatyRowsSQL =
    "SELECT * FROM KWO_FJM_SSXDSXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF ORDER BY rowid";
constexpr const char* kTreatyDeleteSQL =
    "DELETE FROM KWO_FJM_SSXDSXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM = :SDXM AND NSRID = "
    ":NSRID AND COALESCE(FLDBID, '') = :FLDBID";
constexpr const char* kTreatyInsertSQL =
    "INSERT INTO KWO_FJM_SSXDSXB (KJYWRID, NSRID, SDYF, SDXM, FLDBID, XDNRDM, SSXDMCJTK, SSXDDM, SSXDTK, "
    "SSXDJMSXDM, SSXDJMXZDM) VALUES (:KJYWRID, :NSRID, :SDYF, :SDXM, :FLDBID, :XDNRDM, :SSXDMCJTK, :SSXDDM, "
    ":SSXDTK, :SSXDJMSXDM, :SSXDJMXZDM)";

// The reduction form's schedule: its detail rows keep their data source; a summary is the form's own
// kind; an erased summary leaves its list and the invalid list.
TReliefModule Schedule() {
    TReliefModule module;
    module.traceClass = kClass;
    module.table = {"KWO_FJM_JMMXB"};
    module.newSummary = [] { return Ref<IKWO_YKYJ_JMSummary>(new TKWO_FJM_JMSummary); };
    module.erased = [](TReliefLists& lists, IKWO_YKYJ_JMSummary* summary) {
        IKWO_YKYJ_JMSummarys* list = summary->GetJMFS() != 0 ? lists.exempt.get() : lists.main.get();
        for (IKWO_YKYJ_JMSummarys* l : {list, lists.orphans.get()})
            for (int i = l->GetCount() - 1; i >= 0; --i)
                if (Ref<IKWO_YKYJ_JMSummary> s = l->GetSummary(i);
                    s && s->GetNSRID() == summary->GetNSRID() && s->GetSDXM() == summary->GetSDXM() &&
                    s->GetJMFS() == summary->GetJMFS())
                    l->Delete(i);
    };
    return module;
}

// Binds the key of the treaty rows a row replaces: the agent, month, income item, payee and the
// classified-income row explained.
void BindTreatyKey(IDBParamList* params, IKWO_FJM_SSXDItem* row) {
    BindReliefParam(params, "KJYWRID", row->GetKJYWRID());
    BindReliefParam(params, "SDYF", row->GetSDYF());
    BindReliefParam(params, "SDXM", row->GetSDXM());
    BindReliefParam(params, "NSRID", PayeeKey(row));
    BindReliefParam(params, "FLDBID", row->GetFLDBID());
}

// Runs the treaty statement; when it fails, the statement is traced under the operation and the
// failure is the user's message.
bool ExecuteTreaty(IDBCommand* command, const std::string& operation, const char* failure, const char* sql,
                   IErrorInfo* error) {
    if (command->Execute())
        return true;
    TraceError("[" + operation + "]" + failure + sql);
    error->SetError(1, failure);
    return false;
}

// Calls `take` with the fields of each row of the query whose payee (NSRID) is among `payees`.
template <class Take>
void ForEachKnownPayee(IDBQuery* query, INsrItems* payees, Take take) {
    for (Ref<IDBFields> f = query->GetFields(); !query->IsEof(); query->Next())
        if (Ref<INsrItem> payee = FindPayee(payees, f->FieldByName("NSRID")->AsString()))
            take(f.get(), payee.get());
}

}  // namespace

TKWO_FJM_JMXXManager::TKWO_FJM_JMXXManager()
    : error_(new TErrorInfo),
      core_(Schedule(), error_),
      ssxd_(new TKWO_FJM_SSXDItems),
      invalidSSXD_(new TKWO_FJM_SSXDItems) {}

std::string TKWO_FJM_JMXXManager::CurrentMonth() {
    Ref<IFJMDeclareManager> declare = GetFJMDeclareManager();
    if (!declare)
        throw std::runtime_error(kFJMDeclareManagerUnavailableText);
    return declare->GetSDYF();
}

bool TKWO_FJM_JMXXManager::Loaded() {
    return core_.Lists().main->GetCount() > 0 || core_.Lists().exempt->GetCount() > 0 ||
           ssxd_->GetCount() > 0;
}

// ---- records

Ref<IKWO_FJM_SSXDItem> TKWO_FJM_JMXXManager::NewSSXDItem() {
    return Ref<IKWO_FJM_SSXDItem>(new TKWO_FJM_SSXDItem);
}
Ref<IKWO_FJM_SSXDItems> TKWO_FJM_JMXXManager::NewSSXDItems() {
    return Ref<IKWO_FJM_SSXDItems>(new TKWO_FJM_SSXDItems);
}
Ref<IKWO_YKYJ_JMQueryCondition> TKWO_FJM_JMXXManager::NewQueryCondition() {
    return core_.NewCondition();
}

// ---- loading

int TKWO_FJM_JMXXManager::Init(const std::string& sdyf, const std::string& option) {
    TraceScope scope(TraceName("Init"));
    try {
        const int agent = ReliefAgentId();
        if (option != "FORCEUPDATE" && initialized_ && sdyf_ == sdyf && kjywrid_ == agent)
            return 0;
        Ref<IDBMechanism> db = ReliefDatabase();
        Ref<INsrItems> payees = AllPayees();
        // What is invalid is the loaded month's: an earlier load's rows would be deleted twice or
        // belong to another month.
        core_.Lists().orphans->Clear();
        invalidSSXD_->Clear();
        // The tax-exempt summaries are those saved for this month and agent.
        if (sdyf != sdyf_ || agent != kjywrid_)
            core_.Lists().exempt->Clear();
        if (!InitJSSX(db.get(), sdyf, payees.get()) || !InitSSXD(db.get(), sdyf, payees.get()))
            return -1;
        initialized_ = true;
        sdyf_ = sdyf;
        kjywrid_ = agent;
        return 0;
    } catch (const std::exception& e) {
        return core_.Fail("Init", e);
    }
}

bool TKWO_FJM_JMXXManager::InitJSSX(IDBMechanism* db, const std::string& sdyf, INsrItems* payees) {
    const int agent = ReliefAgentId();
    Ref<IDBQuery> sums =
        core_.OpenMonth(db, SummarySQL(), agent, sdyf, "GetJSSummarysFromDB", kReliefQueryFailureText);
    if (!sums)
        return false;
    Ref<IDBQuery> rows =
        core_.OpenMonth(db, kItemsSQL, agent, sdyf, "GetJMSXMXItemsFromDB", kReliefDetailsQueryFailureText);
    if (!rows)
        return false;
    IKWO_YKYJ_JMSummarys* js = core_.Lists().main.get();
    js->Clear();
    ForEachKnownPayee(sums.get(), payees, [&](IDBFields* f, INsrItem* payee) {
        Ref<IKWO_YKYJ_JMSummary> s =
            core_.NewSummaryOf(agent, sdyf, payee->GetNSRID(), payee, f->FieldByName("SDXM")->AsString(),
                               kJMFS_JMSE, f->FieldByName("JMSE")->AsCurrency().Round(4));
        js->Add(s.get());
    });
    core_.HangStoredRows(rows.get(), agent, sdyf,
                         [payees](const std::string& nsrid) { return FindPayee(payees, nsrid); });
    return true;
}

bool TKWO_FJM_JMXXManager::InitSSXD(IDBMechanism* db, const std::string& sdyf, INsrItems* payees) {
    const int agent = ReliefAgentId();
    Ref<IDBQuery> income =
        core_.OpenMonth(db, TreatySQL(), agent, sdyf, "GetSSXDListFromDB", kReliefQueryFailureText);
    if (!income)
        return false;
    Ref<IDBQuery> stored =
        core_.OpenMonth(db, kTreatyRowsSQL, agent, sdyf, "GetSSXDMXItemsFromDB", "查询税收协定明细失败。");
    if (!stored)
        return false;
    ssxd_->Clear();
    auto newRow = [&](IDBFields* f, INsrItem* payee) {
        Ref<IKWO_FJM_SSXDItem> row = NewSSXDItem();
        row->SetKJYWRID(agent);
        row->SetNSRID(payee->GetNSRID());
        row->SetNsr(payee);
        row->SetSDYF(sdyf);
        row->SetSDXM(f->FieldByName("SDXM")->AsString());
        row->SetFLDBID(f->FieldByName("FLDBID")->AsString());
        return row;
    };
    ForEachKnownPayee(income.get(), payees, [&](IDBFields* f, INsrItem* payee) {
        Ref<IKWO_FJM_SSXDItem> row = newRow(f, payee);
        row->SetJMSE(f->FieldByName("JMSE")->AsCurrency().Round(4));
        ssxd_->Add(row.get());
    });
    ForEachKnownPayee(stored.get(), payees, [&](IDBFields* f, INsrItem* payee) {
        Ref<IKWO_FJM_SSXDItem> row = newRow(f, payee);
        row->SetXDNR(f->FieldByName("XDNRDM")->AsString());
        row->SetSSXDMCJTK(f->FieldByName("SSXDMCJTK")->AsString());
        row->SetSSXDDM(f->FieldByName("SSXDDM")->AsString());
        row->SetSSXDTK(f->FieldByName("SSXDTK")->AsString());
        row->SetSSXDJMSXDM(f->FieldByName("SSXDJMSXDM")->AsString());
        row->SetSSXDJMXZDM(f->FieldByName("SSXDJMXZDM")->AsString());
        if (const int at = ssxd_->IndexOf(row.get()); at >= 0)
            ssxd_->GetItem(at)->Assign(row.get());
        else if (invalidSSXD_->IndexOf(row.get()) < 0)
            invalidSSXD_->Add(row.get());
    });
    return true;
}

int TKWO_FJM_JMXXManager::LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out,
                                      IProgressView*) {
    return core_.LoadObjects(condition, out, [this] { return Init(CurrentMonth(), ""); });
}

int TKWO_FJM_JMXXManager::LoadSSXDObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_FJM_SSXDItems* out,
                                          IProgressView*) {
    TraceScope scope(TraceName("LoadSSXDObjects"));
    try {
        if (!condition || !out)
            throw std::invalid_argument(kReliefQueryWithoutListText);
        if (ssxd_->GetCount() == 0 && Init(CurrentMonth(), "") != 0)
            return -1;
        const int state = condition->GetTXZT();
        out->Clear();
        for (int i = 0; i < ssxd_->GetCount(); ++i) {
            Ref<IKWO_FJM_SSXDItem> row = ssxd_->GetItem(i);
            if (row && ReliefPayeePasses(condition, row->GetNsr().get()) &&
                (state == 0 || row->GetTXZT() == state))
                out->Add(row.get());
        }
        return 0;
    } catch (const std::exception& e) {
        return core_.Fail("LoadSSXDObjects", e);
    }
}

// ---- saving

bool TKWO_FJM_JMXXManager::DoSaveSSXDObject(IDBMechanism* db, IKWO_FJM_SSXDItem* item) {
    TDBTransaction tx(db);
    if (!tx.Began())
        throw std::runtime_error(db->GetLastErrorText());
    Ref<IDBCommand> del = db->NewCommand();
    del->SetSQL(kTreatyDeleteSQL);
    BindTreatyKey(del->GetParams().get(), item);
    if (!ExecuteTreaty(del.get(), TraceName("DoSaveSSXDObject"), "删除税收协定事项明细失败。",
                       kTreatyDeleteSQL, error_.get()))
        return false;
    Ref<IDBCommand> insert = db->NewCommand();
    insert->SetSQL(kTreatyInsertSQL);
    Ref<IDBParamList> ip = insert->GetParams();
    BindTreatyKey(ip.get(), item);
    BindReliefParam(ip.get(), "XDNRDM", item->GetXDNR());
    BindReliefParam(ip.get(), "SSXDMCJTK", item->GetSSXDMCJTK());
    BindReliefParam(ip.get(), "SSXDDM", item->GetSSXDDM());
    BindReliefParam(ip.get(), "SSXDTK", item->GetSSXDTK());
    BindReliefParam(ip.get(), "SSXDJMSXDM", item->GetSSXDJMSXDM());
    BindReliefParam(ip.get(), "SSXDJMXZDM", item->GetSSXDJMXZDM());
    if (!ExecuteTreaty(insert.get(), TraceName("SaveObject"), "新增税收协定事项明细失败。", kTreatyInsertSQL,
                       error_.get()))
        return false;
    if (!tx.Commit())
        throw std::runtime_error(db->GetLastErrorText());
    return true;
}

void TKWO_FJM_JMXXManager::TakeSavedSSXD(IKWO_FJM_SSXDItem* item) {
    const int at = ssxd_->IndexOf(item);
    if (at < 0)
        ssxd_->Add(item);
    else if (Ref<IKWO_FJM_SSXDItem> held = ssxd_->GetItem(at); held->GetObject() != item->GetObject())
        held->Assign(item);
}

int TKWO_FJM_JMXXManager::SaveSSXDObject(IKWO_FJM_SSXDItem* item, const std::string&) {
    TraceScope scope(TraceName("SaveSSXDObject"));
    try {
        error_->Clear();
        if (!item || !DoSaveSSXDObject(ReliefDatabase().get(), item))
            return -1;
        TakeSavedSSXD(item);
        return 0;
    } catch (const std::exception& e) {
        return core_.Fail("SaveSSXDObject", e);
    }
}

int TKWO_FJM_JMXXManager::SaveSSXDObjects(IKWO_FJM_SSXDItems* items, const std::string&,
                                          IProgressView* progress) {
    TraceScope scope(TraceName("SaveSSXDObjects"));
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        error_->Clear();
        if (!items)
            return -1;
        Ref<IDBMechanism> db = ReliefDatabase();
        const int n = items->GetCount();
        auto store = [&](int k) {
            Ref<IKWO_FJM_SSXDItem> row = items->GetItem(k);
            return row && DoSaveSSXDObject(db.get(), row.get());
        };
        if (!SaveReliefBatch(db.get(), view.get(), n, store, TraceName("SaveSSXDObjects"),
                             "批量修改税收协定事项保存时失败。", error_.get()))
            return -1;
        for (int i = 0; i < n; ++i)
            TakeSavedSSXD(items->GetItem(i).get());
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return core_.Fail("SaveSSXDObjects", e);
    }
}

// ---- checks

int TKWO_FJM_JMXXManager::CheckCJLSGLJMSE(IKWO_YKYJ_JMSummary* summary, Amount& quota) {
    return CheckReliefQuota(summary, kEquityIncentive, quota);
}

int TKWO_FJM_JMXXManager::VerifyJMSummary(IKWO_YKYJ_JMSummary* summary) {
    return core_.VerifySummary(summary, [this](IKWO_YKYJ_JMSummary* s) {
        if (!core_.QuotaHolds(s, [&](Amount& quota) { return CheckCJLSGLJMSE(s, quota); }))
            return false;
        if (s->GetItemsJMJE() != s->GetJMJE()) {
            SetReliefTotalMismatch(error_.get(), s, "减免税额", s->GetJMJE());
            return false;
        }
        return true;
    });
}

bool TKWO_FJM_JMXXManager::GetCanDeclare() {
    TraceScope scope(TraceName("GetCanDeclare"));
    try {
        error_->Clear();
        if (!Loaded() && Init(CurrentMonth(), "") != 0)
            return false;
        const int c = ssxd_->GetTXZT();
        std::string text;
        auto unfilled = [](const char* reason) {
            return [reason](int txzt) { return txzt != 2 ? reason : nullptr; };
        };
        if (!core_.DeclarableLines(text, unfilled(kReliefDiffersText), unfilled(kExemptDiffersText), c))
            return false;
        if (c == 3)
            for (int i = 0; i < ssxd_->GetCount(); ++i)
                if (Ref<IKWO_FJM_SSXDItem> row = ssxd_->GetItem(i); row->GetTXZT() == 1)
                    text +=
                        (text.empty() ? "" : "\r\n") + ReliefPayeeLine(row->GetNsr().get(), row->GetSDXM(),
                                                                       "所得项目的税收协定明细未填写。");
        if (text.empty())
            return true;
        error_->SetError(1, text);
        return false;
    } catch (const std::exception& e) {
        core_.Fail("GetCanDeclare", e);
        return false;
    }
}

int TKWO_FJM_JMXXManager::ClearZeroList() {
    error_->Clear();
    auto treaties = [this](IDBMechanism* db) {
        Ref<IDBCommand> delTreaty = db->NewCommand();
        delTreaty->SetSQL(kTreatyDeleteSQL);
        for (int i = 0; i < invalidSSXD_->GetCount(); ++i) {
            Ref<IKWO_FJM_SSXDItem> row = invalidSSXD_->GetItem(i);
            delTreaty->Reset();
            BindTreatyKey(delTreaty->GetParams().get(), row.get());
            if (!ExecuteTreaty(delTreaty.get(), TraceName("ClearZeroList"), "删除税收协定事项明细失败。",
                               kTreatyDeleteSQL, error_.get()))
                return false;
        }
        return true;
    };
    if (core_.ClearOrphans(treaties) != 0)
        return -1;
    invalidSSXD_->Clear();
    return 0;
}

// ---- spreadsheets

int TKWO_FJM_JMXXManager::ImportJMFromFile(const std::string& fileName, Ref<IKWO_YKYJ_JMSummarys>& summaries,
                                           IProgressView* progress) {
    try {
        error_->Clear();
        return core_.Import(fileName, summaries, progress, [this](JMImportContext& context) {
            context.rules = &FJMImportRules();
            context.agent = ReliefAgentId();
            context.month = CurrentMonth();
            context.checkQuota = [this](IKWO_YKYJ_JMSummary* s, IKWO_YKYJ_JMSummarys*, Amount& quota) {
                return CheckCJLSGLJMSE(s, quota);
            };
            return true;
        });
    } catch (const std::exception& e) {
        return core_.Fail("ImportJMFromFile", e);
    }
}

int TKWO_FJM_JMXXManager::ExportTemplate(const std::string& fileName, IProgressView* progress) {
    TraceScope scope(TraceName("ExportTemplate"));
    error_->Clear();
    if (fileName.empty())
        return -1;
    const std::string stock = GetSubAppInfo()->GetPath() + "Help/zy/" + kFJMImportTemplate;
    return CopyReliefTemplate(stock, fileName, progress, kReliefTemplateDownloadingText,
                              kReliefTemplateDownloadFailureText, error_.get())
               ? 0
               : -1;
}

int TKWO_FJM_JMXXManager::ExportObjects(IKWO_YKYJ_JMSummarys* jsSummarys, IKWO_YKYJ_JMSummarys* msSummarys,
                                        IKWO_FJM_SSXDItems* ssxdItems, const std::string& fileName) {
    TraceScope scope(TraceName("ExportObjects"));
    try {
        error_->Clear();
        Ref<IKWO_YKYJ_JMSummarys> js = jsSummarys ? Ref<IKWO_YKYJ_JMSummarys>(jsSummarys) : NewJMSummarys();
        Ref<IKWO_YKYJ_JMSummarys> ms = msSummarys ? Ref<IKWO_YKYJ_JMSummarys>(msSummarys) : NewJMSummarys();
        Ref<IKWO_FJM_SSXDItems> ssxd = ssxdItems ? Ref<IKWO_FJM_SSXDItems>(ssxdItems) : NewSSXDItems();
        if ((js->GetCount() == 0 && ms->GetCount() == 0 && ssxd->GetCount() == 0) || fileName.empty())
            return -1;
        std::string month;
        if (js->GetCount() > 0)
            month = js->GetSummary(0)->GetSDYF();
        else if (ms->GetCount() > 0)
            month = ms->GetSummary(0)->GetSDYF();
        else
            month = ssxd->GetItem(0)->GetSDYF();
        std::string message;
        const int result = WriteFJMExportForm(js.get(), ssxd.get(), month, fileName, message);
        if (result != 0)
            error_->SetError(result == -2 ? 1000001 : 1, message);
        return result == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return core_.Fail("ExportObjects", e);
    }
}

}  // namespace kwo
