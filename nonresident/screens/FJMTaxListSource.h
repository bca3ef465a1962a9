#pragma once
// The shared income list's and editor's adapter over one non-resident kind's manager.

#include "nonresident/screens/FJMScreenServices.h"
#include "ui/declaring/TaxListSource.h"

namespace kwo::fjmscreens {

class TFJMTaxListSource : public Implements<TFJMTaxListSource, ui::ITaxListSource> {
  public:
    explicit TFJMTaxListSource(Ref<IKWO_FJM_TaxItemManager> manager);

    IKWO_FJM_TaxItemManager* Manager() const { return manager_.get(); }

    // The cell editor's and the editor's manager operations.
    bool GetInited() override { return manager_->IsInited(); }
    int Init() override;
    Ref<IColumnInfos> GetColumnInfos() override { return manager_->GetColumnInfos(); }
    bool IsTaxItem(IInterface* row) override { return static_cast<bool>(Query<IKWO_FJM_TaxItem>(row)); }
    Ref<IBusinessObject> NewTaxItem() override;
    void SetTagValue(IBusinessObject* item, const std::string& key, const std::string& value) override;
    void SetCaptionText(IBusinessObject* item, const std::string& caption, const std::string& text) override;
    int CalcTax(IBusinessObject* item) override;
    int VerifyObject(IBusinessObject* item, const std::string& params, std::string& firstMessage) override;
    int SaveObjects(IItems* items, const std::string& params) override;
    Ref<IErrorInfo> GetErrorInfo() override { return manager_->GetErrorInfo(); }

    std::string Title() override { return manager_->GetSDXMMC(); }
    std::string SDYF() override;
    bool IsDeclared() override;
    ui::TDeclareSums Sums() override;
    std::string IncomeCaption() override;
    int LoadRows(const ui::TTaxListQuery& query, bool checkPayees) override;
    Ref<IItems> RejectedRows() override { return Ref<IItems>(rejected_.get()); }
    std::string ErrorCellText(IBusinessObject* row, const std::string& propName) override;
    Ref<IItems> AllRows() override { return Ref<IItems>(manager_->GetTaxItems().get()); }
    Ref<IPageInfo> Pages() override { return manager_->GetPageInfo(); }
    Ref<IItems> NewRows() override { return Ref<IItems>(manager_->NewTaxItems().get()); }
    std::string CellText(IBusinessObject* row, const std::string& propName) override;
    std::string RowName(IBusinessObject* row) override;
    std::string RowKey(IBusinessObject* row) override;
    std::vector<ui::TTaxListPayee> Payees() override;
    int BindPayee(IBusinessObject* row, const std::string& nsrid, bool& found) override;
    bool SetCellText(IBusinessObject* row, const std::string& propName, const std::string& text) override;
    int Verify(IBusinessObject* row, bool adding, std::string& errorJson) override;
    int SaveRow(IBusinessObject* row, bool adding) override;
    int DeleteRows(IItems* rows) override;
    bool RowSaved(IBusinessObject* row) override;
    int ClearMonth() override;
    int ModifyColumn(IItems* rows, const std::string& op, const std::string& value,
                     const std::string& caption) override;
    int Export(IItems* rows, const std::string& fileName, int fileKind) override;
    int ExportFaulty(IItems* rows, const std::vector<ImportColumn>& mapping,
                     const std::string& fileName) override;
    std::string TemplateFile() override { return manager_->GetTempletFileName(); }
    int DownloadTemplate() override { return manager_->DownLoadTemplet(); }
    int ImportRows(const std::string& fileName, const std::vector<ImportColumn>& mapping, bool reread,
                   IItems* good, IItems* faulty) override;
    int SaveImported(IItems* rows) override;
    bool HasZeroIncome() override;
    int GenerateZeroIncome(bool& none) override;

  private:
    Ref<IKWO_FJM_TaxItems> TaxItems(IItems* rows);

    Ref<IKWO_FJM_TaxItemManager> manager_;
    Ref<IKWO_FJM_TaxItems> rejected_;
};

}  // namespace kwo::fjmscreens
