#pragma once
// The donation manager of classified income over KWO_FLSD_MXB (read only) and KWO_FLSD_JZMXB.

#include <vector>

#include "classified/service/DonationManagerIntf.h"
#include "classified/service/ScheduleMonth.h"

namespace kwo {

class TKWO_FLSD_JZXXManager : public Extends<TKWO_FLSD_JZXXManager, TBusinessObject, IKWO_FLSD_JZXXManager>,
                              private TFLSDScheduleMonth {
  public:
    TKWO_FLSD_JZXXManager();

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int GetSummeryCount() override { return static_cast<int>(main_.size()); }
    Ref<IKWO_FLSD_JZXXSummery> GetSummery(int index) override;
    Ref<IKWO_FLSD_JZXXSummery> FindByNSRID(const std::string& nsrid) override;
    int GetUnmatchedCount() override { return static_cast<int>(unmatched_.size()); }
    Ref<IKWO_FLSD_JZXXSummery> GetUnmatched(int index) override;
    int GetTXZT() override;
    bool IsValid() override { return Verify() == 0; }
    int Init(const std::string& sdyf, const std::string& flag) override;
    Ref<IKWO_FLSD_JZXXItem> NewItem() override;
    int SaveObject(IKWO_FLSD_JZXXSummery* summary) override;
    int Verify() override;
    int VerifyJZXXSummary(IKWO_FLSD_JZXXSummery* summary) override;
    int DeleteUseLessData(const std::string& sdyf) override;

  private:
    bool Load();

    std::vector<Ref<IKWO_FLSD_JZXXSummery>> main_, unmatched_;
};

}  // namespace kwo
