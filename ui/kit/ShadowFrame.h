#pragma once
// A soft drop shadow around a frameless top-level form. The form's own window is made translucent and
// 16 pixels larger on every side; the shadow is painted in that margin and the form's face inside it,
// so the shadow always sits exactly under its form, on every desktop.
//
// Attach before the form is first shown (a window's translucency is fixed when it is created). The
// form's size is its face: use ResizeForm, or FormSize() to read it.

#include "ui/kit/GdiCanvas.h"

#include <QImage>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kwo::ui {

class TFormShadow : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMargin = 16;
    static constexpr int kTemplateSize = 135;

    explicit TFormShadow(QObject* owner = nullptr);
    ~TFormShadow() override;

    void SetForm(QWidget* form);
    QWidget* Form() const { return form_; }
    // Shows the shadow (and the margin it needs) or takes both away; a desktop without a compositor
    // shows translucency as black, so the shadow can be switched off.
    void SetActive(bool on);
    bool Active() const { return active_; }
    // What a form on the user's desktop wants: the shadow where a compositor runs, else a plain
    // one-pixel border in the border colour inside the form's edge.
    void ActivateForDesktop();
    bool PlainBorder() const { return plain_; }
    void SetBorderColor(TColor color);
    TColor BorderColor() const { return borderColor_; }
    void SetOffset(int offset);
    int Offset() const { return offset_; }
    void SetShadowColor(TColor color);
    TColor ShadowColor() const { return color_; }
    void SetBlurPasses(int passes);
    int BlurPasses() const { return passes_; }

    // The face of the form, without the shadow's margin.
    QSize FormSize() const;
    void ResizeForm(QSize face);
    // Whether the shadow is drawn now (active, top-level, normal window state).
    bool Shown() const { return shown_; }
    // The shadow picture: the face plus 32 pixels in each direction, and where it lies relative to the
    // face's top-left corner.
    const QImage& ShadowBitmap() const { return shadow_; }
    QPoint ShadowOrigin() const { return {offset_ - kMargin, offset_ - kMargin}; }
    int BuildCount() const { return builds_; }

    // The 135 x 135 blurred and coloured template the shadow is cut from.
    static QImage MakeTemplate(TColor color, int passes);
    // Each pass k replaces every pixel's colour by the mean of its four diagonal neighbours at distance
    // k (clamped to the edges), in place; alpha stays.
    static void BlurBitmap(QImage& image, int passes);
    // Nine slices of the template into a shadow of (width + 32) x (height + 32).
    static QImage BuildShadow(const QImage& templ, int width, int height);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMargins ShadowMargins() const;
    void UpdateShown();
    void Rebuild(bool force);
    void PaintShadow();
    void SetPlain(bool on);
    void PaintBorder();

    QPointer<QWidget> form_;
    QMargins formMargins_;
    bool active_ = false;
    bool shown_ = false;
    bool plain_ = false;
    TColor borderColor_ = 11908533;  // RGB(181, 181, 181)
    bool restoreHasMargin_ = false;
    int offset_ = 0;
    TColor color_ = clBlack;
    int passes_ = 2;
    QImage template_;
    QImage shadow_;
    QSize builtFor_;
    int builds_ = 0;
};

}  // namespace kwo::ui
