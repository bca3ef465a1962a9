#include "withholding/screens/UnsavedGuardDialog.h"

#include <QCloseEvent>

#include "framework/accessors/GlobalVarsAccess.h"

namespace kwo::ykyjscreens {

bool TUnsavedGuardDialog::MayClose() {
    if (Unchanged())
        return true;
    Ref<IUIService> ui = GetUIService();
    const int answer =
        ui ? ui->AskWithButtons("提示消息", "您的数据尚未保存,是否保存?", "保存;不保存;取消") : 3;
    if (answer == 1)
        return DoSave();
    return answer == 2;
}

void TUnsavedGuardDialog::reject() {
    if (closing_ || MayClose()) {
        closing_ = true;
        ui::Tfrm_CustomedDlg::reject();
    }
}

void TUnsavedGuardDialog::closeEvent(QCloseEvent* event) {
    if (closing_ || MayClose()) {
        closing_ = true;
        ui::Tfrm_CustomedDlg::closeEvent(event);
    } else {
        event->ignore();
    }
}

void TUnsavedGuardDialog::showEvent(QShowEvent* event) {
    ui::Tfrm_CustomedDlg::showEvent(event);
    closing_ = false;
}

}  // namespace kwo::ykyjscreens
