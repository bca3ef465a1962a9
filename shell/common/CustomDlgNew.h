#pragma once
// The shell's borderless dialog: the kit's dialog (title bar, shadow, close button) brought to the
// front when shown, with links drawn as the shell draws them.

#include <QLineEdit>
#include <QPushButton>

#include "ui/views/frmCustomedDlg.h"

namespace kwo::shell {

class Tfrm_CustomDlgNew : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_CustomDlgNew(QWidget* parent = nullptr);

    // A flat, underlined, blue text button (a link of the forms).
    static QPushButton* NewLink(const QString& caption, QWidget* parent);
    // An edit's grey hint text while it is empty, in the forms' font.
    static void SetHint(QLineEdit* edit, const QString& hint);

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace kwo::shell
