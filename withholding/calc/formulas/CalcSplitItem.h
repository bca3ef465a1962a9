#pragma once
// The per-item shares of one payee's wage calculation: a split item holds one wage income item's
// inputs and, after the wage record was computed, its part of the taxable income and the taxes.
// The published names are the columns of the wage split table (Status is stored as SBSJBZ).

#include <string>

#include "framework/module/RecordFields.h"
#include "framework/records/TypedItems.h"
#include "withholding/calc/formulas/CalcPublicImpl.h"

// The fields of a split item (framework/module/RecordFields.h) in the order of its properties: X read
// and written, P only published (the expenses behind the special additional deductions, left 0 by the
// wage calculation). Status is 0 for an item of the month's stored rows, 1 for one that only the
// earlier-period data gave.
// clang-format off
#define KWO_YKYJ_SPLIT_FIELDS(X, P) \
    X(SDXM, TEXT)                   \
    X(SRE, MONEY)                   \
    X(MSSR, MONEY)                  \
    X(JCFY, MONEY)                  \
    X(ZXKC, MONEY)                  \
    P(ZNJYZC, MONEY)                \
    P(ZFDKLXZC, MONEY)              \
    P(ZFZJZC, MONEY)                \
    P(SYLRZC, MONEY)                \
    X(ZXFJKC, MONEY)                \
    X(QTKC, MONEY)                  \
    KWO_YKYJ_TAX_FIGURES(X)         \
    X(Status, UINT)                 \
    X(JXJYZC, MONEY)                \
    X(ZYKCDJZE, MONEY)
// clang-format on

namespace kwo {

class IYKYJSplitItem : public virtual IYKYJCalcBase {
  public:
    KWO_INTERFACE("{E898B809-D6B9-41CD-9C2C-C62A7AEDC627}");
    using Base = IYKYJCalcBase;

    KWO_YKYJ_SPLIT_FIELDS(KWO_FIELD_ABSTRACT, KWO_FIELD_SKIP)
};

class IYKYJSplitItems : public virtual IItems {
  public:
    KWO_INTERFACE("{E3ACAA99-386E-4D50-BAAD-93547844B6AC}");
    using Base = IItems;

    KWO_ITEMS_ABSTRACT(SplitItem, IYKYJSplitItem)
    // The first item of the code (without regard to case); empty when none.
    virtual Ref<IYKYJSplitItem> FindBySDXM(const std::string& sdxm) = 0;
};

class TYKYJSplitItem : public Extends<TYKYJSplitItem, TYKYJCalcBase, IYKYJSplitItem> {
    KWO_PUBLISHED()
  public:
    using Self = TYKYJSplitItem;
    KWO_YKYJ_SPLIT_FIELDS(KWO_FIELD_OVERRIDE, KWO_FIELD_SKIP)

  private:
    KWO_YKYJ_SPLIT_FIELDS(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
};

class TYKYJSplitItems : public Extends<TYKYJSplitItems, TItems, IYKYJSplitItems> {
  public:
    KWO_ITEMS_OVERRIDE(SplitItem, IYKYJSplitItem)
    Ref<IYKYJSplitItem> FindBySDXM(const std::string& sdxm) override;
};

// Spreads a computed wage record over its split items. The item of the smallest SDXM (plain text
// order) takes the record's JCFY, SL and SSKCS, every item its SL; YNSSDE, YNSE, YINGKJSE and YBTSE
// go by each item's share SRE ÷ `incomeTotal` (0 when the total is 0), rounded to cents as tax
// amounts are, and the last item of two or more takes what is left, so that the items add up to the
// record exactly. Nothing happens without items.
void SpreadSplitResults(IYKYJCalcItem* record, IYKYJSplitItems* items, Amount incomeTotal);

}  // namespace kwo
