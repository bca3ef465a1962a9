#pragma once
// A row of controls (a tool bar's buttons) that wraps onto further rows where the width is less than
// the row needs: each control keeps its own width, so no caption is cut on a narrow or scaled screen.
// A stretch (AddStretch) takes the room its line leaves, so that what follows it stands at the line's
// right end; when what follows it wraps, the stretch goes with it to the new line. The row's height
// follows its width (height for width).

#include <initializer_list>

#include "ui/kit/ItemListLayout.h"

class QWidget;

namespace kwo::ui {

class TWrapRow : public TItemListLayout {
  public:
    // `lineGap` parts wrapped lines (at most `spacing`); by default as close as a form's lines.
    explicit TWrapRow(QWidget* parent = nullptr, int spacing = 6, int lineGap = kLineGap);

    void AddStretch();

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Lays the items out in `rect` (only measures when `apply` is false); the height they take.
    int Arrange(const QRect& rect, bool apply) const;

    static constexpr int kLineGap = 6;

    int gap_;      // between the controls of a line
    int lineGap_;  // between lines
};

// A place in `parent` for `parts` side by side (a caption, its figure and its unit), `spacing` apart: one
// item of a wrapping row, so that they wrap together and never apart.
QWidget* NewWrapGroup(std::initializer_list<QWidget*> parts, QWidget* parent, int spacing = 0);

}  // namespace kwo::ui
