#pragma once
// The records of the annual reconciliation declaration: the enterprise's year with its costs, tax
// adjustments and profit, and the investor row with the year's tax.

#include "business/bizreturncore/SCJYRecords.h"
#include "framework/module/RecordFields.h"
#include "outside/scjyfeedback/SCJYDeclareFeedbackIntf.h"

namespace kwo {

// Published in this order after the base head's properties.
#define KWO_CZZS_QY_FIELDS(X)       \
    X(ZGFLF, MONEY)                 \
    X(LXZC, MONEY)                  \
    X(JYGYSYJZ, MONEY)              \
    X(ZJFY, MONEY)                  \
    X(ZJEQT, MONEY)                 \
    X(GHJF, MONEY)                  \
    X(SHBXF, MONEY)                 \
    KWO_SCJY_CZZS_COST_FIELDS(X)    \
    X(CB, MONEY)                    \
    KWO_SCJY_CZZS_EXPENSE_FIELDS(X) \
    X(SunS, MONEY)                  \
    KWO_SCJY_CZZS_ADJUST_FIELDS(X)  \
    X(CGGDBZKCDXMHJ, MONEY)         \
    X(BYXKCDXMHJ, MONEY)            \
    X(TZZRS, INT)

#define KWO_CZZS_TZZ_FIELDS(X) \
    X(YXKCFY, MONEY)           \
    X(TZZJCFY, MONEY)          \
    X(YNSE, MONEY)             \
    X(QNYJSE, MONEY)           \
    X(QCWJSE, MONEY)           \
    X(QNYYJSE, MONEY)          \
    X(YBTSE, MONEY)            \
    X(GZLXSR, MONEY)           \
    X(SYJKBX, MONEY)           \
    X(JYSYJZ, MONEY)           \
    X(SYYLBX, MONEY)

KWO_KIND_INTERFACE(ICZZSTZZItem, ISCJYTZZItem, "{20D95B82-87FC-484D-92A0-05C87EBCEF5F}", KWO_CZZS_TZZ_FIELDS);

KWO_FIELD_RECORD(TCZZSTZZItem, TSCJYTZZItem, ICZZSTZZItem, KWO_CZZS_TZZ_FIELDS, KWO_FIELD_OVERRIDE);

class ICZZSTZZItems : public virtual ISCJYTZZItems {
    KWO_KIND_INTERFACE_HEAD(ISCJYTZZItems, "{1310668F-CFCF-4900-8E04-A2543F2D9580}")
    virtual Ref<ICZZSTZZItem> NewCZZSItem() = 0;
};

class TCZZSTZZItems : public Extends<TCZZSTZZItems, TSCJYTZZItems, ICZZSTZZItems> {
  public:
    Ref<ISCJYTZZItem> NewItem() override { return Append(new TCZZSTZZItem); }
    Ref<ICZZSTZZItem> NewCZZSItem() override { return Query<ICZZSTZZItem>(NewItem()); }
};

class ICZZSEnterpriseInfo : public virtual ISCJYEnterpriseInfo {
    KWO_KIND_INTERFACE_HEAD(ISCJYEnterpriseInfo, "{F2F8918A-7436-4E2A-AC22-03F0FB301265}", KWO_CZZS_QY_FIELDS)
    virtual Ref<ICZZSTZZItems> GetCZZSTZZItems() = 0;
};

class TCZZSEnterpriseInfo : public Extends<TCZZSEnterpriseInfo, TSCJYEnterpriseInfo, ICZZSEnterpriseInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TCZZSEnterpriseInfo;
    TCZZSEnterpriseInfo();
    KWO_CZZS_QY_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<ICZZSTZZItems> GetCZZSTZZItems() override { return Query<ICZZSTZZItems>(GetTZZItems()); }
    // Empties the investors and sets every writable published property to 0.
    void Reset() override;

  private:
    Ref<IInterface> ItemsProp() const;
    KWO_CZZS_QY_FIELDS(KWO_FIELD_MEMBER)
};

}  // namespace kwo
