#pragma once
// The withholding agent's record and the agent list.

#include <vector>

#include "framework/corehub/KjywrInfoIntf.h"

namespace kwo {

class TKjywrInfo : public Extends<TKjywrInfo, TBusinessObject, IKjywrInfo> {
    KWO_PUBLISHED()
  public:
#define KWO_KJYWR_MEMBER(T, NAME, KIND)       \
    T Get##NAME() override {                  \
        return NAME##_;                       \
    }                                         \
    void Set##NAME(const T& value) override { \
        NAME##_ = value;                      \
    }
    KWO_KJYWR_FIELDS(KWO_KJYWR_MEMBER)
#undef KWO_KJYWR_MEMBER

  private:
#define KWO_KJYWR_FIELD(T, NAME, KIND) T NAME##_{};
    KWO_KJYWR_FIELDS(KWO_KJYWR_FIELD)
#undef KWO_KJYWR_FIELD
};

class TKjywrInfos : public Implements<TKjywrInfos, IKjywrInfos> {
  public:
    int GetCount() override { return static_cast<int>(items_.size()); }
    Ref<IKjywrInfo> GetItem(int index) override;
    void Clear() override { items_.clear(); }
    int Add(IKjywrInfo* item) override;
    int IndexOf(const std::string& kjywrbm) override;

  private:
    std::vector<Ref<IKjywrInfo>> items_;
};

}  // namespace kwo
