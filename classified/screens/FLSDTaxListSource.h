#pragma once
// The shared income list's and editor's adapter over one classified kind's manager.

#include "classified/screens/FLSDScreenServices.h"
#include "ui/declaring/TaxListSource.h"

namespace kwo::flsdscreens {

class TFLSDTaxListSource : public Implements<TFLSDTaxListSource, ui::ITaxListSource> {
  public:
    explicit TFLSDTaxListSource(Ref<IKWO_FLSD_TaxItemManager> manager);

    IKWO_FLSD_TaxItemManager* Manager() const { return manager_.get(); }

    // The cell editor's and the editor's manager operations.
    bool GetInited() override { return manager_->IsInitialized(); }
    int Init() override { return manager_->IsInitialized() ? 0 : manager_->Init(); }
    Ref<IColumnInfos> GetColumnInfos() override { return manager_->GetColumnInfos(); }
    bool IsTaxItem(IInterface* row) override { return static_cast<bool>(Query<IKWO_FLSD_TaxItem>(row)); }
    Ref<IBusinessObject> NewTaxItem() override;
    void SetTagValue(IBusinessObject* item, const std::string& key, const std::string& value) override;
    void SetCaptionText(IBusinessObject* item, const std::string& caption, const std::string& text) override;
    int CalcTax(IBusinessObject* item) override;
    int VerifyObject(IBusinessObject* item, const std::string& params, std::string& firstMessage) override;
    int SaveObjects(IItems* items, const std::string& params) override;
    Ref<IErrorInfo> GetErrorInfo() override { return manager_->GetErrorInfo(); }

    std::string Title() override { return manager_->GetCaption(); }
    std::string SDYF() override { return CurrentSDYF(); }
    bool IsDeclared() override;
    ui::TDeclareSums Sums() override { return KindSums(*manager_); }
    std::string IncomeCaption() override { return "收入总额："; }
    bool HeadShowsTaxToWithhold() override { return true; }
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
    int DeleteRows(IItems* rows) override { return Save(rows, "SAVETYPE=DELETE;"); }
    bool RowSaved(IBusinessObject* row) override;
    int ClearMonth() override { return Save(nullptr, "SAVETYPE=DELFFYF;"); }
    int ModifyColumn(IItems* rows, const std::string& op, const std::string& value,
                     const std::string& caption) override;
    int Export(IItems* rows, const std::string& fileName, int fileKind) override;
    // The kind's sheet names its refused rows in the import report; there are none to export.
    int ExportFaulty(IItems* rows, const std::vector<ImportColumn>&, const std::string& fileName) override {
        return Export(rows, fileName, 1);
    }
    std::string TemplateFile() override { return manager_->GetTempletFileName(); }
    int DownloadTemplate() override;
    // The kind's sheet is read as its template says, whatever the mapping; the report of the refused
    // rows is shown when the read is done.
    int ImportRows(const std::string& fileName, const std::vector<ImportColumn>& mapping, bool reread,
                   IItems* good, IItems* faulty) override;
    int SaveImported(IItems* rows) override { return Save(rows, "SAVETYPE=INSERT;"); }
    bool HasZeroIncome() override { return false; }
    int GenerateZeroIncome(bool& none) override {
        none = false;
        return 0;
    }
    // Other income is a kind the finance and tax authorities name case by case.
    std::string LoadNotice() override {
        return Query<IKWO_FLSD_TaxItemManagerQTSD>(manager_) ? "此项目由财税部门专项文件规定，非列举项目请勿"
                                                               "随意填报。如有疑问，请电话咨询当地税务机关！"
                                                             : std::string();
    }

  private:
    Ref<IKWO_FLSD_TaxItems> TaxItems(IItems* rows);
    int Save(IItems* rows, const std::string& params);

    Ref<IKWO_FLSD_TaxItemManager> manager_;
    Ref<IKWO_FLSD_TaxItems> rejected_;
};

}  // namespace kwo::flsdscreens
