#include "withholding/calc/insurance/SYYLBXManager.h"

#include <stdexcept>
#include <unordered_set>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "withholding/calc/insurance/InsuranceSheets.h"

namespace kwo {

using namespace insurance;

namespace {

// The income rows' pension totals and incomes per payee; general labour ("0401") is kept apart, since a
// payee with wages has only the wages as the base of the cap.
constexpr const char* kSummarySQL =
    "SELECT NSRID, SUM(SYYLBX_GZXJ) + 0.00 AS SYYLBX_GZXJ, SUM(SRE_GZXJ) + 0.00 AS SRE_GZXJ, "
    "SUM(SYYLBX_LWBC) + 0.00 AS SYYLBX_LWBC, SUM(SRE_LWBC) + 0.00 AS SRE_LWBC FROM ("
    "SELECT NSRID, SYYLBX AS SYYLBX_GZXJ, SRE AS SRE_GZXJ, 0.0 AS SYYLBX_LWBC, 0.0 AS SRE_LWBC FROM "
    "KWO_YKYJ_FGZXJB "
    "WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SYYLBX <> 0 AND SDXM <> :LWBC "
    "UNION ALL SELECT NSRID, 0.0 AS SYYLBX_GZXJ, 0.0 AS SRE_GZXJ, SYYLBX AS SYYLBX_LWBC, SRE AS SRE_LWBC "
    "FROM "
    "KWO_YKYJ_FGZXJB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SYYLBX <> 0 AND SDXM = :LWBC "
    "UNION ALL SELECT NSRID, SYYLBX, SRE, 0.0, 0.0 FROM KWO_YKYJ_GZXJB "
    "WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SYYLBX <> 0 "
    "UNION ALL SELECT NSRID, SYYLBX, SRE, 0.0, 0.0 FROM KWO_YKYJ_QNJMXB "
    "WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SYYLBX <> 0 "
    "UNION ALL SELECT NSRID, SYYLBX, SRE, 0.0, 0.0 FROM KWO_YKYJ_JCLDHTYCXBCB "
    "WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SYYLBX <> 0 "
    "UNION ALL SELECT NSRID, SYYLBX, SRE, 0.0, 0.0 FROM KWO_YKYJ_NJLQMXB "
    "WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SYYLBX <> 0"
    ") GROUP BY NSRID";

constexpr const char* kCapWarning = "【%s：%s】本月税延养老保险扣除上限为%s，您填写的值已超上限，请注意。";

}  // namespace

int TKWO_YKYJ_SYYLBXManager::Init(const std::string& month, bool carryForward) {
    TraceScope trace(Op("Init"));
    try {
        // Only this month's payees: a list left from another month would have ClearZeroList delete groups
        // that are valid now.
        zeroList_->Clear();
        if (!LoadSYYLBXSummarys(summaries_.get(), month))
            return -1;
        Ref<IKWO_YKYJ_SYYLBXItems> items = LoadSYYLBXMXItems(month);
        if (!items)
            return -1;
        return DealWithSYYLBXMXItems(items.get(), carryForward, month) ? 0 : -1;
    } catch (const std::exception& e) {
        Fail("Init", e);
        return -1;
    }
}

bool TKWO_YKYJ_SYYLBXManager::LoadSYYLBXSummarys(IKWO_YKYJ_SYYLBXSummaryItems* list,
                                                 const std::string& month) {
    TraceScope trace(Op("LoadSYYLBXSummarys"));
    std::string reason;
    Ref<IDBQuery> q = OpenQuery(
        kSummarySQL, {{"KJYWRID", CurrentAgentId()}, {"SDYF", month}, {"LWBC", std::string("0401")}}, reason);
    if (!q) {
        error_->SetError(1, "查询税延养老保险信息失败。");
        return false;
    }
    list->Clear();
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        Ref<INsrItem> payee = payees_.Find(f->FieldByName("NSRID")->AsString());
        if (!payee)
            continue;
        const Amount wageIncome = f->FieldByName("SRE_GZXJ")->AsCurrency();
        const Amount labourIncome = f->FieldByName("SRE_LWBC")->AsCurrency();
        const Amount wagePension = f->FieldByName("SYYLBX_GZXJ")->AsCurrency();
        const Amount labourPension = f->FieldByName("SYYLBX_LWBC")->AsCurrency();
        Ref<IKWO_YKYJ_SYYLBXSummaryItem> s = NewSummaryItem();
        s->SetKJYWRID(CurrentAgentId());
        s->SetNsrItem(payee.get());
        s->SetSDYF(month);
        s->SetSRE(wageIncome > Amount() && labourPension > Amount() ? wageIncome : wageIncome + labourIncome);
        s->SetBXHJ(wagePension + labourPension);
        list->Add(s.get());
    }
    return true;
}

Ref<IKWO_YKYJ_SYYLBXItems> TKWO_YKYJ_SYYLBXManager::LoadSYYLBXMXItems(const std::string& month) {
    TraceScope trace(Op("LoadSYYLBXMXItems"));
    Ref<IDBQuery> q = OpenMonthRows(month);
    return q ? DoGetSYYLBXMXItemsFromQuery(q.get()) : Ref<IKWO_YKYJ_SYYLBXItems>();
}

