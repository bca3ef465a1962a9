// The calculations of one payee: wages (cumulative over the year, split over the payee's wage items),
// labour, author's and royalty remuneration (one record per row) and the annual one-off bonus.
//
// Each payee's writes happen in a savepoint of their own (TPayeeTransaction): a payee that fails
// leaves nothing behind, and under a month run the other payees' work stays.

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "withholding/calc/manager/PayeeTransaction.h"
#include "withholding/calc/manager/TaxCalcManager.h"

namespace kwo {

namespace {

constexpr const char* kWageRows =
    "SELECT SDXM, SRE, MSSD, BQZXKCHJ, BQZXFJKCHJ, BQQTKCHJ, JMSE, YKJSE, ZNJYZC, ZFDKLXZC, ZFZJZC, SYLRZC, "
    "JXJYZC, ZYKCDJZE, ZXFJKCHJLJ FROM %TABLE% WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID";
constexpr const char* kNonWageRows =
    "SELECT SDXM, SRE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, FY, GXBZ, WYID FROM %TABLE% WHERE KJYWRID = "
    ":KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID";
constexpr const char* kBonusRows =
    "SELECT SDXM, SRE, DYGZ, DYGZJCFY, YGZXJSDYJCFYECE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE FROM %TABLE% "
    "WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID AND GXBZ = 1";

std::string WithTable(const char* pattern, const std::string& table, const std::string& tail) {
    std::string sql = pattern;
    sql.replace(sql.find("%TABLE%"), 7, table);
    return sql + tail;
}

std::string WithLineEnd(std::string line) {
    if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0)
        line += "\r\n";
    return line;
}

}  // namespace

bool TYKYJTaxCalcManager::SaveAndUnflag(IYKYJCalcItem* record, const std::string& sdzm,
                                        const std::string& wyid) {
    TPayeeTransaction tx(Ctx().db.get(), blockSpoilt_);
    if (!tx.Started()) {
        DatabaseFailure("SaveCalcTax", "BEGIN", tx.Error());
        return false;
    }
    if (SaveCalcTax(record) == 0 &&
        DoRelativeAction(record->GetNSRID(), record->GetSDXM(), sdzm, wyid) == 0) {
        if (tx.Commit())
            return true;
        DatabaseFailure("SaveCalcTax", "COMMIT", tx.Error());
        return false;
    }
    tx.Rollback();
    return false;
}

