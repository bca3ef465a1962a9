#pragma once
// The drop-down calendar of the date edits: a model of the chosen date and the page shown (days 7 x 6,
// months 4 x 3, years of a decade 4 x 3), and a pop-up that draws it and lets the user move through
// months and years and pick a day, a month or a year.

#include <QDate>
#include <QObject>
#include <QWidget>

#include <functional>
#include <vector>

#include "ui/kit/GdiCanvas.h"

namespace kwo::ui {

enum class TCalendarMode { cmDays, cmMonths, cmYears };

struct TCalendarData {
    QString Caption;
    QDate Date;
    bool Selected = false;
    bool Hot = false;
    bool Enabled = false;
    bool Today = false;
    bool Weekend = false;
    bool LunarHoliday = false;
    bool Holiday = false;
    bool Handled = false;
    int FontSize = 0;
    TColor FontColor = 0;
};

class TCalendarInfo : public QObject {
    Q_OBJECT
  public:
    explicit TCalendarInfo(QObject* parent = nullptr);

    QDate Date() const { return date_; }
    void SetDate(QDate value);
    TCalendarMode CalendarMode() const { return calendarMode_; }
    void SetCalendarMode(TCalendarMode mode);
    TCalendarMode ViewMode() const { return viewMode_; }
    void SetViewMode(TCalendarMode mode);
    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    const TCalendarData& Cell(int row, int col) const {
        return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }
    TCalendarData& Cell(int row, int col) {
        return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }

    void NextMonth();
    void PrevMonth();
    void NextYear();
    void PrevYear();
    QString GetYearCaption() const;
    QString GetMonthCaption() const;
    // Copies formats, cells, date and colours of another model; keeps this one's year format and page.
    void Assign(const TCalendarInfo& source);

    // The day the today mark goes on (the current date unless a test sets one).
    void SetToday(QDate today);
    QDate Today() const;

    QString YearFmt = QStringLiteral("yyyy年  ");
    QString MonthFmt = QStringLiteral("m月");
    TColor WeekBackColor = 16119285;
    TColor HoverBackColor = 16438452;
    TColor HoverTextColor = 16777215;
    TColor SelectBackColor = 16418114;
    TColor BackColor = 16777215;
    TColor DayTextColor = 3618615;
    TColor MonthBackColor = 16777215;
    TColor OtherMonthTextColor = 13421772;
    TColor WeekendLabelColor = 7500402;
    TColor WeekdayLabelColor = 7500402;
    TColor TodayTextColor = 16418114;
    TColor TodayBackColor = 16777215;
    TColor MonthTextColor = 3487029;
    TColor SelectTextColor = 16777215;

    // Delphi-style date format with "yyyy", "mm" and "m".
    static QString FormatDate(const QString& format, QDate date);

  signals:
    void OnChange();
    void OnCalendarModeChange();

  protected:
    virtual void BuildDayCells();
    virtual void BuildMonthCells();
    virtual void BuildYearCells();

  private:
    void AllocateCells();
    void Changed();
    void RebuildCells();

    QDate date_;
    TCalendarMode calendarMode_ = TCalendarMode::cmDays;
    TCalendarMode viewMode_ = TCalendarMode::cmDays;
    int colCount_ = 7;
    int rowCount_ = 6;
    std::vector<std::vector<TCalendarData>> cells_;
    QDate today_;
};

class TvuXPCalendarForm : public QWidget {
    Q_OBJECT
  public:
    explicit TvuXPCalendarForm(QWidget* owner = nullptr);

    TCalendarInfo* Calendar() const { return calendar_; }
    // A date was clicked on the picking page; clearing |canSelect| keeps the form open.
    std::function<void(QDate date, bool& canSelect)> OnSelectDate;
    // Before a cell is drawn; setting Handled leaves the cell to the hook.
    std::function<void(QPainter& painter, const QRect& rect, TCalendarData& cell)> OnDrawDateCaption;

    // Where things lie in the form, for painting and clicks.
    QRect CellRect(int row, int col) const;
    QRect YearLabelRect() const;
    QRect MonthLabelRect() const;
    QRect ArrowRect(bool next, bool year) const;
    bool Compact() const { return compact_; }
    // What a click at a point does (also what the mouse does).
    void ClickAt(QPoint pos);

  signals:
    void OnCalendarHide();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void ArrangeForViewMode();
    bool CellAt(QPoint pos, int& row, int& col) const;
    void PaintCell(QPainter& painter, int row, int col);
    QRect CellArea() const;

    TCalendarInfo* calendar_;
    bool compact_ = false;
};

}  // namespace kwo::ui
