#include "shell/olddesk/DeskActions.h"

namespace kwo::olddesk {

DeskActions& GetDeskActions() {
    static DeskActions actions;
    return actions;
}

}  // namespace kwo::olddesk
