#pragma once
// The single-line text and number field of the dialogs and screens: the kit's flat frame (its colour
// shows focus and error), an 8-pixel text margin, number styles with a fixed count of decimals, Enter
// as Tab, the whole text selected on the first click, and a check message shown in a balloon.
//
// Numbers are written and read with "." whatever the locale, so that what is shown can be typed back.

#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <optional>

#include "framework/core/Amount.h"
#include "ui/kit/GdiCanvas.h"
#include "ui/kit/Redraw.h"
#include "ui/views/CheckedControl.h"
#include "ui/views/ControlMsgHint.h"
#include "ui/views/KWOPublic.h"

namespace kwo::ui {

enum class TInputStyle { ISText, ISPercent, ISNumber, IsCurrency };
enum TSideLine : int { SL_LEFT = 1, SL_RIGHT = 2, SL_TOP = 4, SL_BUTTOM = 8 };
using TSideLines = int;
inline constexpr TSideLines kAllSideLines = SL_LEFT | SL_RIGHT | SL_TOP | SL_BUTTOM;

class TKWOEdit : public TCheckedControl<QLineEdit> {
    Q_OBJECT
  public:
    explicit TKWOEdit(QWidget* parent = nullptr);
    ~TKWOEdit() override;

    TInputStyle InputStyle() const { return inputStyle_; }
    void SetInputStyle(TInputStyle style);
    int DecimalLength() const { return decimals_; }
    void SetDecimalLength(int decimals);
    double Value() const { return value_; }
    void SetValue(double value);
    // The number exactly as a money amount (the shown decimals); nothing when the text is no number.
    std::optional<Amount> AmountValue() const;
    void SetAmountValue(Amount value);
    TSideLines SideLines() const { return sideLines_; }
    void SetSideLines(TSideLines lines) { Redraw(this, sideLines_, lines); }
    // Shows every character as `c` (characters past 255 as "*"); 0 shows the text.
    QChar PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(QChar c);
    // The most characters the user may bring the text to by typing, pasting, dropping or through an
    // input method; 0 for no limit. Unlike the line edit's maximum length it never cuts a text the
    // program sets, and shortening a longer text is always allowed.
    int TypedLength() const { return typedLength_; }
    void SetTypedLength(int length) { typedLength_ = std::max(0, length); }

    // A line colour of the caller's in place of the normal and hot ones (the grid's cell editors).
    std::optional<TColor> BorderColor() const { return borderColor_; }
    void SetBorderColor(std::optional<TColor> color) { Redraw(this, borderColor_, color); }

    bool Hot() const { return hot_; }
    // The line and halo colours the frame is drawn in now.
    std::pair<TColor, TColor> FrameColors() const;

    // The text as the field shows it: as its text but for an amount (a number style with decimals) while
    // the field has not the focus, which reads with its thousands grouped ("8,000,000.00") as the lists
    // show amounts where the field's width holds that. The text itself stays as typed and read back
    // ("8000000.00"), and a field being edited shows it so.
    QString ShownText() const;

    // Number text of a value with the given decimals, "." as separator.
    static QString FormatNumber(double value, int decimals);
    // A number text ("12.5", "-3", ".5"); nothing for anything else.
    static std::optional<double> ReadNumber(const QString& text);

  signals:
    void OnMouseMoveIn();
    void OnMouseMoveOut();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Shows the check message in the balloon below the field (above when there is no room).
    void ShowBalloon() override;
    void ReleaseBalloon();

  private:
    bool IsNumberStyle() const { return inputStyle_ != TInputStyle::ISText; }
    QString DisplayText(double value) const;
    // Where the field draws its text, in its own coordinates.
    QRect TextPlace() const;
    QString Bare(QString text) const;
    void UpdateValueFromText();
    void Reformat();
    void UpdateColors();
    // How many characters of `typed` fit the typed length in place of the selection (all without a
    // limit); a text already longer than the limit takes nothing more.
    int Room(int typed) const;

    TInputStyle inputStyle_ = TInputStyle::ISText;
    int decimals_ = 0;
    double value_ = 0;
    TSideLines sideLines_ = kAllSideLines;
    QChar passwordChar_;
    int typedLength_ = 0;
    bool hot_ = false;
    std::optional<TColor> borderColor_;
    bool clickSelected_ = false;
    bool formatting_ = false;
};

}  // namespace kwo::ui
