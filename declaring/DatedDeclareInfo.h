#pragma once
// A declaring module's declaration record that carries, beside the kit's record, the creation and
// invalidation times as two further published properties after the kit's (columns SCSJ and ZFSJ of the
// module's main table). The module's record interface declares their getters and setters (on
// IKWO_DatedDeclareInfo); its record class derives from TDatedDeclareInfo with its report category
// kBBLB.

#include "declaring/DeclareInfo.h"

namespace kwo {

// What a dated record answers beside the kit's record; a module's record interface derives from it and
// names IKWO_DeclareInfo as its Base.
class IKWO_DatedDeclareInfo : public virtual IKWO_DeclareInfo {
  public:
    virtual DateTime GetSCSJ() = 0;
    virtual DateTime GetZFSJ() = 0;
    virtual void SetSCSJ(DateTime value) = 0;
    virtual void SetZFSJ(DateTime value) = 0;
};

// The record class of `Self` (which has the report category Self::kBBLB) answering its interface
// `Intf`.
template <class Self, class Intf>
class TDatedDeclareInfo : public Extends<Self, TKWO_DeclareInfo, Intf> {
    KWO_PUBLISHED()
  public:
    DateTime GetSCSJ() override { return SCSJ_; }
    DateTime GetZFSJ() override { return ZFSJ_; }
    void SetSCSJ(DateTime value) override { SCSJ_ = value; }
    void SetZFSJ(DateTime value) override { ZFSJ_ = value; }

  protected:
    // An empty record: only the report category is set.
    TDatedDeclareInfo() { this->SetBBLB(Self::kBBLB); }
    // The record of a new declaration: SBCS and SBLX as given, ZFBZ -2, the months and the agent, SCSJ
    // now and a new WYSBH stamped with it; with `uniqueStamp`, a WYSBH that no record made before in
    // this run has (UniqueDeclarationStamp).
    explicit TDatedDeclareInfo(const TNewDeclaration& start, bool uniqueStamp = false) : TDatedDeclareInfo() {
        SCSJ_ = DateTime::Now();
        StartDeclaration(this, start, uniqueStamp ? UniqueDeclarationStamp(SCSJ_) : SCSJ_);
    }

  private:
    DateTime SCSJ_;
    DateTime ZFSJ_;
};

template <class Self, class Intf>
const PropList& TDatedDeclareInfo<Self, Intf>::ClassProps() {
    static const PropList list = PropListBuilder<TDatedDeclareInfo>(TKWO_DeclareInfo::ClassProps())
                                     .Field("SCSJ", &TDatedDeclareInfo::SCSJ_)
                                     .Field("ZFSJ", &TDatedDeclareInfo::ZFSJ_)
                                     .Build();
    return list;
}

}  // namespace kwo
