#pragma once
// The shared income list's and editor's adapter over one non-resident kind's manager.

#include "declaring/screens/TaxListSourceOf.h"
#include "nonresident/screens/FJMScreenServices.h"

namespace kwo::fjmscreens {

class TFJMTaxListSource
    : public ui::TTaxListSourceOf<IKWO_FJM_TaxItemManager, IKWO_FJM_TaxItem, IKWO_FJM_TaxItems> {
  public:
    using TTaxListSourceOf::TTaxListSourceOf;

    // The cell editor's and the editor's manager operations.
    bool GetInited() override { return manager_->IsInited(); }
    int Init() override;
    Ref<IBusinessObject> NewTaxItem() override;
    void SetCaptionText(IBusinessObject* item, const std::string& caption, const std::string& text) override;
    int CalcTax(IBusinessObject* item) override;
    int VerifyObject(IBusinessObject* item, const std::string& params, std::string& firstMessage) override;
    int SaveObjects(IItems* items, const std::string& params) override;

    std::string Title() override { return manager_->GetSDXMMC(); }
    std::string SDYF() override { return CurrentSDYF(); }
    bool IsDeclared() override { return MonthDeclared(); }
    ui::TDeclareSums Sums() override;
    std::string IncomeCaption() override;
    int LoadRows(const ui::TTaxListQuery& query, bool checkPayees) override;
    std::string ErrorCellText(IBusinessObject* row, const std::string& propName) override;
    std::string CellText(IBusinessObject* row, const std::string& propName) override;
    std::string RowKey(IBusinessObject* row) override;
    std::vector<ui::TTaxListPayee> Payees() override;
    int BindPayee(IBusinessObject* row, const std::string& nsrid, bool& found) override;
    bool SetCellText(IBusinessObject* row, const std::string& propName, const std::string& text) override;
    int Verify(IBusinessObject* row, bool adding, std::string& errorJson) override;
    int SaveRow(IBusinessObject* row, bool adding) override;
    int DeleteRows(IItems* rows) override;
    int ClearMonth() override;
    int Export(IItems* rows, const std::string& fileName, int fileKind) override;
    int ExportFaulty(IItems* rows, const std::vector<ImportColumn>& mapping,
                     const std::string& fileName) override;
    int DownloadTemplate() override { return manager_->DownLoadTemplet(); }
    int ImportRows(const std::string& fileName, const std::vector<ImportColumn>& mapping, bool reread,
                   IItems* good, IItems* faulty) override;
    int SaveImported(IItems* rows) override;
    bool HasZeroIncome() override;
    int GenerateZeroIncome(bool& none) override;
};

}  // namespace kwo::fjmscreens
