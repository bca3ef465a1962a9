#pragma once
// The front door of the withholding module: one manager per income kind and one each of the relief,
// insurance, declaration and query managers, the same for every caller for the module's lifetime, and
// the reset on a switch of the income month, which empties every kind manager's rows in memory.

#include "withholding/items/CategoryAccess.h"

namespace kwo {

// Holds no data: the managers belong to the module, so that every instance hands out the same ones.
class TKWO_YKYJ_CategoryManager
    : public Extends<TKWO_YKYJ_CategoryManager, TBusinessObject, IKWO_YKYJ_CategoryManager> {
  public:
    Ref<IKWO_YKYJ_TaxItemManagerGZXJ> GetTaxItemManagerGZXJ() override;
    Ref<IKWO_YKYJ_TaxItemManagerLWBC> GetTaxItemManagerLWBC() override;
    Ref<IKWO_YKYJ_TaxItemManagerGCSD> GetTaxItemManagerGCSD() override;
    Ref<IKWO_YKYJ_TaxItemManagerTXQSYFSD> GetTaxItemManagerTXQSYFSD() override;
    Ref<IKWO_YKYJ_JMXXManager> GetJMXXManager() override;
    Ref<IKWO_YKYJ_SYJKBXManager> GetSYJKBXManager() override;
    Ref<IKWO_YKYJ_SYYLBXManager> GetSYYLBXManager() override;
    Ref<IKWO_YKYJ_ZBXZDDKManager> GetZBXZDDKManager() override;
    Ref<IKWO_YKYJ_ZBXSYJKBXManager> GetZBXSYJKBXManager() override;
    Ref<IKWO_YKYJ_ZBXSYYLBXManager> GetZBXSYYLBXManager() override;
    Ref<IYKYJDeclareManager> GetDeclareManager() override;
    Ref<IKWO_YKYJ_QueryManager> GetQueryManager() override;
    int ReSet() override;
    Ref<IKWO_YKYJ_TaxItemManagerQNJ> GetTaxItemManagerQNJ() override;
    Ref<IKWO_YKYJ_TaxItemManagerNJLQ> GetTaxItemManagerNJLQ() override;
    Ref<IKWO_YKYJ_TaxItemManagerTQTX> GetTaxItemManagerTQTX() override;
    Ref<IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC> GetTaxItemManagerJCLDHTYCXBC() override;
    Ref<IKWO_YKYJ_TaxItemManagerGQJL> GetTaxItemManagerGQJL() override;
    Ref<IKWO_YKYJ_TaxItemManagerLWBCAccumulate> GetTaxItemManagerLWBCAccumulate() override;
    Ref<IKWO_YKYJ_TaxItemManagerHZXM> GetTaxItemManagerHZXM() override;
};

// Registers the module's month-switch listener with the business periods of the global services
// (once; again after the global services were freed). False when they cannot be reached.
bool RegisterMonthReset() noexcept;
// Withdraws the listener and releases every cached manager: the module's end.
void ReleaseCategoryManagers() noexcept;

}  // namespace kwo
