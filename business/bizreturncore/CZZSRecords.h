#pragma once
// The records of the annual reconciliation declaration: the enterprise's year with its costs, tax
// adjustments and profit, and the investor row with the year's tax.

#include "business/bizreturncore/SCJYRecords.h"

namespace kwo {

// Published in this order after the base head's properties.
#define KWO_CZZS_QY_FIELDS(X) \
    X(ZGFLF, MONEY)           \
    X(LXZC, MONEY)            \
    X(JYGYSYJZ, MONEY)        \
    X(ZJFY, MONEY)            \
    X(ZJEQT, MONEY)           \
    X(GHJF, MONEY)            \
    X(SHBXF, MONEY)           \
    X(ZGJYJF, MONEY)          \
    X(YWZDF, MONEY)           \
    X(ZFGJJ, MONEY)           \
    X(WXZCTX, MONEY)          \
    X(ZCSS, MONEY)            \
    X(GGFYWXCF, MONEY)        \
    X(ZBXZC, MONEY)           \
    X(JTZBJ, MONEY)           \
    X(TZZGZXJ, MONEY)         \
    X(ZNSGPCSS, MONEY)        \
    X(TZZJTFY, MONEY)         \
    X(WGZC, MONEY)            \
    X(SSZNJ, MONEY)           \
    X(ZZJZ, MONEY)            \
    X(WXZCSR, MONEY)          \
    X(SRZE, MONEY)            \
    X(CB, MONEY)              \
    X(YYFY, MONEY)            \
    X(GLFY, MONEY)            \
    X(CWFY, MONEY)            \
    X(YYSJFJ, MONEY)          \
    X(YYWZC, MONEY)           \
    X(SunS, MONEY)            \
    X(YQNDSYTZ, MONEY)        \
    X(JNSTJSD, MONEY)         \
    X(JMBKS, MONEY)           \
    X(GZLXSR, MONEY)          \
    X(NSJSEQT, MONEY)         \
    X(LRZE, MONEY)            \
    X(NSTZZJE, MONEY)         \
    X(NSTZJSE, MONEY)         \
    X(JMCBFY, MONEY)          \
    X(NPJZGRS, INT)           \
    X(GZZE, MONEY)            \
    X(CGGDBZKCDXMHJ, MONEY)   \
    X(BYXKCDXMHJ, MONEY)      \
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

class ICZZSTZZItem : public virtual ISCJYTZZItem {
  public:
    KWO_INTERFACE("{20D95B82-87FC-484D-92A0-05C87EBCEF5F}");
    using Base = ISCJYTZZItem;
    KWO_CZZS_TZZ_FIELDS(KWO_FIELD_ABSTRACT)
};

class TCZZSTZZItem : public Extends<TCZZSTZZItem, TSCJYTZZItem, ICZZSTZZItem> {
    KWO_PUBLISHED()
  public:
    using Self = TCZZSTZZItem;
    KWO_CZZS_TZZ_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_CZZS_TZZ_FIELDS(KWO_FIELD_MEMBER)
};

class ICZZSTZZItems : public virtual ISCJYTZZItems {
  public:
    KWO_INTERFACE("{1310668F-CFCF-4900-8E04-A2543F2D9580}");
    using Base = ISCJYTZZItems;
    virtual Ref<ICZZSTZZItem> NewCZZSItem() = 0;
};

class TCZZSTZZItems : public Extends<TCZZSTZZItems, TSCJYTZZItems, ICZZSTZZItems> {
  public:
    Ref<ISCJYTZZItem> NewItem() override { return Append(new TCZZSTZZItem); }
    Ref<ICZZSTZZItem> NewCZZSItem() override { return Query<ICZZSTZZItem>(NewItem()); }
};

class ICZZSEnterpriseInfo : public virtual ISCJYEnterpriseInfo {
  public:
    KWO_INTERFACE("{F2F8918A-7436-4E2A-AC22-03F0FB301265}");
    using Base = ISCJYEnterpriseInfo;
    KWO_CZZS_QY_FIELDS(KWO_FIELD_ABSTRACT)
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
