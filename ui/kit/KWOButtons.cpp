#include "ui/kit/KWOButtons.h"

#include "ui/kit/KitDrawing.h"

#include <QFontMetrics>
#include <QPainter>

namespace kwo::ui {

std::optional<ColorStyleColors> GetColorStyleColors(TModalColorStyle style) {
    using enum TModalColorStyle;
    switch (style) {
        case lcsGold:
            return ColorStyleColors{49344, 65535, 32896, clNone, 57311, false, true};
        case lcsChrome:
            return ColorStyleColors{12632256, 16777215, 8421504, clNone, clNone, false, true};
        case lcsBlue:
            return ColorStyleColors{16744448, 16776960, 16711680, clNone, clNone, false, true};
        case lcsRed:
            return ColorStyleColors{255, 12632319, 192, clNone, clNone, false, true};
        case lcsUltraFlat1:
            return ColorStyleColors{clBtnFace, 11899524, 11899524, 11899524, 14603222, true, false};
        case lcsUltraFlat2:
            return ColorStyleColors{clBtnFace, 0, 0, 2415292, 9238244, true, false};
        case lcsAqua:
            return ColorStyleColors{15519380, 16574164, 0, clNone, clNone, false, true};
        default:
            return std::nullopt;
    }
}

const std::array<SkinPreset, 18>& SkinPresets() {
    static const std::array<SkinPreset, 18> presets = {{
        {13273921, 14785098, 11367993, false, false, 0, 15647863, 16777215},
        {14725999, 14857585, 12227933, false, false, 0, 15647863, 16777215},
        {8435847, 8897937, 6920305, false, false, 0, 15647863, 16777215},
        {4676562, 5334762, 3952307, false, false, 0, 15647863, 16777215},
        {5355519, 2992382, 629247, false, false, 0, 15647863, 16777215},
        {8905215, 5297150, 1689342, false, false, 0, 15647863, 2844816},
        {13421772, 12698049, 11184810, false, false, 0, 15647863, 16777215},
        {14275528, 13552064, 12828341, false, false, 0, 15647863, 16777215},
        {12761515, 12038305, 11248534, false, false, 0, 15647863, 8618883},
        {16777215, 16380908, 16115928, true, false, 13339969, 13339969, 13339969},
        {16777215, 16644080, 16380130, true, false, 14595183, 14595183, 14595183},
        {16777215, 15923443, 15135207, true, false, 8501640, 8501640, 8501640},
        {16777215, 15527673, 14343926, true, false, 4414927, 4414927, 4414927},
        {16777215, 15596031, 14479871, true, false, 5486591, 5486591, 5486591},
        {16777215, 15990015, 15203071, true, false, 9101566, 9101566, 4487849},
        {16777215, 16119285, 15527148, true, false, 16119285, 16119285, 3552822},
        {16316664, 15592941, 14211288, true, false, 14408667, 14408667, 0},
        {16316664, 16447735, 16052717, true, false, 13089960, 13089960, 8947848},
    }};
    return presets;
}

void DrawButtonGlyph(QPainter& canvas, int x, int y, int frameOffset, int cellHeight, int cellWidth,
                     const QImage& graphic) {
    if (graphic.isNull() || cellWidth <= 0 || cellHeight <= 0)
        return;
    canvas.save();
    canvas.setClipRect(QRect(x, y, cellWidth, cellHeight), Qt::IntersectClip);
    canvas.drawImage(x - frameOffset, y, graphic);
    canvas.restore();
}

FaceLayout LayoutButtonFace(const ButtonFace& f, int s) {
    using enum TKWOSpeedButtonLayout;
    FaceLayout out;
    const bool hasGlyph = !f.glyph.isNull();
    QString text = f.caption;
    if (hasGlyph)
        text = f.layout == blGlyphLeft ? QStringLiteral(" ") + text : text + QStringLiteral(" ");
    if (text == QStringLiteral(" "))
        text.clear();
    out.text = text;
    const QSize ts = QFontMetrics(f.font).size(Qt::TextShowMnemonic | Qt::TextSingleLine, text);
    const int tw = text.isEmpty() ? 0 : ts.width();
    const int th = text.isEmpty() ? 0 : ts.height();
    const int gh = hasGlyph ? f.glyph.height() : 0;
    const int gw = hasGlyph && f.numGlyphs > 0 ? f.glyph.width() / f.numGlyphs : 0;
    int frame = 0;
    if (!f.enabled && f.numGlyphs >= 2) {
        frame = 1;
    } else if (f.enabled) {
        if (f.hot && f.numGlyphs >= 4)
            frame = 3;
        if (f.down && f.numGlyphs >= 3)
            frame = 2;
    }
    out.frameOffset = frame * gw;
    out.cellWidth = gw;
    const int W = f.width;
    const int H = f.height;
    int tx = 0, ty = 0, gx = 0, gy = 0;
    using A = TAlignment;
    switch (f.layout) {
        case blGlyphLeft:
            gy = (H - gh) / 2;
            ty = (H - th) / 2;
            if (f.alignment == A::taLeftJustify) {
                gx = 4;
                tx = 4 + gw;
            } else if (f.alignment == A::taRightJustify) {
                tx = W - tw - 4;
                gx = tx - gw;
            } else {
                gx = (W - tw - gw) / 2;
                tx = gx + gw;
            }
            break;
        case blGlyphRight:
            gy = (H - gh) / 2;
            ty = (H - th) / 2;
            if (f.alignment == A::taLeftJustify) {
                tx = 4;
                gx = tw + 4;
            } else if (f.alignment == A::taRightJustify) {
                tx = W - tw - gw - 4;
                gx = W - gw - 4;
            } else {
                tx = (W - tw - gw) / 2;
                gx = tx + tw;
            }
            break;
        case blGlyphTop:
        case blGlyphBottom: {
            const int t = (H - th - gh) / 2;
            if (f.layout == blGlyphTop) {
                gy = t;
                ty = t + gh;
            } else {
                ty = t;
                gy = t + th;
            }
            if (f.alignment == A::taLeftJustify) {
                tx = gx = 4;
            } else if (f.alignment == A::taRightJustify) {
                tx = W - tw - 4;
                gx = W - gw - 4;
            } else {
                tx = (W - tw) / 2;
                gx = (W - gw) / 2;
            }
            break;
        }
    }
    out.textRect = QRect(tx + s, ty + s, tw, th);
    out.glyphPos = QPoint(gx + s, gy + s);
    return out;
}

namespace {

void DrawCaptionGlyphArrow(QPainter& canvas, const ButtonFace& f, const FaceLayout& layout,
                           TColor captionColor, bool bold) {
    QFont font = f.font;
    if (bold)
        font.setBold(true);
    canvas.setFont(font);
    canvas.setPen(ToQColor(captionColor));
    canvas.drawText(layout.textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                    layout.text);
    DrawButtonGlyph(canvas, layout.glyphPos.x(), layout.glyphPos.y(), layout.frameOffset, f.glyph.height(),
                    layout.cellWidth, f.glyph);
    if (f.hasPopupMenu && !f.arrow.isNull())
        canvas.drawImage(f.width - f.arrow.width() - 5, (f.height - f.arrow.height()) / 2, f.arrow);
}

}  // namespace

void DrawButtonFace(QPainter& canvas, const ButtonFace& f) {
    const bool down = f.down && f.enabled;
    const int s = down && f.style != TKWOSpeedButtonStyle::bsEncarta ? 1 : 0;
    GdiCanvas gdi(canvas);
    const TRect r{0, 0, f.width, f.height};
    if (!f.transparent) {
        gdi.SetPenColor(f.borderColor);
        gdi.SetBrushColor(f.faceColor);
        gdi.Rectangle(r);
    }
    DrawRoundedFrame(gdi, r, f.borderColor, f.outerFrameColor, static_cast<int>(f.kind), f.enabled);
    ButtonFace shown = f;
    shown.down = down;
    DrawCaptionGlyphArrow(canvas, f, LayoutButtonFace(shown, s), f.captionColor,
                          down && f.style == TKWOSpeedButtonStyle::bsEncarta);
}

void FillGradientBands(QPainter& canvas, TColor color1, TColor color2, int left, int top, int right,
                       int bottom) {
    const TColor a = ColorToRGB(color1);
    const TColor b = ColorToRGB(color2);
    const int span = bottom - top;
    for (int i = 0; i < 32; ++i) {
        const int y0 = top + span * i / 31;
        const int y1 = std::min(y0 + span / 31 + 1, bottom);
        auto channel = [i](int from, int to) { return from + (to - from) * i / 31; };
        const QColor c(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
                       channel(GetBValue(a), GetBValue(b)));
        if (y1 > y0)
            canvas.fillRect(QRect(left, y0, right - left, y1 - y0), c);
    }
}

void DrawModalButtonFace(QPainter& canvas, const ModalButtonFace& f) {
    using enum TKWOSpeedButtonStyle;
    const bool pressed = f.enabled && f.down;
    const int s = pressed && f.style != bsEncarta ? 1 : 0;
    TColor face = f.faceColor;
    if (f.hot && f.hotTrackColor != clNone)
        face = f.hotTrackColor;
    if (pressed && f.colorWhenDown != clNone)
        face = f.colorWhenDown;
    const int W = f.width;
    const int H = f.height;
    if (!f.transparent) {
        if (f.style == bsModern) {
            FillGradientBands(canvas, f.lightColor, face, 2, 2, W - 2, H / 4 + s);
            FillGradientBands(canvas, face, f.lightColor, 2, H / 4 + s, W - 2, H - 1);
        } else {
            canvas.fillRect(QRect(0, 0, W, H), ToQColor(face));
        }
    }
    GdiCanvas gdi(canvas);
    if (f.style == bsModern) {
        gdi.SetBrushClear(true);
        gdi.SetPenColor(pressed ? f.shadowColor : face);
        gdi.Rectangle({1, 1, W - 1, H - 1});
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing, false);
        canvas.setPen(ToQColor(f.shadowColor));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRoundedRect(QRect(0, 0, W - 1, H - 1), 3, 3);
        canvas.restore();
    } else if (!f.flat || f.hot || pressed) {
        TColor first = f.focused ? f.borderFocusColor : f.hasBorder ? f.lightColor : face;
        TColor second = f.focused ? f.borderFocusColor : f.hasBorder ? f.shadowColor : face;
        if (pressed) {
            first = f.focused ? f.borderFocusColor : f.hasBorder ? f.shadowColor : face;
            second = f.focused ? f.borderFocusColor : f.hasBorder ? f.lightColor : face;
        }
        const int w = f.focused && f.boldFocusBorder ? 2 : 1;
        for (int k = 0; k < w; ++k) {
            gdi.SetPenColor(first);
            gdi.MoveTo(k, H - 1);
            gdi.LineTo(k, k);
            gdi.LineTo(W - 1, k);
            gdi.SetPenColor(second);
            gdi.MoveTo(W - 1 - k, k);
            gdi.LineTo(W - 1 - k, H - 1 - k);
            gdi.LineTo(-1, H - 1 - k);
        }
    }
    ButtonFace shown = f;
    shown.down = pressed;
    DrawCaptionGlyphArrow(canvas, f, LayoutButtonFace(shown, s),
                          f.enabled ? f.captionColor : f.disableFontColor, pressed && f.style == bsEncarta);
}

}  // namespace kwo::ui
