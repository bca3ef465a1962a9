#pragma once
// The month drop-down of the home page: a year that can be browsed, its twelve months, the link to the
// tax month of today and, when a desk gives one, the link to the month the clerk was on last time. A
// pop-up: a click elsewhere closes it, and a year browsed past the present one then goes back to the
// present year.

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>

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
    // The link to the month last worked on, hidden while there is none.
    QPushButton* lblSCSJ;
    QPushButton* Month(int month) const { return months_[month - 1]; }
    // Shows the months of a year (a desk opens the drop-down on the year of its month).
    void ShowYear(int year);
    // The month ("yyyyMM") the link to the month last worked on picks; empty hides the link.
    void SetLastMonth(const std::string& month);

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* anchor_;
    SelectFn onSelect_;
    int year_ = 0;
    std::string lastMonth_;
    QPushButton* months_[12] = {};
};

}  // namespace kwo::shell
