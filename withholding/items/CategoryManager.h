#pragma once
// The front door of the withholding module: one manager per income kind and one each of the relief,
// insurance, declaration and query managers, the same for every caller for the module's lifetime, and
// the reset on a switch of the income month, which empties every kind manager's rows in memory.

#include "withholding/items/CategoryAccess.h"

namespace kwo {

// The income-kind managers the facade makes when the module registered no class for them: the name
// in the getter, cell and interface, and the class.
#define KWO_YKYJ_KIND_MANAGERS(X)                             \
    X(GZXJ, TKWO_YKYJ_TaxItemManagerGZXJ)                     \
    X(LWBC, TKWO_YKYJ_TaxItemManagerLWBC)                     \
    X(GCSD, TKWO_YKYJ_TaxItemManagerGCSD)                     \
    X(TXQSYFSD, TKWO_YKYJ_TaxItemManagerTXQSYFSD)             \
    X(QNJ, TKWO_YKYJ_TaxItemManagerQNJ)                       \
    X(NJLQ, TKWO_YKYJ_TaxItemManagerNJLQ)                     \
    X(TQTX, TKWO_YKYJ_TaxItemManagerTQTX)                     \
    X(JCLDHTYCXBC, TKWO_YKYJ_TaxItemManagerJCLDHTYCXBC)       \
    X(GQJL, TKWO_YKYJ_TaxItemManagerGQJL)                     \
    X(LWBCAccumulate, TKWO_YKYJ_TaxItemManagerAccumulateLWBC) \
    X(HZXM, TKWO_YKYJ_TaxItemManagerHZXM)

// The managers that only their own subsystems provide, by the name in the getter, cell and interface.
#define KWO_YKYJ_REGISTERED_MANAGERS(X) \
    X(JMXX) X(SYJKBX) X(SYYLBX) X(ZBXZDDK) X(ZBXSYJKBX) X(ZBXSYYLBX) X(Query)

// Holds no data: the managers belong to the module, so that every instance hands out the same ones.
class TKWO_YKYJ_CategoryManager
    : public Extends<TKWO_YKYJ_CategoryManager, TBusinessObject, IKWO_YKYJ_CategoryManager> {
  public:
#define KWO_KIND_GETTER(NAME, CLASS) Ref<IKWO_YKYJ_TaxItemManager##NAME> GetTaxItemManager##NAME() override;
#define KWO_REGISTERED_GETTER(NAME) Ref<IKWO_YKYJ_##NAME##Manager> Get##NAME##Manager() override;
    KWO_YKYJ_KIND_MANAGERS(KWO_KIND_GETTER)
    KWO_YKYJ_REGISTERED_MANAGERS(KWO_REGISTERED_GETTER)
#undef KWO_KIND_GETTER
#undef KWO_REGISTERED_GETTER
    Ref<IYKYJDeclareManager> GetDeclareManager() override;
    int ReSet() override;
};

// Registers the module's month-switch listener with the business periods of the global services
// (once; again after the global services were freed). False when they cannot be reached.
bool RegisterMonthReset() noexcept;
// Withdraws the listener and releases every cached manager: the module's end.
void ReleaseCategoryManagers() noexcept;

}  // namespace kwo
