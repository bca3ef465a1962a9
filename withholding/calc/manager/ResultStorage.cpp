// Writing, unflagging and removing results in the calculation tables. Values go in as bound
// parameters; only table names (the program's own) are part of the statement texts.

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "withholding/calc/manager/PayeeTransaction.h"
#include "withholding/calc/manager/RecordFields.h"
#include "withholding/calc/manager/TaxCalcManager.h"

namespace kwo {

namespace {

constexpr const char* kDBFailure = "执行数据库操作失败，请联系服务商。";

// The columns of each calculation table, in the order of its statement.
const std::vector<std::string> kWageColumns = {
    "KJYWRID", "SDYF", "NSRID", "SRE",  "MSSR", "ZXKC",     "QTKC",  "ZXFJKC", "KCXMHJ",  "JCFY",
    "YNSSDE",  "SL",   "SSKCS", "YNSE", "JMSE", "YINGKJSE", "YKJSE", "YBTSE",  "ZYKCDJZE"};
const std::vector<std::string> kBonusColumns = {
    "KJYWRID", "SDYF", "NSRID",    "SDXM",  "KCXMHJ",   "JCFY", "YNSSDE",   "SL",
    "SSKCS",   "YNSE", "YINGKJSE", "YBTSE", "ZYKCDJZE", "DYGZ", "DYGZJCFY", "YGZXJSDYJCFYECE"};
const std::vector<std::string> kSpreadColumns = {"KJYWRID",  "SDYF",   "NSRID",   "SDXM",  "KCXMHJ",
                                                 "JCFY",     "YNSSDE", "SL",      "SSKCS", "YNSE",
                                                 "YINGKJSE", "YBTSE",  "ZYKCDJZE"};
const std::vector<std::string> kEquityColumns = {"KJYWRID", "SDYF",  "NSRID", "SDXM",  "YNSSDE",
                                                 "SL",      "SSKCS", "YNSE",  "YBTSE", "YINGKJSE"};
const std::vector<std::string> kAccumLabourColumns = {
    "KJYWRID", "SDYF",  "SDXM", "NSRID", "SRE",      "MSSR",  "QTKC",  "KCXMHJ",   "JCFY", "YNSSDE",
    "SL",      "SSKCS", "YNSE", "JMSE",  "YINGKJSE", "YKJSE", "YBTSE", "ZYKCDJZE", "FY"};
const std::vector<std::string> kLabourColumns = {"KJYWRID",  "SDYF",   "NSRID",    "SDXM",  "KCXMHJ",
                                                 "JCFY",     "YNSSDE", "SL",       "SSKCS", "YNSE",
                                                 "YINGKJSE", "YBTSE",  "ZYKCDJZE", "WYID"};
const std::vector<std::string> kSplitColumns = {
    "KJYWRID", "SDYF", "NSRID", "SDXM", "SRE",  "MSSR",     "ZXKC",  "ZXFJKC", "QTKC",   "JCFY",
    "YNSSDE",  "SL",   "SSKCS", "YNSE", "JMSE", "YINGKJSE", "YKJSE", "YBTSE",  "SBSJBZ", "ZYKCDJZE"};

std::string InsertText(const char* verb, const std::string& table, const std::vector<std::string>& columns) {
    std::string names;
    std::string values;
    for (const std::string& c : columns) {
        if (!names.empty()) {
            names += ", ";
            values += ", ";
        }
        names += c;
        values += ":" + c;
    }
    return std::string(verb) + " INTO " + table + "(" + names + ") VALUES(" + values + ")";
}

// Binds the columns from the record's published properties; the parameters are in column order.
void BindColumns(IDBParamList* params, IBusinessObject* record, const std::vector<std::string>& columns,
                 int kjywrid, const std::string& sdyf, const std::string& nsrid, const std::string& sdxm) {
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        Ref<IDBParam> p = params->GetParam(i);
        if (!p)
            continue;
        const std::string& c = columns[static_cast<size_t>(i)];
        if (c == "KJYWRID")
            p->SetAsInt64(kjywrid);
        else if (c == "SDYF")
            p->SetAsString(sdyf);
        else if (c == "NSRID")
            p->SetAsString(nsrid);
        else if (c == "SDXM")
            p->SetAsString(sdxm);
        else if (c == "WYID")
            p->SetAsString(TextOf(record, c));
        else if (c == "SBSJBZ")
            p->SetAsInt64(IntegerOf(record, "Status"));
        else
            p->SetAsCurrency(AmountOf(record, c).Round(2));
    }
}

}  // namespace

