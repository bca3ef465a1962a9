#pragma once
// The month drop-down of the home page: a year that can be browsed, its twelve months, and the link
// to the tax month of today. A pop-up: a click elsewhere closes it, and a year browsed past the present
// one then goes back to the present year.

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <optional>

namespace kwo::shell {

class TFrmRQ : public QFrame {
    Q_OBJECT
  public:
    // Year and month chosen; both empty for the link to the tax month of today.
    using SelectFn = std::function<void(std::optional<int> year, std::optional<int> month)>;
    // `taxMonthOfToday` is "yyyyMM" (the base functions' tax month of the present calendar month).
    TFrmRQ(QWidget* anchor, const std::string& taxMonthOfToday, SelectFn onSelect);

    // Shows the drop-down under `anchor`, or hides it.
    void SetDropDown(bool down);
    bool IsDroppedDown() const { return isVisible(); }
    int ShownYear() const { return year_; }

    QLabel* lblNF;
    QPushButton* lblDQSJ;
    QPushButton* btnPagePre;
    QPushButton* btnPageNext;
    QPushButton* Month(int month) const { return months_[month - 1]; }
    // Shows the months of a year (a desk opens the drop-down on the year of its month).
    void ShowYear(int year);

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* anchor_;
    SelectFn onSelect_;
    int year_ = 0;
    QPushButton* months_[12] = {};
};

}  // namespace kwo::shell
