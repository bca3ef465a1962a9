#pragma once
// The old-rules desk's department page: declaration by department switched on or off for the current
// agent, with its department number and name, stored through the company manager.

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <string>
#include <vector>

#include "framework/corehub/KjywrInfoIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "shell/common/CustomForm.h"

namespace kwo::shell {

// What DealBMXX answers: the field that failed ("BMBH", "BMMC", "FBMSBSFQY", empty when no field is at
// fault) and the user's message.
struct TDealBMXXResult {
    bool ok = false;
    std::string field;
    std::string message;
};

// Sets the agent's department values in the record (not yet stored): switched on, the number (1 to 3
// digits) and the name (1 to 10 characters) must be good and no other agent of the same taxpayer number
// may use the number; switched off, no other agent of that number may declare without departments.
// The values are checked before anything in the record changes, so a refused value leaves the record
// as it was. `companies` are every agent the client keeps.
TDealBMXXResult DealBMXX(IKjywrInfo* agent, const std::vector<CompanyEntry>& companies, bool enabled,
                         const std::string& number, const std::string& name);
// The frame's company caption: "名称-部门名称[税号-部门编号]" while declaring by department, else
// "名称[税号]".
std::string DepartmentCaption(IKjywrInfo& agent);

class TFrmDeptSet : public Tfrm_CustomEx {
  public:
    // `declarationsExist`: the agent declared already, so a switched-on department declaration can no
    // longer be switched off. `companies` null: the client's company manager.
    explicit TFrmDeptSet(bool declarationsExist, Ref<IDKDJCompanyManager> companies = nullptr,
                         QWidget* parent = nullptr);
    void btnSaveClick();

    QToolButton* btnSave;
    QCheckBox* chkSFQYFBM;
    QLineEdit* edtBMBH;
    QLineEdit* edtBMMC;

  private:
    void chkSFQYFBMClick();
    Ref<IDKDJCompanyManager> companies_;
};

}  // namespace kwo::shell