int TYKYJTaxCalcManager::DoCalcSingleNsrForWage(const std::string& nsrid, IYKYJPreviousTaxItems* previous) {
    const std::string name = "TYKYJTaxCalcManager.DoCalcSingleNsrForWage";
    try {
        ContextScope scope(*this);
        if (!scope.Ok()) {
            error_->SetError(1, "执行数据库操作失败，请联系服务商。");
            return -1;
        }
        const CalcCodes& codes = Ctx().codes;
        Ref<INsrItem> payee = FindPayee(nsrid);
        if (!payee) {
            error_->SetErrorFmt(1, "NSRID：%s无对应人员。", nsrid);
            TraceError(name + " " + error_->GetErrorMsg());
            return -1;
        }
        const std::string sql = WithTable(kWageRows, IncomeTableOf(IncomeKind::Wage), "");
        IDBQuery* q = Ctx().statements->Query(sql);
        Ref<IDBParamList> params = q ? q->GetParams() : Ref<IDBParamList>();
        BindInt(params.get(), "KJYWRID", Ctx().agent);
        BindText(params.get(), "SDYF", Ctx().month);
        BindText(params.get(), "NSRID", nsrid);
        if (!q || !q->Open()) {
            DatabaseFailure("DoCalcSingleNsrForWage", sql, q ? q->GetLastErrorText() : std::string());
            return -1;
        }
        Ref<IYKYJCalcItem> record = NewCalcItem(codes.wageGroup);
        record->SetNsrItem(payee.get());
        Ref<TYKYJSplitItems> splits(new TYKYJSplitItems);
        Amount incomeTotal;
        Ref<IDBFields> f = q->GetFields();
        const int rows = q->GetRecordCount();
        for (; !q->IsEof(); q->Next()) {
            const std::string sdxm = f->FieldByName("SDXM")->AsString();
            // Rows of one item (several periods of the month) make one split item.
            Ref<IYKYJSplitItem> split = splits->FindBySDXM(sdxm);
            if (!split) {
                split = Ref<IYKYJSplitItem>(new TYKYJSplitItem);
                split->SetKJYWRID(Ctx().agent);
                split->SetNsrItem(payee.get());
                split->SetSDYF(Ctx().month);
                split->SetSDXM(sdxm);
                split->SetStatus(0);
                splits->Add(split.get());
            }
            const Amount sre = f->FieldByName("SRE")->AsCurrency();
            const Amount mssr = f->FieldByName("MSSD")->AsCurrency();
            const Amount zxkc = f->FieldByName("BQZXKCHJ")->AsCurrency();
            const Amount qtkc = f->FieldByName("BQQTKCHJ")->AsCurrency();
            const Amount jmse = f->FieldByName("JMSE")->AsCurrency();
            const Amount ykjse = f->FieldByName("YKJSE")->AsCurrency();
            const Amount zykcdjze = f->FieldByName("ZYKCDJZE")->AsCurrency();
            const Amount zxfjkc = f->FieldByName("ZXFJKCHJLJ")->AsCurrency();
            split->SetSRE(split->GetSRE() + sre);
            split->SetMSSR(split->GetMSSR() + mssr);
            split->SetZXKC(split->GetZXKC() + zxkc);
            split->SetQTKC(split->GetQTKC() + qtkc);
            split->SetJMSE(split->GetJMSE() + jmse);
            split->SetYKJSE(split->GetYKJSE() + ykjse);
            split->SetZYKCDJZE(split->GetZYKCDJZE() + zykcdjze);
            split->SetZXFJKC(split->GetZXFJKC() + zxfjkc);
            incomeTotal += sre;
            record->SetSRE(record->GetSRE() + sre);
            record->SetMSSR(record->GetMSSR() + mssr);
            record->SetZXKC(record->GetZXKC() + zxkc);
            record->SetZXFJKC(record->GetZXFJKC() + zxfjkc);
            record->SetQTKC(record->GetQTKC() + qtkc);
            record->SetJMSE(record->GetJMSE() + jmse);
            record->SetYKJSE(record->GetYKJSE() + ykjse);
            record->SetZYKCDJZE(record->GetZYKCDJZE() + zykcdjze);
        }
        q->Close();
        if (rows == 0) {
            TPayeeTransaction tx(Ctx().db.get(), blockSpoilt_);
            const int r = DoRelativeAction(nsrid, codes.wageGroup, "", "");
            if (r == 0 ? tx.Commit() : (tx.Rollback(), false))
                return 0;
            return -1;
        }
        for (int i = 0, n = previous ? previous->GetCount() : 0; i < n; ++i) {
            Ref<IYKYJPreviousTaxItem> item = previous->GetPreviousTaxItem(i);
            if (!item || !CalcCodes::IsWageFamily(item->GetSDXM()) || item->GetNSRID() != nsrid)
                continue;
            record->SetSRE(record->GetSRE() + item->GetSRE());
            record->SetMSSR(record->GetMSSR() + item->GetMSSR());
            record->SetZXKC(record->GetZXKC() + item->GetZXKC());
            record->SetQTKC(record->GetQTKC() + item->GetQTKC());
            record->SetJMSE(record->GetJMSE() + item->GetJMSE());
            record->SetYKJSE(record->GetYKJSE() + item->GetYKJSE());
            record->SetZYKCDJZE(record->GetZYKCDJZE() + item->GetZYKCDJZE());
            record->SetKCXMHJ(record->GetKCXMHJ() + item->GetZXKC() + item->GetZXFJKC() + item->GetQTKC());
            Ref<IYKYJSplitItem> split = splits->FindBySDXM(item->GetSDXM());
            if (!split) {
                split = Ref<IYKYJSplitItem>(new TYKYJSplitItem);
                split->SetKJYWRID(item->GetKJYWRID());
                split->SetSDXM(item->GetSDXM());
                split->SetNsrItem(payee.get());
                split->SetSDYF(Ctx().month);
                split->SetStatus(1);
                splits->Add(split.get());
            }
            incomeTotal += item->GetSRE();
            split->SetSRE(split->GetSRE() + item->GetSRE());
            split->SetMSSR(split->GetMSSR() + item->GetMSSR());
            split->SetZXKC(split->GetZXKC() + item->GetZXKC());
            split->SetQTKC(split->GetQTKC() + item->GetQTKC());
            split->SetJMSE(split->GetJMSE() + item->GetJMSE());
            split->SetYKJSE(split->GetYKJSE() + item->GetYKJSE());
            split->SetZYKCDJZE(split->GetZYKCDJZE() + item->GetZYKCDJZE());
        }
        if (record->CalcTax() != 0) {
            error_->Assign(record->GetLastError().get());
            if (error_->GetErrorMsg().empty())
                error_->SetErrorFmt(1, "姓名【%s】证照类型【%s】证照号码【%s】计算工资薪金所得税款失败。",
                                    payee->GetXM(), payee->GetZZLX(), payee->GetZZHM());
            return -1;
        }
        std::string minCode;
        FilteMinSDXM(splits.get(), minCode);
        if (splits->GetCount() == 0)
            return -1;
        SpreadSplitResults(record.get(), splits.get(), incomeTotal);
        TPayeeTransaction tx(Ctx().db.get(), blockSpoilt_);
        if (!tx.Started()) {
            DatabaseFailure("DoCalcSingleNsrForWage", "BEGIN", tx.Error());
            return -1;
        }
        if (SaveCalcTax(record.get()) == 0 && SaveSplitTax(splits.get()) == 0 &&
            DoRelativeAction(nsrid, codes.wageGroup, "", "") == 0) {
            if (tx.Commit())
                return 0;
            DatabaseFailure("DoCalcSingleNsrForWage", "COMMIT", tx.Error());
            return -1;
        }
        tx.Rollback();
        return -1;
    } catch (const std::exception& e) {
        ExceptionFailure("DoCalcSingleNsrForWage", e.what());
        return -1;
    }
}

