#pragma once
// What the shared declaring screens (the three-step declaration view, the income list and its editor)
// need of one declaring module. A module hands the screens an adapter over its own services; the
// screens know nothing else of the module. Each adapter answers from the module's services at the
// moment it is asked, so a screen always shows the services' current state.

#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "declaring/DeclareRoadIntf.h"
#include "framework/core/Amount.h"

namespace kwo::ui {

// The month totals of one income kind.
struct TDeclareSums {
    int payees = 0;
    Amount sre;
    Amount ynse;
    Amount yingkjse;
    Amount ykjse;
    Amount ybtse;
};

// The month totals a manager's getters give, named in the order of TDeclareSums' fields.
template <auto payees, auto sre, auto ynse, auto yingkjse, auto ykjse, auto ybtse, class Manager>
TDeclareSums SumsOf(Manager& manager) {
    return {(manager.*payees)(),   (manager.*sre)(),   (manager.*ynse)(),
            (manager.*yingkjse)(), (manager.*ykjse)(), (manager.*ybtse)()};
}

// A payee of the month that the bureau does not accept for the kind.
struct TAbnormalPayee {
    std::string name;
    std::string documentKind;  // the document type's name
    std::string number;
};

// One income kind of the declaration.
class IDeclareKind {
  public:
    virtual ~IDeclareKind() = default;
    virtual std::string Title() = 0;
    virtual TDeclareSums Sums() = 0;
    // Deletes the kind's rows of the current month; 0, or -1 with the reason in `message`.
    virtual int ClearMonth(std::string& message) = 0;
    // The month's abnormal payees of the kind; -1 when they could not be looked up.
    virtual int AbnormalPayees(std::vector<TAbnormalPayee>& payees) = 0;
    // Labour remuneration: its abnormal payees may also have an employment type that does not fit.
    virtual bool IsLabour() = 0;
    // What the month's rows of the kind must have mended before it is sent, one line each; empty when
    // nothing.
    virtual std::string Problems() { return {}; }
};

// A module's kind over its manager, whose title and month totals `Names` (a TTaxListNames) reads; the
// module adds the rest.
template <class Names>
class TDeclareKindOf : public IDeclareKind {
  public:
    explicit TDeclareKindOf(Ref<typename Names::Manager> manager) : manager_(std::move(manager)) {}
    std::string Title() override { return Names::Title(*manager_); }
    TDeclareSums Sums() override { return Names::Sums(*manager_); }

  protected:
    Ref<typename Names::Manager> manager_;
};

struct TDeclareReportItem {
    std::string name;
    std::string funcCode;  // the function that opens the kind's list
    bool enabled = true;
    std::shared_ptr<IDeclareKind> kind;  // null when the kind's manager cannot be had
};

struct TDeclareCategory {
    std::string name;
    std::string code;
    std::vector<TDeclareReportItem> items;
    bool Enabled() const {
        for (const TDeclareReportItem& item : items)
            if (item.enabled)
                return true;
        return false;
    }
};

// One attached form of the month: 1 to be completed (or not filled), 2 filled, 3 partly not filled,
// 4 nothing to fill.
struct TAttachedForm {
    std::string name;
    std::string funcCode;  // the function that opens it (the sub-application code goes in front)
    int state = 4;
    std::string stateText;
    int payees = 0;
    bool canDeclare = true;
    std::string checkMessage;  // why it may not be declared
};

// How a module's declaration step differs from the plain one.
struct TDeclareStepStyle {
    // Not empty: one top row of this name holds every income kind with the month's totals and the
    // declared payees, the attached forms stand beside it, each row lists its problems, and a send is
    // refused while a top row may not be declared.
    std::string summaryName;
    // After a send a countdown ("IfAutoGetFeedback", "AutoGetFeedbackWaittingTime") comes before the
    // feedback is fetched; otherwise the user fetches it.
    bool feedbackCountdown = false;
    // Asked before an amendment is revoked; empty asks nothing.
    std::string revokeQuestion;
    // The caption of the action that revokes an amendment, and what is told once an amendment started.
    std::string revokeCaption = "撤销更正";
    std::string amendStarted = "已启动更正申报，您可在报表填写中修改申报数据后重新申报。";
};

class IDeclareScreenSource {
  public:
    virtual ~IDeclareScreenSource() = default;
    // "非居民代扣代缴申报": the title of the income step.
    virtual std::string Title() = 0;
    // "非居民代扣代缴申报表": the report's name in the check and result headings.
    virtual std::string ReportName() = 0;
    // The function the user comes from, which the lists are told ("Q4700-09-01-00-00").
    virtual std::string PrevFuncCode() = 0;
    // Null when the manager cannot be had; `message` then says so.
    virtual Ref<IKWO_DeclareRoad> DeclareManager(std::string& message) = 0;
    virtual std::vector<TDeclareCategory> IncomeCategories() = 0;
    // The attached forms in their order; `reload` reads their managers' data again first.
    virtual std::vector<TAttachedForm> AttachedForms(bool reload) = 0;
    // Asks the frame to open a function for `caller` (which the opened screen reports to).
    virtual void OpenFunction(const std::string& code, const std::string& params, QWidget* caller) = 0;
    // The note beside the attached forms' title.
    virtual std::string AttachedFormsNote() { return {}; }
    virtual TDeclareStepStyle StepStyle() { return {}; }
    // The module's services drop what they loaded (after a revoked amendment).
    virtual void Reset() {}
};

// The fixed texts of a module's declaration view, as IDeclareScreenSource names them.
struct TDeclareTexts {
    const char* title;
    const char* reportName;
    const char* prevFuncCode;
    std::string attachedFormsNote;
};

// A module's adapter whose fixed texts are described; the module adds its services.
class TDescribedDeclareSource : public IDeclareScreenSource {
  public:
    explicit TDescribedDeclareSource(const TDeclareTexts& texts) : texts_(texts) {}
    std::string Title() override { return texts_.title; }
    std::string ReportName() override { return texts_.reportName; }
    std::string PrevFuncCode() override { return texts_.prevFuncCode; }
    std::string AttachedFormsNote() override { return texts_.attachedFormsNote; }

  private:
    TDeclareTexts texts_;
};

}  // namespace kwo::ui
