#pragma once
// The reduction-matters manager of classified income over KWO_FLSD_MXB (read only) and
// KWO_FLSD_JMMXB.

#include <vector>

#include "classified/service/ReliefManagerIntf.h"
#include "classified/service/ScheduleMonth.h"

namespace kwo {

class TKWO_FLSD_JMXXManager : public Extends<TKWO_FLSD_JMXXManager, TBusinessObject, IKWO_FLSD_JMXXManager>,
                              private TFLSDScheduleMonth {
  public:
    TKWO_FLSD_JMXXManager();

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int GetJMSummaryCount() override { return static_cast<int>(main_.size()); }
    Ref<IKWO_FLSD_JMSummary> GetJMSummary(int index) override;
    int GetOtherSummaryCount() override { return static_cast<int>(other_.size()); }
    Ref<IKWO_FLSD_JMSummary> GetOtherSummary(int index) override;
    Ref<IKWO_FLSD_JMSummary> FindSummary(const std::string& nsrid, const std::string& sdxm,
                                         int jmfs) override;
    bool GetCanDeclare() override;
    int Init(const std::string& sdyf, const std::string& mode) override;
    int VerifyJMSummary(IKWO_FLSD_JMSummary* summary) override;
    int SaveObject(IKWO_FLSD_JMSummary* summary, const std::string& params) override;
    std::string GetUnfinishedText() override;

  private:
    bool Load();

    std::vector<Ref<IKWO_FLSD_JMSummary>> main_, other_;
};

}  // namespace kwo
