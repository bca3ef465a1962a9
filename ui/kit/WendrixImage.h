#pragma once
// The kit's picture control: a picture, or one of its own list of pictures, drawn stretched (also to a
// percentage), fitted, centred or tiled, in grey, inverted or brighter, partly transparent, shifted,
// with a caption over it.

#include "ui/kit/GdiCanvas.h"
#include "ui/kit/Redraw.h"
#include "ui/kit/WendrixCommon.h"
#include "ui/kit/ZuStdCtrls.h"

#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace kwo::ui {

class TXPCustomImage;

// How a picture is drawn; the image and each of its items carry one.
struct ImageDisplayOptions {
    bool center = false;
    bool proportional = false;
    bool stretch = false;
    bool transparent = false;
    bool tile = false;
    bool invert = false;
    bool gray = false;
    int stretchValueX = 100;
    int stretchValueY = 100;
    friend bool operator==(const ImageDisplayOptions&, const ImageDisplayOptions&) = default;
};

class TWendrixImageItem {
  public:
    TWendrixImageItem(TXPCustomImage* owner, int index);

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    QString Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    QString GetDisplayName() const;
    const ImageDisplayOptions& Options() const { return options_; }
    void SetOptions(const ImageDisplayOptions& options);
    void SetGray(bool value);
    // Copies the picture and the display options (not the name).
    void Assign(const TWendrixImageItem& other);
    bool IsEmpty() const { return picture_.isNull() || picture_.width() == 0 || picture_.height() == 0; }
    int Index() const { return index_; }

  private:
    void Changed();
    TXPCustomImage* owner_;
    int index_;
    QImage picture_;
    QString name_;
    ImageDisplayOptions options_;
};

class TXPCustomImage : public TZuGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(int TransparentValue READ TransparentValue WRITE SetTransparentValue)
    Q_PROPERTY(int BrightValue READ BrightValue WRITE SetBrightValue)

  public:
    explicit TXPCustomImage(QWidget* parent = nullptr);
    ~TXPCustomImage() override;

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    const ImageDisplayOptions& Options() const { return options_; }
    void SetStretch(bool v);
    void SetCenter(bool v);
    void SetProportional(bool v);
    void SetTransparent(bool v);
    void SetTile(bool v);
    void SetGray(bool v);
    void SetInvert(bool v);
    void SetStretchValueX(int v);
    void SetStretchValueY(int v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);

    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    // A new item takes over the image's current display options and is named "Image<index>".
    TWendrixImageItem& AddItem();
    int ItemCount() const { return static_cast<int>(items_.size()); }
    TWendrixImageItem& Item(int index) { return *items_.at(static_cast<size_t>(index)); }
    void ItemChanged(int index);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    void SetCaptionOffset(int x, int y);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor value) { Redraw(this, fontColor_, value); }
    TColor DisableFontColor() const { return disableFontColor_; }
    void SetDisableFontColor(TColor value);
    int TransparentValue() const { return transparentValue_; }
    void SetTransparentValue(int value);
    int BrightValue() const { return brightValue_; }
    void SetBrightValue(int value);
    void SetOffset(int x, int y);
    QWidget* FocusControl() const { return focusControl_; }
    void SetFocusControl(QWidget* control) { focusControl_ = control; }

    // Where a picture of the given size goes in an area of W x H with these options.
    static TRect DestRect(const ImageDisplayOptions& options, int areaWidth, int areaHeight, int pictureWidth,
                          int pictureHeight);

    // Called after the picture is drawn, before the caption.
    std::function<void(QPainter& canvas, TRect& rect)> OnPaint;

    // The picture with caption and effects, before the offset and the opacity.
    QImage ComposeImage(int width, int height);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void DrawImage(QPainter& canvas, int width, int height);
    void PictureChanged();

  private:
    QImage picture_;
    ImageDisplayOptions options_;
    bool autoSize_ = false;
    bool drawing_ = false;
    int imageIndex_ = -1;
    std::vector<std::unique_ptr<TWendrixImageItem>> items_;
    int offsetX_ = 0;
    int offsetY_ = 0;
    TAlignment alignment_ = TAlignment::taCenter;
    int captionOffsetX_ = 0;
    int captionOffsetY_ = 0;
    TColor fontColor_ = clWindowText;
    TColor disableFontColor_ = clGrayText;
    int transparentValue_ = 255;
    int brightValue_ = 0;
    QPointer<QWidget> focusControl_;
    QString caption_;
};

class TWendrixImage : public TXPCustomImage {
    Q_OBJECT
  public:
    using TXPCustomImage::TXPCustomImage;
};

}  // namespace kwo::ui
