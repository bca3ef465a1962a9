#pragma once
// A tree whose entries are read whole however narrow it is: an entry longer than the width its level
// leaves it takes a second line (or more) instead of ending in an ellipsis, and the rows are laid out
// again whenever that width changes (the clerk dragging the panel's edge, a smaller screen).

class QTreeView;

namespace kwo::ui {

// Makes the entries of `tree` wrap to its width from now on; the tree keeps what it had otherwise.
void WrapEntries(QTreeView& tree);

}  // namespace kwo::ui
