#pragma once
// The month's reduction schedule: one summary per payee, income item and reduction mode whose income
// rows carry a tax reduction or tax-exempt income, on the tabs "减税事项" and "免税事项", with their fill
// states; the details of a summary open in the reduction detail editor. The schedule is imported from
// and exported to workbooks, and may be changed only while the month is not declared.

#include <QShowEvent>
#include <QTableWidget>
#include <cstdint>
#include <string>

#include "declaring/screens/FrmScheduleList.h"
#include "withholding/calc/reliefs/JMXXManagerIntf.h"
#include "withholding/screens/ScheduleParts.h"

namespace kwo::ykyjscreens {

class Tfrm_YKYJFuBFill_JMSE : public ui::Tfrm_ScheduleList {
    Q_OBJECT
  public:
    // `mainView`: the handle of the main view to refresh after a save (0: none).
    explicit Tfrm_YKYJFuBFill_JMSE(intptr_t mainView);

    // The load the timer does 10 ms after the form shows, then the notice of a month with exemptions.
    void Load() override;
    void LoadData();
    void RefreshTSL();
    void RefreshTrees();
    void Edit() override;
    void Search() override;
    void ClearSearch() override;
    // 0 the reduced tax, 1 the tax-exempt income.
    void ShowTab(int kind) override;
    void Export() override;
    void Import() override;
    void DownloadTemplate() override;

    bool Editable() const { return editable_; }
    bool ExemptionTab() const { return exemptionTab_; }
    IKWO_YKYJ_JMSummarys* Shown(bool exemption) const { return (exemption ? ms_ : js_).get(); }
    QTableWidget* Tree(bool exemption) const { return exemption ? VSTMS : VSTJS; }
    int FilledPayees() const { return payees_; }

    QLabel* lblJSJE;
    QLabel* lblMSSR;
    QTableWidget* VSTJS;
    QTableWidget* VSTMS;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void RefreshTree(bool exemption);
    void Filter(bool exemption);
    Ref<IKWO_YKYJ_JMSummary> NavigateFrom(QTableWidget& tree, bool exemption, bool forward, bool& isLast,
                                          bool& isFirst);

    intptr_t mainView_;
    std::string sdyf_;
    bool editable_ = false;
    bool exemptionTab_ = false;
    Ref<IKWO_YKYJ_JMXXManager> manager_;
    Ref<IKWO_YKYJ_JMSummarys> js_;
    Ref<IKWO_YKYJ_JMSummarys> ms_;
    int payees_ = 0;
    Amount jsTotal_;
    Amount msTotal_;
};

// The frame's entry: the schedule for the parameter "FYKYJMainForm" (the main view's handle).
Tfrm_YKYJFuBFill_JMSE* ShowJMFuBInfoExt(const std::string& params);

// The main view's handle of a parameter text, 0 when it is not a number.
intptr_t MainViewParam(const std::string& params);

}  // namespace kwo::ykyjscreens
