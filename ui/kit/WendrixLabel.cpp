#include "ui/kit/WendrixLabel.h"

#include <QRegularExpression>

namespace kwo::ui {

namespace {

struct Style {
    QString family;
    QString size;
    QString colour;
    QString Css() const {
        QString css;
        if (!family.isEmpty())
            css += QStringLiteral("font-family:'%1';").arg(family.toHtmlEscaped());
        if (!size.isEmpty())
            css += QStringLiteral("font-size:%1pt;").arg(size);
        if (!colour.isEmpty())
            css += QStringLiteral("color:%1;").arg(colour);
        return css;
    }
};

// "$00BBGGRR" (or without "$") as "#RRGGBB"; empty when it is no colour value.
QString ColourOf(const QString& value) {
    QString hex = value.startsWith(QLatin1Char('$')) ? value.mid(1) : value;
    bool ok = false;
    const uint v = hex.toUInt(&ok, 16);
    if (!ok || hex.isEmpty() || hex.size() > 8)
        return {};
    return QStringLiteral("#%1%2%3")
        .arg(v & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((v >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((v >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace

QString WendrixMarkupToHtml(const QString& caption) {
    static const QRegularExpression tag(QStringLiteral("<(BR|ff=([^>]*)|fs=(\\d+)|fc=([^>]*))>"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString html;
    Style style;
    bool open = false;
    const auto text = [&](const QString& plain) {
        if (plain.isEmpty())
            return;
        const QString css = style.Css();
        if (!open && !css.isEmpty()) {
            html += QStringLiteral("<span style=\"%1\">").arg(css);
            open = true;
        }
        html += plain.toHtmlEscaped();
    };
    const auto restyle = [&] {
        if (open)
            html += QStringLiteral("</span>");
        open = false;
    };
    qsizetype at = 0;
    for (auto it = tag.globalMatch(caption); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        text(caption.mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        const QString name = m.captured(1).left(2).toLower();
        if (name == QStringLiteral("br")) {
            html += QStringLiteral("<br/>");
            continue;
        }
        restyle();
        if (name == QStringLiteral("ff"))
            style.family = m.captured(2);
        else if (name == QStringLiteral("fs"))
            style.size = m.captured(3);
        else if (const QString colour = ColourOf(m.captured(4)); !colour.isEmpty())
            style.colour = colour;
        else
            text(m.captured(0));
    }
    text(caption.mid(at));
    restyle();
    return html;
}

TWendrixLabel::TWendrixLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
}

void TWendrixLabel::SetCaption(const QString& caption) {
    caption_ = caption;
    setText(WendrixMarkupToHtml(caption));
}

}  // namespace kwo::ui
