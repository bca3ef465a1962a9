#pragma once
// Walks the rows of a data grid as the user sees them: each move makes the row the focused and the only
// selected one, so that an editor stepping through the rows leaves the grid where it stopped.

#include "framework/core/Interface.h"

namespace kwo::ui {

class TVSTGridViewer;

class TVSTIteator {
  public:
    explicit TVSTIteator(TVSTGridViewer& grid) : grid_(grid) {}

    // The first row, made current; null when the grid shows none.
    IInterface* First();
    // The focused row; null when none is focused.
    IInterface* Current() const;
    // The row after (before) the focused one, made current; null, and nothing moved, at the end (the
    // start) or when no row is focused.
    IInterface* Next();
    IInterface* Prior();
    // Whether a Next (Prior) from the focused row would move.
    bool HasNext() const;
    bool HasPrior() const;

  private:
    int CurrentRow() const;
    IInterface* MoveTo(int row);

    TVSTGridViewer& grid_;
};

}  // namespace kwo::ui
