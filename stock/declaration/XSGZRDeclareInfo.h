#pragma once
// The restricted-stock transfer declaration record: report category "SB0636", and the creation and
// invalidation times as two further published properties (columns SCSJ and ZFSJ of
// KWO_FLSD_XSGZR_SBZB).

#include <string>

#include "declaring/DatedDeclareInfo.h"

namespace kwo {

class IKWO_XSGZR_DeclareInfo : public virtual IKWO_DatedDeclareInfo {
  public:
    KWO_INTERFACE("{E7B37693-4806-48C7-8C69-25415F8A1B89}");
    using Base = IKWO_DeclareInfo;

    // "正常申报" for SBLX 0, "更正申报" for any other.
    virtual std::string GetSBLXText() = 0;
};

class TKWO_XSGZR_DeclareInfo : public TDatedDeclareInfo<TKWO_XSGZR_DeclareInfo, IKWO_XSGZR_DeclareInfo> {
  public:
    static constexpr const char* kBBLB = "SB0636";

    // An empty record: only the report category is set.
    TKWO_XSGZR_DeclareInfo() = default;
    // The record of a new declaration: SBCS and SBLX as given, ZFBZ -2, the months and the agent, SCSJ
    // now and a WYSBH that no record made before in this run has.
    explicit TKWO_XSGZR_DeclareInfo(const TNewDeclaration& start) : TDatedDeclareInfo(start, true) {}

    std::string GetSBLXText() override { return GetSBLX() == 0 ? "正常申报" : "更正申报"; }
};

}  // namespace kwo
