#include "ui/views/ClosingGuardDlg.h"

#include <QCloseEvent>

#include "ui/views/ViewServices.h"

namespace kwo::ui {

void TClosingGuardDlg::reject() {
    if (closing_ || CanClose()) {
        closing_ = true;
        Tfrm_CustomedDlg::reject();
    }
}

void TClosingGuardDlg::closeEvent(QCloseEvent* event) {
    if (!closing_ && !CanClose()) {
        event->ignore();
        return;
    }
    closing_ = true;
    Tfrm_CustomedDlg::closeEvent(event);
}

void TClosingGuardDlg::showEvent(QShowEvent* event) {
    Tfrm_CustomedDlg::showEvent(event);
    closing_ = false;
}

int AskSaveChanges(const char* question, int unanswered) {
    Ref<IUIService> ui = GetUIService();
    return ui ? ui->AskWithButtons("提示消息", question, ui::kSaveDiscardCancelButtons) : unanswered;
}

}  // namespace kwo::ui
