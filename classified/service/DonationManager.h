#pragma once
// The donation manager of classified income over KWO_FLSD_MXB (read only) and KWO_FLSD_JZMXB.

#include <functional>
#include <vector>

#include "classified/service/DonationManagerIntf.h"
#include "classified/service/ScheduleMonth.h"
#include "framework/records/ColumnInfos.h"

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
    Ref<IKWO_FLSD_JZXXQueryCondition> NewQueryCondition() override;
    int LoadObjects(IKWO_FLSD_JZXXQueryCondition* condition, std::vector<Ref<IKWO_FLSD_JZXXSummery>>& target,
                    IProgressView* progress) override;
    int SaveObject(IKWO_FLSD_JZXXSummery* summary) override;
    int SaveObjects(const std::vector<Ref<IKWO_FLSD_JZXXSummery>>& summaries,
                    IProgressView* progress) override;
    int Verify() override;
    int VerifyJZXXSummary(IKWO_FLSD_JZXXSummery* summary) override;
    int DeleteUseLessData(const std::string& sdyf) override;

  private:
    bool Load();
    // The payee's donations replaced in the caller's transaction; false with the error set.
    // Runs `save` in one transaction and commits it; 0, or -1 (a failed commit with the error set).
    int SaveInTransaction(const std::function<bool(IDBMechanism&)>& save);
    bool DoSaveObject(IDBMechanism& db, IKWO_FLSD_JZXXSummery* summary);
    // The row against the edit layout's columns; false with the error set.
    bool CheckRowColumns(IKWO_FLSD_JZXXItem& item, int row, IColumnInfos& columns);

    std::vector<Ref<IKWO_FLSD_JZXXSummery>> main_, unmatched_;
};

}  // namespace kwo
