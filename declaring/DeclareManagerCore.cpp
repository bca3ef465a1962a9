#include "declaring/DeclareManagerCore.h"

#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/RowFill.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

// The current agent's id; throws when there is none.
int CurrentAgentId() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error(kNoCurrentAgentInfoText);
    return agent->GetKJYWRID();
}

// The statement's rows, or null with the statement and its failure traced and the database failure
// stored in `error` (code 1).
Ref<IDBQuery> OpenTraced(const std::string& sql, const std::string& traceName, IErrorInfo* error) {
    Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
    if (query->OpenSQL(sql))
        return query;
    TraceError(IErrorInfo::FormatText(kSqlFailureTracePattern, traceName, sql, query->GetLastErrorText()));
    error->SetError(1, kDatabaseFailureText);
    return {};
}

}  // namespace

TDeclareManagerCore::TDeclareManagerCore(const TDeclareModule& module)
    : module_(module), error_(NewErrorInfo()) {}

std::string TDeclareManagerCore::Named(const char* operation) const {
    return module_.traceClass + "." + operation;
}

int TDeclareManagerCore::Init() {
    const std::string kName = Named("Init");
    TraceScope trace(kName);
    try {
        sdyf_ = systemMonth_ = GetSystemBusinessInfo()->GetSDYF();
        initialized_ = true;
        return 0;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return -1;
    }
}

void TDeclareManagerCore::FollowSystemMonth() {
    std::string month;
    try {
        month = GetSystemBusinessInfo()->GetSDYF();
    } catch (const std::exception& e) {
        TraceError("[" + Named("GetSDYF") + "]" + e.what());
        return;
    }
    if (month.empty() || month == systemMonth_)
        return;
    // Switched since: the record held is of the month before.
    systemMonth_ = sdyf_ = month;
    current_ = nullptr;
}

std::string TDeclareManagerCore::GetSDYF() {
    if (!initialized_)
        Init();
    else
        FollowSystemMonth();
    return sdyf_;
}

Ref<IKWO_DeclareInfo> TDeclareManagerCore::GetCurrentDeclareInfo() {
    const std::string kName = Named("GetCurrentDeclareInfo");
    TraceScope trace(kName);
    try {
        if (!initialized_ && Init() != 0)
            return {};
        FollowSystemMonth();
        if (current_) {
            // Put back to undeclared since it was read (an invalidation or a refusal answered): summed
            // up again before it is used, as a record read from the store is.
            if (module_.monthTotals && current_->GetSBBZ() == 0 && !RefreshTotals(current_.get()))
                return {};
            return Ref<IKWO_DeclareInfo>(current_);
        }
        int rows = 0;
        if (Ref<IKWO_DeclareInfo> stored = LoadMonth(sdyf_, rows)) {
            if (module_.monthTotals && !RefreshTotals(stored.get()))
                return {};
            current_ = stored;
            return Ref<IKWO_DeclareInfo>(current_);
        }
        // A first record is made only for a month without any: over rows that do not read as one
        // record it would replace the month's first declaration.
        if (rows != 0)
            return {};
        Ref<IKWO_DeclareInfo> fresh = NewMonthDeclareInfo();
        if (module_.monthTotals && !module_.monthTotals(fresh.get(), error_.get(), true))
            return {};
        if (DoSaveDeclareInfo(fresh.get(), true) != 0)
            return {};
        current_ = fresh;
        return Ref<IKWO_DeclareInfo>(current_);
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return {};
    }
}

bool TDeclareManagerCore::RefreshTotals(IKWO_DeclareInfo* stored) {
    // A sent record keeps what was sent.
    if (!stored->GetEnabledActions().Contains(daDeclare))
        return true;
    Ref<IKWO_DeclareInfo> totals = CopyOf(stored);
    if (!module_.monthTotals(totals.get(), error_.get(), false))
        return false;
    // A record put back to undeclared (an invalidation or a refused declaration answered) stands as a
    // month never summed up, which the send refuses; summed up again it may be declared, as a new
    // month's record may, though its rows did not change.
    const bool unsummed = stored->GetSBBZ() == 0 && totals->GetSBBZ() != 0;
    if (!unsummed && totals->GetSBRS() == stored->GetSBRS() && totals->GetSRE() == stored->GetSRE() &&
        totals->GetYNSE() == stored->GetYNSE() && totals->GetYINGKJSE() == stored->GetYINGKJSE() &&
        totals->GetYBTSE() == stored->GetYBTSE())
        return true;
    if (unsummed)
        stored->SetSBBZ(totals->GetSBBZ());
    stored->SetSBRS(totals->GetSBRS());
    stored->SetSRE(totals->GetSRE());
    stored->SetYNSE(totals->GetYNSE());
    stored->SetYINGKJSE(totals->GetYINGKJSE());
    stored->SetYBTSE(totals->GetYBTSE());
    // The refreshed totals are written again on the next read when this write fails.
    DoSaveDeclareInfo(stored, true);
    return true;
}

