// Loading a kind's results for display, and the month's totals into the declaration record.

#include <functional>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/calc/manager/TaxCalcManager.h"
#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo {

namespace {

// The column list both labour parts share, so that they can be loaded together.
constexpr const char* kAccumLabourSelect =
    "SELECT KJYWRID, SDYF, NSRID, SRE, FY, MSSR, 0.0 AS ZXKC, QTKC, 0.0 AS ZXFJKC, KCXMHJ, JCFY, YNSSDE, SL, "
    "SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE, SDXM AS SDZM, '' AS WYID FROM KWO_YKYJ_FGZXJLJJSB "
    "WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM IN (:BXYXY, :ZQJJR)";

std::string IndividualLabourSelect(const std::string& income, const std::string& codeCondition) {
    return "SELECT A.KJYWRID, A.SDYF, A.NSRID, B.SRE, B.FY, B.MSSD AS MSSR, 0.0 AS ZXKC, B.BQQTKCHJ AS QTKC, "
           "0.0 AS ZXFJKC, A.KCXMHJ, A.JCFY, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, "
           "A.YBTSE, B.ZYKCDJZE, B.SDXM AS SDZM, A.WYID FROM KWO_YKYJ_FGZXJJSB A, " +
           income +
           " B WHERE A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM AND "
           "A.WYID = B.WYID AND A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.SDXM " +
           codeCondition;
}

}  // namespace

int TYKYJTaxCalcManager::LoadData(const std::string& sdxm, Ref<IYKYJCalcItems>& items,
                                  Ref<IYKYJCalcItems>& invalid, IProgressView* progress) {
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    const int r = LoadData(sdxm, items, invalid, view.get(), "");
    view->Finish();
    return r;
}

int TYKYJTaxCalcManager::LoadData(const std::string& sdxm, Ref<IYKYJCalcItems>& items,
                                  Ref<IYKYJCalcItems>& invalid, IProgressView* aprogress,
                                  const std::string& params) {
    const std::string name = "TYKYJTaxCalcManager.LoadData";
    TraceScope trace(name);
    try {
        ContextScope scope(*this);
        if (scope.Failed())
            return -1;
        if (!Ctx().codes.IsValid(sdxm)) {
            error_->SetErrorFmt(1, "加载税款数据失败，%s不是有效的所得项目代码。", sdxm);
            TraceError(IErrorInfo::FormatText("TYKYJTaxCalcManager.LoadData 不支持所得项目代码：%s。", sdxm));
            return -1;
        }
        Ref<IProgressView> progress = ProgressViewOrDefault(aprogress);
        progress->Start(kLoadingDataText, 100, "进度");
        if (items)
            items->Clear();
        else
            items = NewCalcItems();
        if (invalid)
            invalid->Clear();
        else
            invalid = NewCalcItems();
        return DoLoadData(sdxm, items.get(), invalid.get(), progress.get(), params);
    } catch (const std::exception& e) {
        ExceptionFailure("LoadData", e.what());
        return -1;
    }
}