Ref<IKWO_YKYJ_SYYLBXItems> TKWO_YKYJ_SYYLBXManager::DoGetSYYLBXMXItemsFromQuery(IDBQuery* q) {
    return RowsOf(q, [](IKWO_YKYJ_SYYLBXItem* row, IDBFields* f) {
        row->SetSDYF(f->FieldByName("SDYF")->AsString());
        row->SetSYYLZHBH(f->FieldByName("SYYLZHBH")->AsString());
        row->SetSBKCYF_Q(f->FieldByName("SBKCYF_Q")->AsString());
        row->SetSBKCYF_Z(f->FieldByName("SBKCYF_Z")->AsString());
        row->SetBSJYM(f->FieldByName("BSJYM")->AsString());
        row->SetNDBF(f->FieldByName("NDBF")->AsCurrency());
        row->SetYDBF(f->FieldByName("YDBF")->AsCurrency());
        row->SetBQKCJE(f->FieldByName("BQKCJE")->AsCurrency());
        row->SetSJLY(f->FieldByName("SJLY")->AsInteger());
    });
}

bool TKWO_YKYJ_SYYLBXManager::DealWithSYYLBXMXItems(IKWO_YKYJ_SYYLBXItems* items, bool carryForward,
                                                    const std::string& month) {
    TraceScope trace(Op("DealWithSYYLBXMXItems"));
    AttachRows(items);
    return !carryForward || CarryForward(month);
}

bool TKWO_YKYJ_SYYLBXManager::Carries(IKWO_YKYJ_SYYLBXSummaryItem* carried) {
    std::string field;
    // A carried group above its cap is carried all the same; the warning shows with the schedule.
    return VerifyObject(carried, field, "") != -1;
}

Ref<IKWO_YKYJ_SYYLBXItems> TKWO_YKYJ_SYYLBXManager::LoadRecentRecords(const std::string& month) {
    TraceScope trace(Op("LoadRecentRecords"));
    Ref<IDBQuery> q = OpenRecentRows(month);
    if (!q)
        return {};
    Ref<IKWO_YKYJ_SYYLBXItems> items = DoGetSYYLBXMXItemsFromQuery(q.get());
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_SYYLBXItem> row = items->GetSYYLBXItem(i);
        row->SetSDYF(month);
        row->SetSBKCYF_Q(month);
        row->SetSBKCYF_Z(month);
    }
    return items;
}

int TKWO_YKYJ_SYYLBXManager::DoSaveObject(IKWO_YKYJ_SYYLBXSummaryItem* summary) {
    TraceScope trace(Op("DoSaveObject"));
    try {
        Ref<IDBMechanism> db = Database();
        Transaction tx(db.get());
        const std::string nsrid = summary->GetNsrItem()->GetNSRID();
        // A summary made afresh has no month yet: it is the declaration month's.
        const std::string month = summary->GetSDYF().empty() ? CurrentMonth() : summary->GetSDYF();
        if (!DeleteGroup(nsrid, month))
            return -1;
        std::string reason;
        Ref<IKWO_YKYJ_SYYLBXItems> items = summary->GetSYYLBXItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<IKWO_YKYJ_SYYLBXItem> row = items->GetSYYLBXItem(i);
            if (!Execute(
                    "INSERT INTO KWO_YKYJ_SYYLBXMXB (KJYWRID, NSRID, SDYF, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, "
                    "BSJYM, "
                    "NDBF, YDBF, BQKCJE, SJLY, LSID) VALUES (:KJYWRID, :NSRID, :SDYF, :SYYLZHBH, :SBKCYF_Q, "
                    ":SBKCYF_Z, :BSJYM, :NDBF, :YDBF, :BQKCJE, :SJLY, :LSID)",
                    {{"KJYWRID", CurrentAgentId()},
                     {"NSRID", nsrid},
                     {"SDYF", row->GetSDYF()},
                     {"SYYLZHBH", row->GetSYYLZHBH()},
                     {"SBKCYF_Q", row->GetSBKCYF_Q()},
                     {"SBKCYF_Z", row->GetSBKCYF_Z()},
                     {"BSJYM", row->GetBSJYM()},
                     {"NDBF", row->GetNDBF()},
                     {"YDBF", row->GetYDBF()},
                     {"BQKCJE", row->GetBQKCJE()},
                     {"SJLY", row->GetSJLY()},
                     {"LSID", std::string()}},
                    reason)) {
                error_->SetError(1, "新增税延养老保险明细数据失败。");
                return -1;
            }
        }
        if (!tx.Commit()) {
            error_->SetError(1000002, kDbFailure);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("DoSaveObject", e);
        return -1;
    }
}

