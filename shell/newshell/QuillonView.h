#pragma once
// The multi-company manager "单位管理": every agent of the client with its department and declaration
// state, search, delete, remarks, and entering an agent. The company manager shows it (Select) when the
// user is to choose an agent.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "shell/common/CustomDlgNew.h"
#include "shell/newshell/BalloonPopup.h"

namespace kwo::shell {

// Declared: SBBZ 2, and not refused by the bureau (SBFKBZ not 3) or the payment state 0, 1 or 3.
bool IsDeclared(const DeclareState& state);
// The declared ones among the displayed agents.
int CountDeclared(const std::vector<DeclareState>& states, const std::vector<CompanyEntry>& displayed);
// Column texts of the department columns.
std::string DepartmentText(const CompanyEntry& agent);
std::string DepartmentState(const CompanyEntry& agent);
// Entering the row's agent switches unless it already is the current one (the placeholder agent with
// the remark "UnLocalInit" counts as none).
bool EnterSwitches(int rowAgent, int currentAgent, const std::string& currentRemark);

class TFrmQuillonView : public Tfrm_CustomDlgNew {
  public:
    explicit TFrmQuillonView(Ref<IDKDJCompanyManager> companies = nullptr, QWidget* parent = nullptr);

    // Shows the manager modally; the entered agent's id, none when the user closed it or entered the
    // current one.
    std::optional<int> Select();
    // Whether the last Select ended by entering an agent (also the current one), not by closing.
    bool Entered() const { return result() == QDialog::Accepted; }
    void Refresh();
    // The row's agent entered (the "进入" button of the row).
    void Enter(int row);
    void DeleteChecked();
    // "添加": the add-agent dialog of this installation's variant; the list shows the new agent.
    void AddCompany();
    // Sorts by the taxpayer number (2) or the name (3), without regard to case; the same column again
    // turns the order round.
    void SortBy(int column);
    // Writes a row's remark through the company manager.
    bool SaveRemark(int row, const std::string& remark);
    const std::vector<CompanyEntry>& Displayed() const { return displayed_; }
    // The pointer over a cell: a row's remark shows in a balloon below its cell; elsewhere the balloon
    // closes.
    void HoverCell(int row, int column);

    QLineEdit* edtNSRSBH;
    QLineEdit* edtNSRMC;
    QPushButton* btnSearch;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QCheckBox* chbAll;
    QLabel* lbl_QYZS;
    QLabel* lbl_YSB;
    QLabel* lbl_WSB;
    QTableWidget* VSTMain;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Every row's tick set to its selection.
    void TicksFollowSelection();
    // Ticks or unticks a row and selects or deselects it with it.
    void TickRow(int row, bool ticked);
    void UpdateAllTick();

    Ref<IDKDJCompanyManager> companies_;
    std::vector<CompanyEntry> all_;
    std::vector<CompanyEntry> displayed_;
    std::vector<DeclareState> declared_;
    std::optional<int> result_;
    bool firstShowing_ = true;
    bool filling_ = false;
    bool ticking_ = false;
    int sortColumn_ = 2;
    bool ascending_ = true;
    TBalloonPopup balloon_;
    int balloonRow_ = -1;  // the row whose remark the balloon shows
};

}  // namespace kwo::shell
