#pragma once
// The classified module's side of the shared declaration view: its income categories and schedules
// from the category manager, the reduction, donation and equity-transfer schedules' fill state, the
// declare manager, and the summary style of its declaration step.

#include "classified/screens/FLSDScreenServices.h"
#include "classified/screens/FLSDTaxListSource.h"
#include "declaring/screens/DeclareScreenSource.h"

namespace kwo::flsdscreens {

// One kind's month for the declaration view.
class TFLSDDeclareKind : public ui::TDeclareKindOf<TFLSDTaxListNames> {
  public:
    using TDeclareKindOf::TDeclareKindOf;
    int ClearMonth(std::string& message) override;
    // The kind's rows are checked row by row instead (Problems).
    int AbnormalPayees(std::vector<ui::TAbnormalPayee>&) override { return 0; }
    bool IsLabour() override { return false; }
    // "【name：number】状态为【非正常】，但存在【item】收入，请修改。" for each row of the month whose
    // payee is not normal.
    std::string Problems() override;
};

// The line under an unfinished schedule's text.
inline const std::string kStarLine(66, '*');

class TFLSDDeclareSource : public ui::TDescribedDeclareSource {
  public:
    TFLSDDeclareSource();
    // Over another register of reports than the module's (a kind table of its own).
    explicit TFLSDDeclareSource(Ref<IKWO_FLSD_CategoryManager> categories);
    Ref<IKWO_DeclareRoad> DeclareManager(std::string& message) override;
    std::vector<ui::TDeclareCategory> IncomeCategories() override;
    std::vector<ui::TAttachedForm> AttachedForms(bool reload) override;
    void OpenFunction(const std::string& code, const std::string& params, QWidget* caller) override;
    ui::TDeclareStepStyle StepStyle() override {
        return {"一般分类所得", true, "撤销更正后，修改后的申报数据将无法还原，是否继续？", "撤消更正",
                "已启动更正申报，你可在报表填写中修改申报数据后重新申报。"};
    }
    void Reset() override;

  private:
    Ref<IKWO_FLSD_CategoryManager> Categories();

    Ref<IKWO_FLSD_CategoryManager> categories_;  // null: the module's
};

// The reduction and donation schedules' rows of step 2, and the equity-transfer forms' row.
ui::TAttachedForm ReliefForm(IKWO_FLSD_JMXXManager& manager, const std::string& sdyf, bool reload);
ui::TAttachedForm DonationForm(IKWO_FLSD_JZXXManager& manager, const std::string& sdyf, bool reload);

}  // namespace kwo::flsdscreens
