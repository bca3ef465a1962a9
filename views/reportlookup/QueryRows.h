#pragma once
// The rows the bureau's query answers land in. Every kind of row is one business object whose published
// properties a table describes (name and type, in declared order), so the answers are read, shown and
// exported by property name without a class written per kind.
//
// Detail lines of one declared report (by report kind):
//   SB0701  comprehensive income, withholding   GH XM ZZLX ZZHM SDXM SL + BQSRE … YBTSE
//   SB0702  classified income                    … + SRE MSSR CCYZ … YBTSE
//   SB0636  restricted-stock transfer            … + ZQZHH GPDM GPMC MGJSJG ZRGFS (shares) ZRSRE … KJSE
//   SB0703  non-resident income                  … + SRE MSSR … XDSL … YBTSE
// What was declared for one payee (by form):
//   HZ     summary                               SKSSQQ SDXM + 26 amounts
//   YKYJ   comprehensive income                  SKSSQQ SDXM + 38 amounts, BZ
//   FLSD   classified income                     SKSSQQ SDXM + 16 amounts, BZ
//   XSGZR  restricted-stock transfer             SKSSQQ SDXM ZQZHH GPDM GPMC + 8 amounts
//   FJM    non-resident income                   SKSSQQ SDXM + 18 amounts, BZ
// Amounts are four-decimal fixed point; the cumulative special additional deductions of SB0701
// (LJZXFJKCFY) are an amount like the others.

#include <memory>
#include <string>
#include <vector>

#include "framework/module/BusinessObject.h"

namespace kwo::reportlookup {

// One kind of row: its published properties.
struct RowKind {
    std::string code;  // "SB0701", "HZ", ...
    PropList props;
};

// The kind of a detail line of a report kind; null for a kind the table does not know.
const RowKind* DetailKind(const std::string& reportKind);
// The five forms of one payee's declarations, in the order HZ, YKYJ, FLSD, XSGZR, FJM.
const std::vector<const RowKind*>& PersonKinds();

class TQueryRow : public TBusinessObject {
  public:
    explicit TQueryRow(const RowKind& kind);

    const RowKind& Kind() const { return *kind_; }
    // Typed reads for the exports and sums; an amount of a text or missing property is 0.
    Amount AmountOf(int index) const;
    std::string TextOf(int index) const;

  private:
    friend struct RowAccess;
    const RowKind* kind_;
    std::vector<PropValue> values_;
};

using QueryRows = std::vector<Ref<TQueryRow>>;

}  // namespace kwo::reportlookup
