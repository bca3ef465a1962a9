#pragma once
// Buttons drawn entirely from pictures with alpha: one picture per state (normal, hover, pressed,
// released, disabled), an optional centred icon; the Ex kind adds a caption and a group in which one
// button stays down. The title-bar, toolbar and link buttons of the dialogs. The state picture shows one
// of three pictures chosen by index (the status pictures of the screens).

#include <QImage>
#include <QWidget>

#include "ui/kit/Redraw.h"
#include "ui/kit/WendrixCommon.h"

namespace kwo::ui {

class TPNGImageButton : public QWidget {
    Q_OBJECT
  public:
    explicit TPNGImageButton(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    const QImage& PngImg() const { return img_; }
    void SetPngImg(const QImage& image);
    void SetPngOver(const QImage& image) { Redraw(this, over_, image); }
    void SetPngDown(const QImage& image) { Redraw(this, down_, image); }
    void SetPngUp(const QImage& image) { Redraw(this, up_, image); }
    void SetPngDisabled(const QImage& image) { Redraw(this, disabled_, image); }
    void SetIcon(const QImage& icon, int offsetX = 0, int offsetY = 0);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on) { Redraw(this, stretch_, on); }
    int FixedWidth() const { return fixedWidth_; }
    void SetFixedWidth(int w);
    int FixedHeight() const { return fixedHeight_; }
    void SetFixedHeight(int h);

    // The picture painted now (none when the button shows the dashed outline).
    const QImage* Current() const { return current_; }
    // A copy at one third of the opacity (palette pictures are left as they are).
    static QImage DisabledCopy(const QImage& image);
    // The picture stretched to |size| with its FixedWidth/FixedHeight bands kept at their size.
    QImage Sliced(const QImage& image, QSize size) const;

  signals:
    void OnClick();
    void OnDblClick();
    void OnMouseEnter();
    void OnMouseLeave();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    virtual void PaintOver(QPainter&) {}
    void SetCurrent(const QImage* image) { Redraw(this, current_, image); }
    const QImage& Over() const { return over_; }
    const QImage& Img() const { return img_; }
    const QImage& DownImage() const { return down_; }

  private:
    bool autoSize_ = true;
    QImage img_, over_, down_, up_, disabled_, icon_;
    int iconX_ = 0, iconY_ = 0;
    bool stretch_ = false;
    int fixedWidth_ = 0;
    int fixedHeight_ = 0;
    const QImage* current_ = nullptr;
};

class TPNGImageButtonEx : public TPNGImageButton {
    Q_OBJECT
  public:
    explicit TPNGImageButtonEx(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { Redraw(this, caption_, caption); }
    void SetAlignment(TAlignment alignment) { Redraw(this, alignment_, alignment); }
    void SetCaptionOffset(int x, int y);
    bool Down() const { return down_; }
    void SetDown(bool down);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }

  protected:
    void PaintOver(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void ReleaseGroup();

    QString caption_;
    TAlignment alignment_ = TAlignment::taCenter;
    int captionX_ = 0, captionY_ = 0;
    bool down_ = false;
    int groupIndex_ = 0;
};

class TPNGImageState : public QWidget {
    Q_OBJECT
  public:
    explicit TPNGImageState(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    void SetPngState1(const QImage& image);
    void SetPngState2(const QImage& image);
    void SetPngState3(const QImage& image);
    // Drawn while disabled; nothing is made from the state pictures when it is empty.
    void SetStateDisabled(const QImage& image);
    void SetIcon(const QImage& icon, int offsetX = 0, int offsetY = 0);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on) { Redraw(this, stretch_, on); }
    bool Tile() const { return tile_; }
    void SetTile(bool on) { Redraw(this, tile_, on); }
    int FixedWidth() const { return fixedWidth_; }
    void SetFixedWidth(int w);
    int FixedHeight() const { return fixedHeight_; }
    void SetFixedHeight(int h);

    int StateIndex() const { return stateIndex_; }
    // 2 and 3 pick those pictures, anything else the first; a pick without a picture changes nothing.
    void SetStateIndex(int index);
    const QImage* Current() const { return current_; }

  signals:
    void OnClick();
    void OnDblClick();
    void OnMouseEnter();
    void OnMouseLeave();
    void OnPictureChange();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void SetStatePicture(QImage& slot, const QImage& image);
    void PictureChanged(const QImage& image);

    bool autoSize_ = true;
    QImage state1_, state2_, state3_, disabled_, icon_;
    int iconX_ = 0, iconY_ = 0;
    bool stretch_ = false;
    bool tile_ = false;
    int fixedWidth_ = 0;
    int fixedHeight_ = 0;
    int stateIndex_ = 1;
    const QImage* current_ = nullptr;
};

}  // namespace kwo::ui
