#include "ui/views/WendrixDateEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include "framework/module/DateParse.h"
#include "ui/views/ScreenTexts.h"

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

QString TWendrixDateEdit::QtDatePattern(const QString& fmt) {
    QString out;
    for (qsizetype i = 0; i < fmt.size();) {
        const QChar c = fmt[i].toLower();
        qsizetype run = 1;
        while (i + run < fmt.size() && fmt[i + run].toLower() == c)
            ++run;
        if (c == QLatin1Char('y'))
            out += run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        else if (c == QLatin1Char('m'))
            out += QString(run, QLatin1Char('M'));
        else if (c == QLatin1Char('d'))
            out += QString(run, QLatin1Char('d'));
        else
            out += QString(run, fmt[i]);
        i += run;
    }
    return out;
}

QString TWendrixDateEdit::NormaliseDateText(const QString& text, TCalendarMode mode) {
    if (text.isEmpty())
        return {};
    const int allowed = mode == TCalendarMode::cmDays ? 2 : mode == TCalendarMode::cmMonths ? 1 : 0;
    QString out;
    int separators = 0;
    bool digits = false;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            out += c;
            digits = true;
            continue;
        }
        // In the double-byte code page the screens were written for, other characters take two bytes.
        for (int b = c.unicode() < 128 ? 1 : 2; b > 0; --b)
            if (digits && separators < allowed) {
                out += QLatin1Char('-');
                ++separators;
            }
    }
    if (mode == TCalendarMode::cmMonths)
        out += QStringLiteral("-01");
    else if (mode == TCalendarMode::cmYears)
        out += QStringLiteral("-01-01");
    return out;
}

void TWendrixDateEdit::SetDateFmt(const QString& fmt) {
    if (fmt == dateFmt_)
        return;
    dateFmt_ = fmt;
    setPlaceholderText(fmt.isEmpty() ? DateFormat() : QString::fromUtf8(ui::kDateHint));
    SetDate(date_);
}

void TWendrixDateEdit::SetCalendarMode(TCalendarMode mode) {
    mode_ = mode;
    calendar_->Calendar()->SetCalendarMode(mode);
    SetDateFmt(mode == TCalendarMode::cmDays     ? QStringLiteral("yyyy.m.d")
               : mode == TCalendarMode::cmMonths ? QStringLiteral("yyyy.m")
                                                 : QStringLiteral("yyyy"));
}

QString TWendrixDateEdit::RefusedText() {
    return QString::fromUtf8(ui::kInvalidDateText);
}

TWendrixDateEdit::TWendrixDateEdit(QWidget* parent)
    : TKWOEdit(parent), button_(new QToolButton(this)), calendar_(new TvuXPCalendarForm(this)) {
    button_->setText(QStringLiteral("▾"));
    button_->setCursor(Qt::PointingHandCursor);
    button_->setAutoRaise(true);
    button_->setFocusPolicy(Qt::NoFocus);
    setTextMargins(8, 0, 28, 0);
    setPlaceholderText(DateFormat());
    connect(button_, &QToolButton::clicked, this, [this] {
        // A form's field clears while it has the focus and holds text.
        if (!dateFmt_.isEmpty() && hasFocus() && !text().isEmpty() && !isReadOnly()) {
            SetDate(std::nullopt);
            emit DateChanged();
            return;
        }
        DropDown();
    });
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
    std::optional<QDate> date;
    if (!dateFmt_.isEmpty()) {
        const QDate typed =
            QDate::fromString(NormaliseDateText(text().trimmed(), mode_), QStringLiteral("yyyy-M-d"));
        if (typed.isValid())
            date = typed;
    }
    if (!date)
        date = ReadDateText(text());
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
