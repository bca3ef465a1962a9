#pragma once
// The date field of the kit: a kit edit box that takes a date typed in any of the tolerant forms
// ("2019-01-31", "20190131", "2019年1月31日", "2019/1/31") or picked in the drop-down calendar, and
// shows it in its format. A text that is no date is kept as typed and refused with a balloon. In month
// mode it takes and shows months ("yyyy-MM").

#include <QDate>
#include <QToolButton>

#include <optional>

#include "ui/views/KWOEdit.h"
#include "ui/views/vuXPCalendarFrm.h"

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
        return monthMode_ ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd");
    }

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
    QToolButton* button_;
    TvuXPCalendarForm* calendar_;
};

// A date read with the module's tolerant rules; nothing for a text that is no date.
std::optional<QDate> ReadDateText(const QString& text);

}  // namespace kwo::ui
