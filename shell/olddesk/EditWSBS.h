#pragma once
// "提示信息": the correction of the agent's online filing account after its taxpayer number changed.

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "framework/corehub/KjywrInfoIntf.h"
#include "framework/services/UIServiceIntf.h"
#include "shell/common/CustomDlgNew.h"

namespace kwo::olddesk {

struct TEditWSBSContext {
    std::string currentAccount;  // the current agent's online filing account
    IUIService* ui = nullptr;
    // The withholding system manager's verification of the record: 0 verified, else the reason.
    std::function<int(IKjywrInfo* record, std::string& reason)> verify;
    // The certificate manager's identity-verified flag.
    std::function<void()> setIdentityVerified;
};

// Letters, digits and "-" only, not empty: the empty text, the refusal or "".
std::string CheckOnlineAccount(const std::string& account);

class TfrmEditWSBS : public shell::Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    TfrmEditWSBS(IKjywrInfo* record, TEditWSBSContext context, QWidget* parent = nullptr);
    QLineEdit* edtWSBSZH;
    QPushButton* btnSave;    // "修改"
    QPushButton* btnCancel;  // "关闭"

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    void btnSaveClick();

    Ref<IKjywrInfo> record_;
    TEditWSBSContext context_;
    bool confirmedClose_ = false;
};

// 0 when the account was corrected and verified, else -1.
int ShowFrmEditWSBS(IKjywrInfo* record, const TEditWSBSContext& context);

}  // namespace kwo::olddesk
