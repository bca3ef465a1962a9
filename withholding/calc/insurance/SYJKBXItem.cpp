#include "withholding/calc/insurance/SYJKBXItem.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/calc/insurance/InsuranceContext.h"

namespace kwo {

namespace {

// The characters a policy code may not hold, in the order the message lists them.
constexpr std::array<const char*, 10> kForbiddenSYSBM = {"（", "’",  "‘",  "<",  ">",
                                                         "&",  "\"", "）", "；", "'"};

std::string ForbiddenList() {
    std::string list;
    for (const char* c : kForbiddenSYSBM) {
        if (!list.empty())
            list += ",";
        list += std::string("'") + c + "'";
    }
    return list + "等";
}

// 18 GBK bytes, the last "1", the first four a year from 2015 on.
bool FollowsCodeRule(const std::string& code) {
    std::optional<std::string> gbk = Utf8ToGbk(code);
    if (!gbk || gbk->size() != 18 || gbk->back() != '1')
        return false;
    const std::string year = gbk->substr(0, 4);
    if (!std::all_of(year.begin(), year.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    return std::stoi(year) >= 2015;
}

bool HasForbidden(const std::string& code) {
    return std::any_of(kForbiddenSYSBM.begin(), kForbiddenSYSBM.end(),
                       [&](const char* c) { return code.find(c) != std::string::npos; });
}

}  // namespace

KWO_INSURANCE_SCHEDULE_RECORD_PROPS(SYJKBX)

TKWO_YKYJ_SYJKBXItem::TKWO_YKYJ_SYJKBXItem() {
    KJYWRID_ = insurance::CurrentAgentId();
    SDYF_ = insurance::CurrentMonth();
    try {
        QSRQ_ = insurance::MonthFirstDay(SDYF_);
        ZZRQ_ = insurance::MonthLastDay(SDYF_);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_YKYJ_SYJKBXItem.Create]") + e.what());
    }
}

int TKWO_YKYJ_SYJKBXItem::Verify(std::string& field, std::string& message, int) {
    TraceScope trace("TKWO_YKYJ_SYJKBXItem.Verify");
    try {
        auto fail = [&](const char* f, std::string m) {
            field = f;
            message = std::move(m);
            return -1;
        };
        auto amount = [&](const char* f, Amount value, const char* caption) {
            if (value <= Amount())
                return fail(f, std::string("项目[") + caption + "]不能小于等于0！");
            if (value > kMaxInsuranceAmount)
                return fail(f, RangeMessage(caption));
            return 0;
        };
        if (SYSBM_.empty())
            return fail("SYSBM", kTaxCodeEmptyText);
        if (!FollowsCodeRule(SYSBM_))
            return fail("SYSBM", kTaxCodeInvalidText);
        if (HasForbidden(SYSBM_))
            return fail("SYSBM", kTaxCodeForbiddenCharsOpening + ForbiddenList() + "。");
        // Before 1900 stands for "not given" as well (the no-date of cleared records).
        if (BDSXRQ_.IsEmptyDate())
            return fail("BDSXRQ", kPolicyStartEmptyText);
        if (amount("NDBF", NDBF_, "年度保费") != 0 || amount("YDBF", YDBF_, "月度保费") != 0 ||
            amount("BQKCJE", BQKCJE_, kDeductedThisPeriodCaption) != 0)
            return -1;
        if (NDBF_ < YDBF_)
            return fail("YDBF", kMonthlyOverYearlyPremiumText);
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

}  // namespace kwo
