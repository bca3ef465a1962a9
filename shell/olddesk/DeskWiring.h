#pragma once
// Puts the start-up checks, the repairs and the small dialogs of the desk into the desk's actions,
// each with what it needs read from the running client's services at the moment it runs.

namespace kwo::olddesk {

struct DeskActions;

void WireDeskActions(DeskActions& actions);

}  // namespace kwo::olddesk
