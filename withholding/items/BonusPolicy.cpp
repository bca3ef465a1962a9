#include "withholding/items/BonusPolicy.h"

#include <exception>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"

namespace kwo {

bool BonusTaxedApart(const std::string& month) {
    try {
        Ref<IJSGSCodeDict> dict = GetJSGSCodeDict();
        return !dict || !dict->GetSLListText("0103", month).empty();
    } catch (const std::exception& e) {
        // Without the formula data nothing can be taxed; the calculation says so itself.
        TraceError(std::string("[BonusTaxedApart]") + e.what());
        return true;
    }
}

std::string BonusNotApartReason(const std::string& month) {
    return "所得月份[" + month +
           "]不适用全年一次性奖金单独计税的政策，全年一次性奖金应并入当月工资薪金所得计算纳税，请在"
           "【正常工资薪金所得】中与当月工资一并填写。";
}

std::string SecondBonusReason(const std::string& month, const std::string& firstMonth, Amount firstIncome,
                              const std::string& caption) {
    const std::string year = firstMonth.substr(0, 4);
    return "人员在[" + year + "]年[" + firstMonth.substr(4, 2) + "]月已填写[" + caption +
           "]信息。该月收入额[" + firstIncome.Format(2) +
           "]元已按全年一次性奖金单独计税，一个纳税年度内全年一次性奖金只能单独计税一次，所得月份[" + month +
           "]的奖金应并入当月工资薪金所得计算纳税，请在【正常工资薪金所得】中与当月工资一并填写。";
}

}  // namespace kwo
