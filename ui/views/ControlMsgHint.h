#pragma once
// The check-message balloon beside a control: a rounded box with a pointer towards the control, drawn
// translucent, never activated. Shown for a control it follows the control (and its window) as it
// moves, stops following while the control is disabled, and hides with it.

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>

#include "ui/kit/GdiCanvas.h"
#include "ui/views/KWOPublic.h"

namespace kwo::ui {

class TControlMsgHint : public QWidget {
    Q_OBJECT
  public:
    explicit TControlMsgHint(QWidget* owner = nullptr);
    ~TControlMsgHint() override;

    uint32_t FoneSize() const { return foneSize_; }
    void SetFoneSize(uint32_t size) { foneSize_ = size; }
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color) { fontColor_ = color; }
    TColor BKColor() const { return bkColor_; }
    void SetBKColor(TColor color) { bkColor_ = color; }

    // Shows the balloon for a screen rectangle. The high byte of |offsets| is the gap between rectangle
    // and balloon, the low byte how far the balloon starts left of the rectangle.
    void ShowAtRect(const QRect& anchor, const QString& text, bool above, uint16_t offsets);
    // The same for a control, which the balloon then follows.
    void ShowForWindow(const QString& text, QWidget* control, bool above, uint16_t offsets);

    // The balloon's picture and layout, for tests and painting.
    const QImage& Picture() const { return picture_; }
    const QStringList& Lines() const { return lines_; }
    int BalloonWidth() const { return balloonWidth_; }
    int BalloonHeight() const { return balloonHeight_; }
    int LineHeight() const { return lineHeight_; }
    int TextBlockHeight() const { return textHeight_; }
    // 1 below the anchor, 2 above it.
    int Placement() const { return placement_; }
    // Where the balloon stands on the screen, kept inside the anchor's screen, and where its pointer
    // starts within it (under the anchor's left edge as far as the balloon allows).
    int Left() const { return left_; }
    int PointerLeft() const { return pointerLeft_; }
    QRect Anchor() const { return anchor_; }
    QString MsgText() const { return msgText_; }

    static constexpr int kPointerWidth = 11;
    static constexpr int kPointerHeight = 7;
    static constexpr int kPointerLeft = 16;
    static constexpr int kHMargin = 12;
    static constexpr int kVMargin = 6;
    static constexpr int kLineGap = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QFont BalloonFont() const;
    // One line taken from the front of |rest|, character by character, at most the content width.
    QString TakeLine(QString& rest, int contentWidth) const;
    void BuildBalloon();
    void Place();
    void Follow();
    void Watch(QWidget* control);

    uint32_t foneSize_ = 14;
    TColor fontColor_ = 4281852;
    TColor bkColor_ = 15724798;
    QString msgText_;
    int balloonWidth_ = 292;
    int balloonHeight_ = 0;
    int textHeight_ = 0;
    int lineHeight_ = 0;
    QRect anchor_;
    int placement_ = 1;
    int left_ = 0;
    int pointerLeft_ = kPointerLeft;
    bool above_ = false;
    int gap_ = 0;
    int shift_ = 0;
    QStringList lines_;
    QImage picture_;
    QPointer<QWidget> control_;
    QPointer<QWidget> controlWindow_;
};

// A kit control's check message and the balloon that shows it, made anew when the message changed.
class TCustomedHint {
  public:
    THintType Type() const { return type_; }
    const QString& Text() const { return text_; }
    // An error with a message: the control shows its error frame.
    bool IsError() const { return type_ == THintType::htErr && !text_.isEmpty(); }
    // False when the type is unchanged.
    bool SetType(THintType type);
    // The text is compared without regard to case; true when it changed between empty and not (the
    // frame is to be repainted). An empty text takes the balloon away.
    bool SetText(const QString& text);
    // Shows the balloon beside |control| (nothing without a message or with htNull).
    void Show(QWidget* control, bool above, uint16_t offsets);
    void Release();
    TControlMsgHint* Balloon() const { return balloon_; }

  private:
    THintType type_ = THintType::htErr;
    QString text_;
    bool rebuild_ = false;
    QPointer<TControlMsgHint> balloon_;
};

}  // namespace kwo::ui
