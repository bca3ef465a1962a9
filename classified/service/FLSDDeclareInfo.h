#pragma once
// The classified declaration record of one agent and income month (a row of KWO_FLSD_SBZB): the kit's
// record with report category "SB0702" and the state number the declare manager decides by.

#include "declaring/DeclareInfo.h"

namespace kwo {

class TKWO_FLSD_DeclareInfo : public TKWO_DeclareInfo {
  public:
    static constexpr const char* kBBLB = "SB0702";

    // A scratch record: only the report category is set.
    TKWO_FLSD_DeclareInfo();
    // The record of a new declaration: SBCS and SBLX as given, ZFBZ -2, the months and the agent, and
    // a new WYSBH.
    explicit TKWO_FLSD_DeclareInfo(const TNewDeclaration& start);
    // The record of a new declaration of the current agent and months: SBLX 0 and SBCS 1 unless given.
    static Ref<TKWO_FLSD_DeclareInfo> NewOfCurrentMonth(int sblx = 0, int sbcs = 1);

    // 0 not declared, 3 ready, 4 sent without acceptance, 5 accepted (not paid or payment failed),
    // 7 paid, 8 no payment needed, 9 payment frozen, 99 the bureau's own state, -1 what cannot be.
    int DeclareStateCode();
};

}  // namespace kwo
