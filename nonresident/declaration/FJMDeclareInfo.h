#pragma once
// The non-resident declaration record: report category "SB0703", and the creation and invalidation
// times as two further published properties (columns SCSJ and ZFSJ of KWO_FJM_SBZB), and an integer
// kept with the record that is not stored.

#include "declaring/DatedDeclareInfo.h"

namespace kwo {

class IFJMDeclareInfo : public virtual IKWO_DatedDeclareInfo {
  public:
    KWO_INTERFACE("{DAA4EDE4-EE0C-4AFA-8ADC-1A88CD7F04C0}");
    using Base = IKWO_DeclareInfo;

    virtual int GetTagValue() = 0;
    virtual void SetTagValue(int value) = 0;
};

class TFJMDeclareInfo : public TDatedDeclareInfo<TFJMDeclareInfo, IFJMDeclareInfo> {
  public:
    static constexpr const char* kBBLB = "SB0703";

    // An empty record: only the report category is set.
    TFJMDeclareInfo() = default;
    // The record of a new declaration: SBCS and SBLX as given, ZFBZ -2, the months and the agent,
    // SCSJ now and a new WYSBH.
    explicit TFJMDeclareInfo(const TNewDeclaration& start) : TDatedDeclareInfo(start) {}

    int GetTagValue() override { return tagValue_; }
    void SetTagValue(int value) override { tagValue_ = value; }

  private:
    int tagValue_ = 0;
};

}  // namespace kwo
