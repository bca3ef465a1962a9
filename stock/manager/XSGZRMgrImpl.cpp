#include "stock/manager/XSGZRMgrImpl.h"

#include <algorithm>
#include <stdexcept>

#include "declaring/rows/DeclarationServices.h"
#include "declaring/rows/ManagerCommon.h"
#include "declaring/rows/ManagerResults.h"
#include "declaring/rows/PayeeWhere.h"
#include "declaring/rows/RowStatements.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "payees/intf/PayeeTables.h"
#include "stock/declaration/XSGZRDeclareManager.h"
#include "stock/items/XSGZRItem.h"

namespace kwo {

namespace {

KindTable MakeXSGZRTable(bool amendment) {
    using F = ColumnFormat;
    KindTable t;
    t.table = std::string(kXSGZRRowTable) + (amendment ? "BG" : "");
    // Amounts keep their four decimals and the price its six: the declaration sums what is stored.
    const std::pair<const char*, F> columns[] = {
        {"KJYWRID", F::Integer}, {"WYID", F::Text},      {"NSRID", F::Text},        {"GH", F::Text},
        {"XM", F::Text},         {"ZZLX", F::Text},      {"ZZLXMC", F::Text},       {"ZZHM", F::Text},
        {"GJ", F::Text},         {"GZDW", F::Text},      {"QSRQ", F::Date},         {"ZZRQ", F::Date},
        {"SDYF", F::Text},       {"SDXM", F::Text},      {"SDZM", F::Text},         {"KJYF", F::Text},
        {"GXBZ", F::Integer},    {"SJLY", F::Integer},   {"ZQZH", F::Text},         {"GPMC", F::Text},
        {"GPDM", F::Text},       {"MGJSJG", F::Decimal}, {"ZRGS", F::Integer},      {"XSGYZ", F::Decimal},
        {"SRE_CJ", F::Decimal},  {"SRE", F::Decimal},    {"HLSF", F::Decimal},      {"YZSFHJ", F::Decimal},
        {"YNSSDE", F::Decimal},  {"SL", F::Decimal},     {"SSKCS", F::Decimal},     {"YNSE", F::Decimal},
        {"JMSE", F::Decimal},    {"MSSD", F::Decimal},   {"KCJJCXMHJ", F::Decimal}, {"YSBSRE", F::Decimal},
        {"CBYNSE", F::Decimal},  {"SJYNSE", F::Decimal}, {"SFDY", F::Integer},      {"MSXMHJ", F::Decimal},
        {"BZ", F::Text},         {"XZCS", F::Integer},   {"YBTSE", F::Decimal},     {"YSBSE", F::Decimal},
    };
    for (const auto& [name, format] : columns) {
        t.columns.push_back({name, format, {}});
        if (std::string(name) != "KJYWRID" && std::string(name) != "WYID")
            t.updateColumns.push_back(name);
    }
    t.updateKey = t.deleteKey = {"KJYWRID", "WYID"};
    return t;
}

}  // namespace

const KindTable& XSGZRTable(bool amendment) {
    static const KindTable rows = MakeXSGZRTable(false), copy = MakeXSGZRTable(true);
    return amendment ? copy : rows;
}

TKWO_FLSD_XSGMgr::TKWO_FLSD_XSGMgr()
    : KindManagerCore("TKWO_FLSD_XSGMgr", {}), pageItems_(new TKWO_FLSD_XSGItems) {
    // Its callers show the failure's text as the operation's name and the reason, without the trace
    // line's brackets.
    bracketedFailure_ = false;
}

// ---- context

std::string TKWO_FLSD_XSGMgr::Getsdyf() {
    // The declare manager keeps the month the module works on (the settings are read without it): asked
    // once per row, it must not read the settings every time.
    if (Ref<IKWO_XSGZR_DeclareManager> declare = GetKWO_XSGZR_DeclareManager())
        if (std::string month = declare->GetSDYF(); !month.empty())
            return month;
    std::string month;
    FLSDPublic().GetSDYF(month);
    return month;
}

std::string TKWO_FLSD_XSGMgr::Getkjyf() {
    std::string month;
    FLSDPublic().GetKJYF(month);
    return month;
}

std::string TKWO_FLSD_XSGMgr::GetSDXM() {
    return GetSDXMCodeDict()->GetXSGZRSDXM();
}

bool TKWO_FLSD_XSGMgr::ListedAgent() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent && agent->GetSFSS();
}