void TDeclareManagerCore::SetSDYF(const std::string& sdyf) {
    TraceScope trace(Named("SetSDYF"));
    if (EqualsNoCase(sdyf, sdyf_))
        return;
    sdyf_ = sdyf;
    current_ = LoadData(sdyf_);
}

Ref<IKWO_DeclareInfo> TDeclareManagerCore::NewDeclareInfo() {
    return module_.newRecord();
}

Ref<IKWO_DeclareInfo> TDeclareManagerCore::NewMonthDeclareInfo() {
    TNewDeclaration start;
    start.sdyf = sdyf_;
    start.kjyf = GetSystemBusinessInfo()->GetKJYF();
    if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
        start.kjywrid = agent->GetKJYWRID();
        start.kjywrbm = agent->GetKJYWRBM();
    }
    return module_.newDeclaration(start);
}

int TDeclareManagerCore::SaveDeclareInfo(IKWO_DeclareInfo* info) {
    const std::string kName = Named("SaveDeclareInfo");
    TraceScope trace(kName);
    if (!info || !module_.owns(info)) {
        TraceError(kName + " AItem非" + module_.title + "类型。");
        error_->SetError(1, module_.foreignRecordText);
        return -1;
    }
    return DoSaveDeclareInfo(info, false);
}

int TDeclareManagerCore::DoSaveDeclareInfo(IKWO_DeclareInfo* info, bool autoCreated) {
    const std::string kName = Named("SaveDeclareInfo");
    TraceScope trace(Named("DoSaveDeclareInfo"));
    std::string sql;
    try {
        std::string columns;
        std::string values;
        for (int i = 0; i < info->GetPropCount(); ++i) {
            const int type = info->GetPropDataType(i);
            const std::string text = info->GetPropText(i);
            columns += info->GetPropName(i) + ",";
            values += (type == ptInteger || type == ptCurrency ? text : QuoteSQL(text)) + ",";
        }
        columns += "MARK";
        values += autoCreated ? "-1" : "0";
        // The stored flags decide whether this write is a status change to publish.
        bool publish = false;
        const std::string stored = FormatSQL(
            "SELECT SBBZ, SBFKBZ, KKFKBZ FROM %s WHERE KJYWRID=%d AND SDYF=%q AND SBLX=%d AND SBCS=%d",
            {module_.table, info->GetKJYWRID(), info->GetSDYF(), info->GetSBLX(), info->GetSBCS()});
        Ref<IDBQuery> query = OpenTraced(stored, kName, error_.get());
        if (query && !query->IsEof()) {
            Ref<IDBFields> row = query->GetFields();
            publish = IsStatusChange(info, row->GetField(0)->AsInteger(), row->GetField(1)->AsInteger(),
                                     row->GetField(2)->AsInteger());
        }
        query = nullptr;
        sql = FormatSQL("INSERT OR REPLACE INTO %s(%s) VALUES(%s)", {module_.table, columns, values});
        Ref<IDBCommand> command = GetDBMechanism()->NewCommand();
        TraceSQL(sql);
        if (!command->ExecSQL(sql)) {
            TraceError(IErrorInfo::FormatText("%s 执行SQL【%s】失败，原因：%s。", std::string(kName), sql,
                                              command->GetLastErrorText()));
            error_->SetError(1, kDatabaseFailureText);
            return -1;
        }
        if (publish && !module_.statusBblb.empty())
            Publish(BuildDeclareStatusRecord(info, module_.statusBblb));
        return 0;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return -1;
    }
}