int TYKYJTaxCalcManager::DoLoadData(const std::string& sdxm, IYKYJCalcItems* items, IYKYJCalcItems* invalid,
                                    IProgressView*, const std::string& params) {
    try {
        ContextScope scope(*this);
        const CalcCodes& codes = Ctx().codes;
        std::string sql;
        if (SameCode(sdxm, codes.wageGroup)) {
            sql =
                "SELECT KJYWRID, SDYF, NSRID, SRE, MSSR, ZXKC, QTKC, ZXFJKC, KCXMHJ, JCFY, YNSSDE, SL, "
                "SSKCS, YNSE, "
                "JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE FROM KWO_YKYJ_GZXJJSB WHERE KJYWRID = :KJYWRID AND "
                "SDYF = "
                ":SDYF ORDER BY NSRID";
        } else if (SameCode(sdxm, codes.bonus)) {
            sql =
                "SELECT A.KJYWRID, A.SDYF, A.NSRID, B.SRE, B.MSSD AS MSSR, 0.0 AS ZXKC, B.BQQTKCHJ AS QTKC, "
                "0.0 AS "
                "ZXFJKC, A.KCXMHJ, B.JCFY, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, "
                "A.YBTSE, "
                "B.DYGZ, B.DYGZJCFY, B.YGZXJSDYJCFYECE, A.ZYKCDJZE FROM KWO_YKYJ_QNJMXJSB A, " +
                IncomeTableOf(IncomeKind::Bonus) +
                " B WHERE A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = "
                "B.SDXM AND "
                "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.SDXM = :SDXM ORDER BY A.NSRID";
        } else if (SameCode(sdxm, codes.annuity) || SameCode(sdxm, codes.severance) ||
                   SameCode(sdxm, codes.earlyRetire)) {
            const bool annuity = SameCode(sdxm, codes.annuity);
            const bool severance = SameCode(sdxm, codes.severance);
            const std::string calc = annuity     ? kAnnuityCalcTable
                                     : severance ? kSeveranceCalcTable
                                                 : kEarlyRetireCalcTable;
            const std::string income = IncomeTableOf(annuity     ? IncomeKind::Annuity
                                                     : severance ? IncomeKind::Severance
                                                                 : IncomeKind::EarlyRetire);
            sql =
                "SELECT A.KJYWRID, A.SDYF, A.NSRID, B.SRE, B.MSSD AS MSSR, 0.0 AS ZXKC, B.BQQTKCHJ AS QTKC, "
                "0.0 AS "
                "ZXFJKC, A.KCXMHJ, B.JCFY, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, "
                "A.YBTSE, "
                "B.ZYKCDJZE FROM " +
                calc + " A JOIN " + income +
                " B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM "
                "WHERE "
                "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.SDXM = :SDXM ORDER BY A.NSRID";
        } else if (SameCode(sdxm, codes.equity)) {
            sql =
                "SELECT A.KJYWRID, A.SDYF, A.NSRID, B.SRE, B.LJSRE, (B.SRE + B.LJSRE + 0.00) AS SREHJ, "
                "B.MSSD AS "
                "MSSR, B.QT AS KCXMHJ, B.ZYKCDJZE, B.JMSE, B.YKJSE, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, "
                "A.YBTSE, "
                "A.YINGKJSE FROM KWO_YKYJ_GRGQJLSRJSB A JOIN " +
                IncomeTableOf(IncomeKind::Equity) +
                " B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM "
                "WHERE "
                "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.SDXM = :SDXM ORDER BY A.NSRID";
        } else if (SameCode(sdxm, codes.labourGroup)) {
            Ref<IBaseFuncs> funcs = GetBaseFuncs();
            std::string v = funcs ? funcs->GetParamValue(params, "LWBC") : std::string();
            for (char& c : v)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const std::string individual =
                IndividualLabourSelect(IncomeTableOf(IncomeKind::Labour), "IN (:YBLWBC, :QTLWBC)");
            if (v == "ACCUMULATE")
                sql = kAccumLabourSelect;
            else if (v == "INDIVIDUAL")
                sql = individual;
            else if (v.empty())
                sql = std::string(kAccumLabourSelect) + " UNION ALL " + individual;
            else {
                error_->SetErrorFmt(1, "加载税款数据失败，劳务报酬参数【%s】无效。", v);
                return -1;
            }
            sql = "SELECT * FROM (" + sql + ") ORDER BY NSRID, SDZM";
        } else {
            // Author's remuneration and royalties: their rows' own code.
            sql = IndividualLabourSelect(IncomeTableOf(IncomeKind::Labour), "= :SDXM") + " ORDER BY A.NSRID";
        }
        IDBQuery* q = Ctx().statements->Query(sql);
        Ref<IDBParamList> p = q ? q->GetParams() : Ref<IDBParamList>();
        BindInt(p.get(), "KJYWRID", Ctx().agent);
        BindText(p.get(), "SDYF", Ctx().month);
        BindText(p.get(), "BXYXY", codes.insuranceAgent);
        BindText(p.get(), "ZQJJR", codes.securitiesBroker);
        BindText(p.get(), "YBLWBC", codes.labourGeneral);
        BindText(p.get(), "QTLWBC", codes.labourOther);
        BindText(p.get(), "SDXM",
                 codes.IsAuthor(sdxm)    ? codes.authorRow
                 : codes.IsRoyalty(sdxm) ? codes.royaltyRow
                                         : sdxm);
        if (!q || !q->Open()) {
            error_->SetError(1, kDatabaseFailureText);
            TraceError(IErrorInfo::FormatText("TYKYJTaxCalcManager.DoLoadData 执行SQL【%s】失败，原因：%s。",
                                              sql, q ? q->GetLastErrorText() : std::string()));
            return -1;
        }
        Ref<IDBRecord> columns = q->GetRecord();
        Ref<IDBFields> f = q->GetFields();
        const int n = columns->GetCount();
        const bool declared = DeclareManager() && DeclareManager()->IsDeclared();
        ITaxNsrManager* nsr = nullptr;
        for (; !q->IsEof(); q->Next()) {
            Ref<IYKYJCalcItem> record = NewCalcItem(sdxm);
            std::string nsrid;
            for (int i = 0; i < n; ++i) {
                Ref<IDBValue> v = f->GetField(i);
                const std::string column = v->GetFieldName();
                if (column == "NSRID")
                    nsrid = v->AsString();
                if (record->PropExists(column))
                    record->SetPropTextByName(column, v->AsString());
            }
            Ref<INsrItem> payee = record->GetNsrItem();
            if (!payee) {
                // Keeps the id of a payee that is gone, so that its results can still be deleted.
                if (!nsr) {
                    static ITaxNsrManager* cell = nullptr;
                    nsr = GetCachedService(cell, kPayeeManagerUnavailableText);
                }
                Ref<INsrItem> placeholder = nsr->NewNsrItem();
                placeholder->SetNSRID(nsrid);
                placeholder->SetMemo(kVirtualPayee);
                record->SetNsrItem(placeholder.get());
                invalid->Add(record.get());
            } else if (payee->IsAbnormal() && !declared) {
                invalid->Add(record.get());
            } else {
                items->Add(record.get());
            }
        }
        q->Close();
        return 0;
    } catch (const std::exception& e) {
        ExceptionFailure("DoLoadData", e.what());
        return -1;
    }
}