// ---- life cycle

int TKWO_FLSD_XSGMgr::Init() {
    TraceScope trace("TKWO_FLSD_XSGMgr.Init");
    try {
        BeginInit();
        if (LoadColumnLayout(columns_.get(), "XSGZRSDB", kRestrictedStockIncomeName, error_.get()) != 0)
            return -1;
        // The exempt subtotal is the declaration's: never shown, imported or exported.
        if (const int c = columns_->IndexOfPropName("MSXMHJ"); c >= 0) {
            Ref<IColumnInfo> column = columns_->GetItem(c);
            column->SetVisible(false);
            column->SetIsImport(false);
            column->SetIsExport(false);
        }
        const int pageSize = ConfiguredPageSize();
        if (!queryItems_) {
            queryItems_ = Ref<IKWO_FLSD_QueryXSGItems>(new TKWO_FLSD_QueryXSGItems(columns_.get(), pageSize));
            queryItems_->SetOnNewTaxItem([this](Ref<IKWO_FLSD_XSGItem>& item, const std::string& sdxm,
                                                std::string& error, const std::string&) {
                error.clear();
                DoNewTaxItem(item, sdxm);
                return 0;
            });
        }
        if (BindPages(queryItems_.get(), pageItems_.get(), pageSize) != 0)
            return -1;
        ResetTotals();
        inited_ = true;
        Ref<IKWO_XSGZR_DeclareManager> declare = GetKWO_XSGZR_DeclareManager();
        if (!declare)
            throw std::runtime_error(kGlobalVarsUnavailableText);
        declare->Init();
        return 0;
    } catch (const std::exception& e) {
        return Fail("Init", e);
    }
}

void TKWO_FLSD_XSGMgr::ResetTotals() {
    SBZRS_ = 0;
    SRZEHZ_ = YNSEHZ_ = YKJSEHZ_ = Amount();
}

// ---- new rows

int TKWO_FLSD_XSGMgr::NewItem(Ref<IKWO_FLSD_XSGItem>& item) {
    TraceScope trace("TKWO_FLSD_XSGMgr.NewTaxItem");
    return DoNewTaxItem(item, GetSDXM()) == 0 ? 0 : -1;
}

int TKWO_FLSD_XSGMgr::DoNewTaxItem(Ref<IKWO_FLSD_XSGItem>& item, const std::string& sdxm) {
    item = nullptr;
    try {
        error_->Clear();
        Ref<IKWO_FLSD_XSGItem> row(new TKWO_FLSD_XSGItem(&TKWO_FLSD_XSGItem::ClassProps()));
        row->SetKJYWRID(ManagerPayees::AgentId());
        row->SetSDXM(sdxm);
        // The withholding month, the period and the rate move with the income month: found once a month,
        // not once a row.
        const std::string sdyf = Getsdyf();
        if (sdyf != period_.sdyf || sdxm != period_.sdxm) {
            Ref<IBaseFuncs> funcs = GetBaseFuncs();
            period_.sdyf = sdyf;
            period_.sdxm = sdxm;
            period_.kjyf = Getkjyf();
            period_.first = funcs->MonthFirstDay(sdyf);
            period_.last = funcs->MonthLastDay(sdyf);
            Amount tax, rate, quick;
            period_.rate =
                GetJSGSCodeDict()->GetSeSlSskcs(sdxm, tax, Amount(), rate, quick, sdyf, "1", "") == 0
                    ? (rate * 100).Round(4).Format(4)
                    : std::string();
        }
        row->SetSDYF(sdyf);
        row->SetKJYF(period_.kjyf);
        row->SetNsrInfoProc([this](const std::string& nsrid) { return payees_.FindPayee(nsrid); });
        row->SetQSRQ(period_.first);
        row->SetZZRQ(period_.last);
        // The rate of the month's formula, as a percentage.
        if (!period_.rate.empty())
            row->SetPropTextByName("SL", period_.rate);
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        if (extParams_.empty())
            extParams_ = funcs->SetParamValue(funcs->SetParamValue("", "STATE", "1"), "EDITSTATE", "0");
        row->SetExtParams(extParams_);
        item = row;
        return 0;
    } catch (const std::exception& e) {
        return Fail("DoNewTaxItem", e);
    }
}