Ref<IKWO_DeclareInfo> TDeclareManagerCore::LoadData(const std::string& sdyf) {
    int rows = 0;
    return LoadMonth(sdyf, rows);
}

bool TDeclareManagerCore::AmendsPaidDeclaration(IKWO_DeclareInfo* info) {
    const std::string sql =
        FormatSQL("SELECT 1 FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SBCS < %d AND KKFKBZ = 1 LIMIT 1",
                  {module_.table, info->GetKJYWRID(), info->GetSDYF(), info->GetSBCS()});
    Ref<IDBQuery> query = OpenTraced(sql, Named("AmendsPaidDeclaration"), error_.get());
    if (!query)
        throw std::runtime_error("读取所得月份的申报记录失败。");
    return !query->IsEof();
}

bool TDeclareManagerCore::FollowStored(IKWO_DeclareInfo* info) {
    const std::string sql = FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SBCS = %d",
                                      {module_.table, info->GetKJYWRID(), info->GetSDYF(), info->GetSBCS()});
    Ref<IDBQuery> query = OpenTraced(sql, Named("FollowStored"), error_.get());
    if (!query)
        return false;
    if (query->IsEof())
        return true;
    Ref<IKWO_DeclareInfo> stored = NewDeclareInfo();
    FillFromRow(stored.get(), query->GetFields().get());
    if (stored->GetSBBZ() != info->GetSBBZ() || stored->GetSBFKBZ() != info->GetSBFKBZ() ||
        stored->GetKKFKBZ() != info->GetKKFKBZ() || stored->GetZFBZ() != info->GetZFBZ())
        TakeOver(info, stored.get());
    return true;
}

Ref<IKWO_DeclareInfo> TDeclareManagerCore::LoadMonth(const std::string& sdyf, int& rows) {
    const std::string kName = Named("LoadData");
    TraceScope trace(kName);
    rows = -1;
    try {
        const int id = CurrentAgentId();
        const std::string sql = FormatSQL(
            "SELECT * FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SBCS = (SELECT MAX(SBCS) FROM %s WHERE "
            "KJYWRID = %d AND SDYF = %q)",
            {module_.table, id, sdyf, module_.table, id, sdyf});
        Ref<IDBQuery> query = OpenTraced(sql, kName, error_.get());
        if (!query)
            return {};
        rows = query->GetRecordCount();
        if (rows != 1) {
            TraceError(IErrorInfo::FormatText("%s 记载申报信息异常，当前结果集：%d。", std::string(kName),
                                              query->GetRecordCount()));
            error_->SetError(1, "加载当前所得月份申报记录异常，请联系服务提供商。");
            return {};
        }
        Ref<IKWO_DeclareInfo> record = NewDeclareInfo();
        FillFromRow(record.get(), query->GetFields().get());
        return record;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return {};
    }
}

int TDeclareManagerCore::LoadData(Ref<IKWO_DeclareInfos>& list) {
    const std::string kName = Named("LoadData");
    TraceScope trace(kName);
    try {
        const int id = CurrentAgentId();
        const std::string sql = FormatSQL(
            "SELECT * FROM %s A WHERE KJYWRID = %d AND SBCS = (SELECT MAX(SBCS) FROM %s B WHERE B.KJYWRID = "
            "%d "
            "AND B.SDYF = A.SDYF) ORDER BY SDYF DESC",
            {module_.table, id, module_.table, id});
        Ref<IDBQuery> query = OpenTraced(sql, kName, error_.get());
        if (!query)
            return -1;
        if (!list)
            list = Ref<IKWO_DeclareInfos>(new TKWO_DeclareInfos);
        list->Clear();
        for (; !query->IsEof(); query->Next()) {
            Ref<IKWO_DeclareInfo> record = NewDeclareInfo();
            FillFromRow(record.get(), query->GetFields().get());
            list->AddDeclareInfo(record.get());
        }
        return 0;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return -1;
    }
}

bool TDeclareManagerCore::IsDeclared() {
    Ref<IKWO_DeclareInfo> info = GetCurrentDeclareInfo();
    return info && info->GetEnabledActions().Contains(daFeedback);
}

void TDeclareManagerCore::ClearCurrentDeclareInfo() {
    current_ = nullptr;
    initialized_ = false;
}

}  // namespace kwo
