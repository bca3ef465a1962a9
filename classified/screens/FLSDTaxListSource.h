#pragma once
// The shared income list's and editor's adapter over one classified kind's manager.

#include "classified/screens/FLSDScreenServices.h"
#include "declaring/screens/TaxListSourceOf.h"

namespace kwo::flsdscreens {

inline constexpr char kFLSDPayeesTrace[] = "TFLSDTaxListSource.Payees";
// How the classified manager and rows name what every list adapter reads alike.
using TFLSDTaxListNames = ui::TTaxListNames<
    IKWO_FLSD_TaxItemManager, IKWO_FLSD_TaxItem, IKWO_FLSD_TaxItems, &IKWO_FLSD_TaxItemManager::IsInitialized,
    &IKWO_FLSD_TaxItemManager::GetDisplayTextByProp, &IKWO_FLSD_TaxItemManager::SetValueTextByProp,
    &IKWO_FLSD_TaxItemManager::SetValueTextByCaption, &IKWO_FLSD_TaxItem::GetUniqueID,
    &IKWO_FLSD_TaxItemManager::GetNsrInfos, &IKWO_FLSD_TaxItemManager::GetCaption,
    &IKWO_FLSD_TaxItemManager::NewTaxExportInfo, &KindSums, &CurrentSDYF, kFLSDPayeesTrace>;

class TFLSDTaxListSource : public ui::TTaxListSourceOf<TFLSDTaxListNames> {
  public:
    using TTaxListSourceOf::TTaxListSourceOf;

    // The cell editor's and the editor's manager operations.
    Ref<IBusinessObject> NewTaxItem() override;
    int CalcTax(IBusinessObject* item) override;
    int VerifyObject(IBusinessObject* item, const std::string& params, std::string& firstMessage) override;

    bool IsDeclared() override;
    std::string IncomeCaption() override { return "收入总额："; }
    bool HeadShowsTaxToWithhold() override { return true; }
    bool ModifiesSeveralRows() override { return false; }
    int LoadRows(const ui::TTaxListQuery& query, bool checkPayees) override;
    std::string ErrorCellText(IBusinessObject* row, const std::string& propName) override;
    int BindPayee(IBusinessObject* row, const std::string& nsrid, bool& found) override;
    int Verify(IBusinessObject* row, bool adding, std::string& errorJson) override;
    int SaveRow(IBusinessObject* row, bool adding) override;
    // The kind's sheet names its refused rows in the import report; there are none to export.
    int ExportFaulty(IItems* rows, const std::vector<ImportColumn>&, const std::string& fileName) override {
        return Export(rows, fileName, 1);
    }
    int DownloadTemplate() override;
    // The kind's sheet is read as its template says, whatever the mapping; the report of the refused
    // rows is shown when the read is done.
    int ImportRows(const std::string& fileName, const std::vector<ImportColumn>& mapping, bool reread,
                   IItems* good, IItems* faulty) override;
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
};

}  // namespace kwo::flsdscreens