Ref<IKWO_FLSD_XSGZRQueryCondition> TKWO_FLSD_XSGMgr::NewQueryCondition() {
    Ref<IKWO_FLSD_XSGZRQueryCondition> c(new TKWO_FLSD_XSGZRQueryCondition);
    c->SetSDYF(Getsdyf());
    c->SetPreciseQuery(false);
    return c;
}

// ---- payees

int TKWO_FLSD_XSGMgr::UpdateNsrInfo(const std::string& key, IKWO_FLSD_XSGItem* item, bool byNsrID) {
    TraceScope trace("TKWO_FLSD_XSGMgr.UpdateNsrInfo");
    error_->Clear();
    return DoUpdateNsrInfo(key, item, byNsrID) == 0 ? 0 : -1;
}

int TKWO_FLSD_XSGMgr::DoUpdateNsrInfo(const std::string& key, IKWO_FLSD_XSGItem* item, bool byNsrID) {
    try {
        return BindRowToPayee<IKWO_FLSD_XSGItem>(*this, BindingScope(), key, item, 0, byNsrID);
    } catch (const std::exception& e) {
        return Fail("DoUpdateNsrInfo", e);
    }
}

void TKWO_FLSD_XSGMgr::BindReserved(IKWO_FLSD_XSGItem* item, const std::string&, const ReservedPayee& payee,
                                    const std::string&) {
    // The reserved payees are the item's own: the finder makes their records, under the dictionary's
    // spelling of the id.
    item->SetNsrInfo(payees_.FindPayee(payee.nsrid).get());
    item->SetNSRID(payee.nsrid);
}

int TKWO_FLSD_XSGMgr::BindingFilter(INsrItem* payee, std::string& column, IKWO_FLSD_XSGItem* item) {
    const std::string month = item->GetSDYF().empty() ? Getsdyf() : item->GetSDYF();
    return FilterPayeeMonthState(payee, month, column, error_.get());
}

// ---- loading

int TKWO_FLSD_XSGMgr::LoadObjects(IKWO_FLSD_XSGZRQueryCondition* condition, Ref<IKWO_FLSD_XSGItems>& items,
                                  bool clear, bool checkNsr, IProgressView* progress,
                                  IKWO_FLSD_XSGItems* errorItems) {
    TraceScope trace("TKWO_FLSD_XSGMgr.LoadObjects");
    error_->Clear();
    if (!EnsureInited())
        return -1;
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    if (!items)
        items = NewItems();
    return DoLoadObjects(items, condition, clear, checkNsr, errorItems, view.get()) == 0 ? 0 : -1;
}

int TKWO_FLSD_XSGMgr::QueryObjects(IKWO_FLSD_XSGZRQueryCondition* condition, Ref<IKWO_FLSD_XSGItems>& items,
                                   IKWO_FLSD_XSGItems* errorItems, IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_XSGMgr.QueryObjects");
    if (!EnsureInited())
        return -1;
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    if (!items)
        items = NewItems();
    return DoLoadObjects(items, condition, true, true, errorItems, view.get());
}

void TKWO_FLSD_XSGMgr::Count(IKWO_FLSD_XSGItem* item, std::vector<std::string>& payees) {
    if (std::find(payees.begin(), payees.end(), item->GetNSRID()) == payees.end()) {
        payees.push_back(item->GetNSRID());
        ++SBZRS_;
    }
    SRZEHZ_ = SRZEHZ_ + item->GetSRE();
    YNSEHZ_ = YNSEHZ_ + item->GetYNSE();
    YKJSEHZ_ = YKJSEHZ_ + item->GetSJYNSE();
}

