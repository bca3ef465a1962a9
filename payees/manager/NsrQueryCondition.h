#pragma once
// The payee list's condition: the common payee filter plus the query flag and the four no-income and
// no-tax flags (0 = not ticked).

#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

class TNsrQueryCondition : public Extends<TNsrQueryCondition, TQueryCondition, INsrQueryCondition> {
    KWO_PUBLISHED()
  public:
    TNsrQueryCondition() { TNsrQueryCondition::ResetCondition(); }

    void ResetCondition() override;
    int GetQueryFlag() override { return queryFlag_; }
    void SetQueryFlag(int flag) override { queryFlag_ = flag; }
    int GetBYWSR() override { return BYWSR_; }
    int GetBYWSK() override { return BYWSK_; }
    int GetSYWSR() override { return SYWSR_; }
    int GetSYWSK() override { return SYWSK_; }
    void SetBYWSR(int value) override { BYWSR_ = value; }
    void SetBYWSK(int value) override { BYWSK_ = value; }
    void SetSYWSR(int value) override { SYWSR_ = value; }
    void SetSYWSK(int value) override { SYWSK_ = value; }

  private:
    int queryFlag_ = 0;
    int BYWSR_ = 0;
    int BYWSK_ = 0;
    int SYWSR_ = 0;
    int SYWSK_ = 0;
};

class TNsrPageInfo : public Extends<TNsrPageInfo, TPageInfo, INsrPageInfo> {
  public:
    Ref<INsrItems> GetAllItems() override { return Query<INsrItems>(GetItems()); }
};

}  // namespace kwo
