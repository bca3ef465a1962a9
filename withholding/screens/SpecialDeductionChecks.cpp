#include "withholding/screens/SpecialDeductionChecks.h"

namespace kwo::ykyjscreens {

namespace {

std::shared_ptr<ISpecialDeductionChecks>& Installed() {
    static std::shared_ptr<ISpecialDeductionChecks> checks;
    return checks;
}

}  // namespace

std::shared_ptr<ISpecialDeductionChecks> SpecialDeductionChecks() {
    return Installed();
}

void SetSpecialDeductionChecks(std::shared_ptr<ISpecialDeductionChecks> checks) {
    Installed() = std::move(checks);
}

SpecialDeductionRecords IsExistZXFJKCInfos(const std::string& year) {
    std::shared_ptr<ISpecialDeductionChecks> checks = Installed();
    if (!checks)
        return {};
    return {true, checks->IsExistZXFJKCInfos(year)};
}

bool SpecialDeductionServiceAvailable(std::string& reason) {
    if (Installed())
        return true;
    reason = "专项附加扣除信息服务暂不可用，不能自动预填专项附加扣除。";
    return false;
}

}  // namespace kwo::ykyjscreens
