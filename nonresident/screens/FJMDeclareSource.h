#pragma once
// The non-resident module's side of the shared declaration view: the income categories and attached
// forms of the module's category manager, its declare manager and CallFunc.

#include <memory>

#include "declaring/screens/DeclareScreenSource.h"
#include "nonresident/screens/FJMScreenServices.h"

namespace kwo::fjmscreens {

// One kind's month for the declaration view.
class TFJMDeclareKind : public ui::IDeclareKind {
  public:
    explicit TFJMDeclareKind(Ref<IKWO_FJM_TaxItemManager> manager) : manager_(std::move(manager)) {}
    std::string Title() override { return manager_->GetSDXMMC(); }
    ui::TDeclareSums Sums() override;
    int ClearMonth(std::string& message) override;
    int AbnormalPayees(std::vector<ui::TAbnormalPayee>& payees) override;
    bool IsLabour() override;

  private:
    Ref<IKWO_FJM_TaxItemManager> manager_;
};

class TFJMDeclareSource : public ui::IDeclareScreenSource {
  public:
    std::string Title() override { return "非居民代扣代缴申报"; }
    std::string ReportName() override { return "非居民代扣代缴申报表"; }
    std::string PrevFuncCode() override { return "Q4700-09-01-00-00"; }
    Ref<IKWO_DeclareRoad> DeclareManager(std::string& message) override;
    std::vector<ui::TDeclareCategory> IncomeCategories() override;
    std::vector<ui::TAttachedForm> AttachedForms(bool reload) override;
    // The reduction form's state, payees filled and check from its manager.
    static void FillReliefForm(ui::TAttachedForm& form);
    void OpenFunction(const std::string& code, const std::string& params, QWidget* caller) override {
        CallFunc(code, params, caller);
    }
    // The kind managers drop what they loaded, the equity-transfer form its records and the declare
    // manager its current record.
    void Reset() override;
    std::string AttachedFormsNote() override {
        return "（非居民所得申报表中填写了“减免税额“的需填写减免事项附表，填写了“股权转让所得”的需填写个人股"
               "东股权转让信息表）";
    }
};

}  // namespace kwo::fjmscreens
