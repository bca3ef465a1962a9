#pragma once
// The face every payment screen is made of, withheld tax or business income alike: a column with a
// heading row on top, the panel of the grid under it taking the free height and what the screen adds
// below; the grid of the records shown, and whether the screen's opening load has run.

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/views/FrmCustomedView.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class TPayScreenFrame : public Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    TVSTGridViewer* Grid() const { return grid_; }
    // True once the opening load ran to where the screen's load says so.
    bool Loaded() const { return loaded_; }

  protected:
    explicit TPayScreenFrame(QWidget* parent);

    // The heading row, to which the screen adds its title and controls.
    QHBoxLayout* Heading() const { return heading_; }
    // The screen's column, to which the screen adds what lies under the grid's panel.
    QVBoxLayout* Column() const { return column_; }
    // Puts the heading and then the grid's panel (pnlVST) into the column; the screen makes its grid
    // in the panel returned.
    QWidget* PlaceGridPanel();

    TVSTGridViewer* grid_ = nullptr;
    bool loaded_ = false;

  private:
    QVBoxLayout* column_;
    QHBoxLayout* heading_;
};

}  // namespace kwo::ui
