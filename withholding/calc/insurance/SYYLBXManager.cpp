#include "withholding/calc/insurance/SYYLBXManager.h"

#include <stdexcept>
#include <unordered_set>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "withholding/calc/insurance/InsuranceSheets.h"
#include "withholding/items/DeductionStandards.h"
#include "withholding/items/ItemDicts.h"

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

const char* PensionSchedule::SummarySQL() {
    return kSummarySQL;
}

std::vector<SqlBinding> PensionSchedule::SummaryValues() {
    return {{"LWBC", std::string("0401")}};
}

void PensionSchedule::FillSummary(Summary* summary, IDBFields* f, const std::string& month) {
    const Amount wageIncome = f->FieldByName("SRE_GZXJ")->AsCurrency();
    const Amount labourIncome = f->FieldByName("SRE_LWBC")->AsCurrency();
    const Amount wagePension = f->FieldByName("SYYLBX_GZXJ")->AsCurrency();
    const Amount labourPension = f->FieldByName("SYYLBX_LWBC")->AsCurrency();
    summary->SetSDYF(month);
    summary->SetSRE(wageIncome > Amount() && labourPension > Amount() ? wageIncome
                                                                      : wageIncome + labourIncome);
    summary->SetBXHJ(wagePension + labourPension);
}

std::function<void(IKWO_YKYJ_SYYLBXItem*)> PensionSchedule::IntoMonth(const std::string& month) {
    return [month](IKWO_YKYJ_SYYLBXItem* row) {
        row->SetSDYF(month);
        row->SetSBKCYF_Q(month);
        row->SetSBKCYF_Z(month);
    };
}

bool TKWO_YKYJ_SYYLBXManager::Carries(IKWO_YKYJ_SYYLBXSummaryItem* carried) {
    std::string field;
    // A carried group above its cap is carried all the same; the warning shows with the schedule.
    return VerifyObject(carried, field, "") != -1;
}

Amount TKWO_YKYJ_SYYLBXManager::GetSyylbxSx(bool fixedMaximum, Amount income, Amount monthlyPremiums,
                                            Amount) {
    // The cap of the schedule's month, as the standards dictionary gives it.
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    const std::string month = CurrentMonth();
    if (fixedMaximum)
        return PensionInsuranceCap(dicts.get(), month);
    try {
        return PensionInsuranceCap(dicts.get(), month, income, monthlyPremiums);
    } catch (const std::exception& e) {
        Fail("GetSyylbxSx", e);
        return PensionInsuranceCap(dicts.get(), month);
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

}  // namespace kwo
