#include "shell/common/FlowGridCell.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kwo::shell {

namespace {

constexpr int kLineGap = 4;
const char* kFontFamily = "微软雅黑";

struct DrawnText {
    QRect rect;  // the lines' box: top..last bottom, left..widest (or right-aligned)
    int lines = 0;
};

// Draws a text cut into lines that fit the box, at most `maxLines` of them (no limit when negative): the
// last line drawn of a text that does not fit ends in an ellipsis. The answer is the box the lines took.
DrawnText DrawLines(QPainter* painter, const QFontMetrics& metrics, const QString& text, QRect box,
                    bool right, int maxLines = -1) {
    DrawnText out;
    QString rest = text;
    int top = box.top();
    int bottom = box.top();
    int widest = 0;
    while (!rest.isEmpty() && out.lines != maxLines) {
        QString line = CutLine(metrics, rest, box.width());
        if (line.isEmpty())
            break;
        if (out.lines + 1 == maxLines && !rest.isEmpty()) {
            line = metrics.elidedText(line + rest, Qt::ElideRight, box.width());
            rest.clear();
        }
        if (out.lines > 0)
            top = bottom + kLineGap;
        bottom = top + metrics.height();
        const int width = metrics.horizontalAdvance(line);
        widest = std::max(widest, width);
        // The box is the line's advance; a last glyph's ink may reach past it and is not cut.
        if (painter)
            painter->drawText(
                QRect(right ? box.right() + 1 - width : box.left(), top, width, metrics.height()),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, line);
        ++out.lines;
    }
    if (out.lines == 0) {
        out.rect = QRect(box.left(), box.top(), 0, 0);
        return out;
    }
    out.rect = right ? QRect(QPoint(box.right() + 1 - widest, box.top()), QPoint(box.right(), bottom - 1))
                     : QRect(box.left(), box.top(), widest, bottom - box.top());
    return out;
}

int TextHeight(int lines, int lineHeight) {
    return lines > 0 ? lines * lineHeight + (lines - 1) * kLineGap : 0;
}

// How many lines the title and each element of a vertical list are drawn with in a box of `height`:
// all of them when they fit; otherwise the title keeps one line and the elements give up lines from the
// last one up, then whole elements from the last one up, until the rest fits (the first element keeps
// a line). Cut texts end in an ellipsis and the cell shows its whole text as its tooltip.
struct LinePlan {
    int title = 0;
    std::vector<int> elements;  // by element index; 0 for an invisible element
    std::vector<int> heights;   // the line height of each element's font
    bool cut = false;
};

int PlanHeight(const LinePlan& plan, int titleHeight) {
    int s = TextHeight(plan.title, titleHeight);
    int shown = 0;
    for (size_t i = 0; i < plan.elements.size(); ++i)
        if (plan.elements[i] > 0) {
            s += TextHeight(plan.elements[i], plan.heights[i]) + (shown++ > 0 ? kLineGap : 0);
        }
    if (plan.title > 0 && shown > 0)
        s += 8;
    return s;
}

void FitPlan(LinePlan& plan, int titleHeight, int height) {
    if (PlanHeight(plan, titleHeight) <= height)
        return;
    plan.cut = true;
    plan.title = std::min(plan.title, 1);
    auto shrink = [&plan](bool whole) {
        for (size_t i = plan.elements.size(); i-- > 0;) {
            int& lines = plan.elements[i];
            const bool first =
                std::find_if(plan.elements.begin(), plan.elements.begin() + static_cast<long>(i),
                             [](int n) { return n > 0; }) == plan.elements.begin() + static_cast<long>(i);
            if (whole ? lines > 0 && !first : lines > 1) {
                lines = whole ? 0 : lines - 1;
                return true;
            }
        }
        return false;
    };
    while (PlanHeight(plan, titleHeight) > height && (shrink(false) || shrink(true))) {
    }
}

}  // namespace

QString CutLine(const QFontMetrics& metrics, QString& rest, int width) {
    if (width <= 0 || rest.isEmpty())
        return {};
    if (metrics.horizontalAdvance(rest) <= width) {
        QString line = rest;
        rest.clear();
        return line;
    }
    // Whole characters only: a surrogate pair is never split.
    int fit = 0;
    for (int i = 0; i < rest.size();) {
        const int next = i + (rest.at(i).isHighSurrogate() && i + 1 < rest.size() ? 2 : 1);
        if (metrics.horizontalAdvance(rest.left(next)) > width)
            break;
        fit = next;
        i = next;
    }
    if (fit == 0)
        return {};
    QString line = rest.left(fit);
    rest.remove(0, fit);
    return line;
}

