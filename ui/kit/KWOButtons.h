#pragma once
// The routines the speed buttons paint with: colour schemes, skin presets, the glyph cell and the faces.

#include "ui/kit/GdiCanvas.h"
#include "ui/kit/WendrixCommon.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace kwo::ui {

enum class TKWOSpeedButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum class TKWOSpeedButtonStyle { bsNormal, bsEncarta, bsModern };
enum class TKWOSpeedButtonSize { bsCustom, bsSmall, bsMedium, bsLarge };
enum class TModalColorStyle {
    lcsCustom,
    lcsGold,
    lcsChrome,
    lcsBlue,
    lcsRed,
    lcsUltraFlat1,
    lcsUltraFlat2,
    lcsAqua
};
enum class TModalButtonKind {
    mbkCustom,
    mbkNormal,
    mbkCancel,
    mbkOK,
    mbkYes,
    mbkNo,
    mbkIgnore,
    mbkSearch,
    mbkReset,
    mbkPrint,
    mbkPreview,
    mbkImport,
    mbkExport,
    mbkClose,
    mbkInsert,
    mbkDelete,
    mbkModify,
    mbkNext,
};

struct ColorStyleColors {
    TColor color;
    TColor lightColor;
    TColor shadowColor;
    TColor colorWhenDown;
    TColor hotTrackColor;
    bool flat;
    bool modern;
};
// Nothing for lcsCustom.
std::optional<ColorStyleColors> GetColorStyleColors(TModalColorStyle style);

struct SkinPreset {
    TColor color;
    TColor hotTrackColor;
    TColor colorWhenDown;
    bool hasBorder;
    bool boldFocusBorder;
    TColor lightShadowColor;
    TColor borderFocusColor;
    TColor fontColor;
};
const std::array<SkinPreset, 18>& SkinPresets();

// Frame k of a horizontal strip shows in the cell when |frameOffset| is k times the cell width.
void DrawButtonGlyph(QPainter& canvas, int x, int y, int frameOffset, int cellHeight, int cellWidth,
                     const QImage& graphic);

struct ButtonFace {
    int width = 0;
    int height = 0;
    int numGlyphs = 0;
    QImage glyph;
    QImage arrow;
    bool down = false;
    bool hot = false;
    bool transparent = false;
    bool enabled = true;
    bool hasPopupMenu = false;
    TKWOSpeedButtonStyle style = TKWOSpeedButtonStyle::bsModern;
    TColor faceColor = 0;
    TColor borderColor = 0;
    TColor outerFrameColor = 0;
    TColor captionColor = 0;
    QFont font;
    TKWOSpeedButtonLayout layout = TKWOSpeedButtonLayout::blGlyphLeft;
    QString caption;
    TAlignment alignment = TAlignment::taCenter;
    TModalButtonKind kind = TModalButtonKind::mbkNormal;
};

// Where the glyph and the caption go; shared by both faces.
struct FaceLayout {
    QString text;
    QRect textRect;
    QPoint glyphPos;
    int frameOffset = 0;
    int cellWidth = 0;
};
FaceLayout LayoutButtonFace(const ButtonFace& face, int pressOffset);

// The kit button's face: colours come from the kind and state, the frame is the rounded double frame.
void DrawButtonFace(QPainter& canvas, const ButtonFace& face);

// The message-dialog button's face, painted from its colour properties.
struct ModalButtonFace : ButtonFace {
    TColor lightColor = clWhite;
    TColor shadowColor = 0;
    TColor colorWhenDown = clNone;
    TColor hotTrackColor = clNone;
    TColor borderFocusColor = 0;
    TColor disableFontColor = 0;
    bool hasBorder = true;
    bool boldFocusBorder = false;
    bool focused = false;
    bool flat = false;
};
void DrawModalButtonFace(QPainter& canvas, const ModalButtonFace& face);
// 32 horizontal bands from colour 1 to colour 2 between top and bottom.
void FillGradientBands(QPainter& canvas, TColor color1, TColor color2, int left, int top, int right,
                       int bottom);

}  // namespace kwo::ui
