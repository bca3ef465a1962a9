#pragma once
// A dialog that asks before it closes with changes: CanClose decides once, for its buttons, Escape and
// the title bar's close box alike (the close box's own reject asks no second time). A dialog shown again
// asks again.

#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ui {

class TClosingGuardDlg : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    using Tfrm_CustomedDlg::Tfrm_CustomedDlg;

  protected:
    // True when the dialog may close (the clerk saved, gave the changes up, or there were none).
    virtual bool CanClose() = 0;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Set once the clerk let the dialog close.
    bool closing_ = false;
};

// The question about unsaved changes with the buttons "保存;不保存;取消": 1, 2 or 3; `unanswered` when
// there is no one to ask.
int AskSaveChanges(const char* question, int unanswered = 3);
// The buttons asked with before changes are left.
inline constexpr const char* kSaveDiscardCancelButtons = "保存;不保存;取消";

}  // namespace kwo::ui
