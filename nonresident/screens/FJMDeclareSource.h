#pragma once
// The non-resident module's side of the shared declaration view: the income categories and attached
// forms of the module's category manager, its declare manager and CallFunc.

#include <memory>

#include "declaring/screens/DeclareScreenSource.h"
#include "nonresident/screens/FJMScreenServices.h"
#include "nonresident/screens/FJMTaxListSource.h"

namespace kwo::fjmscreens {

// One kind's month for the declaration view.
class TFJMDeclareKind : public ui::TDeclareKindOf<TFJMTaxListNames> {
  public:
    using TDeclareKindOf::TDeclareKindOf;
    int ClearMonth(std::string& message) override;
    int AbnormalPayees(std::vector<ui::TAbnormalPayee>& payees) override;
    bool IsLabour() override;
};

class TFJMDeclareSource : public ui::TDescribedDeclareSource {
  public:
    TFJMDeclareSource();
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
};

}  // namespace kwo::fjmscreens