int TKWO_FLSD_XSGMgr::DoLoadObjects(Ref<IKWO_FLSD_XSGItems>& items, IKWO_FLSD_XSGZRQueryCondition* condition,
                                    bool clear, bool checkNsr, IKWO_FLSD_XSGItems* errorItems,
                                    IProgressView* view) {
    TraceScope trace("TKWO_FLSD_XSGMgr.DoLoadObjects");
    try {
        if (clear) {
            items->Clear();
            ResetTotals();
        }
        Ref<IKWO_FLSD_XSGZRQueryCondition> c(condition);
        if (!c)
            c = NewQueryCondition();
        view->Start(ReadingRowsText(kRestrictedStockIncomeName), 100, "进度");
        FinishOnExit finish(view);
        // The filters are bound: a typed name or account is never part of the statement's text.
        TSQLWhere where;
        AddPayeeFilters(where, c.get(), payees_.Reserved(), ListedAgent());
        if (const std::string zqzh = c->GetZQZH(); !zqzh.empty())
            where.Add(" AND " + where.Test("t.ZQZH", zqzh, c->GetPreciseQuery()), false);
        if (const std::string sdyf = c->GetSDYF(); !sdyf.empty())
            where.Add(" AND t.SDYF=" + where.Value(sdyf), false);
        where.Add(" AND t.SDXM=" + where.Value(GetSDXM()), false);
        Ref<IDBQuery> query = DB()->NewQuery();
        query->SetSQL(std::string("SELECT t.* FROM ") + kXSGZRRowTable + " t" +
                      payee_tables::JoinRowsToPayees() + " WHERE t.KJYWRID=:KJYWRID" + where.sql +
                      " order by t.rowid asc");
        where.Bind(query->GetParams().get(), ManagerPayees::AgentId());
        if (!query->Open()) {
            TraceSQLError(query->GetSQL(), query->GetLastErrorText());
            error_->SetError(2002007, kDatabaseQueryFailureText);
            return -1;
        }
        if (query->IsEof())
            return 0;
        TLoadProps props(&TKWO_FLSD_XSGItem::ClassProps());
        props.Init(query->GetFieldCount());
        int nsridColumn = -1;
        Ref<IDBRecord> record = query->GetRecord();
        for (int i = 0; i < record->GetCount(); ++i) {
            const std::string name = AsciiUpper(record->GetField(i)->GetFieldName());
            if (name == "NSRID")
                nsridColumn = i;
            else if (const int col = name == "SDXM" ? -1 : columns_->IndexOfFieldName(name); col >= 0)
                props.MapField(i, columns_->GetItem(col)->GetPropName());
        }
        const std::string sdxm = GetSDXM();
        const int count = query->GetRecordCount();
        view->SetMax(count - 1);
        std::vector<std::string> payees;
        for (int r = 0; !query->IsEof(); query->Next(), ++r) {
            if (r % 100 == 0) {
                view->SetPosition(r);
                view->SetText(IErrorInfo::FormatText("正在加载[%s]信息[%d/%d]，请稍等",
                                                     kRestrictedStockIncomeName, r + 1, count));
            }
            Ref<IKWO_FLSD_XSGItem> item;
            if (DoNewTaxItem(item, sdxm) != 0) {
                TraceMessage(error_->GetErrorMsg());
                continue;
            }
            if (!item) {
                error_->SetError(2002008, "未成功创建数据对象！");
                return -1;
            }
            for (int col = 0; col < query->GetFieldCount(); ++col)
                if (col != nsridColumn)
                    props.LoadFieldValue(col, item.get(), query.get());
            const std::string nsrid =
                nsridColumn >= 0 ? query->GetFields()->GetField(nsridColumn)->AsString() : std::string();
            if (checkNsr) {
                if (DoUpdateNsrInfo(nsrid, item.get(), true) != 0) {
                    if (errorItems)
                        errorItems->AddItem(item.get());
                    continue;
                }
            } else {
                item->SetNSRID(nsrid);
                item->SetNsrInfo(payees_.FindPayee(nsrid).get());
            }
            items->AddItem(item.get());
            Count(item.get(), payees);
        }
        error_->Clear();
        if (items.get() == static_cast<IKWO_FLSD_XSGItems*>(queryItems_.get()))
            pageInfo_->RefreshPage();
        return 0;
    } catch (const std::exception& e) {
        return Fail("DoLoadObjects", e);
    }
}

