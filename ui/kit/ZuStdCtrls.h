#pragma once
// The kit controls' common base: outer margins, inner padding, the arrangement of aligned children
// (top, bottom, left, right, client, anchored), bounds that can be frozen while several of them change,
// a hit-test hook and mouse enter and leave signals.

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace kwo::ui {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = uint8_t;
inline constexpr TAnchors kDefaultAnchors = akLeft | akTop;

// Space kept around a control (margins) or inside it (padding).
class TZuMargins {
  public:
    int Left() const { return v_[0]; }
    int Top() const { return v_[1]; }
    int Right() const { return v_[2]; }
    int Bottom() const { return v_[3]; }
    void SetLeft(int v) { Set(0, v); }
    void SetTop(int v) { Set(1, v); }
    void SetRight(int v) { Set(2, v); }
    void SetBottom(int v) { Set(3, v); }
    void SetAll(int left, int top, int right, int bottom);
    void Assign(const TZuMargins& other);
    void Change() {
        if (OnChange)
            OnChange();
    }
    std::function<void()> OnChange;

  private:
    void Set(int index, int value);
    int v_[4] = {0, 0, 0, 0};
};
class TZuPadding : public TZuMargins {};

// What both kit control classes share; not used on its own.
class TZuControl : public QWidget {
    Q_OBJECT
  public:
    explicit TZuControl(QWidget* parent = nullptr);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors) { anchors_ = anchors; }
    TZuMargins& Margins() { return margins_; }
    const TZuMargins& Margins() const { return margins_; }

    // Position and size; while frozen the values only change a copy.
    int Left() const { return frozen_ > 0 ? frozenBounds_.x() : x(); }
    int Top() const { return frozen_ > 0 ? frozenBounds_.y() : y(); }
    int Width() const { return frozen_ > 0 ? frozenBounds_.width() : width(); }
    int Height() const { return frozen_ > 0 ? frozenBounds_.height() : height(); }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int left, int top, int width, int height);
    void BeginUpdateBounds();
    void EndUpdateBounds();
    void CancelUpdateBounds();

    // The outer rectangle, margins included (plain bounds for a control without a parent).
    QRect OuterRect() const;
    // Places the control so that its outer rectangle is |outer|.
    void SetControlBounds(const QRect& outer);

    QString SkinGroup() const { return skinGroup_; }
    void SetSkinGroup(const QString& group) { skinGroup_ = group; }
    void ChangeSkin(int index, const QString& group);
    virtual void SkinChanged(int /*index*/) {}

    // Answers true for a point whose mouse presses should go through to the control below.
    std::function<bool(QPoint)> OnHitTest;

  signals:
    void OnMouseEnter();
    void OnMouseLeave();

  protected:
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void RequestParentAlign();
    bool mouseInside_ = false;

  private:
    TAlign align_ = TAlign::alNone;
    TAnchors anchors_ = kDefaultAnchors;
    TZuMargins margins_;
    QString skinGroup_ = QStringLiteral("DefSkinGroup");
    int frozen_ = 0;
    QRect frozenBounds_;
};

// The windowed base: padding, and arrangement of its aligned children (by their margins when
// AlignWithMargins is set).
class TZuCustomControl : public TZuControl {
    Q_OBJECT
  public:
    explicit TZuCustomControl(QWidget* parent = nullptr);

    TZuPadding& Padding() { return padding_; }
    bool AlignWithMargins() const { return alignWithMargins_; }
    void SetAlignWithMargins(bool value);
    // The area the children are arranged in: inside the frame and the padding.
    virtual QRect ChildArea() const;
    void AlignControls();
    // Moves every child by (dx, dy).
    void ScrollChildren(int dx, int dy);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void AlignAnchored(TZuControl& child, QSize parentSize);
    TZuPadding padding_;
    bool alignWithMargins_ = false;
    bool aligning_ = false;
    QSize previousClientSize_;
};

// The windowless base (image controls): no focus, no padding.
class TZuGraphicControl : public TZuControl {
    Q_OBJECT
  public:
    explicit TZuGraphicControl(QWidget* parent = nullptr);
    bool MouseInside() const { return mouseInside_; }
};

}  // namespace kwo::ui
