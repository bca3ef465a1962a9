#include "declaring/MonthTotals.h"

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

std::string SumOf(bool carried, const char* column) {
    return carried ? std::string("SUM(") + column + ") + 0.0" : std::string("0.0");
}

// Opens the statement over the agent's month; false with the traced database failure.
bool OpenMonth(const Ref<IDBQuery>& query, const std::string& sql, int kjywrid, const std::string& sdyf,
               IErrorInfo* error, int code, const std::string& traceName) {
    query->SetSQL(sql);
    Ref<IDBParamList> params = query->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(kjywrid);
    params->ParamByName("SDYF")->SetAsString(sdyf);
    if (query->Open())
        return true;
    TraceError(IErrorInfo::FormatText(kSqlFailureTracePattern, traceName, sql, query->GetLastErrorText()));
    error->SetError(code, kDatabaseFailureText);
    return false;
}

}  // namespace

bool ReadMonthTotals(const TMonthRows& rows, int kjywrid, const std::string& sdyf, TMonthTotals& totals,
                     IErrorInfo* error, int code, const std::string& traceName) {
    totals = TMonthTotals();
    // Without a table there are no rows to count (and an empty union is no statement).
    if (rows.tables.empty())
        return true;
    const TMonthColumns& c = rows.columns;
    const std::string sums = "SELECT COUNT(1), SUM(SRE) + 0.0, SUM(YNSE) + 0.0, " +
                             SumOf(c.yingkjse, "YINGKJSE") + ", " + SumOf(c.ykjse, "YKJSE") + ", " +
                             SumOf(c.ybtse, "YBTSE");
    std::string payees;
    std::string amounts;
    for (const std::string& table : rows.tables) {
        const std::string where = " FROM " + table + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";
        payees += (payees.empty() ? "" : " UNION ALL ") + ("SELECT NSRID" + where);
        amounts += (amounts.empty() ? "" : " UNION ALL ") + (sums + where);
    }
    Ref<IDBMechanism> db = GetDBMechanism();
    Ref<IDBQuery> persons = db->NewQuery();
    if (!OpenMonth(persons, "SELECT COUNT(DISTINCT NSRID) FROM (" + payees + ")", kjywrid, sdyf, error, code,
                   traceName))
        return false;
    Ref<IDBQuery> query = db->NewQuery();
    if (!OpenMonth(query, amounts, kjywrid, sdyf, error, code, traceName))
        return false;
    totals.persons = persons->GetFields()->GetField(0)->AsInteger();
    for (; !query->IsEof(); query->Next()) {
        Ref<IDBFields> f = query->GetFields();
        totals.rows += f->GetField(0)->AsInteger();
        totals.sre += f->GetField(1)->AsCurrency();
        totals.ynse += f->GetField(2)->AsCurrency();
        totals.yingkjse += f->GetField(3)->AsCurrency();
        totals.ykjse += f->GetField(4)->AsCurrency();
        totals.ybtse += f->GetField(5)->AsCurrency();
    }
    return true;
}

void ApplyMonthTotals(IKWO_DeclareInfo* info, const TMonthTotals& totals, const TMonthColumns& columns) {
    const Amount yingkjse = columns.yingkjse ? totals.yingkjse.Round(2) : totals.ynse.Round(2);
    const Amount ybtse = columns.ybtse ? totals.ybtse.Round(2) : Amount();
    Amount ykjse;
    if (columns.ykjse)
        ykjse = totals.ykjse.Round(2);
    else if (columns.ybtse)
        ykjse = yingkjse - ybtse;
    info->SetSBRS(totals.persons);
    info->SetSBRC(totals.rows);
    info->SetSRE(totals.sre.Round(2));
    info->SetYNSE(totals.ynse.Round(2));
    info->SetYINGKJSE(yingkjse);
    info->SetYKJSE(ykjse);
    info->SetYBTSE(columns.ybtse ? ybtse : yingkjse - ykjse);
}

std::function<bool(IKWO_DeclareInfo*, IErrorInfo*, bool)> MonthTotalsHook(TMonthRows rows,
                                                                          std::string traceName) {
    return [rows = std::move(rows), traceName = std::move(traceName)](IKWO_DeclareInfo* info,
                                                                      IErrorInfo* error, bool rowsRequired) {
        TMonthTotals totals;
        if (!ReadMonthTotals(rows, info->GetKJYWRID(), info->GetSDYF(), totals, error, 1000002, traceName))
            return false;
        if (rowsRequired && totals.rows == 0) {
            error->SetError(kNoMonthRowsCode, kNoMonthRowsText);
            return false;
        }
        info->SetSBBZ(1);
        info->SetSBFKBZ(0);
        ApplyMonthTotals(info, totals, rows.columns);
        return true;
    };
}

std::function<bool(IKWO_DeclareInfo*, IErrorInfo*)> SummarizeTotals(std::function<TMonthRows()> rows,
                                                                    std::string traceName) {
    return [rows = std::move(rows), traceName = std::move(traceName)](IKWO_DeclareInfo* copy,
                                                                      IErrorInfo* error) {
        const TMonthRows tables = rows();
        TMonthTotals totals;
        if (!ReadMonthTotals(tables, copy->GetKJYWRID(), copy->GetSDYF(), totals, error, 1, traceName))
            return false;
        ApplyMonthTotals(copy, totals, tables.columns);
        return true;
    };
}

bool SummarizeMonth(const TDeclareModule& module, std::function<TMonthRows()> rows,
                    const TSummarizeEntry& entry, const std::function<Ref<IKWO_DeclareManager>()>& manager,
                    IKWO_DeclareInfo* info, IErrorInfo* error) {
    TraceScope trace(entry.scope);
    if (!info) {
        TraceError(std::string(entry.name) + " ADeclare = nil");
        error->SetError(1, "未指定申报信息。");
        return false;
    }
    if (entry.foreignText && !module.owns(info)) {
        TraceError(std::string(entry.name) + " not a record of the module");
        error->SetError(1, entry.foreignText);
        return false;
    }
    return SummarizeRecord(module, entry, info, error, manager, SummarizeTotals(std::move(rows), entry.name));
}

}  // namespace kwo