int TKWO_FLSD_XSGMgr::QueryTotalInfo() {
    TraceScope trace("TKWO_FLSD_XSGMgr.QueryTotalInfo");
    try {
        ResetTotals();
        Ref<IDBQuery> query = DB()->NewQuery();
        query->SetSQL(std::string("SELECT NSRID, SRE, YNSE, SJYNSE FROM ") + kXSGZRRowTable +
                      " WHERE KJYWRID=:KJYWRID AND SDYF=:SDYF");
        query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(ManagerPayees::AgentId());
        query->GetParams()->ParamByName("SDYF")->SetAsString(Getsdyf());
        if (!query->Open()) {
            TraceSQLError(query->GetSQL(), query->GetLastErrorText());
            error_->SetError(2002007, kDatabaseQueryFailureText);
            return -1;
        }
        std::vector<std::string> payees;
        Ref<IErrorInfo> kept = NewErrorInfo();
        kept->Assign(error_.get());
        for (; !query->IsEof(); query->Next()) {
            Ref<IDBFields> f = query->GetFields();
            Ref<IKWO_FLSD_XSGItem> item(new TKWO_FLSD_XSGItem(&TKWO_FLSD_XSGItem::ClassProps()));
            item->SetSDYF(Getsdyf());
            item->SetSRE(f->GetField(1)->AsCurrency());
            item->SetYNSE(f->GetField(2)->AsCurrency());
            item->SetSJYNSE(f->GetField(3)->AsCurrency());
            // A row whose payee is gone counts for nothing; the others still count.
            if (DoUpdateNsrInfo(f->GetField(0)->AsString(), item.get(), true) == 0)
                Count(item.get(), payees);
        }
        error_->Assign(kept.get());
        return 0;
    } catch (const std::exception& e) {
        return Fail("QueryTotalInfo", e);
    }
}

// ---- checks

int TKWO_FLSD_XSGMgr::VerifyObject(IKWO_FLSD_XSGItem* item, std::string& caption, const std::string&) {
    try {
        error_->Clear();
        caption.clear();
        if (!item || !EnsureInited())
            return -1;
        std::string prop;
        const int code = item->Verify(prop);
        if (code == 0)
            return 0;
        if (const int c = prop.empty() ? -1 : columns_->IndexOfPropName(prop); c >= 0)
            caption = columns_->GetItem(c)->GetCaption();
        error_->SetError(item->GetLastError()->GetErrorCode(), item->GetLastError()->GetErrorMsg());
        return code;
    } catch (const std::exception& e) {
        return Fail("VerifyObject", e);
    }
}

bool TKWO_FLSD_XSGMgr::RefuseDeclaredMonth() {
    Ref<IKWO_XSGZR_DeclareManager> declare = GetKWO_XSGZR_DeclareManager();
    if (!declare)
        throw std::runtime_error(kGlobalVarsUnavailableText);
    // A month without rows has no record yet: nothing is declared.
    Ref<IKWO_DeclareInfo> info = declare->GetCurrentDeclareInfo();
    if (!info || info->GetEnabledActions().Contains(daDeclare))
        return false;
    error_->SetErrorFmt(2002003, kMonthDeclaredPattern, Getsdyf());
    return true;
}

bool TKWO_FLSD_XSGMgr::SummarizeMonth() {
    Ref<IKWO_XSGZR_DeclareManager> declare = GetKWO_XSGZR_DeclareManager();
    if (!declare)
        throw std::runtime_error(kGlobalVarsUnavailableText);
    // The record is read anew: it takes the month's new totals itself while it may be declared.
    declare->ClearCurrentDeclareInfo();
    Ref<IKWO_DeclareInfo> info = declare->GetCurrentDeclareInfo();
    return !info || Summarize(info.get(), error_.get());
}

// ---- writing

int TKWO_FLSD_XSGMgr::InTransaction(const char* operation, const std::function<int()>& work) {
    Ref<IDBMechanism> db = DB();
    const bool own = !db->InTransaction();
    if (own && !db->BeginTrans()) {
        error_->SetError(1000002, "开启数据库事务失败。");
        return -1;
    }
    int result = -1;
    try {
        result = work();
    } catch (const std::exception& e) {
        result = Fail(operation, e);
    }
    if (!own)
        return result;
    if (result == 0) {
        if (!db->CommitTrans()) {
            error_->SetError(1000002, "提交数据库事务失败。");
            return -1;
        }
    } else {
        db->RollbackTrans();
    }
    return result;
}

