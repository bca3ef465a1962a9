#pragma once
// The reduction-form manager of the non-resident declaration. Init derives from the month's income
// rows the reduced-tax summaries (per payee and income item, royalties and interest aside) and one
// treaty row per royalties or interest row with a reduced tax, and hangs the stored items (through the
// declaring kit's relief road) and treaty details under them; what is stored without income behind it
// forms the invalid lists, which each Init builds anew.

#include <string>

#include "declaring/reliefs/ReliefRoadOf.h"
#include "framework/services/TesseraIntf.h"
#include "nonresident/reliefs/FJMReliefsIntf.h"

namespace kwo {

class TKWO_FJM_JMXXManager : public Extends<TKWO_FJM_JMXXManager, TBusinessObject, IKWO_FJM_JMXXManager>,
                             public TParamReliefRoadOf<IKWO_FJM_JMXXManager> {
  public:
    TKWO_FJM_JMXXManager();

    Ref<IKWO_YKYJ_JMSummarys> GetJSSummarys() override { return core_.Lists().main; }
    Ref<IKWO_YKYJ_JMSummarys> GetMSSummarys() override { return core_.Lists().exempt; }
    Ref<IKWO_FJM_SSXDItems> GetSSXDItems() override { return ssxd_; }
    Ref<IKWO_YKYJ_JMSummarys> GetInvalidJMSummarys() override { return core_.Lists().orphans; }
    Ref<IKWO_FJM_SSXDItems> GetInvalidSSXDItems() override { return invalidSSXD_; }
    bool GetCanDeclare() override;
    int Init(const std::string& sdyf, const std::string& option) override;

    Ref<IKWO_FJM_SSXDItem> NewSSXDItem() override;
    Ref<IKWO_FJM_SSXDItems> NewSSXDItems() override;
    Ref<IKWO_YKYJ_JMQueryCondition> NewQueryCondition() override;

    int LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out,
                    IProgressView* progress = nullptr) override;
    int LoadSSXDObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_FJM_SSXDItems* out,
                        IProgressView* progress = nullptr) override;
    int SaveSSXDObject(IKWO_FJM_SSXDItem* item, const std::string& params) override;
    int SaveSSXDObjects(IKWO_FJM_SSXDItems* items, const std::string& params,
                        IProgressView* progress = nullptr) override;
    int VerifyJMSummary(IKWO_YKYJ_JMSummary* summary) override;
    int ImportJMFromFile(const std::string& fileName, Ref<IKWO_YKYJ_JMSummarys>& summaries,
                         IProgressView* progress = nullptr) override;
    int ExportTemplate(const std::string& fileName, IProgressView* progress = nullptr) override;
    int ExportObjects(IKWO_YKYJ_JMSummarys* jsSummarys, IKWO_YKYJ_JMSummarys* msSummarys,
                      IKWO_FJM_SSXDItems* ssxdItems, const std::string& fileName) override;
    int ClearZeroList() override;

    // The quota of the reduction for disabled persons, lonely elderly and martyrs' families over one
    // summary (equity incentives aside): 0 within, -1 beyond with the monthly quota in `quota`.
    int CheckCJLSGLJMSE(IKWO_YKYJ_JMSummary* summary, Amount& quota);

    // The non-resident declaration's month.
    static std::string CurrentMonth();

  private:
    TReliefManagerCore& Road() override { return core_; }
    bool InitJSSX(IDBMechanism* db, const std::string& sdyf, INsrItems* payees);
    bool InitSSXD(IDBMechanism* db, const std::string& sdyf, INsrItems* payees);
    bool DoSaveSSXDObject(IDBMechanism* db, IKWO_FJM_SSXDItem* item);
    void TakeSavedSSXD(IKWO_FJM_SSXDItem* item);
    bool Loaded();

    bool initialized_ = false;
    int kjywrid_ = 0;
    std::string sdyf_;
    Ref<IErrorInfo> error_;
    TReliefManagerCore core_;
    Ref<IKWO_FJM_SSXDItems> ssxd_;
    Ref<IKWO_FJM_SSXDItems> invalidSSXD_;
};

}  // namespace kwo
