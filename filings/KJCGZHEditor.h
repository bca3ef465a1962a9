#pragma once
// The editor of one equity-reward filing of a technology-achievement conversion: the awarding unit's
// contact data, the award recipients with the equity each received (summed under the grid) and the
// achievements with a short description. Rows are added and deleted by the marks beside the selected
// row; cells are edited where they stand. The record is changed in place; a filing being declared or
// declared (status 1 or 2) is shown only: nothing of it is edited and closing saves nothing.

namespace kwo {
class IKWO_YHBA_KJCGBASBInfo;
}

namespace kwo::ui {

// True when the last save check of the editor ended with the filing saved (or unchanged and not empty).
// False at once without a record.
bool ShowKJCGZHEditor(IKWO_YHBA_KJCGBASBInfo* info);

}  // namespace kwo::ui
