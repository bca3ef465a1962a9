#pragma once
// "通知": the notice of the payees' identity verification, shown once until the user has read it for
// five seconds and confirmed.

#include <QPushButton>
#include <QTimer>

#include "framework/corehub/UserConfigIntf.h"
#include "shell/common/CustomDlgNew.h"

namespace kwo::olddesk {

class Tfrm_AppNotice : public shell::Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    static constexpr int kCountdown = 5;
    explicit Tfrm_AppNotice(IUserConfig* config, QWidget* parent = nullptr);
    QPushButton* btnClose;  // "我已知道（5秒）", enabled when the countdown ends
    QTimer* tmr1;

  protected:
    // Every showing counts down from five again.
    void showEvent(QShowEvent* event) override;

  private:
    void Tick();

    IUserConfig* config_;
    int counter_ = kCountdown;
};

// `verificationAvailable`: the payee manager offers identity verification. Without it the notice is
// marked read and never shown.
void ShowAppNotice(IUserConfig& config, bool verificationAvailable);

}  // namespace kwo::olddesk
