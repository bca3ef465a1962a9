#include "ui/views/VuXPCalendarFrm.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/views/ViewImages.h"

namespace kwo::ui {

namespace {
constexpr int kFullHeight = 271;
constexpr int kWeekRowHeight = 30;
}  // namespace

TCalendarInfo::TCalendarInfo(QObject* parent) : QObject(parent) {
    AllocateCells();
}

QString TCalendarInfo::FormatDate(const QString& format, QDate date) {
    QString out = format;
    out.replace(QStringLiteral("yyyy"), QString::number(date.year()));
    out.replace(QStringLiteral("mm"), QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')));
    out.replace(QStringLiteral("m"), QString::number(date.month()));
    return out;
}

void TCalendarInfo::SetToday(QDate today) {
    today_ = today;
    RebuildCells();
}

QDate TCalendarInfo::Today() const {
    return today_.isValid() ? today_ : QDate::currentDate();
}

void TCalendarInfo::AllocateCells() {
    cells_.assign(static_cast<size_t>(rowCount_), std::vector<TCalendarData>(static_cast<size_t>(colCount_)));
}

void TCalendarInfo::SetViewMode(TCalendarMode mode) {
    if (mode == viewMode_)
        return;
    viewMode_ = mode;
    colCount_ = mode == TCalendarMode::cmDays ? 7 : 4;
    rowCount_ = mode == TCalendarMode::cmDays ? 6 : 3;
    AllocateCells();
    emit OnCalendarModeChange();
    Changed();
}

void TCalendarInfo::SetCalendarMode(TCalendarMode mode) {
    if (mode == calendarMode_)
        return;
    calendarMode_ = mode;
    SetViewMode(mode);
}

void TCalendarInfo::SetDate(QDate value) {
    bool differs = false;
    switch (viewMode_) {
        case TCalendarMode::cmDays:
            differs = value != date_;
            break;
        case TCalendarMode::cmMonths:
            differs = !date_.isValid() || value.year() != date_.year() || value.month() != date_.month();
            break;
        case TCalendarMode::cmYears:
            differs = !date_.isValid() || value.year() != date_.year();
            break;
    }
    if (!differs)
        return;
    date_ = value;
    Changed();
}

void TCalendarInfo::NextMonth() {
    SetDate(date_.addMonths(1));
}
void TCalendarInfo::PrevMonth() {
    SetDate(date_.addMonths(-1));
}
void TCalendarInfo::NextYear() {
    SetDate(date_.addYears(viewMode_ == TCalendarMode::cmYears ? 10 : 1));
}
void TCalendarInfo::PrevYear() {
    SetDate(date_.addYears(viewMode_ == TCalendarMode::cmYears ? -10 : -1));
}

QString TCalendarInfo::GetYearCaption() const {
    if (viewMode_ != TCalendarMode::cmYears)
        return FormatDate(YearFmt, date_);
    const int first = date_.year() / 10 * 10;
    return FormatDate(YearFmt, date_.addYears(first - date_.year())) + QStringLiteral("－") +
           FormatDate(YearFmt, date_.addYears(first + 9 - date_.year()));
}

QString TCalendarInfo::GetMonthCaption() const {
    return FormatDate(MonthFmt, date_);
}

void TCalendarInfo::Assign(const TCalendarInfo& source) {
    MonthFmt = source.MonthFmt;
    cells_ = source.cells_;
    date_ = source.date_;
    WeekBackColor = source.WeekBackColor;
    HoverBackColor = source.HoverBackColor;
    HoverTextColor = source.HoverTextColor;
    SelectBackColor = source.SelectBackColor;
    BackColor = source.BackColor;
    DayTextColor = source.DayTextColor;
    MonthBackColor = source.MonthBackColor;
    OtherMonthTextColor = source.OtherMonthTextColor;
    WeekendLabelColor = source.WeekendLabelColor;
    WeekdayLabelColor = source.WeekdayLabelColor;
    TodayTextColor = source.TodayTextColor;
    TodayBackColor = source.TodayBackColor;
    MonthTextColor = source.MonthTextColor;
    SelectTextColor = source.SelectTextColor;
    if (cells_.size() != static_cast<size_t>(rowCount_) ||
        (rowCount_ > 0 && cells_[0].size() != static_cast<size_t>(colCount_)))
        AllocateCells();
}

void TCalendarInfo::Changed() {
    RebuildCells();
    emit OnChange();
}

void TCalendarInfo::RebuildCells() {
    if (!date_.isValid())
        return;
    switch (viewMode_) {
        case TCalendarMode::cmDays:
            BuildDayCells();
            break;
        case TCalendarMode::cmMonths:
            BuildMonthCells();
            break;
        case TCalendarMode::cmYears:
            BuildYearCells();
            break;
    }
}

void TCalendarInfo::BuildDayCells() {
    // The Sunday before the Monday of the week that holds the first of the month.
    const QDate first(date_.year(), date_.month(), 1);
    QDate day = first.addDays(-(first.dayOfWeek() - 1) - 1);
    const QDate today = Today();
    for (int r = 0; r < rowCount_; ++r) {
        for (int c = 0; c < colCount_; ++c, day = day.addDays(1)) {
            TCalendarData& cell = Cell(r, c);
            cell = TCalendarData{};
            cell.Date = day;
            cell.Selected = day == date_;
            cell.Weekend = day.dayOfWeek() >= 6;
            cell.Enabled = day.month() == date_.month() && day.year() == date_.year();
            cell.FontSize = 9;
            cell.Caption = QString::number(day.day());
            // The whole date: only today itself carries the mark.
            cell.FontColor = cell.Enabled ? DayTextColor : OtherMonthTextColor;
            cell.Today = cell.Enabled && day == today;
        }
    }
}

void TCalendarInfo::BuildMonthCells() {
    const QDate today = Today();
    for (int j = 1; j <= 12; ++j) {
        TCalendarData& cell = Cell((j - 1) / 4, (j - 1) % 4);
        cell = TCalendarData{};
        cell.Caption = QString::number(j) + QStringLiteral("月");
        cell.Date = date_.addMonths(j - date_.month());
        cell.Selected = cell.Date.year() == date_.year() && cell.Date.month() == date_.month();
        cell.Enabled = true;
        cell.Today = j == today.month() && date_.year() == today.year();
        cell.FontSize = 9;
        cell.FontColor = DayTextColor;
    }
}

void TCalendarInfo::BuildYearCells() {
    const int first = date_.year() / 10 * 10;
    const int thisYear = Today().year();
    for (int i = 0; i < rowCount_ * colCount_; ++i) {
        TCalendarData& cell = Cell(i / colCount_, i % colCount_);
        cell = TCalendarData{};
        if (i >= 10)
            continue;
        const int k = first + i;
        cell.Caption = QString::number(k);
        cell.Date = date_.addYears(k - date_.year());
        cell.Selected = k == date_.year();
        cell.Enabled = true;
        cell.Today = k == thisYear;
        cell.FontSize = 9;
        cell.FontColor = DayTextColor;
    }
}

TvuXPCalendarForm::TvuXPCalendarForm(QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint), calendar_(new TCalendarInfo(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setWindowTitle(QStringLiteral("日历窗口"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    resize(317, kFullHeight);
    connect(calendar_, &TCalendarInfo::OnChange, this, [this] { update(); });
    connect(calendar_, &TCalendarInfo::OnCalendarModeChange, this, [this] { ArrangeForViewMode(); });
    calendar_->SetDate(QDate::currentDate());
}

void TvuXPCalendarForm::ArrangeForViewMode() {
    const bool days = calendar_->ViewMode() == TCalendarMode::cmDays;
    if (days && compact_) {
        resize(width(), height() + kWeekRowHeight + 5);
        compact_ = false;
    } else if (!days && !compact_) {
        resize(width(), height() - kWeekRowHeight - 5);
        compact_ = true;
    }
    update();
}

QRect TvuXPCalendarForm::CellArea() const {
    const int top = compact_ ? 45 : 80;
    return {22 + 5, top, 273 - 10, 175};
}

QRect TvuXPCalendarForm::CellRect(int row, int col) const {
    const QRect area = CellArea();
    const int cols = calendar_->ColCount(), rows = calendar_->RowCount();
    const int x0 = area.left() + area.width() * col / cols,
              x1 = area.left() + area.width() * (col + 1) / cols;
    const int y0 = area.top() + area.height() * row / rows,
              y1 = area.top() + area.height() * (row + 1) / rows;
    return {x0, y0, x1 - x0, y1 - y0};
}

QRect TvuXPCalendarForm::ArrowRect(bool next, bool year) const {
    const int x = next ? (year ? 33 + 245 - 20 : 33 + 245 - 44) : (year ? 33 : 33 + 24);
    return {x, 12, 20, 28};
}

QRect TvuXPCalendarForm::YearLabelRect() const {
    if (calendar_->ViewMode() != TCalendarMode::cmDays)
        return {33 + 48, 12, 245 - 96, 28};
    return {33 + 48, 12, (245 - 96) / 2 + 10, 28};
}

QRect TvuXPCalendarForm::MonthLabelRect() const {
    if (calendar_->ViewMode() != TCalendarMode::cmDays)
        return {};
    const QRect y = YearLabelRect();
    return {y.right() + 1, 12, 245 - 96 - y.width(), 28};
}

bool TvuXPCalendarForm::CellAt(QPoint pos, int& row, int& col) const {
    for (int r = 0; r < calendar_->RowCount(); ++r)
        for (int c = 0; c < calendar_->ColCount(); ++c)
            if (CellRect(r, c).contains(pos)) {
                row = r;
                col = c;
                return true;
            }
    return false;
}

void TvuXPCalendarForm::ClickAt(QPoint pos) {
    if (YearLabelRect().contains(pos)) {
        calendar_->SetViewMode(TCalendarMode::cmYears);
        return;
    }
    if (MonthLabelRect().contains(pos)) {
        calendar_->SetViewMode(TCalendarMode::cmMonths);
        return;
    }
    const bool days = calendar_->ViewMode() == TCalendarMode::cmDays;
    if (ArrowRect(false, true).contains(pos))
        return calendar_->PrevYear();
    if (ArrowRect(true, true).contains(pos))
        return calendar_->NextYear();
    if (days && ArrowRect(false, false).contains(pos))
        return calendar_->PrevMonth();
    if (days && ArrowRect(true, false).contains(pos))
        return calendar_->NextMonth();
    int r = 0, c = 0;
    if (!CellAt(pos, r, c))
        return;
    const TCalendarData cell = calendar_->Cell(r, c);
    if (!cell.Enabled)
        return;
    if (calendar_->CalendarMode() < calendar_->ViewMode()) {
        calendar_->SetViewMode(static_cast<TCalendarMode>(static_cast<int>(calendar_->ViewMode()) - 1));
        calendar_->SetDate(cell.Date);
        return;
    }
    bool canSelect = true;
    if (OnSelectDate)
        OnSelectDate(cell.Date, canSelect);
    if (!canSelect)
        return;
    calendar_->SetDate(cell.Date);
    hide();
}

void TvuXPCalendarForm::mousePressEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        hide();
        return;
    }
    ClickAt(event->position().toPoint());
}

void TvuXPCalendarForm::mouseMoveEvent(QMouseEvent* event) {
    int r = -1, c = -1;
    CellAt(event->position().toPoint(), r, c);
    for (int i = 0; i < calendar_->RowCount(); ++i)
        for (int j = 0; j < calendar_->ColCount(); ++j) {
            TCalendarData& cell = calendar_->Cell(i, j);
            cell.Hot = i == r && j == c && cell.Enabled;
        }
    update();
}

void TvuXPCalendarForm::leaveEvent(QEvent* event) {
    for (int i = 0; i < calendar_->RowCount(); ++i)
        for (int j = 0; j < calendar_->ColCount(); ++j)
            calendar_->Cell(i, j).Hot = false;
    update();
    QWidget::leaveEvent(event);
}

void TvuXPCalendarForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit OnCalendarHide();
}

void TvuXPCalendarForm::PaintCell(QPainter& p, int row, int col) {
    const QRect r = CellRect(row, col);
    TCalendarData cell = calendar_->Cell(row, col);
    const QString caption = cell.Caption;
    cell.Handled = false;
    if (OnDrawDateCaption) {
        OnDrawDateCaption(p, r, cell);
        if (cell.Handled)
            return;
    }
    if (cell.Hot || cell.Selected || cell.Today) {
        QColor pen, brush, text;
        if (cell.Hot) {
            pen = brush = ToQColor(calendar_->HoverBackColor);
            text = ToQColor(calendar_->HoverTextColor);
        } else if (cell.Selected) {
            pen = brush = ToQColor(calendar_->SelectBackColor);
            text = ToQColor(calendar_->SelectTextColor);
        } else {
            pen = text = ToQColor(calendar_->TodayTextColor);
            brush = ToQColor(calendar_->TodayBackColor);
        }
        cell.FontColor = FromQColor(text);
        QRect c = r.adjusted(1, 1, -1, -1);
        QFont widest = font();
        widest.setPixelSize(12);
        const QString sample = calendar_->ViewMode() == TCalendarMode::cmDays     ? QStringLiteral("29日")
                               : calendar_->ViewMode() == TCalendarMode::cmMonths ? QStringLiteral("12月")
                                                                                  : QStringLiteral("9999");
        const int w = QFontMetrics(widest).horizontalAdvance(sample);
        if ((c.width() - w) / 2 > 6) {
            const int inset = (c.width() - w) / 2 - 6;
            c.adjust(inset, 0, -inset, 0);
        }
        if (c.width() > c.height()) {
            const int d = (c.width() - c.height()) / 2;
            c.adjust(d, 0, -d, 0);
        } else if (c.height() > c.width()) {
            const int d = (c.height() - c.width()) / 2;
            c.adjust(0, d, 0, -d);
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen);
        p.setBrush(brush);
        p.drawEllipse(c);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    QFont f = font();
    f.setPixelSize(12);
    f.setBold(false);
    p.setFont(f);
    p.setPen(ToQColor(cell.FontColor));
    p.drawText(r, Qt::AlignCenter, caption);
}

void TvuXPCalendarForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(1, 1, width() - 3, height() - 3), 10, 10);
    p.fillPath(shape, ToQColor(calendar_->BackColor));
    p.setPen(QPen(ToQColor(15263204), 2));
    p.drawPath(shape);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(33, 12, 245, 28), ToQColor(calendar_->MonthBackColor));
    p.setPen(QPen(ToQColor(15263204), 1));
    p.drawLine(1, 12 + 28 + 1, width() - 3, 12 + 28 + 1);
    const bool days = calendar_->ViewMode() == TCalendarMode::cmDays;
    p.drawImage(ArrowRect(false, true), CalendarArrowImage(false, true, false));
    p.drawImage(ArrowRect(true, true), CalendarArrowImage(true, true, false));
    if (days) {
        p.drawImage(ArrowRect(false, false), CalendarArrowImage(false, false, false));
        p.drawImage(ArrowRect(true, false), CalendarArrowImage(true, false, false));
    }
    p.setFont(font());
    p.setPen(ToQColor(3487029));
    p.drawText(YearLabelRect(), (days ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter,
               calendar_->GetYearCaption());
    if (days) {
        p.drawText(MonthLabelRect(), Qt::AlignLeft | Qt::AlignVCenter, calendar_->GetMonthCaption());
        const QRect week(22, 45, 273, kWeekRowHeight);
        p.fillRect(week, ToQColor(calendar_->WeekBackColor));
        static const char16_t* const names[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
        for (int i = 0; i < 7; ++i) {
            p.setPen(
                ToQColor(i == 0 || i == 6 ? calendar_->WeekendLabelColor : calendar_->WeekdayLabelColor));
            QRect cellRect = CellRect(0, i);
            p.drawText(QRect(cellRect.left(), week.top(), cellRect.width(), week.height()), Qt::AlignCenter,
                       QString::fromUtf16(names[i]));
        }
    }
    for (int r = 0; r < calendar_->RowCount(); ++r)
        for (int c = 0; c < calendar_->ColCount(); ++c)
            PaintCell(p, r, c);
}

}  // namespace kwo::ui
