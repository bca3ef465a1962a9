#pragma once
// The relief manager of the module: one object that the category manager hands out. It loads the
// month's relief-amount and tax-exempt-income summaries from the income rows; the declaring kit's
// relief road hangs the stored detail rows under them (rows that fit no summary become orphans) and
// saves them; the manager checks them and exchanges them with spreadsheets.

#include <string>

#include "declaring/reliefs/ReliefRoadOf.h"
#include "framework/services/TesseraIntf.h"
#include "withholding/calc/reliefs/JMXXManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_JMXXManager : public Extends<TKWO_YKYJ_JMXXManager, TBusinessObject, IKWO_YKYJ_JMXXManager>,
                              public TReliefRoadOf<IKWO_YKYJ_JMXXManager> {
  public:
    TKWO_YKYJ_JMXXManager();

    Ref<IErrorInfo> GetLastError() override { return error_; }
    Ref<IKWO_YKYJ_JMSummarys> GetJMSummarys() override { return core_.Lists().main; }
    Ref<IKWO_YKYJ_JMSummarys> GetMSSummarys() override { return core_.Lists().exempt; }
    Ref<IKWO_YKYJ_JMSummarys> GetOrphanSummarys() override { return core_.Lists().orphans; }
    bool GetCanDeclare() override;
    int Init(const std::string& sdyf, int reserved = 0) override;

    Ref<IKWO_YKYJ_JMQueryCondition> NewJMQueryCondition() override;

    int LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out) override;
    int SaveObject(IKWO_YKYJ_JMSummary* summary, int reserved = 0) override;
    int SaveObjects(IKWO_YKYJ_JMSummarys* summaries, int reserved = 0,
                    IProgressView* progress = nullptr) override;
    int VerifyJMSummary(IKWO_YKYJ_JMSummary* summary) override;
    int ImportJMFromFile(const std::string& fileName, Ref<IKWO_YKYJ_JMSummarys>& summaries,
                         IProgressView* progress = nullptr) override;
    int ExportTemplate(const std::string& fileName, IProgressView* progress = nullptr) override;
    int ExportObjects(IKWO_YKYJ_JMSummarys* jmSummarys, IKWO_YKYJ_JMSummarys* msSummarys,
                      const std::string& fileName) override;
    int ClearZeroList() override;

    // The quota of the reduction for disabled persons, lonely elderly and martyrs' families, checked
    // over the payee's month: the summary's rows of that reduction together with those of the payee's
    // other summaries of the month (income item "0109" aside). A summary of `pending` stands in for the
    // manager's summary of the same payee, income item and mode. 0 passes; -1 exceeds, with the
    // monthly quota in `quota`.
    int CheckCJLSGLJMSE(IKWO_YKYJ_JMSummary* summary, IKWO_YKYJ_JMSummarys* pending, Amount& quota);

    // The declaration month of the module.
    static std::string CurrentMonth();

  private:
    TReliefManagerCore& Road() override { return core_; }

    Ref<IErrorInfo> error_;
    TReliefManagerCore core_;
};

}  // namespace kwo
