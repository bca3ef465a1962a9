/*
 * Paints and drives a push button. Setters store a value and ask Redraw for a new picture;
 * paintEvent has PaintButton compose it off-screen through PaintFace, which joins the state from
 * FaceBase with the colours from ColorsFor. Mouse release, activation keys and the caption's
 * mnemonic all end in Click, which takes the focus, runs the popup menu and then emits OnClick.
 * Mouse and focus events share MouseEntered and MouseLeft, which keep hot_.
 */
#include "ui/kit/KWOSpeedButton.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QShortcutEvent>

namespace kwo::ui {

namespace {

struct KindColors {
    TColor face, border, caption, outer;
};

// The disabled test comes first, so kind and hot play no part there. For cancel, close and next,
// hot changes the face and swaps the outer halo from KitColorTable[1] to [3]; other kinds look the
// same hot or not.
KindColors ColorsFor(TModalButtonKind kind, bool enabled, bool hot) {
    using enum TModalButtonKind;
    if (!enabled)
        return {16118512, 15262947, 10066329, 0};
    switch (kind) {
        case mbkCancel:
            return hot ? KindColors{16774378, 16024898, 16024898, KitColorTable[3]}
                       : KindColors{16777215, 16024898, 16024898, KitColorTable[1]};
        case mbkClose:
            return hot ? KindColors{16381684, 14210001, 3355443, KitColorTable[3]}
                       : KindColors{16777215, 14277081, 3355443, KitColorTable[1]};
        case mbkNext:
            return hot ? KindColors{15134975, 551935, 551935, KitColorTable[3]}
                       : KindColors{16777215, 551935, 551935, KitColorTable[1]};
        default:
            return {14382133, 14382133, 16777215, KitColorTable[2]};
    }
}

bool IsActivationKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

TKWOSpeedButton::TKWOSpeedButton(QWidget* parent) : QWidget(parent) {
    resize(60, 32);
    UseKitDefaultFont(*this);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TKWOSpeedButton::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    UpdateMnemonic();
    Redraw();
}

// Releases the old shortcut first, or the former caption's letter would go on triggering the
// button. "&Save" grabs Alt+S; a caption without a mnemonic leaves shortcutId_ at 0, meaning none.
void TKWOSpeedButton::UpdateMnemonic() {
    if (shortcutId_ != 0)
        releaseShortcut(shortcutId_);
    shortcutId_ = 0;
    const QKeySequence key = QKeySequence::mnemonic(caption_);
    if (!key.isEmpty())
        shortcutId_ = grabShortcut(key);
}

void TKWOSpeedButton::SetAlignment(TAlignment value) {
    alignment_ = value;
    Redraw();
}

void TKWOSpeedButton::SetLayout(TKWOSpeedButtonLayout value) {
    layout_ = value;
    Redraw();
}

void TKWOSpeedButton::SetNumGlyphs(int value) {
    numGlyphs_ = value;
    Redraw();
}

void TKWOSpeedButton::SetButtonKind(TModalButtonKind kind) {
    kind_ = kind;
    Redraw();
}

void TKWOSpeedButton::SetGroupIndex(int value) {
    if (value == groupIndex_)
        return;
    groupIndex_ = value;
    Redraw();
}

void TKWOSpeedButton::SetDown(bool value) {
    if (value == down_)
        return;
    if (groupIndex_ != 0 && parentWidget() != nullptr) {
        for (auto* other : parentWidget()->findChildren<TKWOSpeedButton*>(Qt::FindDirectChildrenOnly))
            if (other != this && other->groupIndex_ == groupIndex_)
                other->SetDown(false);
    }
    // Assigned after the loop: when this button is being pressed, it still reads as up while a
    // sibling is released, so the sibling's own loop finds nothing to change here.
    down_ = value;
    Redraw();
}

// Without full colour support the request becomes bsNormal. The modern style also overwrites the
// alignment, and a later return to bsNormal does not bring the former one back.
void TKWOSpeedButton::SetStyle(TKWOSpeedButtonStyle value) {
    style_ = FullColorSupported() ? value : TKWOSpeedButtonStyle::bsNormal;
    if (style_ == TKWOSpeedButtonStyle::bsModern)
        alignment_ = TAlignment::taCenter;
    Redraw();
}

// Changes the width alone; bsCustom keeps even that. The resizeEvent that follows accepts the
// three widths used here, so size_ stays as chosen.
void TKWOSpeedButton::SetButtonSize(TKWOSpeedButtonSize size) {
    if (size == size_)
        return;
    size_ = size;
    switch (size) {
        case TKWOSpeedButtonSize::bsSmall:
            resize(60, height());
            break;
        case TKWOSpeedButtonSize::bsMedium:
            resize(88, height());
            break;
        case TKWOSpeedButtonSize::bsLarge:
            resize(144, height());
            break;
        default:
            break;
    }
    Redraw();
}

void TKWOSpeedButton::SetTransparent(bool value) {
    if (value == transparent_)
        return;
    transparent_ = value;
    skinIndex_ = -1;
    Redraw();
}

void TKWOSpeedButton::SetGlyph(const QImage& glyph) {
    glyph_ = glyph;
    // Frames are taken as square: a 64 x 16 strip gives 4, and 40 x 16 gives 2 because the
    // division drops the rest. An empty image gives 0 instead of a division by zero.
    numGlyphs_ = glyph_.height() == 0 ? 0 : glyph_.width() / glyph_.height();
    Redraw();
}

void TKWOSpeedButton::SetGlyphNew(const QImage& picture) {
    glyphNew_ = picture;
    Redraw();
}

void TKWOSpeedButton::SetGlyphArrow(const QImage& picture) {
    glyphArrow_ = picture;
    Redraw();
}

// Colour writers: a changed value leaves the preset.
#define KWO_PRESET_SETTER(Name, field)              \
    void TKWOSpeedButton::Set##Name(TColor value) { \
        if (value == field)                         \
            return;                                 \
        field = value;                              \
        skinIndex_ = -1;                            \
        Redraw();                                   \
    }
KWO_PRESET_SETTER(ColorWhenDown, colorWhenDown_)
KWO_PRESET_SETTER(HotTrackColor, hotTrackColor_)
KWO_PRESET_SETTER(LightColor, lightColor_)
KWO_PRESET_SETTER(ShadowColor, shadowColor_)
#undef KWO_PRESET_SETTER

void TKWOSpeedButton::SetColor(TColor value) {
    if (value == color_)
        return;
    color_ = value;
    Redraw();
}

void TKWOSpeedButton::SetFontColor(TColor value) {
    if (value == fontColor_)
        return;
    fontColor_ = value;
    Redraw();
}

void TKWOSpeedButton::SetBorderFocusColor(TColor value) {
    if (value == borderFocusColor_)
        return;
    borderFocusColor_ = value;
    skinIndex_ = -1;
    if (hasFocus())
        Redraw();
}

void TKWOSpeedButton::SetDisableFontColor(TColor value) {
    if (value == disableFontColor_)
        return;
    disableFontColor_ = value;
    Redraw();
}

void TKWOSpeedButton::SetFlat(bool value) {
    if (value == flat_)
        return;
    flat_ = value;
    skinIndex_ = -1;
    Redraw();
}

void TKWOSpeedButton::SetHasBorder(bool value) {
    if (value == hasBorder_)
        return;
    hasBorder_ = value;
    skinIndex_ = -1;
    Redraw();
}

void TKWOSpeedButton::SetBoldFocusBorder(bool value) {
    if (value == boldFocusBorder_)
        return;
    boldFocusBorder_ = value;
    Redraw();
}

void TKWOSpeedButton::SetColorStyle(TModalColorStyle style) {
    colorStyle_ = style;
    const auto colors = GetColorStyleColors(style);
    // A style that brings no colours is just remembered; the current colours and preset stay.
    if (!colors)
        return;
    color_ = colors->color;
    lightColor_ = colors->lightColor;
    shadowColor_ = colors->shadowColor;
    colorWhenDown_ = colors->colorWhenDown;
    hotTrackColor_ = colors->hotTrackColor;
    flat_ = colors->flat;
    SetStyle(colors->modern ? TKWOSpeedButtonStyle::bsModern : TKWOSpeedButtonStyle::bsNormal);
    skinIndex_ = -1;
    Redraw();
}

void TKWOSpeedButton::SetSkinIndex(int index) {
    // -1 means no preset. Other values are pulled to the nearest end, so 40 becomes 17, and
    // SkinPresets must hold at least 18 entries.
    index = std::clamp(index, -1, 17);
    if (index == skinIndex_)
        return;
    skinIndex_ = index;
    ApplySkin();
}

// Writes the fields directly, because setters such as SetHotTrackColor would reset skinIndex_ and
// drop the preset just chosen. With -1 the last colours stay in place.
void TKWOSpeedButton::ApplySkin() {
    if (skinIndex_ < 0)
        return;
    // paintEvent draws nothing while this is set, so it has to be cleared before the Redraw below.
    suspended_ = true;
    const SkinPreset& p = SkinPresets()[static_cast<size_t>(skinIndex_)];
    style_ = TKWOSpeedButtonStyle::bsNormal;
    color_ = p.color;
    hotTrackColor_ = p.hotTrackColor;
    colorWhenDown_ = p.colorWhenDown;
    hasBorder_ = p.hasBorder;
    boldFocusBorder_ = p.boldFocusBorder;
    lightColor_ = p.lightShadowColor;
    shadowColor_ = p.lightShadowColor;
    borderFocusColor_ = p.borderFocusColor;
    fontColor_ = p.fontColor;
    suspended_ = false;
    if (parentWidget() != nullptr)
        Redraw();
}

// repaint() paints before it returns, so a visible opaque button shows the change even if the
// caller then blocks; update() queues the paint and lets Qt merge repeated requests.
void TKWOSpeedButton::Redraw() {
    if (transparent_ || !isVisible())
        update();
    else
        repaint();
}

void TKWOSpeedButton::Click() {
    setFocus(Qt::OtherFocusReason);
    // Blocks until the menu closes, so OnClick is emitted after the menu's own actions have run.
    if (popupMenu_)
        popupMenu_->exec(mapToGlobal(QPoint(0, height())));
    emit OnClick();
}

ButtonFace TKWOSpeedButton::FaceBase() const {
    ButtonFace f;
    f.width = width();
    f.height = height();
    f.numGlyphs = numGlyphs_;
    f.glyph = GlyphGraphic();
    f.arrow = glyphArrow_;
    f.down = down_;
    f.hot = hot_;
    f.transparent = transparent_;
    f.enabled = isEnabled();
    f.hasPopupMenu = popupMenu_ != nullptr;
    f.style = style_;
    f.font = font();
    f.layout = layout_;
    f.caption = caption_;
    f.alignment = alignment_;
    f.kind = kind_;
    return f;
}

void TKWOSpeedButton::PaintFace(QPainter& canvas) {
    ButtonFace f = FaceBase();
    const KindColors c = ColorsFor(kind_, isEnabled(), hot_);
    f.faceColor = c.face;
    f.borderColor = c.border;
    f.captionColor = c.caption;
    f.outerFrameColor = c.outer;
    DrawButtonFace(canvas, f);
}

QImage TKWOSpeedButton::PaintButton() {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    const QWidget* p = parentWidget();
    // Pixels the face leaves untouched show the parent's window colour; a button without a parent
    // uses its own palette.
    image.fill((p != nullptr ? p->palette() : palette()).color(QPalette::Window));
    QPainter painter(&image);
    PaintFace(painter);
    return image;
}

void TKWOSpeedButton::paintEvent(QPaintEvent*) {
    if (suspended_)
        return;
    QPainter(this).drawImage(0, 0, PaintButton());
}

void TKWOSpeedButton::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A grouped button that is already down comes up again only with allowAllUp_; otherwise a
    // second press changes nothing. An ungrouped one goes down here and comes up in
    // mouseReleaseEvent.
    if (groupIndex_ != 0 && down_) {
        if (allowAllUp_)
            SetDown(false);
    } else {
        SetDown(true);
    }
}

