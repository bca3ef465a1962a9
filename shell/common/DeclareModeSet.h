#pragma once
// The declaration mode page of the settings centre: network or media declaration (the agent's SBMS),
// with the agent's bureau data refreshed for the mode and the payment entry of the menu adjusted.

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "outside/corvane/CZYManagerIntf.h"
#include "shell/common/CustomForm.h"
#include "shell/common/DeskKind.h"

namespace kwo::shell {

class Tfrm_DeclareModeSet : public Tfrm_CustomEx {
  public:
    explicit Tfrm_DeclareModeSet(Ref<ICZYManager> czy = nullptr, QWidget* parent = nullptr,
                                 TDesk desk = TDesk::NewShell);
    void DoSave();

    QToolButton* btnSave;
    QFrame* pnlNet;
    QFrame* pnlMedia;
    QRadioButton* rbNetDeclare;
    QRadioButton* rbMediaDeclare;
    QLabel* lblNet;
    QLabel* lblMedia;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TDesk desk_;
    void MarkChoice();
    Ref<ICZYManager> czy_;
    bool shown_ = false;
};

// The payment entry of the settings shows unless the payment type is not 3 and the agent pays by
// another mode than the three-party agreement. An agent without a stored mode pays by the agreement in
// the new client and by the bank-side voucher on the old-rules desk.
void RefreshPayMenu(TDesk desk = TDesk::NewShell);

}  // namespace kwo::shell
