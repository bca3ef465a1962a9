#pragma once
// A dialog whose typed but unsaved data is never lost by closing it: closing (by its buttons, Escape or
// the window's close box) asks "保存;不保存;取消" once; a question closed without a button counts as
// "取消" and the dialog stays.

#include "ui/views/ClosingGuardDlg.h"

namespace kwo::ykyjscreens {

class TUnsavedGuardDialog : public ui::TClosingGuardDlg {
    Q_OBJECT
  public:
    virtual bool DoSave() = 0;

  protected:
    // True when there is nothing to ask about: read-only, or nothing changed since the last save.
    virtual bool Unchanged() const = 0;
    // Asks about unsaved changes: true when the dialog may close (or move to another record).
    bool MayClose();
    bool CanClose() override { return MayClose(); }
};

}  // namespace kwo::ykyjscreens
