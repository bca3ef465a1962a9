#pragma once
// The records of the annual reconciliation declaration: the enterprise's year with its costs, tax
// adjustments and profit, and the investor row with the year's tax.

#include "business/bizreturncore/SCJYRecords.h"

namespace kwo {

// Published in this order after the base head's properties.
#define KWO_CZZS_QY_FIELDS(X)          \
    X(Amount, ZGFLF, Currency)         \
    X(Amount, LXZC, Currency)          \
    X(Amount, JYGYSYJZ, Currency)      \
    X(Amount, ZJFY, Currency)          \
    X(Amount, ZJEQT, Currency)         \
    X(Amount, GHJF, Currency)          \
    X(Amount, SHBXF, Currency)         \
    X(Amount, ZGJYJF, Currency)        \
    X(Amount, YWZDF, Currency)         \
    X(Amount, ZFGJJ, Currency)         \
    X(Amount, WXZCTX, Currency)        \
    X(Amount, ZCSS, Currency)          \
    X(Amount, GGFYWXCF, Currency)      \
    X(Amount, ZBXZC, Currency)         \
    X(Amount, JTZBJ, Currency)         \
    X(Amount, TZZGZXJ, Currency)       \
    X(Amount, ZNSGPCSS, Currency)      \
    X(Amount, TZZJTFY, Currency)       \
    X(Amount, WGZC, Currency)          \
    X(Amount, SSZNJ, Currency)         \
    X(Amount, ZZJZ, Currency)          \
    X(Amount, WXZCSR, Currency)        \
    X(Amount, SRZE, Currency)          \
    X(Amount, CB, Currency)            \
    X(Amount, YYFY, Currency)          \
    X(Amount, GLFY, Currency)          \
    X(Amount, CWFY, Currency)          \
    X(Amount, YYSJFJ, Currency)        \
    X(Amount, YYWZC, Currency)         \
    X(Amount, SunS, Currency)          \
    X(Amount, YQNDSYTZ, Currency)      \
    X(Amount, JNSTJSD, Currency)       \
    X(Amount, JMBKS, Currency)         \
    X(Amount, GZLXSR, Currency)        \
    X(Amount, NSJSEQT, Currency)       \
    X(Amount, LRZE, Currency)          \
    X(Amount, NSTZZJE, Currency)       \
    X(Amount, NSTZJSE, Currency)       \
    X(Amount, JMCBFY, Currency)        \
    X(int, NPJZGRS, Integer)           \
    X(Amount, GZZE, Currency)          \
    X(Amount, CGGDBZKCDXMHJ, Currency) \
    X(Amount, BYXKCDXMHJ, Currency)    \
    X(int, TZZRS, Integer)

#define KWO_CZZS_TZZ_FIELDS(X)   \
    X(Amount, YXKCFY, Currency)  \
    X(Amount, TZZJCFY, Currency) \
    X(Amount, YNSE, Currency)    \
    X(Amount, QNYJSE, Currency)  \
    X(Amount, QCWJSE, Currency)  \
    X(Amount, QNYYJSE, Currency) \
    X(Amount, YBTSE, Currency)   \
    X(Amount, GZLXSR, Currency)  \
    X(Amount, SYJKBX, Currency)  \
    X(Amount, JYSYJZ, Currency)  \
    X(Amount, SYYLBX, Currency)

class ICZZSTZZItem : public virtual ISCJYTZZItem {
  public:
    KWO_INTERFACE("{20D95B82-87FC-484D-92A0-05C87EBCEF5F}");
    using Base = ISCJYTZZItem;
    KWO_CZZS_TZZ_FIELDS(KWO_SCJY_ACCESSORS)
};

class TCZZSTZZItem : public Extends<TCZZSTZZItem, TSCJYTZZItem, ICZZSTZZItem> {
    KWO_PUBLISHED()
  public:
    using Self = TCZZSTZZItem;
    KWO_CZZS_TZZ_FIELDS(KWO_SCJY_MEMBER)

  private:
    KWO_CZZS_TZZ_FIELDS(KWO_SCJY_FIELD)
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
    KWO_CZZS_QY_FIELDS(KWO_SCJY_ACCESSORS)
    virtual Ref<ICZZSTZZItems> GetCZZSTZZItems() = 0;
};

class TCZZSEnterpriseInfo : public Extends<TCZZSEnterpriseInfo, TSCJYEnterpriseInfo, ICZZSEnterpriseInfo> {
    KWO_PUBLISHED()
  public:
    using Self = TCZZSEnterpriseInfo;
    TCZZSEnterpriseInfo();
    KWO_CZZS_QY_FIELDS(KWO_SCJY_MEMBER)
    Ref<ICZZSTZZItems> GetCZZSTZZItems() override { return Query<ICZZSTZZItems>(GetTZZItems()); }
    // Empties the investors and sets every writable published property to 0.
    void Reset() override;

  private:
    Ref<IInterface> ItemsProp() const;
    KWO_CZZS_QY_FIELDS(KWO_SCJY_FIELD)
};

}  // namespace kwo
