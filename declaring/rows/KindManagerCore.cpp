#include "declaring/rows/KindManagerCore.h"

#include "declaring/rows/ManagerCommon.h"
#include "declaring/rows/MonthDeletion.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/DBTransaction.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

KindManagerCore::KindManagerCore(const char* className, std::vector<std::string> codes)
    : coreClass_(className),
      codes_(std::move(codes)),
      SDXM_(codes_.empty() ? std::string() : codes_.front()),
      columns_(new TColumnInfos),
      pageInfo_(new TPageInfo),
      error_(new TErrorInfo),
      payees_(className) {}

void KindManagerCore::UsePayeeManager(ITaxNsrManager* manager) {
    payees_.SetTaxNsrManager(manager);
    nsrItems_ = nullptr;
}

Ref<IDBMechanism> KindManagerCore::DB() {
    Ref<IDBMechanism> db = GetDBMechanism();
    if (!db)
        throw std::runtime_error(kDatabaseUnavailableText);
    return db;
}

void KindManagerCore::TraceFailure(const char* operation, const std::exception& e) {
    TraceError(std::string("[") + CoreClassName() + "." + operation + "]" + e.what());
}

int KindManagerCore::Fail(const char* operation, const std::exception& e) {
    const std::string name = std::string(CoreClassName()) + "." + operation;
    TraceError("[" + name + "]" + e.what());
    error_->SetError(1000001, bracketedFailure_ ? "[" + name + "]" + e.what() : name + e.what());
    return -1;
}

bool KindManagerCore::IsSupportSDXM(const std::string& sdxm) const {
    for (const std::string& code : codes_)
        if (EqualsNoCase(code, sdxm))
            return true;
    return EqualsNoCase(sdxm, SDXM_);
}

int KindManagerCore::GetSDXMList(std::string& list) const {
    return ItemCodesList(codes_, SDXM_, list);
}

std::string KindManagerCore::ItemsSQL(const char* column) const {
    return ItemCodesSQL(codes_, SDXM_, column);
}

std::string KindManagerCore::ModuleMonth(const std::string& declared,
                                         const std::function<void(std::string&)>& settings) {
    if (!declared.empty())
        return declared;
    std::string month;
    settings(month);
    return month;
}

bool KindManagerCore::IsPseudoDocumentType(const std::string& sdxm, const std::string& path,
                                           const std::string& zzlx) {
    return (sdxm == "1001" || sdxm == "9901") && EqualsNoCase(path, "ZZLX") &&
           zzlx == GetZZLXCodeDict()->GetTSZJLXDM();
}

Ref<IExportInfo> KindManagerCore::ExportInfoOver(IItems* items) {
    Ref<IExportInfo> info(new TExportInfo);
    info->SetItems(items);
    return info;
}

void KindManagerCore::AddLayoutColumn(IColumnInfo* column) {
    if (column)
        columns_->Add(column);
}

void KindManagerCore::BeginInit() {
    inited_ = false;
    error_->Clear();
    nsrItems_ = nullptr;
    payees_.Forget();
}

int KindManagerCore::BindPages(IItems* all, IItems* page, int pageSize) {
    if (pageInfo_->Init(all, page, pageSize) == 0)
        return 0;
    error_->Assign(pageInfo_->GetErrorInfo().get());
    return -1;
}

void KindManagerCore::RefreshPeriod(const std::string& sdyf, const std::function<void(std::string&)>& kjyf) {
    // The withholding month and the period move with the income month: read once a month, not once a
    // row.
    if (sdyf == periodMonth_ && !sdyf.empty())
        return;
    kjyf(periodKJYF_);
    if (!sdyf.empty()) {
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        periodStart_ = funcs->MonthFirstDay(sdyf);
        periodEnd_ = funcs->MonthLastDay(sdyf);
    }
    periodMonth_ = sdyf;
}

const std::string& KindManagerCore::NewRowTag() {
    if (newRowTag_.empty()) {
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        newRowTag_ = funcs->SetParamValue(funcs->SetParamValue("", "STATE", "1"), "EDITSTATE", "0");
    }
    return newRowTag_;
}

const std::string& KindManagerCore::LoadedTag() {
    if (loadedTag_.empty()) {
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        loadedTag_ = funcs->SetParamValue(funcs->SetParamValue("", "STATE", "0"), "EDITSTATE", "0");
    }
    return loadedTag_;
}

const PayeeBindingScope& KindManagerCore::BindingScope() {
    if (scopeKept_)
        return scope_;
    PayeeBindingScope scope;
    scope.error = error_.get();
    scope.reserved = payees_.Reserved();
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    scope.listedAgent = agent && agent->GetSFSS();
    scope.payees = payees_.NsrManager()->GetAllNsrItems();
    scope_ = std::move(scope);
    // A scope that could not be made (an exception above) is tried again at the next call.
    scopeKept_ = scopeHolds_ > 0;
    return scope_;
}

