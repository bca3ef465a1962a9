#pragma once
// A button drawn entirely from pictures: normal, disabled, mouse over, pressed and released, with an
// icon on top. Grouped buttons latch down exclusively.

#include "ui/kit/Redraw.h"
#include "ui/kit/WendrixImage.h"

namespace kwo::ui {

class TXPCustomImageButton : public TXPCustomImage {
    Q_OBJECT
  public:
    enum Pic { kNormal = -1, kDisabled = 0, kMouseOver = 1, kMouseDown = 2, kMouseUp = 3 };

    explicit TXPCustomImageButton(QWidget* parent = nullptr);

    const QImage& PicNormal() const { return Picture(); }
    void SetPicNormal(const QImage& picture);
    TWendrixImageItem& PicDisabled() { return Item(kDisabled); }
    TWendrixImageItem& PicMouseOver() { return Item(kMouseOver); }
    TWendrixImageItem& PicMouseDown() { return Item(kMouseDown); }
    TWendrixImageItem& PicMouseUp() { return Item(kMouseUp); }
    bool Downed() const { return downed_; }
    void SetDowned(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value) { groupIndex_ = value; }
    const QImage& Icon() const { return icon_; }
    void SetIcon(const QImage& icon) { Redraw(this, icon_, icon); }
    void SetIconOffset(int x, int y);

  signals:
    void OnClick();

  protected:
    void DrawImage(QPainter& canvas, int width, int height) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    bool Latched() const { return downed_ && groupIndex_ != 0; }
    void ReleaseGroup();
    bool downed_ = false;
    int groupIndex_ = 0;
    int iconOffsetX_ = 0;
    int iconOffsetY_ = 0;
    QImage icon_;
};

class TWendrixImageButton : public TXPCustomImageButton {
    Q_OBJECT
  public:
    using TXPCustomImageButton::TXPCustomImageButton;
};

}  // namespace kwo::ui