int TYKYJTaxCalcManager::DoCalcSingleNsrForNonWage(const std::string& nsrid, int& total, int& failed,
                                                   const std::string& sdxm, IYKYJPreviousTaxItems* previous) {
    const std::string name = "TYKYJTaxCalcManager.DoCalcSingleNsrForNonWage";
    total = 0;
    failed = 0;
    try {
        ContextScope scope(*this);
        if (!scope.Ok()) {
            error_->SetError(1, "执行数据库操作失败，请联系服务商。");
            return -1;
        }
        const CalcCodes& codes = Ctx().codes;
        Ref<INsrItem> payee = FindPayee(nsrid);
        if (!payee) {
            error_->SetErrorFmt(1, "NSRID：%s无对应人员。", nsrid);
            TraceError(name + " " + error_->GetErrorMsg());
            return -1;
        }
        const std::string sql =
            WithTable(kNonWageRows, IncomeTableOf(IncomeKind::Labour),
                      sdxm.empty() ? " ORDER BY SDXM, WYID" : " AND SDXM = :SDXM ORDER BY WYID");
        IDBQuery* q = Ctx().statements->Query(sql);
        Ref<IDBParamList> params = q ? q->GetParams() : Ref<IDBParamList>();
        BindInt(params.get(), "KJYWRID", Ctx().agent);
        BindText(params.get(), "SDYF", Ctx().month);
        BindText(params.get(), "NSRID", nsrid);
        BindText(params.get(), "SDXM", sdxm);
        if (!q || !q->Open()) {
            DatabaseFailure("DoCalcSingleNsrForNonWage", sql, q ? q->GetLastErrorText() : std::string());
            return -1;
        }
        const int rows = q->GetRecordCount();
        std::vector<Ref<IYKYJCalcItem>> records;
        std::string failureText;
        Ref<IDBFields> f = q->GetFields();
        for (; !q->IsEof(); q->Next()) {
            const std::string code = f->FieldByName("SDXM")->AsString();
            Ref<IYKYJCalcItem> record = NewCalcItem(code);
            if (!record) {
                if (f->FieldByName("GXBZ")->AsInteger() == 1) {
                    failureText +=
                        IErrorInfo::FormatText("NSRID：%s的所得项目【%s】不能计算税款。", nsrid, code) +
                        "\r\n";
                    ++failed;
                    ++total;
                }
                continue;
            }
            record->SetSDZM(code);
            record->SetNsrItem(payee.get());
            record->SetSRE(f->FieldByName("SRE")->AsCurrency());
            record->SetMSSR(f->FieldByName("MSSD")->AsCurrency());
            record->SetQTKC(f->FieldByName("BQQTKCHJ")->AsCurrency());
            record->SetJMSE(f->FieldByName("JMSE")->AsCurrency());
            record->SetYKJSE(f->FieldByName("YKJSE")->AsCurrency());
            record->SetZYKCDJZE(f->FieldByName("ZYKCDJZE")->AsCurrency());
            record->SetFY(f->FieldByName("FY")->AsCurrency());
            record->SetStatus(static_cast<uint32_t>(f->FieldByName("GXBZ")->AsInteger()));
            record->SetWYID(f->FieldByName("WYID")->AsString());
            bool previousChanged = false;
            if (codes.IsAccumulatedLabour(code) && previous) {
                if (Ref<IYKYJPreviousTaxItem> item = previous->FindItem(nsrid, code)) {
                    record->SetSRE(record->GetSRE() + item->GetSRE());
                    record->SetFY(record->GetFY() + item->GetFY());
                    record->SetMSSR(record->GetMSSR() + item->GetMSSR());
                    record->SetZXKC(record->GetZXKC() + item->GetZXKC());
                    record->SetQTKC(record->GetQTKC() + item->GetQTKC());
                    record->SetJMSE(record->GetJMSE() + item->GetJMSE());
                    record->SetZYKCDJZE(record->GetZYKCDJZE() + item->GetZYKCDJZE());
                    record->SetYKJSE(record->GetYKJSE() + item->GetYKJSE());
                    previousChanged = item->GetGXBZ() == 1;
                }
            }
            if (record->GetStatus() == 1 || previousChanged)
                records.push_back(record);
        }
        q->Close();
        if (rows == 0) {
            TPayeeTransaction tx(Ctx().db.get(), blockSpoilt_);
            const int r = DoRelativeAction(nsrid, codes.labourGroup, "", "");
            if (r == 0 ? tx.Commit() : (tx.Rollback(), false))
                return 0;
            return -1;
        }
        total += static_cast<int>(records.size());
        TPayeeTransaction tx(Ctx().db.get(), blockSpoilt_);
        if (!tx.Started()) {
            DatabaseFailure("DoCalcSingleNsrForNonWage", "BEGIN", tx.Error());
            return -1;
        }
        for (const Ref<IYKYJCalcItem>& record : records) {
            if (record->CalcTax() != 0) {
                std::string reason =
                    record->GetLastError() ? record->GetLastError()->GetErrorMsg() : std::string();
                if (reason.empty())
                    reason = IErrorInfo::FormatText("NSRID：%s所得项目【%s】计算税款失败。", nsrid,
                                                    record->GetSDZM());
                failureText += WithLineEnd(reason);
                ++failed;
                continue;
            }
            if (SaveCalcTax(record.get()) != 0 ||
                DoRelativeAction(nsrid, record->GetSDXM(), record->GetSDZM(), record->GetWYID()) != 0) {
                failureText += WithLineEnd(error_->GetErrorMsg());
                ++failed;
            }
        }
        if (failed > 0 && failed >= total) {
            tx.Rollback();
        } else if (!tx.Commit()) {
            DatabaseFailure("DoCalcSingleNsrForNonWage", "COMMIT", tx.Error());
            return -1;
        }
        if (failed == 0)
            return 0;
        error_->SetError(1, failureText);
        return 1;
    } catch (const std::exception& e) {
        ExceptionFailure("DoCalcSingleNsrForNonWage", e.what());
        return -1;
    }
}

