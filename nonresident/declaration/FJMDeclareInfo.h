#pragma once
// The non-resident declaration record: report category "SB0703", and the creation and invalidation
// times as two further published properties (columns SCSJ and ZFSJ of KWO_FJM_SBZB), and an integer
// kept with the record that is not stored.

#include "declaring/DeclareInfo.h"

namespace kwo {

class IFJMDeclareInfo : public virtual IKWO_DeclareInfo {
  public:
    KWO_INTERFACE("{DAA4EDE4-EE0C-4AFA-8ADC-1A88CD7F04C0}");
    using Base = IKWO_DeclareInfo;

    virtual DateTime GetSCSJ() = 0;
    virtual DateTime GetZFSJ() = 0;
    virtual int GetTagValue() = 0;
    virtual void SetSCSJ(DateTime value) = 0;
    virtual void SetZFSJ(DateTime value) = 0;
    virtual void SetTagValue(int value) = 0;
};

class TFJMDeclareInfo : public Extends<TFJMDeclareInfo, TKWO_DeclareInfo, IFJMDeclareInfo> {
    KWO_PUBLISHED()
  public:
    static constexpr const char* kBBLB = "SB0703";

    // An empty record: only the report category is set.
    TFJMDeclareInfo();
    // The record of a new declaration: SBCS and SBLX as given, ZFBZ -2, the months and the agent,
    // SCSJ now and a new WYSBH.
    explicit TFJMDeclareInfo(const TNewDeclaration& start);

    DateTime GetSCSJ() override { return SCSJ_; }
    DateTime GetZFSJ() override { return ZFSJ_; }
    int GetTagValue() override { return tagValue_; }
    void SetSCSJ(DateTime value) override { SCSJ_ = value; }
    void SetZFSJ(DateTime value) override { ZFSJ_ = value; }
    void SetTagValue(int value) override { tagValue_ = value; }

  private:
    DateTime SCSJ_;
    DateTime ZFSJ_;
    int tagValue_ = 0;
};

}  // namespace kwo