int TYKYJTaxCalcManager::SaveCalcTax(IYKYJCalcItem* record) {
    ContextScope scope(*this);
    if (!scope.Ok() || !record) {
        error_->SetError(1, kDBFailure);
        return -1;
    }
    const CalcCodes& codes = Ctx().codes;
    const std::string sdxm = record->GetSDXM();
    const std::string sdzm = record->GetSDZM();
    const std::vector<std::string>* columns = &kLabourColumns;
    std::string table = kLabourCalcTable;
    std::string code = sdzm.empty() ? sdxm : sdzm;
    if (SameCode(sdxm, codes.wageGroup)) {
        columns = &kWageColumns;
        table = kWageCalcTable;
        code = sdxm;
    } else if (SameCode(sdxm, codes.bonus)) {
        columns = &kBonusColumns;
        table = kBonusCalcTable;
        code = sdxm;
    } else if (SameCode(sdxm, codes.annuity) || SameCode(sdxm, codes.severance) ||
               SameCode(sdxm, codes.earlyRetire)) {
        columns = &kSpreadColumns;
        table = SameCode(sdxm, codes.annuity)     ? kAnnuityCalcTable
                : SameCode(sdxm, codes.severance) ? kSeveranceCalcTable
                                                  : kEarlyRetireCalcTable;
        code = sdxm;
    } else if (SameCode(sdxm, codes.equity)) {
        columns = &kEquityColumns;
        table = kEquityCalcTable;
        code = sdxm;
    } else if (SameCode(sdxm, codes.labourGroup) && codes.IsAccumulatedLabour(sdzm)) {
        columns = &kAccumLabourColumns;
        table = kLabourAccumCalcTable;
        code = sdzm;
    }
    const std::string sql = InsertText("INSERT OR REPLACE", table, *columns);
    IDBCommand* cmd = Ctx().statements->Command(sql);
    if (!cmd) {
        DatabaseFailure("SaveCalcTax", sql, Ctx().db->GetLastErrorText());
        return -1;
    }
    Ref<IDBParamList> params = cmd->GetParams();
    BindColumns(params.get(), record, *columns, record->GetKJYWRID(), record->GetSDYF(), record->GetNSRID(),
                code);
    if (!cmd->Execute()) {
        DatabaseFailure("SaveCalcTax", sql, cmd->GetLastErrorText());
        return -1;
    }
    return 0;
}

int TYKYJTaxCalcManager::SaveSplitTax(IYKYJSplitItems* items) {
    if (!items || items->GetCount() == 0)
        return -1;
    ContextScope scope(*this);
    if (scope.Failed())
        return -1;
    Ref<IYKYJSplitItem> first = items->GetSplitItem(0);
    const std::string del = std::string("DELETE FROM ") + kWageSplitTable +
                            " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID";
    IDBCommand* cmd = Ctx().statements->Command(del);
    if (!cmd) {
        DatabaseFailure("SaveSplitTax", del, Ctx().db->GetLastErrorText());
        return -1;
    }
    Ref<IDBParamList> params = cmd->GetParams();
    BindInt(params.get(), "KJYWRID", first->GetKJYWRID());
    BindText(params.get(), "SDYF", first->GetSDYF());
    BindText(params.get(), "NSRID", first->GetNSRID());
    if (!cmd->Execute()) {
        DatabaseFailure("SaveSplitTax", del, cmd->GetLastErrorText());
        return -1;
    }
    const std::string ins = InsertText("INSERT", kWageSplitTable, kSplitColumns);
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IYKYJSplitItem> item = items->GetSplitItem(i);
        IDBCommand* insert = Ctx().statements->Command(ins);
        Ref<IDBParamList> p = insert->GetParams();
        BindColumns(p.get(), item.get(), kSplitColumns, item->GetKJYWRID(), item->GetSDYF(), item->GetNSRID(),
                    item->GetSDXM());
        if (!insert->Execute()) {
            DatabaseFailure("SaveSplitTax", ins, insert->GetLastErrorText());
            return -1;
        }
    }
    return 0;
}

