#pragma once
// A kit panel whose content may be larger than it: a horizontal and a vertical bar, each with the
// settings of a TQombScrollBar, take their range from the child controls (or a range set by hand) and
// move the children when they move.
//
//   TQombScrollPanel panel(parent);
//   auto* page = new QWidget(&panel); page->setGeometry(0, 0, 800, 2000);
//   panel.VertScrollBar().SetPosition(0);   // to the top after loading
//   panel.ScrollInView(someEdit);

#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <memory>

#include "ui/views/QombPanel.h"

namespace kwo::ui {

class TQombScrollPanel;

enum class TScrollBarStyle { ssRegular, ssFlat, ssHotTrack };
// What a bar is asked to do, as its buttons, track and thumb ask it.
enum class TScrollRequest { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom };

class TQombScrollBar {
  public:
    static constexpr TColor kDefaultColor = 14731681;

    TQombScrollBar(TQombScrollPanel& panel, Qt::Orientation kind);
    TQombScrollBar(const TQombScrollBar&) = delete;
    TQombScrollBar& operator=(const TQombScrollBar&) = delete;

    Qt::Orientation Kind() const { return kind_; }
    int Position() const { return position_; }
    void SetPosition(int value);
    int Range() const { return range_; }
    // A range by hand: the automatic range is off from then on.
    void SetRange(int value);
    int ScrollRange() const { return scrollRange_; }
    // The bar's maximum as its scroll information holds it: the range while there is something to scroll.
    int Maximum() const { return scrollRange_ > 0 ? range_ : 0; }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = std::clamp(value, 1, 32767); }
    int PageIncrement() const { return pageIncrement_; }
    int Margin() const { return margin_; }
    void SetMargin(int value) { margin_ = std::max(0, value); }
    bool Tracking() const { return tracking_; }
    void SetTracking(bool on);
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool on) { smooth_ = on; }
    int Delay() const { return delay_; }
    void SetDelay(int milliseconds) { delay_ = std::max(0, milliseconds); }
    // 0 for the system sizes.
    int ButtonSize() const { return buttonSize_; }
    void SetButtonSize(int value);
    int Size() const { return size_; }
    void SetSize(int value);
    int ThumbSize() const { return thumbSize_; }
    void SetThumbSize(int value);
    TScrollBarStyle Style() const { return style_; }
    void SetStyle(TScrollBarStyle style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);

    // Copies Visible, Position and Increment.
    void Assign(const TQombScrollBar& other);

    // The size the bar scrolls over: the panel's client extent along the bar, as if the other bar were
    // shown (assume) or not; separate leaves the other bar out of it.
    int ControlSize(bool separate, bool assume) const;
    bool IsScrollBarVisible() const { return ControlSize(false, false) < range_; }
    // Whether the bar is on the screen now, and its thickness.
    bool Shown() const { return shown_; }
    int Thickness() const;
    QScrollBar* Bar() const { return bar_; }

    void CalcAutoRange();
    void Update(bool separate, bool assume);
    void Update() { Update(false, IsScrollBarVisible()); }
    // A request of the bar's buttons, track or thumb; |thumb| is the thumb's position for the thumb requests.
    void Scroll(TScrollRequest request, int thumb = 0);

  private:
    friend class TQombScrollPanel;
    void ApplyLook();
    void StepSmoothly(int distance, int parts);

    TQombScrollPanel& panel_;
    Qt::Orientation kind_;
    int increment_ = 8;
    int pageIncrement_ = 80;
    int position_ = 0;
    int range_ = 0;
    int scrollRange_ = 0;
    int margin_ = 0;
    bool visible_ = true;
    bool tracking_ = false;
    bool smooth_ = false;
    int delay_ = 10;
    int buttonSize_ = 0;
    TColor color_ = kDefaultColor;
    int size_ = 0;
    TScrollBarStyle style_ = TScrollBarStyle::ssRegular;
    int thumbSize_ = 0;
    bool updateNeeded_ = true;
    bool parentColor_ = false;
    bool autoScroll_ = false;
    bool shown_ = false;
    bool syncing_ = false;
    QPointer<QScrollBar> bar_;
};

class TQombScrollPanel : public TQombPanel {
    Q_OBJECT
  public:
    explicit TQombScrollPanel(QWidget* parent = nullptr);
    ~TQombScrollPanel() override;

    TQombScrollBar& HorzScrollBar() { return *horz_; }
    TQombScrollBar& VertScrollBar() { return *vert_; }
    const TQombScrollBar& HorzScrollBar() const { return *horz_; }
    const TQombScrollBar& VertScrollBar() const { return *vert_; }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool on);

    // Scrolls so that the control (a child at any depth) is in view, with the bars' margins around it.
    virtual void ScrollInView(QWidget* control);
    // Moves every child control; told to OnScrolled.
    void ScrollBy(int dx, int dy);
    void UpdateScrollBars();
    // The client area, without the bars shown.
    int ClientWidth() const;
    int ClientHeight() const;
    // The children that are the content (not the bars).
    QList<QWidget*> ContentControls() const;

    std::function<void(int dx, int dy)> OnScrolled;

  protected:
    virtual void Resizing(Qt::WindowStates) {}
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    friend class TQombScrollBar;
    void PlaceBars();
    void ContentChanged();

    std::unique_ptr<TQombScrollBar> horz_;
    std::unique_ptr<TQombScrollBar> vert_;
    bool autoScroll_ = true;
    int resizing_ = 0;
    bool updating_ = false;
    bool scrolling_ = false;
};

}  // namespace kwo::ui
