#pragma once
// The row filters every income family's query condition has (framework/module/RecordFields.h), in the
// order of their properties: the head and tail all families share, a family's own filters standing
// between or after them; and the amount that filters nothing.

#include "framework/core/Amount.h"
#include "framework/module/RecordFields.h"

#define KWO_ROW_FILTER_HEAD(X) X(NSRID, TEXT) X(SDXM, TEXT) X(QSRQ, STAMP) X(ZZRQ, STAMP)
#define KWO_ROW_FILTER_TAIL(X) X(SRE_Q, MONEY) X(SRE_Z, MONEY) X(SDYF_Q, TEXT) X(SDYF_Z, TEXT)

namespace kwo {

// -1.0000, the no-filter amount.
inline constexpr Amount kNoAmountFilter = Amount::FromUnits(-10'000);

}  // namespace kwo
