#include "filings/KJCGHeader.h"

#include <QPainter>

namespace kwo::ui {

namespace {

const QColor kGridLine(0xE5, 0xE9, 0xE5);

}  // namespace

TKJCGHeader::TKJCGHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    QFont f = font();
    f.setFamily(QStringLiteral("微软雅黑"));
    f.setPointSize(9);
    setFont(f);
}

void TKJCGHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QStringList levels =
        model()->headerData(logicalIndex, orientation()).toString().split(QLatin1Char('|'));
    const int count = static_cast<int>(levels.size());
    const int band = rect.height() / count;
    painter->save();
    painter->setFont(font());
    for (int level = 0; level < count; ++level) {
        // The band of this level, widened over the visible neighbours that share its text there.
        int left = logicalIndex, right = logicalIndex;
        auto shares = [&](int other) {
            const QStringList o =
                model()->headerData(other, orientation()).toString().split(QLatin1Char('|'));
            return o.size() == count && o[level] == levels[level];
        };
        if (level < count - 1) {
            while (left > 0 && !isSectionHidden(left - 1) && shares(left - 1))
                --left;
            while (right < this->count() - 1 && !isSectionHidden(right + 1) && shares(right + 1))
                ++right;
        }
        const int top = rect.top() + level * band;
        const int bottom = level == count - 1 ? rect.bottom() : top + band - 1;
        QRect r(sectionViewportPosition(left), top,
                sectionViewportPosition(right) + sectionSize(right) - sectionViewportPosition(left),
                bottom - top + 1);
        painter->setClipRect(rect);
        painter->fillRect(r, Qt::white);
        painter->setPen(kGridLine);
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        if (level < count - 1 || count > 1)
            painter->drawLine(r.topLeft(), r.topRight());
        if (right < this->count() - 1)
            painter->drawLine(r.topRight(), r.bottomRight());
        painter->setPen(palette().color(isEnabled() ? QPalette::WindowText : QPalette::Dark));
        const QRect textRect = r.adjusted(4, 0, -4, 0);
        const QString text = fontMetrics().elidedText(levels[level], Qt::ElideRight, r.width() - 2);
        Qt::Alignment align = Qt::AlignVCenter;
        if (count > 1) {
            align |= Qt::AlignHCenter;
        } else {
            const QVariant own = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
            align |=
                (own.isValid() ? Qt::Alignment(own.toInt()) : defaultAlignment()) & Qt::AlignHorizontal_Mask;
        }
        painter->drawText(textRect, align, text);
    }
    painter->restore();
}

}  // namespace kwo::ui
