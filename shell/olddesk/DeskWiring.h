#pragma once
// Puts the start-up checks, the repairs and the small dialogs of the desk into the desk's actions,
// each with what it needs read from the running client's services at the moment it runs.

namespace kwo::olddesk {

struct DeskActions;

// What runs without asking the clerk at the moment it is wired in: the repairs of the start-up, the
// online-account correction the withholding system manager asks for, the start of Corliss.
void WireDeskActions(DeskActions& actions);
// What shows the desk's own dialogs on its showing: the start-up checks, the notices, the month-adding
// dialog.
void WireDeskChecks(DeskActions& actions);
// The settings pages the frame opens through the desk's exports, shared with the new client's, and the
// settings centre and the certificate-expiry notice.
void WireDeskSettings(DeskActions& actions);

}  // namespace kwo::olddesk