int LineCount(const QFontMetrics& metrics, const QString& text, int width) {
    QString rest = text;
    int n = 0;
    while (!rest.isEmpty() && !CutLine(metrics, rest, width).isEmpty())
        ++n;
    return n;
}

void DrawBadge(QPainter& painter, const QRect& strip, const QColor& colour, const QString& letter) {
    const int size = std::min({40, strip.width(), strip.height()});
    const QRect badge(strip.left() + (strip.width() - size) / 2, strip.center().y() - size / 2, size, size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(badge);
    QFont font(kFontFamily);
    font.setPixelSize(size / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, letter);
}

TFlowGridCell::TFlowGridCell(QWidget* parent) : QWidget(parent), cell_(std::make_unique<TFlowCell>()) {
    setMouseTracking(true);
}

QFont TFlowGridCell::TitleFont() const {
    QFont font(kFontFamily);
    font.setPointSize(12);
    return font;
}

QFont TFlowGridCell::ElementFont(const TSubElement& element) const {
    QFont font(kFontFamily);
    const bool horizontal = cell_->SubList && cell_->SubList->Horizontal;
    font.setPointSize(horizontal ? 11 : wide_ ? 10 : element.GetFontSize());
    return font;
}

void TFlowGridCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TFlowCell& cell = *cell_;
    const QRect c = rect();
    if (cell.Border) {
        painter.setPen(hot_ ? QColor(66, 133, 244) : QColor(246, 247, 248));
        painter.drawRoundedRect(c.adjusted(4, 4, -4, -4), 5, 5);
    }
    QRect r = c.adjusted(4, 4, -4, -4);
    r = cell.Border ? r.adjusted(4, 4, -4, -4) : r.adjusted(4, 0, -4, 0);
    if (cell.OnDrawIcon) {
        QRect strip(r.left(), r.top(), 48, r.height());
        painter.save();
        cell.OnDrawIcon(painter, cell.Name, strip);
        painter.restore();
        r.setLeft(r.left() + strip.width());
    }
    r.setLeft(r.left() + 8);
    if (r.width() <= 0)
        return;

    // Vertical centring of the title and the elements, cut to the lines that fit the cell.
    QRect w = r;
    const std::shared_ptr<TSubList>& list = cell.SubList;
    const bool hasTitle = !cell.Title.empty();
    const QFontMetrics titleMetrics(TitleFont());
    const QString title = QString::fromStdString(cell.Title);
    LinePlan plan;
    if (hasTitle)
        plan.title = LineCount(titleMetrics, title, w.width());
    QStringList whole;
    if (hasTitle)
        whole << title;
    if (list && list->Count() > 0 && !list->Horizontal) {
        for (int i = 0; i < list->Count(); ++i) {
            auto e = list->Get(i);
            const bool shown = e && e->Visible;
            const QFontMetrics m = shown ? QFontMetrics(ElementFont(*e)) : titleMetrics;
            plan.heights.push_back(m.height());
            plan.elements.push_back(shown ? LineCount(m, QString::fromStdString(e->Text), w.width()) : 0);
            if (shown && !e->Text.empty())
                whole << QString::fromStdString(e->Text);
        }
        FitPlan(plan, titleMetrics.height(), w.height());
    }
    const QString tip = plan.cut ? whole.join(QLatin1Char('\n')) : QString();
    if (toolTip() != tip)
        setToolTip(tip);
    if (hasTitle || (list && list->Count() > 0)) {
        int s = PlanHeight(plan, titleMetrics.height());
        if (list && list->Count() > 0 && list->Horizontal) {
            for (int i = 0; i < list->Count(); ++i)
                if (auto e = list->Get(i); e && e->Visible) {
                    s += QFontMetrics(ElementFont(*e)).height() + (hasTitle ? 8 : 0);
                    break;
                }
        }
        if (s > 0) {
            const int h = w.height();
            // What still does not fit is cut at the cell's bottom, never above its top.
            const int d = std::max(0, std::min(static_cast<int>(std::ceil((h - s) / 2.0)), h / 2));
            w.adjust(0, d, 0, -d);
        }
    }
    if (hasTitle) {
        painter.setFont(TitleFont());
        painter.setPen(cell.TitleColor);
        DrawnText t = DrawLines(&painter, titleMetrics, title, w, false, plan.title);
        r.setTop(t.rect.bottom() + 1 + 4);
    }
    if (!list || list->Count() == 0)
        return;
    QRect line = r;
    const bool single = !hasTitle && list->Horizontal;
    auto iconStep = [&](TSubElement& e, QRect& box, const QFontMetrics& m) {
        if (!e.OnDrawIcon)
            return true;
        QRect icon(box.left(), box.top(), 16, m.height());
        if (icon.bottom() >= r.bottom()) {
            e.HitRect = QRect();
            return false;
        }
        painter.save();  // a picture's pen and font stay its own
        e.OnDrawIcon(painter, e.Kind, icon);
        painter.restore();
        box = QRect(QPoint(icon.right() + 1 + 4, icon.top()), QPoint(box.right(), icon.bottom()));
        return true;
    };
    for (int i = 0; i < list->Count(); ++i) {
        auto e = list->Get(i);
        if (!e || !e->Visible)
            continue;
        const int maxLines =
            i < static_cast<int>(plan.elements.size()) ? plan.elements[static_cast<size_t>(i)] : -1;
        if (maxLines == 0) {
            e->HitRect = QRect();
            continue;
        }
        QFont font = ElementFont(*e);
        font.setUnderline(e->FontStyle == 1);
        font.setBold(e->FontStyle == 2);
        painter.setFont(font);
        painter.setPen(e->FontColor);
        const QFontMetrics m(font);
        const QString text = QString::fromStdString(e->Text);
        QRect box = line;
        DrawnText drawn;
        if (single) {
            drawn = DrawLines(&painter, m, text, box, true);
            e->HitRect = QRect(QPoint(drawn.rect.left(), box.top()), QPoint(line.right(), box.bottom()));
            box.setRight(drawn.rect.left() - 1);
            if (!iconStep(*e, box, m))
                return;
            continue;  // the next element is laid over the same box
        }
        if (e->TextFirst) {
            drawn = DrawLines(&painter, m, text, box, false, maxLines);
            e->HitRect = drawn.rect;
            box = QRect(QPoint(drawn.rect.right() + 1 + 4, box.top()), QPoint(line.right(), box.bottom()));
            if (!iconStep(*e, box, m))
                return;
        } else {
            if (!iconStep(*e, box, m))
                return;
            drawn = DrawLines(&painter, m, text, box, list->AlignRight, maxLines);
            e->HitRect = drawn.rect;
        }
        if (list->Horizontal) {
            line.setLeft(drawn.rect.right() + 1 + 4);
            if (drawn.rect.width() < 2)
                return;
        } else {
            line.setTop(line.top() + drawn.rect.height() + 1);
        }
    }
}