int TYKYJTaxCalcManager::DoRelativeAction(const std::string& nsrid, const std::string& sdxm,
                                          const std::string& sdzm, const std::string& wyid) {
    ContextScope scope(*this);
    if (scope.Failed())
        return -1;
    const CalcCodes& codes = Ctx().codes;
    IncomeKind kind = IncomeKind::Labour;
    if (SameCode(sdxm, codes.wageGroup))
        kind = IncomeKind::Wage;
    else if (SameCode(sdxm, codes.bonus))
        kind = IncomeKind::Bonus;
    else if (SameCode(sdxm, codes.annuity))
        kind = IncomeKind::Annuity;
    else if (SameCode(sdxm, codes.severance))
        kind = IncomeKind::Severance;
    else if (SameCode(sdxm, codes.earlyRetire))
        kind = IncomeKind::EarlyRetire;
    else if (SameCode(sdxm, codes.equity))
        kind = IncomeKind::Equity;
    // Only what was computed loses its flag: a labour row by its code (and WYID), earlier-period rows
    // only of the codes of the kind, so that a row that failed, or a kind still to come, keeps its flag.
    std::string incomeCondition;
    std::string previousCondition;
    std::string code = sdxm;
    if (kind == IncomeKind::Wage) {
        previousCondition = " AND SUBSTR(SDXM, 1, 2) = '01'";
    } else if (kind == IncomeKind::Labour) {
        if (!sdzm.empty()) {
            code = sdzm;
            incomeCondition = " AND SDXM = :SDXM";
            if (!wyid.empty())
                incomeCondition += " AND WYID = :WYID";
            previousCondition = " AND SDXM = :SDXM";
        } else {
            previousCondition = " AND SUBSTR(SDXM, 1, 2) IN ('04', '05', '06')";
        }
    } else {
        previousCondition = " AND SDXM = :SDXM";
    }
    const std::string where = " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID AND GXBZ <> 0";
    const std::string sql = "UPDATE " + IncomeTableOf(kind) + " SET GXBZ = 0" + where + incomeCondition +
                            ";UPDATE " + kPreviousTable + " SET GXBZ = 0" + where + previousCondition;
    IDBCommand* cmd = Ctx().statements->Command(sql);
    if (!cmd) {
        DatabaseFailure("DoRelativeAction", sql, Ctx().db->GetLastErrorText());
        return -1;
    }
    Ref<IDBParamList> params = cmd->GetParams();
    BindInt(params.get(), "KJYWRID", Ctx().agent);
    BindText(params.get(), "SDYF", Ctx().month);
    BindText(params.get(), "NSRID", nsrid);
    BindText(params.get(), "SDXM", code);
    BindText(params.get(), "WYID", wyid);
    if (!cmd->Execute()) {
        error_->SetError(1, kDBFailure);
        TraceError("TYKYJTaxCalcManager.DoRelativeAction 执行SQL【" + sql + "】失败，原因：" +
                   cmd->GetLastErrorText() + "。");
        return -1;
    }
    return 0;
}

bool TYKYJTaxCalcManager::CleanDirtyData(const std::string& sdyf, IProgressView* aprogress) {
    const std::string name = "TYKYJTaxCalcManager.CleanDirtyData";
    TraceScope trace(name);
    Ref<IProgressView> progress = ProgressViewOrDefault(aprogress);
    try {
        ContextScope scope(*this);
        if (!scope.Ok()) {
            error_->SetError(1, "初始化数据失败。");
            return false;
        }
        TPayeeTransaction tx(Ctx().db.get());
        if (!tx.Started()) {
            error_->SetError(1, "初始化数据失败。");
            TraceError(name + " 执行SQL【BEGIN】异常，原因：" + tx.Error() + "。");
            return false;
        }
        const std::vector<CleanEntry> entries = CleanEntries(Ctx().codes);
        const int n = static_cast<int>(entries.size());
        for (int i = 0; i < n; ++i) {
            const CleanEntry& e = entries[static_cast<size_t>(i)];
            const std::string income = IncomeTableOf(e.incomeKind);
            if (income.empty())
                continue;
            const std::string cond = e.codes.empty() ? "" : " AND SDXM = :SDXM";
            const std::string sql = "DELETE FROM " + e.calcTable +
                                    " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF" + cond +
                                    " AND NSRID NOT IN (SELECT NSRID FROM " + income +
                                    " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF" + cond + ")";
            IDBCommand* cmd = Ctx().statements->Command(sql);
            Ref<IDBParamList> params = cmd ? cmd->GetParams() : Ref<IDBParamList>();
            BindInt(params.get(), "KJYWRID", Ctx().agent);
            BindText(params.get(), "SDYF", sdyf);
            if (!e.codes.empty())
                BindText(params.get(), "SDXM", e.codes.front());
            if (!cmd || !cmd->Execute()) {
                error_->SetError(1, "初始化数据失败。");
                TraceError(name + " 执行SQL【" + sql + "】异常，原因：" +
                           (cmd ? cmd->GetLastErrorText() : Ctx().db->GetLastErrorText()) + "。");
                tx.Rollback();
                return false;
            }
            const int position = (i + 1) * 100 / n;
            if (position != progress->GetPosition())
                progress->SetPosition(position);
        }
        if (!tx.Commit()) {
            error_->SetError(1, "初始化数据失败。");
            TraceError(name + " 执行SQL【COMMIT】异常，原因：" + tx.Error() + "。");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        ExceptionFailure("CleanDirtyData", e.what());
        return false;
    }
}

int TYKYJTaxCalcManager::DeleteInvalidItems(IYKYJCalcItems* items) {
    const std::string name = "TYKYJTaxCalcManager.DeleteInvalidItems";
    TraceScope trace(name);
    if (!items || items->GetCount() == 0) {
        error_->SetError(1, "未指定待删除数据。");
        TraceError(IErrorInfo::FormatText("TYKYJTaxCalcManager.DeleteInvalidItems 参数AItems = nil【%s】",
                                          items ? "True" : "False"));
        return -1;
    }
    std::string lines;
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IYKYJCalcItem> record = items->GetCalcItem(i);
        std::string message;
        if (record && !DoDeleteInvalidItem(record.get(), message)) {
            if (!lines.empty())
                lines += "\r\n";
            lines += message;
        }
    }
    if (lines.empty())
        return 0;
    error_->SetError(1, lines);
    return 1;
}

