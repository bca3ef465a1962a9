#pragma once
// The reduction-matters manager of classified income over KWO_FLSD_MXB (read only) and
// KWO_FLSD_JMMXB, on the declaring kit's relief road; its own are the summaries, checks and workbooks.

#include "classified/service/ReliefManagerIntf.h"
#include "classified/service/ScheduleMonth.h"
#include "declaring/reliefs/ReliefRoadOf.h"

namespace kwo {

class TKWO_FLSD_JMXXManager : public Extends<TKWO_FLSD_JMXXManager, TBusinessObject, IKWO_FLSD_JMXXManager>,
                              public TParamReliefRoadOf<IKWO_FLSD_JMXXManager>,
                              private TFLSDScheduleMonth {
  public:
    TKWO_FLSD_JMXXManager();

    Ref<IKWO_YKYJ_JMSummarys> GetJMSummarys() override { return core_.Lists().main; }
    Ref<IKWO_YKYJ_JMSummarys> GetMSSRSummarys() override { return core_.Lists().exempt; }
    Ref<IKWO_YKYJ_JMSummarys> GetOtherSummarys() override { return core_.Lists().orphans; }
    bool GetCanDeclare() override;
    int Init(const std::string& sdyf, const std::string& mode) override;

    Ref<IKWO_YKYJ_JMQueryCondition> NewJMQueryCondition() override;

    int LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out,
                    IProgressView* progress = nullptr) override;
    int VerifyJMSummary(IKWO_YKYJ_JMSummary* summary) override;
    int ImportJMFromFile(const std::string& fileName, Ref<IKWO_YKYJ_JMSummarys>& summaries,
                         IProgressView* progress = nullptr) override;
    int ExportTemplate(const std::string& source, const std::string& target,
                       IProgressView* progress = nullptr) override;
    int ExportObjects(IKWO_YKYJ_JMSummarys* jmSummarys, IKWO_YKYJ_JMSummarys* mssrSummarys,
                      const std::string& target) override;
    std::string GetUnfinishedText() override;

  private:
    TReliefManagerCore& Road() override { return core_; }
    bool Load();

    TReliefManagerCore core_;
};

}  // namespace kwo
