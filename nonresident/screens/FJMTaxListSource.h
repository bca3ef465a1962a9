#pragma once
// The shared income list's and editor's adapter over one non-resident kind's manager.

#include "declaring/screens/TaxListSourceOf.h"
#include "nonresident/screens/FJMScreenServices.h"

namespace kwo::fjmscreens {

inline constexpr char kFJMPayeesTrace[] = "TFJMTaxListSource.Payees";
// How the non-resident manager and rows name what every list adapter reads alike.
using TFJMTaxListNames =
    ui::TTaxListNames<IKWO_FJM_TaxItemManager, IKWO_FJM_TaxItem, IKWO_FJM_TaxItems,
                      &IKWO_FJM_TaxItemManager::IsInited, &IKWO_FJM_TaxItemManager::GetTextByPropName,
                      &IKWO_FJM_TaxItemManager::SetTextByPropName, &IKWO_FJM_TaxItemManager::SetTextByCaption,
                      &IKWO_FJM_TaxItem::GetItemKey, &IKWO_FJM_TaxItemManager::GetNsrItems,
                      &IKWO_FJM_TaxItemManager::GetSDXMMC, &IKWO_FJM_TaxItemManager::NewExportInfo, &KindSums,
                      &CurrentSDYF, kFJMPayeesTrace>;

class TFJMTaxListSource : public ui::TTaxListSourceOf<TFJMTaxListNames> {
  public:
    using TTaxListSourceOf::TTaxListSourceOf;

    // The cell editor's and the editor's manager operations.
    Ref<IBusinessObject> NewTaxItem() override;
    int CalcTax(IBusinessObject* item) override;
    int VerifyObject(IBusinessObject* item, const std::string& params, std::string& firstMessage) override;

    bool IsDeclared() override { return MonthDeclared(); }
    std::string IncomeCaption() override;
    int LoadRows(const ui::TTaxListQuery& query, bool checkPayees) override;
    std::string ErrorCellText(IBusinessObject* row, const std::string& propName) override;
    int BindPayee(IBusinessObject* row, const std::string& nsrid, bool& found) override;
    int Verify(IBusinessObject* row, bool adding, std::string& errorJson) override;
    int SaveRow(IBusinessObject* row, bool adding) override;
    int ExportFaulty(IItems* rows, const std::vector<ImportColumn>& mapping,
                     const std::string& fileName) override;
    int DownloadTemplate() override { return manager_->DownLoadTemplet(); }
    int ImportRows(const std::string& fileName, const std::vector<ImportColumn>& mapping, bool reread,
                   IItems* good, IItems* faulty) override;
    bool HasZeroIncome() override;
    int GenerateZeroIncome(bool& none) override;
};

}  // namespace kwo::fjmscreens