// Click runs before the button comes up, so OnClick handlers of an ungrouped button still read
// Down() as true. Letting go outside the rectangle skips the click but still raises an ungrouped
// button; a grouped one keeps its state.
void TKWOSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && groupIndex_ == 0)
        SetDown(false);
}

void TKWOSpeedButton::keyPressEvent(QKeyEvent* event) {
    QWidget::keyPressEvent(event);
    if (!IsActivationKey(event->key()))
        return;
    // QWidget's handler ignores the key, so accept has to follow it, or the key would travel on to
    // the parent.
    event->accept();
    // Every repeated key press clicks again.
    down_ = true;
    Click();
    Redraw();
}

void TKWOSpeedButton::keyReleaseEvent(QKeyEvent* event) {
    if (!IsActivationKey(event->key())) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // A held key sends releases between its repeats; skipping them keeps the button down until the
    // real one.
    if (event->isAutoRepeat())
        return;
    down_ = false;
    Redraw();
}

bool TKWOSpeedButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(event)->shortcutId() == shortcutId_) {
        if (isEnabled() && isVisible() && (parentWidget() == nullptr || parentWidget()->isVisible())) {
            const bool was = down_;
            down_ = true;
            // Painted directly so that the pressed look shows before Click, which may block in a
            // menu.
            repaint();
            Click();
            // Restored rather than cleared, so a grouped button that was down stays down.
            down_ = was;
            repaint();
        }
        return true;
    }
    return QWidget::event(event);
}

