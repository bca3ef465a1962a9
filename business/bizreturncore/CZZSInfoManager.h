#pragma once
// The annual reconciliation declaration of business income: one enterprise row and its investors per
// tax year, built from the assessment, computed, checked, saved, loaded by year, deleted, corrected as
// a whole year, and one investor's form printed.

#include "business/bizreturncore/CZZSRecords.h"
#include "business/bizreturncore/SCJYInfoManager.h"
#include "framework/module/RecordFields.h"

namespace kwo {

class ICZZSInfoManager : public virtual ISCJYInfoManager {
    KWO_KIND_INTERFACE_HEAD(ISCJYInfoManager, "{9BB14A7F-0D83-4CDC-81D2-230EA42BCD10}")
    virtual Ref<ICZZSEnterpriseInfo> GetCZZSEnterpriseInfo() = 0;
};

class TCZZSInfoManager : public TSCJYDeclarationOf<TCZZSInfoManager, ICZZSInfoManager, TCZZSEnterpriseInfo,
                                                   TCZZSTZZItem, TCZZSTZZItems> {
  public:
    TCZZSInfoManager() : TSCJYDeclarationOf("NDSBCZZS", "SCJY_NDSB_CZZS_QYXX", "SCJY_NDSB_CZZS_TZZXX") {}

    Ref<ICZZSEnterpriseInfo> GetCZZSEnterpriseInfo() override { return Query<ICZZSEnterpriseInfo>(head_); }
    void CreateInitInfo(IHDXXInfo* info) override;
    // The year's figures of the enterprise and of every investor.
    int ComputeEnterpriseInfo_BZ() override;
    bool Print(int index) override;
    bool CheckData() override;

  protected:
    int GetEnterpriseInfoDataByYear(int year) override;
    int GetTZZInfoDataByYear(int year) override;
    int DelEnterpriseInfoData() override;
    int DelTZZInfoData() override;
    int SaveEnterpriseData() override;
    int SaveTZZInfoData() override;
    int DelJMSXInfoData() override;
    int DelSYJKBXInfoData() override;
    int DelSYYLBXInfoData() override;
    int AssignNewID() override;

  private:
    int DeleteRows(const std::string& table, bool attached, const char* name);
};

}  // namespace kwo
