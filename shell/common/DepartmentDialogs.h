#pragma once
// The department declaration dialogs: the department setting of an agent record filed for department
// declaration, and the department number asked after a login when the record has none.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <string>
#include <vector>

#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "shell/common/CustomDlgNew.h"

namespace kwo::shell {

// The department number: 1 to 3 digits (a hint text left in the field is no number).
std::string CheckDepartmentNo(const std::string& number);
// The setting dialog's values: the number as above, the name 1 to 10 characters; while the record is
// enabled for departments, a number that another enabled record of the same taxpayer number uses is
// refused. Empty when the values may be saved.
std::string CheckDepartmentSetting(const CompanyEntry& agent, const std::vector<CompanyEntry>& companies,
                                   const std::string& number, const std::string& name, bool enabled);

class TFrmAddCompanyBMXX : public Tfrm_CustomDlgNew {
  public:
    explicit TFrmAddCompanyBMXX(Ref<IDKDJCompanyManager> companies = nullptr, QWidget* parent = nullptr);
    // Shows the setting of the agent record modally; true when it was saved.
    bool BranchSet(int agentId);
    void Save();

    QCheckBox* chkSFQYFBM;
    QLineEdit* edtBMBH;
    QLineEdit* edtBMMC;
    QPushButton* btnSave;

  private:
    Ref<IDKDJCompanyManager> companies_;
    CompanyEntry agent_;
};

class TfrmSetBMBH : public Tfrm_CustomDlgNew {
  public:
    explicit TfrmSetBMBH(Ref<IDKDJCompanyManager> companies = nullptr, QWidget* parent = nullptr);
    void Save();

    QLineEdit* edtBMBH;
    QPushButton* btnSave;

  private:
    Ref<IDKDJCompanyManager> companies_;
};

// "分部门申报": the department to enter among the records of one number that declare by department.
class Tfrm_SelectBM : public Tfrm_CustomDlgNew {
  public:
    explicit Tfrm_SelectBM(QWidget* parent = nullptr);
    // Shows the departments modally; the chosen record's id, 0 when the dialog was closed.
    int Select(const std::vector<CompanyEntry>& departments);
    // The row's "进入".
    void Enter(int row);

    QTableWidget* VSTMain;

  private:
    std::vector<CompanyEntry> departments_;
    int result_ = 0;
};

}  // namespace kwo::shell
