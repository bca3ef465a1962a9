#pragma once
// The prepayment declaration of business income: a head and its investors per declaration period,
// built from the assessment, computed by levy method, checked, saved (only the investors that are
// still editable), loaded by period, deleted, corrected investor by investor, printed and exported as
// the prepayment form A workbook.

#include "business/bizreturncore/SCJYInfoManager.h"
#include "framework/module/RecordFields.h"

namespace kwo {

class IYJSBManager : public virtual ISCJYInfoManager {
    KWO_KIND_INTERFACE_HEAD(ISCJYInfoManager, "{5C403A04-1477-4D31-9416-C1F82319334E}")
    virtual Ref<IYJSBEnterpriseInfo> GetYJSBEnterpriseInfo() = 0;
};

class TYJSBManager : public TSCJYDeclarationOf<TYJSBManager, IYJSBManager, TYJSBEnterpriseInfo, TYJSBTZZItem,
                                               TYJSBTZZItems> {
  public:
    TYJSBManager() : TSCJYDeclarationOf("YJSB", "SCJY_YJSB_QYXX", "SCJY_YJSB_TZZXX") {}

    Ref<IYJSBEnterpriseInfo> GetYJSBEnterpriseInfo() override { return Query<IYJSBEnterpriseInfo>(head_); }
    void CreateInitInfo(IHDXXInfo* info) override;
    bool LoadEnterpriseInfoByHDXX(bool isNew) override;
    bool LoadEnterpriseInfoByHDXX_BZ(bool isNew) override;
    int ComputeEnterpriseInfo_BZ() override;
    bool ComputeTZZInfo_BZ(ISCJYTZZItem* row) override;
    bool CheckData() override;
    int CheckCanRunXZ(ISCJYTZZItem* row) override;
    int CheckCanRollBackXZ(ISCJYTZZItem* row) override;
    bool Print(int index) override;
    int ExportObjects(const std::string& fileName, ISCJYTZZItem* row, IProgressView* progress) override;

  protected:
    int DoRunXZ(const std::string& headTable, const std::string& investorTable, ISCJYTZZItem* row,
                IProgressView* progress) override;
    int DoRollBackXZ(const std::string& headTable, const std::string& investorTable, ISCJYTZZItem* row,
                     IProgressView* progress) override;
    int GetEnterpriseInfoData(int id) override;
    int GetEnterpriseInfoData(int& id, bool& found, DateTime start, DateTime end) override;
    int GetTZZInfoData(int id, DateTime start, DateTime end) override;
    int DelEnterpriseInfoData() override;
    int DelTZZInfoData() override { return 0; }
    int SaveEnterpriseData() override;
    int SaveTZZInfoData() override;
    int DelJMSXInfoData() override { return 0; }
    int DelSYJKBXInfoData() override { return 0; }
    int DelSYYLBXInfoData() override { return 0; }
    int AssignNewID() override;
    // Called when the print's parameters are complete; a further declaration may add its own.
    virtual void AfterSetPrintParams(IStringList* params, int index);

  private:
    // The investor's share (`percent` of 100) of the income at the pension rate.
    static Amount ShareOf(Amount income, Amount percent, Amount rate);
    int LoadHead(const std::string& sql, int* id, bool* found);
};

}  // namespace kwo
