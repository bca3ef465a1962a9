#pragma once
// The withholding module's declaration record: report category "SB0701", and the creation and
// invalidation times as two further published properties (columns SCSJ and ZFSJ of KWO_YKYJ_SBZB).

#include <string>

#include "declaring/DatedDeclareInfo.h"

namespace kwo {

class IYKYJDeclareInfo : public virtual IKWO_DatedDeclareInfo {
  public:
    KWO_INTERFACE("{0614F64D-AB62-4FCA-A891-8676E7EE4DF7}");
    using Base = IKWO_DeclareInfo;
};

class TYKYJDeclareInfo : public TDatedDeclareInfo<TYKYJDeclareInfo, IYKYJDeclareInfo> {
  public:
    static constexpr const char* kBBLB = "SB0701";

    // An empty record: only the report category is set.
    TYKYJDeclareInfo() = default;
    // The record of a new declaration: SBCS and SBLX as given, ZFBZ -2, the months and the agent,
    // SCSJ now and a new WYSBH.
    explicit TYKYJDeclareInfo(const TNewDeclaration& start) : TDatedDeclareInfo(start) {}

    // "SB0701_<agent code>_<yyyyMMddhhmmsszzz>_<SBLX>_<SBCS, two digits at least>".
    static std::string MakeWYSBH(const std::string& kjywrbm, DateTime at, int sblx, int sbcs);
};

}  // namespace kwo
