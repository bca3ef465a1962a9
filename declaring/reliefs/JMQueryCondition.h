#pragma once
// The relief screens' query condition: the payee filters of every condition and the relief mode and
// fill state that pick the summaries of a load. A new condition filters nothing.

#include "declaring/reliefs/JMRecordsIntf.h"

namespace kwo {

class TKWO_YKYJ_JMQueryCondition
    : public Extends<TKWO_YKYJ_JMQueryCondition, TQueryCondition, IKWO_YKYJ_JMQueryCondition> {
    KWO_PUBLISHED()
  public:
    std::string GetJMDM() override { return JMDM_; }
    std::string GetSDYF() override { return SDYF_; }
    int GetKJYWRID() override { return KJYWRID_; }
    int GetJMFS() override { return JMFS_; }
    int GetTXZT() override { return TXZT_; }
    void SetSDYF(const std::string& value) override { SDYF_ = value; }
    void SetKJYWRID(int value) override { KJYWRID_ = value; }
    void SetJMDM(const std::string& value) override { JMDM_ = value; }
    void SetJMFS(int value) override { JMFS_ = value; }
    void SetTXZT(int value) override { TXZT_ = value; }

  private:
    int KJYWRID_ = 0;
    std::string SDYF_;
    std::string JMDM_;
    int JMFS_ = 0;
    int TXZT_ = 0;
};

}  // namespace kwo