// Reached by mouse and by focus, so OnMouseEnter also fires when the button gets the focus. A
// disabled button neither changes nor emits.
void TKWOSpeedButton::MouseEntered() {
    if (!isEnabled())
        return;
    hot_ = true;
    Redraw();
    emit OnMouseEnter();
}

void TKWOSpeedButton::MouseLeft() {
    if (!isEnabled())
        return;
    hot_ = false;
    Redraw();
    emit OnMouseExit();
}

void TKWOSpeedButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    MouseEntered();
}

void TKWOSpeedButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    MouseLeft();
}

// A focused button looks hot.
void TKWOSpeedButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    MouseEntered();
}

void TKWOSpeedButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    MouseLeft();
}

void TKWOSpeedButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Redraw();
    if (event->type() != QEvent::EnabledChange)
        return;
    if (skinIndex_ >= 0) {
        if (isEnabled()) {
            SetSkinIndex(savedSkin_);
        } else {
            // Saved before SetSkinIndex overwrites skinIndex_. Presets 0 to 8 show 6 while
            // disabled and 9 to 17 show 16, so preset 3 turns into 6 and comes back as 3 on
            // enabling.
            savedSkin_ = skinIndex_;
            SetSkinIndex(skinIndex_ <= 8 ? 6 : 16);
        }
    }
    Redraw();
}

void TKWOSpeedButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    // A width of 88 keeps the named size, 100 turns it into bsCustom; the height plays no part.
    if (size_ != TKWOSpeedButtonSize::bsCustom && w != 60 && w != 88 && w != 144)
        size_ = TKWOSpeedButtonSize::bsCustom;
}

}  // namespace kwo::ui
