#include "withholding/calc/insurance/SYYLBXItem.h"

#include <algorithm>
#include <cctype>

#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/calc/insurance/InsuranceContext.h"

namespace kwo {

KWO_INSURANCE_SCHEDULE_RECORD_PROPS(SYYLBX)

TKWO_YKYJ_SYYLBXItem::TKWO_YKYJ_SYYLBXItem()
    : KJYWRID_(insurance::CurrentAgentId()),
      SDYF_(insurance::CurrentMonth()),
      SBKCYF_Q_(SDYF_),
      SBKCYF_Z_(SDYF_) {}

int TKWO_YKYJ_SYYLBXItem::Verify(std::string& field, std::string& message, int) {
    TraceScope trace("TKWO_YKYJ_SYYLBXItem.Verify");
    try {
        auto fail = [&](const char* f, const char* m) {
            field = f;
            message = m;
            return -1;
        };
        const bool fourDigits =
            BSJYM_.size() == 4 &&
            std::all_of(BSJYM_.begin(), BSJYM_.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
        if (SYYLZHBH_.empty())
            return fail("SYYLZHBH", kPensionAccountEmptyText);
        if (Utf8Length(SYYLZHBH_) > 50)
            return fail("SYYLZHBH", kPensionAccountTooLongText);
        if (BSJYM_.empty())
            return fail("BSJYM", kCheckCodeEmptyText);
        if (!fourDigits)
            return fail("BSJYM", kCheckCodeDigitsText);
        // Negative premiums and deductions are refused as the spreadsheet import refuses them.
        if (YDBF_.IsZero())
            return fail("YDBF", "【月度保费】不能为空。");
        if (YDBF_ < Amount())
            return fail("YDBF", "【月度保费】不能小于零。");
        if (BQKCJE_.IsZero())
            return fail("BQKCJE", "【本期扣除金额】不能为空。");
        if (BQKCJE_ < Amount())
            return fail("BQKCJE", "【本期扣除金额】不能小于零。");
        if (SBKCYF_Q_.empty())
            return fail("SBKCYF_Q", "【申报扣除月份起】不能为空。");
        if (SBKCYF_Z_.empty())
            return fail("SBKCYF_Z", "【申报扣除月份止】不能为空。");
        if (Utf8Length(SBKCYF_Q_) != 6)
            return fail("SBKCYF_Q", "【申报扣除月份起】格式不正确，请填写格式如：201801");
        if (Utf8Length(SBKCYF_Z_) != 6)
            return fail("SBKCYF_Z", "【申报扣除月份止】格式不正确，请填写格式如：201801");
        if (SBKCYF_Q_ > SBKCYF_Z_)
            return fail("SBKCYF_Q", "【申报扣除月份起】不能大于【申报扣除月份止】。");
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

}  // namespace kwo