int TYKYJTaxCalcManager::DoCalcSingleNsrForQNJ(const std::string& nsrid, int& total, int& failed,
                                               const std::string& sdxm) {
    total = 0;
    failed = 0;
    try {
        ContextScope scope(*this);
        if (!scope.Ok()) {
            error_->SetError(1, "执行数据库操作失败，请联系服务商。");
            return -1;
        }
        Ref<INsrItem> payee = FindPayee(nsrid);
        if (!payee) {
            error_->SetErrorFmt(1, "NSRID：%s无对应人员。", nsrid);
            TraceError("TYKYJTaxCalcManager.DoCalcSingleNsrForNonWage " + error_->GetErrorMsg());
            return -1;
        }
        const std::string sql =
            WithTable(kBonusRows, IncomeTableOf(IncomeKind::Bonus), sdxm.empty() ? "" : " AND SDXM = :SDXM");
        IDBQuery* q = Ctx().statements->Query(sql);
        Ref<IDBParamList> params = q ? q->GetParams() : Ref<IDBParamList>();
        BindInt(params.get(), "KJYWRID", Ctx().agent);
        BindText(params.get(), "SDYF", Ctx().month);
        BindText(params.get(), "NSRID", nsrid);
        BindText(params.get(), "SDXM", sdxm);
        if (!q || !q->Open()) {
            DatabaseFailure("DoCalcSingleNsrForNonWage", sql, q ? q->GetLastErrorText() : std::string());
            return -1;
        }
        std::vector<Ref<IYKYJCalcItem>> records;
        std::string failureText;
        Ref<IDBFields> f = q->GetFields();
        for (; !q->IsEof(); q->Next()) {
            const std::string code = f->FieldByName("SDXM")->AsString();
            Ref<IYKYJCalcItem> record = NewCalcItem(code);
            if (!record) {
                failureText +=
                    IErrorInfo::FormatText("NSRID：%s的所得项目【%s】不能计算税款。", nsrid, code) + "\r\n";
                ++failed;
                ++total;
                continue;
            }
            record->SetNsrItem(payee.get());
            record->SetSRE(f->FieldByName("SRE")->AsCurrency());
            record->SetDYGZ(f->FieldByName("DYGZ")->AsCurrency());
            record->SetDYGZJCFY(f->FieldByName("DYGZJCFY")->AsCurrency());
            record->SetYGZXJSDYJCFYECE(f->FieldByName("YGZXJSDYJCFYECE")->AsCurrency());
            record->SetMSSR(f->FieldByName("MSSD")->AsCurrency());
            record->SetKCXMHJ(f->FieldByName("BQQTKCHJ")->AsCurrency());
            record->SetJMSE(f->FieldByName("JMSE")->AsCurrency());
            record->SetYKJSE(f->FieldByName("YKJSE")->AsCurrency());
            record->SetZYKCDJZE(f->FieldByName("ZYKCDJZE")->AsCurrency());
            records.push_back(record);
        }
        q->Close();
        total += static_cast<int>(records.size());
        if (total == 0)
            return 0;
        TPayeeTransaction tx(Ctx().db.get(), blockSpoilt_);
        if (!tx.Started()) {
            DatabaseFailure("DoCalcSingleNsrForQNJ", "BEGIN", tx.Error());
            return -1;
        }
        for (const Ref<IYKYJCalcItem>& record : records) {
            if (record->CalcTax() != 0) {
                std::string reason =
                    record->GetLastError() ? record->GetLastError()->GetErrorMsg() : std::string();
                if (reason.empty())
                    reason = IErrorInfo::FormatText("NSRID：%s计算全年一次性奖金税款失败。", nsrid);
                failureText += WithLineEnd(reason);
                ++failed;
                continue;
            }
            if (SaveCalcTax(record.get()) != 0 || DoRelativeAction(nsrid, record->GetSDXM(), "", "") != 0) {
                failureText += WithLineEnd(error_->GetErrorMsg());
                ++failed;
            }
        }
        if (failed > 0 && failed >= total) {
            tx.Rollback();
        } else if (!tx.Commit()) {
            DatabaseFailure("DoCalcSingleNsrForQNJ", "COMMIT", tx.Error());
            return -1;
        }
        if (failed == 0)
            return 0;
        error_->SetError(1, failureText);
        return 1;
    } catch (const std::exception& e) {
        ExceptionFailure("DoCalcSingleNsrForQNJ", e.what());
        return -1;
    }
}

void TYKYJTaxCalcManager::FilteMinSDXM(IYKYJSplitItems* items, std::string& code) {
    if (!items || items->GetCount() == 0) {
        TraceError("TYKYJTaxCalcManager.FilteMinSDXM 查询最小所得项目代码时参数异常。");
        return;
    }
    code = items->GetSplitItem(0)->GetSDXM();
    for (int i = 1; i < items->GetCount(); ++i) {
        const std::string c = items->GetSplitItem(i)->GetSDXM();
        if (c < code)
            code = c;
    }
}

}  // namespace kwo
