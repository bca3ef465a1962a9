#pragma once
// The withholding module's declaration record: report category "SB0701", and the creation and
// invalidation times as two further published properties (columns SCSJ and ZFSJ of KWO_YKYJ_SBZB).

#include "declaring/DeclareInfo.h"

namespace kwo {

class IYKYJDeclareInfo : public virtual IKWO_DeclareInfo {
  public:
    KWO_INTERFACE("{0614F64D-AB62-4FCA-A891-8676E7EE4DF7}");
    using Base = IKWO_DeclareInfo;

    virtual DateTime GetSCSJ() = 0;
    virtual DateTime GetZFSJ() = 0;
    virtual void SetSCSJ(DateTime value) = 0;
    virtual void SetZFSJ(DateTime value) = 0;
};

class TYKYJDeclareInfo : public Extends<TYKYJDeclareInfo, TKWO_DeclareInfo, IYKYJDeclareInfo> {
    KWO_PUBLISHED()
  public:
    static constexpr const char* kBBLB = "SB0701";

    // An empty record: only the report category is set.
    TYKYJDeclareInfo();
    // The record of a new declaration: SBCS and SBLX as given, ZFBZ -2, the months and the agent,
    // SCSJ now and a new WYSBH.
    explicit TYKYJDeclareInfo(const TNewDeclaration& start);

    DateTime GetSCSJ() override { return SCSJ_; }
    DateTime GetZFSJ() override { return ZFSJ_; }
    void SetSCSJ(DateTime value) override { SCSJ_ = value; }
    void SetZFSJ(DateTime value) override { ZFSJ_ = value; }

    // "SB0701_<agent code>_<yyyyMMddhhmmsszzz>_<SBLX>_<SBCS, two digits at least>".
    static std::string MakeWYSBH(const std::string& kjywrbm, DateTime at, int sblx, int sbcs);

  private:
    DateTime SCSJ_;
    DateTime ZFSJ_;
};

}  // namespace kwo
