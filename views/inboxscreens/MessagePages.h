#pragma once
// The paging both message lists share: which notices a page holds, the numbers the page buttons show,
// and the bar of "←", the page buttons and "→" in the list's colours.

#include <QWidget>
#include <vector>

class QPushButton;

namespace kwo::inbox {

// The first number of `count` page buttons after `page` was chosen while they started at `first`: a
// page beyond the last number, or page 1, starts them; one before the first ends them.
int ShiftPageButtons(int first, int count, int page);
// The index range [from, to) of page `page` (from 1) of `total` notices, `size` a page; empty
// (from == to) beyond the last page.
std::pair<int, int> PageRange(int total, int size, int page);
// The pages of `total` notices, `size` a page: at least one, an empty list's.
int PageCountOf(int total, int size);

// The colours of a list's page buttons ("#rrggbb").
struct PageBarLook {
    const char* currentBack;
    const char* currentText;
    const char* otherBack;
    const char* otherText;
    bool arrowsHover;  // the arrows darken under the mouse as the buttons do
};

class TPageBar : public QWidget {
    Q_OBJECT
  public:
    TPageBar(int buttons, const PageBarLook& look, QWidget* parent = nullptr);

    // Shows `page` as the current one, the buttons' numbers shifted as ShiftPageButtons says.
    void SetCurrent(int page);
    // The list has `pages` pages (at least one): only their buttons show, and the arrows go no further.
    void SetPageCount(int pages);
    int PageCount() const { return pages_; }
    int First() const { return first_; }
    QPushButton* Previous() const { return previous_; }
    QPushButton* Next() const { return next_; }
    QPushButton* Button(int i) const { return buttons_[size_t(i)]; }

  signals:
    void PageChosen(int page);
    void PreviousChosen();
    void NextChosen();

  private:
    PageBarLook look_;
    std::vector<QPushButton*> buttons_;
    QPushButton* previous_;
    QPushButton* next_;
    int first_ = 1;
    int current_ = 1;
    int pages_ = 1;
};

}  // namespace kwo::inbox
