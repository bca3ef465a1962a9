#pragma once
// Free painting routines shared by the kit's panels and image controls: the banded two-colour gradient
// and the bitmap effects. No routine keeps state between calls.

#include "ui/kit/GdiCanvas.h"

#include <QImage>
#include <QPainter>

#include <cstdint>

namespace kwo::ui {

enum class TGradientDirection {
    gdDiagonalUp,
    gdDiagonalDown,
    gdHorizontalEnd,
    gdHorizontalCenter,
    gdHorizontalBox,
    gdVerticalEnd,
    gdVerticalCenter,
    gdVerticalBox,
    gdSquareBox,
    gdBigSquareBox,
};

// The gradient of |rect|'s size as an image (nothing for an empty size). Colours change in bands of at
// least `steps` colour steps (see MinBandSteps), so equal neighbouring colours merge into one band.
QImage GradientImage(int width, int height, TGradientDirection direction, TColor colorStart, TColor colorStop,
                     uint8_t steps);
// Paints that gradient at (rect.Left, rect.Top); a rectangle given right-to-left or bottom-to-top
// paints its absolute size.
void PaintGradient(QPainter& canvas, const TRect& rect, TGradientDirection direction, TColor colorStart,
                   TColor colorStop, uint8_t steps);

// The smallest number of colour steps one band spans.
int MinBandSteps(uint8_t steps, bool boxFill);

// The steps behind PaintGradient, on a 32-bit image.
// Rows (or columns) of an 8-pixel strip from colour `a` toward `b`; a negative split means none.
void FillLinearGradient(QImage& image, bool rows, int split, int extent, TColor b, TColor a, uint8_t steps);
void FillBoxGradientQuarter(QImage& image, int width, int height, int insetX, int insetY, TColor b, TColor a,
                            uint8_t steps);
void FillDiagonalGradient(QImage& image, int signedWidth, int height, TColor colorStart, TColor colorStop,
                          uint8_t steps);
void ReplicateStrip(QImage& image, int x, int y, int targetWidth, int targetHeight, int filledWidth,
                    int filledHeight);
void MirrorQuarter(QImage& image, int x, int y, int width, int height);

// Repeats |graphic| over |rect| from the rectangle's top-left corner, clipped to it.
void TileGraphic(QPainter& canvas, const QImage& graphic, const TRect& rect);

// Effects, pixel by pixel in the image's own format (images below 24 bits per pixel are left alone);
// alpha stays as it was.
// dest = (opacity * dest + (255 - opacity) * source) / 255 where both images have pixels; 255 keeps dest.
void BlendBitmaps(QImage& dest, const QImage& source, uint8_t opacity);
// Adds |amount| to red, green and blue, clamped to 0..255; the image becomes 32 bits per pixel.
void ChangeBrightness(QImage& image, int amount);
void InvertBitmap(QImage& image);
// Grey (red * 30 + green * 59 + blue * 11) / 100.
void GrayBitmap(QImage& image);

// Where a picture of pictureWidth x pictureHeight goes in an area of the given size: stretched (or tiled)
// over the area, fitted by its aspect ratio when proportional, or at its own size; centred on request.
struct PictureFit {
    bool stretch = false;  // stretch or tile
    bool proportional = false;
    bool center = false;
};
TRect PictureDestRect(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, PictureFit fit);

}  // namespace kwo::ui
