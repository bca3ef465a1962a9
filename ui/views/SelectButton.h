#pragma once
// The check box and the radio button of the kit dialogs are one control over two platform buttons: the
// platform's button and checked state, painted as a frame of a five-frame glyph strip (normal, focused,
// hot, pressed, disabled) followed by the caption, the whole control clickable, Enter moving the focus on.

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>

namespace kwo::ui {

// Paints a check box or radio button: the glyph frame for its state, then the caption.
void PaintSelectButton(QAbstractButton& button, const QImage& glyph, const QImage& checkedGlyph,
                       int thumbWidth, int iconSpace, bool hot, bool pressed);
// The frame of a strip for a state: 0 normal, 1 focused, 2 hot, 3 pressed, 4 disabled.
int GlyphFrameOf(const QAbstractButton& button, bool hot, bool pressed);

template <class Button>
class TSelectButton : public Button {
  public:
    // |round| picks the radio button's glyphs, else the check box's.
    TSelectButton(bool round, const QString& caption, QWidget* parent);

    void SetGlyph(const QImage& strip);
    void SetCheckedGlyph(const QImage& strip);
    int ThumbWidth() const { return thumbWidth_; }
    void SetThumbWidth(int width);
    int IconSpace() const { return iconSpace_; }
    void SetIconSpace(int space);
    bool TabOnEnter() const { return tabOnEnter_; }
    void SetTabOnEnter(bool on) { tabOnEnter_ = on; }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& tag) { extraTag_ = tag; }
    int GlyphFrame() const { return GlyphFrameOf(*this, hot_, this->isDown()); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QImage glyph_;
    QImage checkedGlyph_;
    int thumbWidth_ = 18;
    int iconSpace_ = 8;
    bool tabOnEnter_ = true;
    bool hot_ = false;
    QString extraTag_;
};

extern template class TSelectButton<QCheckBox>;
extern template class TSelectButton<QRadioButton>;

}  // namespace kwo::ui