int TKWO_FLSD_XSGMgr::DeleteObjects(const std::vector<std::string>& wyids, IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_XSGMgr.DeleteObjects");
    try {
        error_->Clear();
        if (!EnsureInited() || RefuseDeclaredMonth())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        const int result = InTransaction("DeleteObjects", [&] {
            Ref<IDBCommand> cmd = DB()->NewCommand();
            cmd->SetSQL(std::string("DELETE FROM ") + kXSGZRRowTable +
                        " WHERE KJYWRID=:KJYWRID AND WYID=:WYID");
            for (const std::string& wyid : wyids) {
                cmd->GetParams()->ParamByName("KJYWRID")->SetAsInteger(ManagerPayees::AgentId());
                cmd->GetParams()->ParamByName("WYID")->SetAsString(wyid);
                if (!cmd->Execute()) {
                    error_->SetError(1000002, cmd->GetLastErrorText());
                    return -1;
                }
            }
            return SummarizeMonth() ? 0 : -1;
        });
        if (result != 0)
            return -1;
        if (Init() != 0)
            return -1;
        GetKWO_XSGZR_DeclareManager()->ClearCurrentDeclareInfo();
        return QueryTotalInfo();
    } catch (const std::exception& e) {
        return Fail("DeleteObjects", e);
    }
}

int TKWO_FLSD_XSGMgr::SaveObjects(IKWO_FLSD_XSGItems* items, const std::string& params,
                                  IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_XSGMgr.SaveObjects");
    try {
        if (!EnsureInited())
            return -1;
        error_->Clear();
        if (RefuseDeclaredMonth())
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        int saved = -1;
        const int result = InTransaction("DoSaveObjects", [&] {
            saved = DoSaveObjects(items, params, view.get());
            return saved;
        });
        if (result != 0)
            return saved == kNothingToDo ? kNothingToDo : -1;
        GetKWO_XSGZR_DeclareManager()->ClearCurrentDeclareInfo();
        return 0;
    } catch (const std::exception& e) {
        return Fail("SaveObjects", e);
    }
}

int TKWO_FLSD_XSGMgr::DoSaveObjects(IKWO_FLSD_XSGItems* items, const std::string& params,
                                    IProgressView* view) {
    TraceScope trace("TKWO_FLSD_XSGMgr.DoSaveObjects");
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string type = funcs->GetParamValue(params, "SAVETYPE");
    if (type != "INSERT" && type != "UPDATE") {
        error_->SetErrorFmt(2002009, kUnknownSaveTypePattern, type);
        return -1;
    }
    const int count = items ? items->GetCount() : 0;
    if (count == 0) {
        error_->SetError(2002011, kNothingToProcessText);
        return kNothingToDo;
    }
    error_->Clear();
    for (int i = 0; i < count; ++i) {
        Ref<IKWO_FLSD_XSGItem> item = items->GetXSGItem(i);
        item->SetExtParam("SAVETYPE", type);
        item->SetExtParam("SAVERESULT", "");
    }
    RowStatements statements(XSGZRTable(!funcs->GetParamValue(params, "SAVEBG").empty()), DB().get());
    SaveReport report(kRestrictedStockIncomeName);
    report.partial = true;
    view->Start("", count - 1, "进度");
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            view->SetPosition(i);
            view->SetText(IErrorInfo::FormatText(kSavingProgressPattern, i + 1, count));
        }
        Ref<IKWO_FLSD_XSGItem> item = items->GetXSGItem(i);
        const std::string rowType = item->GetExtParam("SAVETYPE");
        std::string error;
        if (statements.Execute(rowType, static_cast<IBusinessObject*>(item.get()), error)) {
            item->SetExtParam("STATE", "0");
            item->SetExtParam("SAVERESULT", "1");
            item->SetExtParam("EDITSTATE", "0");
            report.Saved(rowType);
            continue;
        }
        // The row is named in the report; the rows before and after it are still written.
        ++report.refused;
        TraceError(IErrorInfo::FormatText("[TKWO_FLSD_XSGMgr.DoSaveObjectsByList]row %d (%s): %s", i + 1,
                                          item->GetWYID(), error));
        report.text += IErrorInfo::FormatText("\r\n纳税人[%s]：%s出错:%s", item->GetXM(),
                                              SaveReport::Word(rowType), error);
    }
    view->Finish();
    report.Close(count);
    report.Log(Getsdyf(), kRestrictedStockIncomeName, count);
    error_->SetError(2, WriteManagerReport(report.text));
    if (report.inserted + report.updated + report.deleted == 0)
        return -1;
    Ref<IErrorInfo> kept = NewErrorInfo();
    kept->Assign(error_.get());
    if (!SummarizeMonth() || QueryTotalInfo() != 0)
        return -1;
    error_->Assign(kept.get());
    return 0;
}

}  // namespace kwo
