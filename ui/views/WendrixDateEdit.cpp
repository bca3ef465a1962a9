#include "ui/views/WendrixDateEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include "framework/module/DateParse.h"

namespace kwo::ui {

std::optional<QDate> ReadDateText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    try {
        const DateTime d = StrToDateTimeEx(t.toStdString());
        QDate q = QDate::fromString(QString::fromStdString(d.DateText()), QStringLiteral("yyyy-MM-dd"));
        if (q.isValid())
            return q;
    } catch (const std::exception&) {
    }
    // Months: "2019-01", "201901", "2019年01月".
    static const QRegularExpression month(QStringLiteral(R"(^(\d{4})[-/.年]?(\d{1,2})月?$)"));
    if (auto m = month.match(t); m.hasMatch()) {
        QDate q(m.captured(1).toInt(), m.captured(2).toInt(), 1);
        if (q.isValid())
            return q;
    }
    return std::nullopt;
}

QString TWendrixDateEdit::RefusedText() {
    return QStringLiteral("您输入的日期不符合要求，请重新输入！");
}

TWendrixDateEdit::TWendrixDateEdit(QWidget* parent)
    : TKWOEdit(parent), button_(new QToolButton(this)), calendar_(new TvuXPCalendarForm(this)) {
    button_->setText(QStringLiteral("▾"));
    button_->setCursor(Qt::PointingHandCursor);
    button_->setAutoRaise(true);
    button_->setFocusPolicy(Qt::NoFocus);
    setTextMargins(8, 0, 28, 0);
    setPlaceholderText(DateFormat());
    connect(button_, &QToolButton::clicked, this, &TWendrixDateEdit::DropDown);
    calendar_->OnSelectDate = [this](QDate picked, bool&) {
        SetDate(picked);
        emit DateChanged();
    };
}

void TWendrixDateEdit::SetMonthMode(bool on) {
    monthMode_ = on;
    calendar_->Calendar()->SetCalendarMode(on ? TCalendarMode::cmMonths : TCalendarMode::cmDays);
    setPlaceholderText(DateFormat());
    SetDate(date_);
}

void TWendrixDateEdit::SetDate(std::optional<QDate> date) {
    date_ = date;
    setText(date ? date->toString(DateFormat()) : QString());
    SetCustomedHintText({});
}

bool TWendrixDateEdit::CommitText() {
    if (text().trimmed().isEmpty()) {
        date_.reset();
        SetCustomedHintText({});
        return true;
    }
    auto date = ReadDateText(text());
    if (!date) {
        // Kept as typed, so that the user can correct it.
        date_.reset();
        SetCustomedHintText(RefusedText());
        ShowBalloon();
        return false;
    }
    const bool changed = date_ != date;
    SetDate(date);
    if (changed)
        emit DateChanged();
    return true;
}

void TWendrixDateEdit::DropDown() {
    TCalendarInfo* model = calendar_->Calendar();
    model->SetViewMode(model->CalendarMode());
    model->SetDate(date_.value_or(QDate::currentDate()));
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
}

void TWendrixDateEdit::focusOutEvent(QFocusEvent* event) {
    TKWOEdit::focusOutEvent(event);
    if (!calendar_->isVisible())
        CommitText();
}

void TWendrixDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        DropDown();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !CommitText())
        return;
    TKWOEdit::keyPressEvent(event);
}

void TWendrixDateEdit::resizeEvent(QResizeEvent* event) {
    TKWOEdit::resizeEvent(event);
    button_->setGeometry(width() - 26, 3, 22, height() - 6);
}

}  // namespace kwo::ui
