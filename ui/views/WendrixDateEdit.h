#pragma once
// The date field of the kit: a kit edit box that takes a date typed in any of the tolerant forms
// ("2019-01-31", "20190131", "2019年1月31日", "2019/1/31") or picked in the drop-down calendar, and
// shows it in its format. A text that is no date is kept as typed and refused with a balloon. In month
// mode it takes and shows months ("yyyy-MM").
//
// A form's date field sets a display format of its own (SetDateFmt "yyyy.m.d", or a calendar mode that
// picks "yyyy.m.d", "yyyy.m" or "yyyy"): then it offers "请选择日期" while empty, reads what is typed by
// the mode's normalisation, shows it in that format on Enter and when the focus leaves, and its button
// clears a focused field that holds text instead of opening the calendar.

#include <QDate>
#include <QToolButton>

#include <optional>

#include "ui/views/KWOEdit.h"
#include "ui/views/VuXPCalendarFrm.h"

namespace kwo::ui {

class TWendrixDateEdit : public TKWOEdit {
    Q_OBJECT
  public:
    explicit TWendrixDateEdit(QWidget* parent = nullptr);

    // The date shown; nothing while the field is empty or refused.
    std::optional<QDate> Date() const { return date_; }
    void SetDate(std::optional<QDate> date);
    bool MonthMode() const { return monthMode_; }
    void SetMonthMode(bool on);
    QString DateFormat() const {
        if (!dateFmt_.isEmpty())
            return QtDatePattern(dateFmt_);
        return monthMode_ ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd");
    }
    // The form's display format ("yyyy.m.d"); empty keeps the grid editors' formats.
    QString DateFmt() const { return dateFmt_; }
    void SetDateFmt(const QString& fmt);
    TCalendarMode CalendarMode() const { return mode_; }
    // Switches the calendar and the format: "yyyy.m.d", "yyyy.m" or "yyyy".
    void SetCalendarMode(TCalendarMode mode);
    // A typed text made a "-"-separated date for the mode: digits kept, the first other characters
    // (a double-byte one counting twice) turned into the mode's separators, the rest dropped; a month gets
    // "-01", a year "-01-01". "2019.1.5" gives "2019-1-5".
    static QString NormaliseDateText(const QString& text, TCalendarMode mode);
    // A "yyyy.m.d"-style format in Qt's letters.
    static QString QtDatePattern(const QString& fmt);

    // Reads the text as a date; false (and the balloon) when it is none. An empty text is no date.
    bool CommitText();
    void DropDown();
    TvuXPCalendarForm* Calendar() const { return calendar_; }

    // The message of a refused date.
    static QString RefusedText();

  signals:
    void DateChanged();

  protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::optional<QDate> date_;
    bool monthMode_ = false;
    QString dateFmt_;
    TCalendarMode mode_ = TCalendarMode::cmDays;
    QToolButton* button_;
    TvuXPCalendarForm* calendar_;
};

// A date read with the module's tolerant rules; nothing for a text that is no date.
std::optional<QDate> ReadDateText(const QString& text);
// A typed date the field does not take.
inline constexpr const char* kInvalidDateText = "您输入的日期不符合要求，请重新输入！";

}  // namespace kwo::ui
