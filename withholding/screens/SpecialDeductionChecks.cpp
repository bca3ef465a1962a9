#include "withholding/screens/SpecialDeductionChecks.h"

#include "deductions/intf/ZXFJKCCategoryMgrIntf.h"
#include "framework/module/ServiceLocator.h"

namespace kwo::ykyjscreens {

namespace {

constexpr const char* kNoService = "专项附加扣除信息服务暂不可用，不能自动预填专项附加扣除。";

// The one instance of the process, made and registered by the first module that asks for it.
Ref<IKWO_ZXFJKC_CategoryManager> CategoryService() {
    static IKWO_ZXFJKC_CategoryManager* cell = nullptr;
    try {
        return Ref<IKWO_ZXFJKC_CategoryManager>(GetCachedService(cell, kNoService));
    } catch (const ServiceUnavailable&) {
        return {};
    }
}

void TakeError(IKWO_ZXFJKC_CategoryManager& service, IErrorInfo& error) {
    Ref<IErrorInfo> reason = service.GetErrorInfo();
    if (reason)
        error.SetError(reason->GetErrorCode(), reason->GetErrorMsg());
}

class TCategoryServiceChecks : public ISpecialDeductionChecks {
  public:
    bool IsExistZXFJKCInfos(const std::string& year) override {
        Ref<IKWO_ZXFJKC_CategoryManager> service = CategoryService();
        return service && service->IsExistZXFJKCInfos(year);
    }
    bool CheckZXFJKCData(int agent, const std::string& year, INsrItems* payees, IErrorInfo& error) override {
        Ref<IKWO_ZXFJKC_CategoryManager> service = CategoryService();
        if (!service) {
            error.SetError(1, kNoService);
            return true;
        }
        if (service->CheckZXFJKCData(agent, year, payees, nullptr, nullptr) == 0)
            return false;
        TakeError(*service, error);
        return true;
    }
    int CheckAndReCalcZxfjkcJE(IErrorInfo& error) override {
        Ref<IKWO_ZXFJKC_CategoryManager> service = CategoryService();
        if (!service) {
            error.SetError(1, kNoService);
            return -1;
        }
        if (service->CheckAndReCalcZxfjkcJE(0, nullptr) == 0)
            return 0;
        TakeError(*service, error);
        return -1;
    }
};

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
    reason = kNoService;
    return false;
}

std::shared_ptr<ISpecialDeductionChecks> CategoryServiceChecks() {
    return std::make_shared<TCategoryServiceChecks>();
}

}  // namespace kwo::ykyjscreens
