#pragma once
// The month's withholding report in four steps: a row of step buttons that say what is still to do,
// over the panel in which the current step's screen is shown.

#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/views/FrmViewBase.h"
#include "ui/views/GuideButton.h"
#include "withholding/items/CategoryManagerIntf.h"
#include "withholding/screens/SpecialDeductionChecks.h"

namespace kwo::ykyjscreens {

class Tfrm_YKYJView_Main : public ui::Tfrm_ViewBase {
    Q_OBJECT
  public:
    explicit Tfrm_YKYJView_Main(intptr_t host);

    // Reloads the month's state: the dirty annual-bonus rows, the schedules, the recalculation and
    // feedback flags.
    void InitYKYJData();
    void RefreshButtons();
    void LayoutButtons();

    // The steps as the buttons do them; a click on the step that is down does nothing.
    void btnTXBBClick();
    void btnTaxCalcClick();
    void btnTXFBClick();
    void btnSBBBSClick();

    int ScheduleState() const { return scheduleState_; }
    bool NeedsRecalc() const { return recalc_ == 1; }
    bool AwaitsFeedback() const { return feedback_ == 1; }

    QWidget* pnlMenu;
    QWidget* pnlMain;
    ui::TGuideButton* btnTXBB;
    ui::TGuideButton* btnTaxCalc;
    ui::TGuideButton* btnTXFB;
    ui::TGuideButton* btnSBBBS;
    std::array<QLabel*, 3> separators;

    static constexpr int kMenuPadLeft = 20, kMenuPadRight = 20, kMenuPadTop = 16, kMenuHeight = 52;

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void ClearDirtyData();
    // The recalculation and feedback flags of the month as the calculation and the declaration stand.
    void ReadCalcFlags(IKWO_YKYJ_CategoryManager& category);
    void Press(ui::TGuideButton* button);
    void OpenStep(const std::string& code);
    // The step of `button` (nothing while it is down): `before`, where given, runs first and keeps the step
    // closed by answering false; then the button is pressed and the step `code` opened. Failures are traced
    // under the click `method`.
    void GoToStep(ui::TGuideButton* button, const char* code, const char* method,
                  const std::function<bool()>& before = {});
    bool AskForSpecialDeductions();
    void CleanSchedulesBeforeDeclaring();

    intptr_t host_;
    std::string sdyf_;
    int scheduleState_ = 4;
    int recalc_ = 0;
    int feedback_ = 0;
    bool shown_ = false;
};

}  // namespace kwo::ykyjscreens
