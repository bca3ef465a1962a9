#pragma once
// The declaration sub-table KWO_YKYJ_SBCB: per agent, income month and income item one summary row of
// the month's income of the item. The sub-table manager is the only code that reads and writes it; the
// item managers refresh their item's row after each save of a month.
// Results as declaring/SubTableIntf.h says; a row that is not stored starts with GXBZ 1.

#include <string>

#include "declaring/SubTableIntf.h"
#include "framework/module/RecordFields.h"

// The fields of a sub-table row (framework/module/RecordFields.h), in the order of its properties;
// KJYWRID, SDYF and SDXM are its key.
// clang-format off
#define KWO_YKYJ_SBCB_FIELDS(X) \
    X(KJYWRID, INT)             \
    X(SDYF, TEXT)               \
    X(KJYF, TEXT)               \
    X(SDXM, TEXT)               \
    X(SBRC, INT)                \
    X(SBRS, INT)                \
    X(SRE, MONEY)               \
    X(MSSD, MONEY)              \
    X(KCJJCHJ, MONEY)           \
    X(YBTSE, MONEY)             \
    X(GXBZ, INT)
// clang-format on

namespace kwo {

// CopyFrom copies KJYWRID, SDYF, SDXM, GXBZ, SRE, YBTSE, SBRS, SBRC and KJYF; KCJJCHJ and MSSD stay.
KWO_SUBTABLE_INTERFACES(YKYJ, "{1DC5408A-04D7-470D-9AC2-4399C3E407EA}",
                        "{2F8626CE-CB99-46D8-9DF5-3955C8C4502E}", "{345CC4FC-6695-493B-9253-AF3BFE7FC563}")

// The manager registered in the service factory, else created by its GUID and registered; null (and a
// trace line "[KWO_YKYJ_SBCBManager]…") when it can be had neither way.
Ref<IKWO_YKYJ_SBCBManager> GetKWO_YKYJ_SBCBManager() noexcept;

}  // namespace kwo
