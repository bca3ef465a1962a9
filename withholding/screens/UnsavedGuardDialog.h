#pragma once
// A dialog whose typed but unsaved data is never lost by closing it: closing (by its buttons, Escape or
// the window's close box) asks "保存;不保存;取消" once; a question closed without a button counts as
// "取消" and the dialog stays.

#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ykyjscreens {

class TUnsavedGuardDialog : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    virtual bool DoSave() = 0;

  protected:
    // True when there is nothing to ask about: read-only, or nothing changed since the last save.
    virtual bool Unchanged() const = 0;
    // Asks about unsaved changes: true when the dialog may close (or move to another record).
    bool MayClose();
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    // A dialog shown again asks again.
    void showEvent(QShowEvent* event) override;

  private:
    // Set once the clerk let the dialog close: the close box's own reject asks no second time.
    bool closing_ = false;
};

}  // namespace kwo::ykyjscreens
