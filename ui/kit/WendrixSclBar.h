/*
 * Holds one integer position between two limits and turns mouse input on five parts into changes
 * of it. UpdateGeometry places the parts, HitTest maps a point to one of them, and PartState turns
 * the pressed and hovered codes into the look that painting needs. Buttons and track clicks step
 * through ScrollStep and a timer, while a held thumb maps its pixel offset back to a position.
 * These changes go through SetPosition, which emits OnChange; OnScroll follows with the cause, and
 * OnLastChange comes when the left button is released.
 */
#pragma once
// A windowless scroll bar drawn from the kit's pictures (or by its owner): buttons, clicks into the track
// with auto-repeat, and a draggable thumb, every change reported by signal.

#include "ui/kit/GdiCanvas.h"

#include <QTimer>
#include <QWidget>

#include <functional>

namespace kwo::ui {

// dsSpace spans the track from button to button, while dsSpaceLeft and dsSpaceRight are the
// stretches on either side of the thumb. On a vertical bar Left means above and Right below.
enum class TDrawScrollBar {
    dsBackground,
    dsLeftBtn,
    dsRightBtn,
    dsTrack,
    dsSpace,
    dsSpaceLeft,
    dsSpaceRight
};
// scTrackMove reports a thumb drag and scCustom a DoScroll call. Neither has a fixed step, so
// ScrollStep ignores them.
enum class TScrollCode { scLarge, scSmall, scTrackMove, scCustom };
enum class TScrollMode { smAdd, smDec };
enum class TScrollBarKind { sbHorizontal, sbVertical };
// bsUp reads "hot", bsExclusive "normal".
enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

using TScrollDrawEvent = std::function<void(QPainter& canvas, TScrollBarKind kind, TDrawScrollBar type,
                                            const TRect& rect, TButtonState state, bool mouseIn)>;

// With a page size above 0, stepping ends at Max - PageSize + 1: limits 0 to 100 with a page of 20
// end at 81, where the page covers 81 to 100. A page size of 0 lets the position reach Max.
class TWendrixScrollBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int PageSize READ PageSize WRITE SetPageSize)
    Q_PROPERTY(int LargeChange READ LargeChange WRITE SetLargeChange)
    Q_PROPERTY(int SmallChange READ SmallChange WRITE SetSmallChange)
    Q_PROPERTY(int BarBtnSize READ BarBtnSize WRITE SetBarBtnSize)
    Q_PROPERTY(int WaitInterval READ WaitInterval WRITE SetWaitInterval)
    Q_PROPERTY(bool OwnerDraw READ OwnerDraw WRITE SetOwnerDraw)
    Q_PROPERTY(bool AutoHide READ AutoHide WRITE SetAutoHide)
    Q_PROPERTY(bool Both READ Both WRITE SetBoth)

  public:
    // Part codes of the pressed part and the part under the mouse.
    enum Part {
        kNone = 0,
        kFirstButton = 1,
        kSecondButton = 2,
        kThumb = 3,
        kSpaceBefore = 4,
        kSpaceAfter = 5
    };
    // In milliseconds. With the default wait of 500, a held button steps at once, then after about
    // 500, 550 and 600 ms.
    static constexpr int kRepeatInterval = 50;

    explicit TWendrixScrollBar(QWidget* parent = nullptr);
    ~TWendrixScrollBar() override;

    int Position() const { return position_; }
    void SetPosition(int value);
    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int value);
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int value);
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int value);
    int BarBtnSize() const { return barBtnSize_; }
    void SetBarBtnSize(int value);
    int WaitInterval() const { return waitInterval_; }
    // Read when a press starts the repeat; RepeatTick compares the timer with it to tell the first
    // wait from later ones.
    void SetWaitInterval(int value) { waitInterval_ = value; }
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool value);
    bool AutoHide() const { return autoHide_; }
    void SetAutoHide(bool value);
    bool Both() const { return both_; }
    void SetBoth(bool value) { both_ = value; }
    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind kind);

    // Limits stored as given, without checks and without events (the panel's own range updates).
    void SetParams(int min, int max, int pageSize, int position);
    void ScrollStep(TScrollCode code, TScrollMode mode);
    // Scrolls by |changeValue| in the direction of |mode| and reports it with the given start flag.
    void DoScroll(TScrollMode mode, bool startChange, int changeValue);

    // Used only while OwnerDraw is on; with no function set, DefaultDrawControl draws instead. A
    // paint calls it once for each TDrawScrollBar value, and a hidden part arrives with negative
    // coordinates.
    TScrollDrawEvent OnDrawControl;
    virtual void DefaultDrawControl(QPainter& canvas, TScrollBarKind kind, TDrawScrollBar type,
                                    const TRect& rect, TButtonState state, bool mouseIn);

    // The parts as last laid out, in client coordinates; (-1, -1, -1, -1) for a part that is not shown.
    void UpdateGeometry();
    const TRect& FirstButtonRect() const { return first_; }
    const TRect& SecondButtonRect() const { return second_; }
    const TRect& ThumbRect() const { return thumb_; }
    const TRect& SpaceBeforeRect() const { return before_; }
    const TRect& SpaceAfterRect() const { return after_; }
    const TRect& TrackSpaceRect() const { return trackSpace_; }
    int HitTest(QPoint p) const;
    TButtonState PartState(TDrawScrollBar type) const;
    int PressedPart() const { return pressed_; }
    int HoverPart() const { return hover_; }
    bool Repeating() const { return timer_.isActive(); }
    int RepeatTimerInterval() const { return timer_.interval(); }
    // One tick of the auto-repeat timer.
    void RepeatTick();

  signals:
    void OnChange();
    // For mouse input |startChange| is true for the step made by the press itself or the first
    // change of a drag. |changeValue| has no sign: a step from 50 to 42 is smDec with 8.
    void OnScroll(bool startChange, kwo::ui::TScrollCode code, kwo::ui::TScrollMode mode, int changeValue);
    // Also emitted when the left button is released without any change.
    void OnLastChange();
    void OnEnabledChange();
    void OnMouseEnter();
    void OnMouseLeave();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool Vertical() const { return kind_ == TScrollBarKind::sbVertical; }
    int Along(QPoint p) const { return Vertical() ? p.y() : p.x(); }
    TRect AxisRect(int from, int to) const;
    int Range() const;
    void ApplyEnabledRule();
    void ApplyAutoHide();
    void StartRepeat(TScrollCode code, TScrollMode mode);
    void StopRepeat();
    void DragTo(int coordinate);
    void DrawPart(QPainter& canvas, TDrawScrollBar type, const TRect& rect, TButtonState state, bool mouseIn);

    // UpdateGeometry fills these. During a drag DragTo replaces the thumb and the spaces around
    // it, and painting and resizing leave them alone.
    TRect first_, second_, thumb_, before_, after_, trackSpace_;
    // Pixels along the bar's axis: the track runs from firstEnd_ to secondStart_, and trackLength_
    // is the difference.
    int firstEnd_ = 0;
    int secondStart_ = 0;
    int trackLength_ = 0;
    int thumbLength_ = 0;
    bool thumbVisible_ = false;

    // The last pointer position outside a thumb drag. A timer tick brings no mouse position, so
    // RepeatTick tests this one.
    QPoint lastMouse_;
    // Pointer and thumb start at the moment of the press, both along the axis; DragTo's target is
    // worked out from their difference.
    int dragStart_ = 0;
    int thumbStart_ = 0;
    bool startChange_ = true;
    QTimer timer_;
    // Stays set while the pointer slides off the held part, so that sliding back can resume the
    // repeat.
    int pressed_ = kNone;
    int hover_ = kNone;
    int largeChange_ = 8;
    int smallChange_ = 1;
    int barBtnSize_ = 10;
    int waitInterval_ = 500;
    bool ownerDraw_ = false;
    bool mouseIn_ = false;
    // True from a press on the thumb until the left button is released; it stops paints and
    // resizes from snapping the thumb back to position_.
    bool dragging_ = false;
    int position_ = 0;
    int min_ = 0;
    int max_ = 100;
    int pageSize_ = 0;
    bool autoHide_ = false;
    // Tells a bar hidden by the auto-hide rule from one hidden by its caller, so turning AutoHide
    // off shows only the former.
    bool hiddenByAutoHide_ = false;
    TScrollCode repeatCode_ = TScrollCode::scSmall;
    TScrollMode repeatMode_ = TScrollMode::smAdd;
    TScrollBarKind kind_ = TScrollBarKind::sbVertical;
    bool both_ = false;
};

}  // namespace kwo::ui