bool TYKYJTaxCalcManager::Summarize(IProgressView* aprogress) {
    TraceScope trace("TYKYJTaxCalcManager.Summarize");
    try {
        Ref<IYKYJDeclareManager> dm = DeclareManager();
        Ref<IYKYJDeclareInfo> info = dm ? dm->NewDeclareInfo() : Ref<IYKYJDeclareInfo>();
        if (!info) {
            if (dm)
                error_->Assign(dm->GetErrorInfo().get());
            else
                error_->SetError(1, "创建申报管理接口失败！");
            return false;
        }
        Ref<IKWO_DeclareInfo> current = dm->GetCurrentDeclareInfo();
        if (!current) {
            error_->Assign(dm->GetErrorInfo().get());
            return false;
        }
        info->AssignFrom(current.get());
        Ref<IProgressView> progress = ProgressViewOrDefault(aprogress);
        if (!DoInit(progress.get()))
            return false;
        if (!DoSummarize(info.get(), progress.get()))
            return false;
        current->AssignFrom(info.get());
        return true;
    } catch (const std::exception& e) {
        ExceptionFailure("Summarize", e.what());
        return false;
    }
}

bool TYKYJTaxCalcManager::DoSummarize(IKWO_DeclareInfo* info, IProgressView*) {
    const std::string name = "TYKYJTaxCalcManager.DoSummarize";
    TraceScope trace(name);
    try {
        ContextScope scope(*this);
        if (!scope.Ok() || !info) {
            error_->SetError(1, kDatabaseFailureText);
            return false;
        }
        const CalcCodes& codes = Ctx().codes;
        const int agent = info->GetKJYWRID();
        const std::string month = info->GetSDYF();
        const std::string wage = IncomeTableOf(IncomeKind::Wage);
        const std::string labour = IncomeTableOf(IncomeKind::Labour);
        const std::string incomes[] = {wage,
                                       labour,
                                       IncomeTableOf(IncomeKind::Bonus),
                                       IncomeTableOf(IncomeKind::Annuity),
                                       IncomeTableOf(IncomeKind::EarlyRetire),
                                       IncomeTableOf(IncomeKind::Severance),
                                       IncomeTableOf(IncomeKind::Equity)};
        // One bound statement per table read; `failed` stops the summary before anything is written.
        bool failed = false;
        // The row of the statement's figures, read by `read` from its fields; nothing once failed.
        auto figures = [&](const std::string& sql, const std::function<void(IDBFields*)>& read) {
            if (failed)
                return;
            IDBQuery* q = Ctx().statements->Query(sql);
            Ref<IDBParamList> p = q ? q->GetParams() : Ref<IDBParamList>();
            BindInt(p.get(), "KJYWRID", agent);
            BindText(p.get(), "SDYF", month);
            BindText(p.get(), "BXYXY", codes.insuranceAgent);
            BindText(p.get(), "ZQJJR", codes.securitiesBroker);
            if (!q || !q->Open()) {
                failed = true;
                error_->SetError(1, kDatabaseFailureText);
                TraceError(
                    IErrorInfo::FormatText("TYKYJTaxCalcManager.DoSummarize 执行SQL【%s】异常，原因：%s。",
                                           sql, q ? q->GetLastErrorText() : std::string()));
                return;
            }
            read(q->GetFields().get());
            q->Close();
        };
        // The sums of several columns of one table come from one reading of the month's rows.
        auto sums = [&](const std::vector<std::string>& columns, const std::string& table,
                        const std::string& cond = "") {
            std::vector<Amount> values(columns.size());
            if (table.empty())
                return values;
            std::string list;
            for (const std::string& column : columns)
                list += (list.empty() ? "SUM(" : ", SUM(") + column + ") + 0.0";
            figures("SELECT " + list + " FROM " + table + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF" + cond,
                    [&](IDBFields* f) {
                        for (size_t i = 0; i < columns.size(); ++i)
                            values[i] = f->GetField(static_cast<int>(i))->AsCurrency();
                    });
            return values;
        };

        // SBRS: every payee with an income row of the month, once.
        std::string payees;
        for (const std::string& t : incomes) {
            if (t.empty())
                continue;
            if (!payees.empty())
                payees += " UNION ";
            payees += "SELECT DISTINCT NSRID FROM " + t + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";
        }
        int count = 0;
        figures("SELECT COUNT(1) AS COUNT FROM (" + payees + ")",
                [&](IDBFields* f) { count = f->GetField(0)->AsInteger(); });
        if (failed)
            return false;
        info->SetSBRS(count);

        // SBRC: the payee entries of every kind, the annuity and the cumulative commissions included.
        int entries = 0;
        if (Ref<IKWO_YKYJ_CategoryManager> cm = GetKWO_YKYJ_CategoryManager()) {
            const Ref<IKWO_YKYJ_TaxItemManager> managers[] = {
                cm->GetTaxItemManagerGZXJ(), cm->GetTaxItemManagerLWBC(),
                cm->GetTaxItemManagerGCSD(), cm->GetTaxItemManagerTXQSYFSD(),
                cm->GetTaxItemManagerQNJ(),  cm->GetTaxItemManagerJCLDHTYCXBC(),
                cm->GetTaxItemManagerTQTX(), cm->GetTaxItemManagerGQJL(),
                cm->GetTaxItemManagerNJLQ(), cm->GetTaxItemManagerLWBCAccumulate()};
            for (const auto& m : managers)
                if (Ref<IKWO_YKYJ_TaxItemManagerEx> ex = Query<IKWO_YKYJ_TaxItemManagerEx>(m))
                    entries += ex->GetSBRC();
        }
        info->SetSBRC(entries);

        // The amounts are the month's figures of every kind. Wages and the cumulative commissions keep
        // year-to-date figures in their calculation tables; their month's share is what this month
        // withholds (YBTSE) with what the month's rows already withheld, and the relief on top of it.
        const std::string accum = " AND SDXM IN (:BXYXY, :ZQJJR)";
        Amount sre;
        Amount ykjse;
        Amount wageYkjse;
        Amount wageJmse;
        for (const std::string& t : incomes) {
            const bool wages = t == wage;
            const std::vector<Amount> v = sums(wages ? std::vector<std::string>{"SRE", "YKJSE", "JMSE"}
                                                     : std::vector<std::string>{"SRE", "YKJSE"},
                                               t);
            sre += v[0];
            ykjse += v[1];
            if (wages) {
                wageYkjse = v[1];
                wageJmse = v[2];
            }
        }
        const char* periodTables[] = {kLabourCalcTable,    kBonusCalcTable,       kAnnuityCalcTable,
                                      kSeveranceCalcTable, kEarlyRetireCalcTable, kEquityCalcTable};
        const std::vector<Amount> labourAccum = sums({"YKJSE", "JMSE"}, labour, accum);
        Amount ybtse = sums({"YBTSE"}, kWageCalcTable)[0] + sums({"YBTSE"}, kLabourAccumCalcTable)[0];
        Amount yingkjse = ybtse + wageYkjse + labourAccum[0];
        Amount ynse = yingkjse + wageJmse + labourAccum[1];
        for (const char* t : periodTables) {
            const std::vector<Amount> v = sums({"YBTSE", "YINGKJSE", "YNSE"}, t);
            ybtse += v[0];
            yingkjse += v[1];
            ynse += v[2];
        }
        if (failed)
            return false;
        info->SetSRE(sre);
        info->SetYNSE(ynse);
        info->SetYINGKJSE(yingkjse);
        info->SetYKJSE(ykjse);
        info->SetYBTSE(ybtse);
        Ref<IYKYJDeclareManager> dm = DeclareManager();
        if (!dm || dm->SaveDeclareInfo(info) != 0) {
            if (dm)
                error_->Assign(dm->GetErrorInfo().get());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        ExceptionFailure("DoSummarize", e.what());
        return false;
    }
}

}  // namespace kwo
