#include "withholding/screens/UnsavedGuardDialog.h"

namespace kwo::ykyjscreens {

bool TUnsavedGuardDialog::MayClose() {
    if (Unchanged())
        return true;
    const int answer = ui::AskSaveChanges("您的数据尚未保存,是否保存?");
    if (answer == 1)
        return DoSave();
    return answer == 2;
}

}  // namespace kwo::ykyjscreens