Amount TKWO_YKYJ_SYYLBXManager::GetSyylbxSx(bool fixedMaximum, Amount income, Amount monthlyPremiums,
                                            Amount) {
    if (fixedMaximum)
        return kMonthlyMaximum;
    try {
        const Amount share = GetBaseFuncs()->RoundMoney(2, income * Amount::FromUnits(600));  // 6 %
        return Amount::Min(Amount::Min(share, kMonthlyMaximum), monthlyPremiums);
    } catch (const std::exception& e) {
        Fail("GetSyylbxSx", e);
        return kMonthlyMaximum;
    }
}

Amount TKWO_YKYJ_SYYLBXManager::CapOf(IKWO_YKYJ_SYYLBXSummaryItem* summary) {
    Amount monthly, annual;
    Ref<IKWO_YKYJ_SYYLBXItems> items = summary->GetSYYLBXItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        monthly += items->GetSYYLBXItem(i)->GetYDBF();
        annual += items->GetSYYLBXItem(i)->GetNDBF();
    }
    return GetSyylbxSx(false, summary->GetSRE(), monthly, annual);
}

int TKWO_YKYJ_SYYLBXManager::VerifyObject(IKWO_YKYJ_SYYLBXSummaryItem* summary, std::string& field,
                                          const std::string& mode) {
    TraceScope trace(Op("VerifyObject"));
    try {
        error_->Clear();
        const bool unnumbered = mode == "False";
        Ref<IKWO_YKYJ_SYYLBXItems> items = summary->GetSYYLBXItems();
        if (items->GetCount() == 0) {
            error_->SetError(1, "税延养老保险附表未填写完整，请补充完整后再进行申报。");
            return -1;
        }
        std::unordered_set<std::string> keys;
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<IKWO_YKYJ_SYYLBXItem> row = items->GetSYYLBXItem(i);
            const int n = i + 1;
            std::string message;
            if (row->Verify(field, message, 0) == -1) {
                error_->SetError(1, unnumbered ? message : IErrorInfo::FormatText("【行%d】", n) + message);
                return -1;
            }
            if (!keys.insert(AsciiUpper(row->GetSYYLZHBH() + "+" + row->GetBSJYM())).second) {
                field = "SYYLZHBH+BSJYM";
                if (unnumbered)
                    error_->SetErrorFmt(1, "税延养老账户编号/报税校验码【%s,%s】已重复，请合并后导入。",
                                        row->GetSYYLZHBH(), row->GetBSJYM());
                else
                    error_->SetErrorFmt(1,
                                        "【行%d】税延养老账户编号/报税校验码【%s,%s】已存在，请勿重复添加。",
                                        n, row->GetSYYLZHBH(), row->GetBSJYM());
                return -1;
            }
        }
        if (summary->GetBXHJ() != summary->GetItemsBQKCJE()) {
            error_->SetError(1, "本期扣除金额之和与总税延养老保险费不一致，请检查。");
            return -1;
        }
        const Amount cap = CapOf(summary);
        if (summary->GetBXHJ() > cap) {
            Ref<INsrItem> p = summary->GetNsrItem();
            error_->SetErrorFmt(1, kCapWarning, p->GetXM(), p->GetZZHM(), cap.Format(2));
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("VerifyObject", e);
        return -1;
    }
}

int TKWO_YKYJ_SYYLBXManager::VerifySyylbxSx(IKWO_YKYJ_SYYLBXSummaryItems* list, IProgressView*) {
    TraceScope trace(Op("VerifySyylbxSx"));
    if (!list)
        return 0;
    try {
        error_->Clear();
        std::string text;
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IKWO_YKYJ_SYYLBXSummaryItem> s = list->GetSummaryItem(i);
            const Amount cap = CapOf(s.get());
            if (s->GetBXHJ() > cap) {
                Ref<INsrItem> p = s->GetNsrItem();
                text +=
                    IErrorInfo::FormatText(kCapWarning, p->GetXM(), p->GetZZHM(), cap.Format(2)) + "\r\n\r\n";
            }
        }
        if (text.empty())
            return 0;
        error_->SetErrorMsg(text);
        return -1;
    } catch (const std::exception& e) {
        // A check that did not run has not passed.
        Fail("VerifySyylbxSx", e);
        return -1;
    }
}

bool TKWO_YKYJ_SYYLBXManager::CheckSYYLBXExist() {
    return RowsExist("CheckSYYLBXExist", "查询税延养老险明细表失败。");
}

int TKWO_YKYJ_SYYLBXManager::ImportObjectsFromFile(const std::string& fileName,
                                                   Ref<IKWO_YKYJ_SYYLBXSummaryItems>& summaries,
                                                   IProgressView* view) {
    return Guarded("ImportObjectsFromFile",
                   [&] { return ImportSYYLBXSheet(*this, payees_, fileName, summaries, view); });
}

int TKWO_YKYJ_SYYLBXManager::ExportObjects(const std::string& fileName, IKWO_YKYJ_SYYLBXItems* items,
                                           IProgressView* view) {
    return Guarded("ExportObjects", [&] { return ExportSYYLBXSheet(*error_, fileName, items, view); });
}

}  // namespace kwo