bool TYKYJTaxCalcManager::DoDeleteInvalidItem(IYKYJCalcItem* record, std::string& message) {
    try {
        Ref<INsrItem> payee = record->GetNsrItem();
        if (payee && payee->GetMemo() != kVirtualPayee && !payee->IsAbnormal()) {
            Ref<IZZLXCodeDict> zzlx = GetZZLXCodeDict();
            message = IErrorInfo::FormatText(
                "姓名【%s】证照类型【%s】证照号码【%s】税款数据有效，不可删除。", payee->GetXM(),
                zzlx ? zzlx->GetNameByCode(payee->GetZZLX()) : payee->GetZZLX(), payee->GetZZHM());
            return false;
        }
        ContextScope scope(*this);
        if (!scope.Ok()) {
            message = kDBFailure;
            return false;
        }
        const CalcCodes& codes = Ctx().codes;
        const std::string sdxm = record->GetSDXM();
        const std::string sdzm = record->GetSDZM();
        // Each kind's result lives in its own table; labour results by their row code (and WYID).
        std::vector<std::string> tables;
        std::string cond;
        std::string code = sdxm;
        if (SameCode(sdxm, codes.wageGroup)) {
            tables = {kWageSplitTable, kWageCalcTable};
        } else if (SameCode(sdxm, codes.bonus)) {
            tables = {kBonusCalcTable};
            cond = " AND SDXM = :SDXM";
        } else if (SameCode(sdxm, codes.annuity) || SameCode(sdxm, codes.severance) ||
                   SameCode(sdxm, codes.earlyRetire) || SameCode(sdxm, codes.equity)) {
            tables = {SameCode(sdxm, codes.annuity)       ? kAnnuityCalcTable
                      : SameCode(sdxm, codes.severance)   ? kSeveranceCalcTable
                      : SameCode(sdxm, codes.earlyRetire) ? kEarlyRetireCalcTable
                                                          : kEquityCalcTable};
            cond = " AND SDXM = :SDXM";
        } else {
            code = sdzm.empty() ? sdxm : sdzm;
            tables = {codes.IsAccumulatedLabour(code) ? kLabourAccumCalcTable : kLabourCalcTable};
            cond = " AND SDXM = :SDXM";
            if (!codes.IsAccumulatedLabour(code) && !record->GetWYID().empty())
                cond += " AND WYID = :WYID";
        }
        std::string sql;
        for (const std::string& t : tables) {
            if (!sql.empty())
                sql += ";";
            sql +=
                "DELETE FROM " + t + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID" + cond;
        }
        TPayeeTransaction tx(Ctx().db.get());
        IDBCommand* cmd = Ctx().statements->Command(sql);
        Ref<IDBParamList> params = cmd ? cmd->GetParams() : Ref<IDBParamList>();
        BindInt(params.get(), "KJYWRID", Ctx().agent);
        BindText(params.get(), "SDYF", record->GetSDYF());
        BindText(params.get(), "NSRID", TextOf(record, "NSRID"));
        BindText(params.get(), "SDXM", code);
        BindText(params.get(), "WYID", record->GetWYID());
        if (!tx.Started() || !cmd || !cmd->Execute()) {
            message = kDBFailure;
            TraceError("TYKYJTaxCalcManager.DoDeleteInvalidItem 执行SQL【" + sql + "】异常，原因：" +
                       (cmd ? cmd->GetLastErrorText() : tx.Error()) + "。");
            tx.Rollback();
            return false;
        }
        if (!tx.Commit()) {
            message = kDBFailure;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        ExceptionFailure("DoDeleteInvalidItem", e.what());
        message = error_->GetErrorMsg();
        return false;
    }
}

}  // namespace kwo
