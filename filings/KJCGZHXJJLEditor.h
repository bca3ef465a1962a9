#pragma once
// The editor of one cash-reward filing of a technology-achievement conversion: the agent's type, the
// achievement, its conversion and the publication of the rewards, and the staff members with the cash
// reward each obtained. It shares its bands, grid, row marks and save check with the equity-reward
// editor; a filing being declared or declared (status 1 or 2) is shown only.

namespace kwo {
class IKWO_YHBA_KJCGZHXJJLBASBInfo;
}

namespace kwo::ui {

// True when the last save check of the editor ended with the filing saved (or unchanged and not empty).
// False at once without a record.
bool ShowKJCGZHXJJLEditor(IKWO_YHBA_KJCGZHXJJLBASBInfo* info);

}  // namespace kwo::ui
