#pragma once
// "新增申报数据": adds the declaration data of a month that has none yet.

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "framework/services/UIServiceIntf.h"
#include "shell/common/CustomDlgNew.h"

namespace kwo::olddesk {

// The report kinds offered, in order: caption and code.
struct TReportKind {
    const char* caption;
    const char* code;
};
inline constexpr TReportKind kAddReportKinds[] = {
    {"扣缴所得税报告表", "SB0603"}, {"限售股转让所得报告表", "SB0636"}, {"特定行业工资薪金报告表", "SB0611"}};

struct TAddWSBContext {
    std::string referenceMonth;  // the declaration information's reference month, "yyyyMM"
    int yearCount = 1;           // how many years the selector offers
    bool connectedBIMS = false;  // the declaration-type choice is offered (and no kind choice)
    IUIService* ui = nullptr;
    // The declaration list already holds the kind for the month.
    std::function<bool(const std::string& kind, const std::string& month)> hasPeriod;
    // The three steps of adding a month, each 0 on success.
    std::function<int(const std::string& month)> movePayeesMonth;
    std::function<int(const std::string& month, const std::string& kind, int declareType)> createDeclaration;
    std::function<int(const std::string& month, const std::string& kind, IProgressView* progress)>
        changeSystemMonth;
};

// The month before the reference month, "yyyyMM".
std::string LatestAddMonth(const std::string& referenceMonth);
// The years (newest first) and the months of a year the selectors offer.
std::vector<std::string> AddYears(const std::string& latestMonth, int count);
std::vector<std::string> AddMonths(const std::string& latestMonth, const std::string& year);

// Adds the month: 0, or -1 with the reason. The progress view shows the steps.
int AddDeclareMonth(const TAddWSBContext& context, const std::string& month, const std::string& kind,
                    int declareType, std::string& reason);

class Tfrm_AddWSB : public shell::Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    Tfrm_AddWSB(std::string month, TAddWSBContext context, QWidget* parent = nullptr);
    QComboBox* cbbYear;
    QComboBox* cbbMonth;
    QComboBox* cbbBBLB;
    QRadioButton* rbZCSB;  // "正常申报"
    QRadioButton* rbBLSB;  // "补录申报"
    QWidget* pnlSBNY;
    QWidget* pnlBBLB;
    QWidget* pnlSBLX;
    QPushButton* BtnConfirm;
    QPushButton* btnCancel;
    std::string ChosenKind() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void FillMonths();
    void BtnConfirmClick();

    std::string month_;
    std::string latest_;
    TAddWSBContext context_;
};

// True with the chosen kind when the month was added.
bool ShowAddWSB(const std::string& month, const TAddWSBContext& context, std::string& kind);

}  // namespace kwo::olddesk
