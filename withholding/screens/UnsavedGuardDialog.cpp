#include "withholding/screens/UnsavedGuardDialog.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::ykyjscreens {

bool TUnsavedGuardDialog::MayClose() {
    if (Unchanged())
        return true;
    const int answer = ui::AskSaveChanges(ui::kUnsavedChangesQuestion);
    if (answer == 1)
        return DoSave();
    return answer == 2;
}

}  // namespace kwo::ykyjscreens
