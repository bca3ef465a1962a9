#include "ui/views/KWOLabel.h"

#include <QPainter>

#include <map>

namespace kwo::ui {

TKWOLabel::TKWOLabel(QWidget* parent) : QLabel(parent), linkFont_(font()) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAttribute(Qt::WA_Hover);
}

void TKWOLabel::SetIsLink(bool on) {
    isLink_ = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void TKWOLabel::SetLinkFont(const QFont& font) {
    linkFont_ = font;
    if (isLink_)
        update();
}

void TKWOLabel::enterEvent(QEnterEvent* event) {
    hover_ = true;
    if (isLink_)
        update();
    QLabel::enterEvent(event);
}

void TKWOLabel::leaveEvent(QEvent* event) {
    hover_ = false;
    if (isLink_)
        update();
    QLabel::leaveEvent(event);
}

std::optional<TColor> TKWOLabel::ReadMarkupColor(const QString& value) {
    const QString v = value.trimmed().toUpper();
    bool ok = false;
    if (v.startsWith(QStringLiteral("CL"))) {
        static const std::map<QString, TColor> names = {
            {"CLBLACK", 0x000000},          {"CLMAROON", 0x000080},
            {"CLGREEN", 0x008000},          {"CLOLIVE", 0x008080},
            {"CLNAVY", 0x800000},           {"CLPURPLE", 0x800080},
            {"CLTEAL", 0x808000},           {"CLGRAY", 0x808080},
            {"CLSILVER", 0xC0C0C0},         {"CLRED", 0x0000FF},
            {"CLLIME", 0x00FF00},           {"CLYELLOW", 0x00FFFF},
            {"CLBLUE", 0xFF0000},           {"CLFUCHSIA", 0xFF00FF},
            {"CLAQUA", 0xFFFF00},           {"CLWHITE", 0xFFFFFF},
            {"CLWINDOW", clWindow},         {"CLBTNFACE", clBtnFace},
            {"CLWINDOWTEXT", clWindowText}, {"CLHIGHLIGHT", clHighlight}};
        auto it = names.find(v);
        return it == names.end() ? std::nullopt : std::optional<TColor>(it->second);
    }
    if (v.startsWith('#')) {
        if (v.size() != 7)
            return std::nullopt;
        const uint rgb = v.mid(1).toUInt(&ok, 16);
        return ok ? std::optional<TColor>(RGBColor(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8),
                                                   static_cast<int>(rgb)))
                  : std::nullopt;
    }
    if (v.startsWith('$')) {
        if (v.size() != 9)
            return std::nullopt;
        const uint bgr = v.mid(1).toUInt(&ok, 16);
        return ok ? std::optional<TColor>(bgr & 0xFFFFFF) : std::nullopt;
    }
    const uint number = v.toUInt(&ok);
    return ok ? number : 0;
}

std::vector<TKWOLabelGlyph> TKWOLabel::ParseMarkup(const QString& caption, const QFont& font, TColor color) {
    std::vector<TKWOLabelGlyph> glyphs;
    QFont current = font;
    TColor textColor = color;
    TColor backColor = clNone;
    std::vector<int> sizes;
    std::vector<QString> families;
    std::vector<TColor> textColors, backColors;
    int line = 0;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c == '<') {
            const qsizetype end = caption.indexOf('>', i);
            if (end < 0)
                break;
            const QString raw = caption.mid(i + 1, end - i - 1);
            i = end;
            const qsizetype eq = raw.indexOf('=');
            const QString name = (eq < 0 ? raw : raw.left(eq)).trimmed().toUpper();
            const QString value = eq < 0 ? QString() : raw.mid(eq + 1).trimmed();
            if (name == "B" || name == "/B")
                current.setBold(name == "B");
            else if (name == "I" || name == "/I")
                current.setItalic(name == "I");
            else if (name == "U" || name == "/U")
                current.setUnderline(name == "U");
            else if (name == "BR")
                ++line;
            else if (name == "FS" && eq >= 0) {
                sizes.push_back(current.pointSize());
                bool ok = false;
                const int size = value.toInt(&ok);
                if (ok && size > 0)
                    current.setPointSize(size);
            } else if (name == "FF" && eq >= 0) {
                families.push_back(current.family());
                current.setFamily(value);
            } else if (name == "FC" && eq >= 0) {
                textColors.push_back(textColor);
                if (auto c2 = ReadMarkupColor(value))
                    textColor = *c2;
            } else if (name == "COLOR" && eq >= 0) {
                backColors.push_back(backColor);
                if (auto c2 = ReadMarkupColor(value))
                    backColor = *c2;
            } else if (name == "/FS" && !sizes.empty()) {
                current.setPointSize(sizes.back());
                sizes.pop_back();
            } else if (name == "/FF" && !families.empty()) {
                current.setFamily(families.back());
                families.pop_back();
            } else if (name == "/FC" && !textColors.empty()) {
                textColor = textColors.back();
                textColors.pop_back();
            } else if (name == "/COLOR" && !backColors.empty()) {
                backColor = backColors.back();
                backColors.pop_back();
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < caption.size() && caption[i + 1] == '\n')
                ++i;
            ++line;
            continue;
        }
        if (c.unicode() < 32)
            continue;
        glyphs.push_back({c, current, textColor, line});
    }
    return glyphs;
}

void TKWOLabel::PaintMarkup(QPainter& painter) {
    if (!transparent_)
        painter.fillRect(rect(), palette().color(QPalette::Window));
    const int lineHeight = QFontMetrics(font()).height();
    int x = 0;
    int line = 0;
    for (const TKWOLabelGlyph& g :
         ParseMarkup(text(), font(), FromQColor(palette().color(QPalette::WindowText)))) {
        if (g.line != line) {
            line = g.line;
            x = 0;
        }
        const QFontMetrics fm(g.font);
        const int top = line * lineHeight;
        if (x < width() && top < height()) {
            painter.setFont(g.font);
            painter.setPen(ToQColor(g.color));
            // At the bottom of the line, whatever the character's own height.
            painter.drawText(QPoint(x, top + lineHeight - fm.descent()), QString(g.ch));
        }
        x += fm.horizontalAdvance(g.ch);
    }
}

void TKWOLabel::PaintPlain(QPainter& painter) {
    if (!transparent_)
        painter.fillRect(rect(), palette().color(QPalette::Window));
    QRect area = contentsRect();
    const Qt::Alignment align = alignment();
    painter.setFont(isLink_ && hover_ ? linkFont_ : font());
    if (marked_ && (align & Qt::AlignLeft)) {
        painter.setPen(ToQColor(markColor_));
        painter.drawText(area.translated(0, 2), Qt::AlignLeft | (align & Qt::AlignVertical_Mask),
                         QStringLiteral("*"));
        area.setLeft(area.left() + markPadding_ + 1);
    }
    QString caption = text();
    if (caption.isEmpty())
        caption = QStringLiteral(" ");
    const int flags = static_cast<int>(align) | (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextShowMnemonic;
    if (!isEnabled()) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(area.translated(1, 1), flags, caption);
        painter.setPen(palette().color(QPalette::Dark));
    } else {
        painter.setPen(palette().color(QPalette::WindowText));
    }
    painter.drawText(area, flags, caption);
}

void TKWOLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isHtml_)
        PaintMarkup(painter);
    else
        PaintPlain(painter);
}

}  // namespace kwo::ui
