#pragma once
// The declaration mode page of the settings centre: network or media declaration (the agent's SBMS),
// with the agent's bureau data refreshed for the mode and the payment entry of the menu adjusted.

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "outside/corvane/CZYManagerIntf.h"
#include "shell/common/CustomForm.h"

namespace kwo::shell {

class Tfrm_DeclareModeSet : public Tfrm_CustomEx {
  public:
    explicit Tfrm_DeclareModeSet(Ref<ICZYManager> czy = nullptr, QWidget* parent = nullptr);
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
    void MarkChoice();
    Ref<ICZYManager> czy_;
    bool shown_ = false;
};

// The payment entry of the settings shows unless the payment type is not 3 and the agent pays by
// another mode than the three-party agreement.
void RefreshPayMenu();

}  // namespace kwo::shell
