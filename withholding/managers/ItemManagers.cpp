#include "withholding/managers/ItemManagers.h"

#include "declaring/rows/RowTexts.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/DeclaredMonths.h"
#include "withholding/managers/ZeroRows.h"

namespace kwo {

namespace {

Ref<INsrMonthState> StateOf(INsrItem* payee, const std::string& month) {
    Ref<INsrMonthStates> states = payee->GetMonthStates();
    return states ? states->FindBySDYF(month) : Ref<INsrMonthState>();
}

std::string CodeList(const std::vector<std::string>& codes) {
    std::string list;
    for (const std::string& c : codes)
        list += (list.empty() ? "" : ",") + QuoteSQL(c);
    return " AND SDXM IN (" + list + ")";
}

std::string EmploymentName(int type) {
    return GetItemDicts()->GetRZSGCYLXName(std::to_string(type));
}

}  // namespace

int FilterEmployee(TItemManagerOps& m, INsrItem* payee, std::string& column, const std::string& month) {
    const std::string sdyf = month.empty() ? m.DeclareMonth() : month;
    Ref<INsrMonthState> state = StateOf(payee, sdyf);
    if (state && state->GetRZSGCYLX() != 10) {
        column = "SFGY";
        m.GetErrorInfo()->SetError(2002027, kPayeeMustBeEmployeeText);
        return -1;
    }
    return 0;
}

#define KWO_YKYJ_BASE_FILTER(NAME)                                                      \
    int NAME::DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row, \
                          const std::string& month) {                                   \
        return TItemManagerOps::DoFilterNsr(payee, column, row, month);                 \
    }
#define KWO_YKYJ_EMPLOYEE_FILTER(NAME)                                                  \
    int NAME::DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row, \
                          const std::string& month) {                                   \
        if (TItemManagerOps::DoFilterNsr(payee, column, row, month) != 0)               \
            return -1;                                                                  \
        return FilterEmployee(*this, payee, column, month);                             \
    }

KWO_YKYJ_BASE_FILTER(TAuthorItemManager)
KWO_YKYJ_BASE_FILTER(TRoyaltyItemManager)
KWO_YKYJ_BASE_FILTER(TAnnuityItemManager)
KWO_YKYJ_EMPLOYEE_FILTER(TBonusItemManager)
KWO_YKYJ_EMPLOYEE_FILTER(TSeveranceItemManager)
KWO_YKYJ_EMPLOYEE_FILTER(TEarlyRetirementItemManager)
KWO_YKYJ_EMPLOYEE_FILTER(TEquityItemManager)

#undef KWO_YKYJ_BASE_FILTER
#undef KWO_YKYJ_EMPLOYEE_FILTER

std::string TEquityItemManager::SummarySQL() {
    return FormatSQL(
        "select sum(SRE + LJSRE) SRE, sum(QT) KCJJCHJ, sum(MSSD) MSSD, count(*) SBRC, count(distinct "
        "NSRID) SBRS from %s WHERE KJYWRID = %d and SDYF = %q %s",
        {GetTableName(), AgentId(), DeclareMonth(), SDXMCondition()});
}

std::string TLabourItemManager::SDXMCondition() {
    return CodeList(SDXMCodes_);
}

int TLabourItemManager::DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row,
                                    const std::string& month) {
    if (TItemManagerOps::DoFilterNsr(payee, column, row, month) != 0)
        return -1;
    Ref<INsrMonthState> state = StateOf(payee, month.empty() ? DeclareMonth() : month);
    if (state && state->GetRZSGCYLX() != 29) {
        column = "SFGY";
        GetErrorInfo()->SetError(2002027, EmploymentName(state->GetRZSGCYLX()) + "不允许填写劳务报酬所得");
        return -1;
    }
    return 0;
}

std::string TAccumulatedLabourItemManager::SDXMCondition() {
    return CodeList(SDXMCodes_);
}

int TAccumulatedLabourItemManager::DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row,
                                               const std::string& month) {
    const std::string sdyf = month.empty() ? DeclareMonth() : month;
    Ref<INsrMonthState> state = StateOf(payee, sdyf);
    if (!state) {
        GetErrorInfo()->SetErrorFmt(2002050, kPayeeNotInMonthPattern, payee->GetXM(), sdyf);
        return -1;
    }
    if (state->IsAbnormal()) {
        column = "NSRZT";
        GetErrorInfo()->SetErrorFmt(2002023, kPayeeAbnormalPattern, payee->GetXM(), payee->GetZZHM());
        return -1;
    }
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    const std::string type = std::to_string(state->GetRZSGCYLX());
    if (type != dicts->GetBXYXYCode() && type != dicts->GetZQJJRCode()) {
        column = "XM";
        GetErrorInfo()->SetError(1, "任职受雇从业类型【" + dicts->GetRZSGCYLXName(type) +
                                        "】不允许填写劳务报酬所得(保险营销员、证券经纪人)");
        return -1;
    }
    if (row) {
        const std::string required = row->GetSDXM() == dicts->GetBXYXYDM()   ? dicts->GetBXYXYCode()
                                     : row->GetSDXM() == dicts->GetZQJJRDM() ? dicts->GetZQJJRCode()
                                                                             : type;
        if (required != type) {
            column = "XM";
            GetErrorInfo()->SetError(1, EmploymentTypeRequiredText(dicts->GetRZSGCYLXName(required)));
            return -1;
        }
    }
    return 0;
}

int TAccumulatedLabourItemManager::GenerateZeroSRObjects(INsrItems* payees, IKWO_YKYJ_TaxItems* rows,
                                                         IProgressView* progress,
                                                         const std::string& options) {
    TraceScope trace("TKWO_YKYJ_TaxItemManagerAccumulateLWBC.GenerateZeroSRObjects");
    try {
        if (!EnsureInited() || RefuseDeclaredMonth())
            return -1;
        Ref<ITaxItemDicts> dicts = GetItemDicts();
        const std::string month = DeclareMonth();
        auto itemOf = [&](INsrItem* payee, std::string& refusal) {
            Ref<INsrMonthState> state = StateOf(payee, month);
            const std::string type = std::to_string(state ? state->GetRZSGCYLX() : payee->GetRZSGCYLX());
            if (type == dicts->GetBXYXYCode())
                return dicts->GetBXYXYDM();
            if (type == dicts->GetZQJJRCode())
                return dicts->GetZQJJRDM();
            refusal = ErrorFormat("姓名【%s】证照类型【%s】证照号码【%s】任职受雇从业类型【%s】不可填写%s。",
                                  payee->GetXM(), GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX()),
                                  payee->GetZZHM(), dicts->GetRZSGCYLXName(type), GetCaption());
            return std::string();
        };
        return GenerateZeroRows(*this, payees, rows, progress, options, itemOf);
    } catch (const std::exception& e) {
        return Fail("GenerateZeroSRObjects", e);
    }
}

std::string TAccumulatedLabourItemManager::GetHistorySBYFList() {
    return DeclaredEarlierMonths("TKWO_YKYJ_TaxItemManagerAccumulateLWBC");
}

}  // namespace kwo