void KindManagerCore::HoldBindingScope(bool hold) {
    if (hold) {
        ++scopeHolds_;
        return;
    }
    if (scopeHolds_ > 0 && --scopeHolds_ == 0) {
        scopeKept_ = false;
        scope_ = {};
    }
}

int KindManagerCore::QueryPayees(const std::string& options, INsrItems* list,
                                 const std::function<bool(INsrItem*)>& admit) try {
    error_->Clear();
    if (!list)
        return -1;
    list->Clear();
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    const bool precise = funcs->GetParamValue(options, "QUERYMATCH") == "PRECISE";
    const std::string gh = funcs->GetParamValue(options, "GH"), xm = funcs->GetParamValue(options, "XM"),
                      zzhm = funcs->GetParamValue(options, "ZZHM"),
                      zzlx = funcs->GetParamValue(options, "ZZLX"), gj = funcs->GetParamValue(options, "GJ");
    Ref<INsrItems> all = payees_.NsrManager()->GetAllNsrItems();
    for (int i = 0; i < all->GetCount(); ++i) {
        Ref<INsrItem> p = all->GetNsrItem(i);
        if (!p || !TextMatches(p->GetGH(), gh, precise) || !TextMatches(p->GetXM(), xm, precise) ||
            !TextMatches(p->GetZZHM(), zzhm, precise))
            continue;
        if ((!zzlx.empty() && p->GetZZLX() != zzlx) || (!gj.empty() && p->GetGJ() != gj))
            continue;
        if (admit(p.get()))
            list->AddNsrItem(p.get());
    }
    error_->Clear();
    return 0;
} catch (const std::exception& e) {
    return Fail("QueryNsrInfos", e);
}

Ref<INsrItems> KindManagerCore::CachedPayees(const std::function<int(INsrItems*)>& query,
                                             const char* operation) {
    try {
        if (!nsrItems_) {
            nsrItems_ = payees_.NsrManager()->NewNsrItems();
            if (query(nsrItems_.get()) != 0)
                TraceError("[QueryNsrInfos]" + error_->GetErrorMsg());
        }
    } catch (const std::exception& e) {
        Fail(operation, e);
    }
    return nsrItems_;
}

Ref<IDBQuery> KindManagerCore::OpenKindLoad(const std::string& kindName, IProgressView* view,
                                            const KindWhereBuilder& build,
                                            std::string (*sql)(const std::string&, const TSQLWhere&),
                                            const std::string& table, TSQLWhere& where) {
    view->Start(ReadingRowsText(kindName), 100, "进度");
    std::string items;
    const bool listed = GetSDXMList(items) > 1;
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    where = build(payees_.Reserved(), agent && agent->GetSFSS(), listed ? ItemsSQL("t.SDXM") : std::string());
    Ref<IDBQuery> query = OpenLoad(sql(table, where), where);
    if (!query)
        view->Finish();
    return query;
}

Ref<IDBQuery> KindManagerCore::OpenLoad(const std::string& sql, const TSQLWhere& where) {
    Ref<IDBQuery> query = DB()->NewQuery();
    query->SetSQL(sql);
    where.Bind(query->GetParams().get(), ManagerPayees::AgentId());
    TraceSQL("查询SQL:" + query->GetSQL());
    if (query->Open())
        return query;
    TraceSQLError(query->GetSQL(), query->GetLastErrorText());
    error_->SetError(2002007, kDatabaseQueryFailureText);
    return {};
}

void KindManagerCore::SaveProgress(IProgressView* view, int i, int count) {
    if (i % 100 != 0)
        return;
    view->SetPosition(i);
    view->SetText(IErrorInfo::FormatText(kSavingProgressPattern, i + 1, count));
}

int KindManagerCore::InTransaction(const std::function<int()>& save) {
    Ref<IDBMechanism> db = DB();
    TDBTransaction tx(db.get());
    if (!tx.Began()) {
        error_->SetError(1, kTransactionFailureText + db->GetLastErrorText());
        return -1;
    }
    if (const int result = save(); result != 0)
        return result;  // the transaction rolls back
    if (!tx.Commit()) {
        error_->SetError(1, kSaveCommitFailureText + db->GetLastErrorText());
        return -1;
    }
    return 0;
}

int KindManagerCore::DeleteKindMonth(const std::string& table, const std::string& month,
                                     const std::string& range, const std::string& kindName, int blockSize,
                                     IProgressView* view) {
    MonthDeletion what;
    what.table = table;
    what.agent = ManagerPayees::AgentId();
    what.month = month;
    what.itemsSQL = ItemsSQL();
    what.range = range;
    if (Ref<IKjywrInfo> agent = GetKjywrInfo())
        what.agentCode = agent->GetKJYWRBM();
    if (DeleteMonthRows(DB().get(), what, blockSize, view, error_.get()) != 0)
        return -1;
    GetGlobalVars()->WriteDKDJLog(IErrorInfo::FormatText(kMonthClearedPattern, month, kindName));
    return 0;
}

}  // namespace kwo