void TFlowGridCell::UpdateCursor(bool overHot) {
    setCursor(overHot || cell_->HandCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFlowGridCell::enterEvent(QEnterEvent*) {
    hot_ = true;
    update();
    UpdateCursor(false);
}

void TFlowGridCell::leaveEvent(QEvent*) {
    hot_ = false;
    update();
    unsetCursor();
}

void TFlowGridCell::mouseMoveEvent(QMouseEvent* event) {
    const std::shared_ptr<TSubList>& list = cell_->SubList;
    if (!list)
        return;
    bool over = false;
    const QPoint p = event->position().toPoint();
    for (int i = 0; i < list->Count(); ++i) {
        auto e = list->Get(i);
        if (!e || !e->HotTrack || e->HitRect.isEmpty())
            continue;
        const bool inside = e->HitRect.adjusted(-1, -1, 1, 1).contains(p);
        over = over || inside;
        if (inside != e->Hot) {
            e->Hot = inside;
            update();
        }
    }
    UpdateCursor(over);
}

std::shared_ptr<TSubElement> TFlowGridCell::ElementAt(const QPoint& point) const {
    const std::shared_ptr<TSubList>& list = cell_->SubList;
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto e = list->Get(i); e && e->HitRect.contains(point))
            return e;
    return nullptr;
}

void TFlowGridCell::ClickAt(const QPoint& point) {
    if (cell_->OnClick) {
        cell_->OnClick(this);
        return;
    }
    if (auto e = ElementAt(point); e && e->OnClick)
        e->OnClick(this);
}

void TFlowGridCell::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        ClickAt(event->position().toPoint());
}

void TFlowGridCell::resizeEvent(QResizeEvent*) {
    wide_ = parentWidget() && parentWidget()->width() > 1000;
    update();
}

}  // namespace kwo::shell
