#include "ui/kit/FieldFit.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace kwo::ui {

namespace {

// Keeps a header's columns as wide as their captions (and, when asked, their entries) need. A column
// that takes the room left (stretches) while there is enough of it; on a screen too narrow it keeps
// what it needs instead, and the list scrolls sideways to it. Sharing the list's width, it owns the
// columns' widths (see ShareListWidth).
class TCaptionWidth : public QObject {
  public:
    TCaptionWidth(QHeaderView& header, bool entries) : QObject(&header), header_(header), entries_(entries) {
        setObjectName(QStringLiteral("kwoCaptionWidth"));
        header.installEventFilter(this);
    }

    void Fit() {
        fitting_ = true;
        if (share_)
            FitShared();
        else
            FitCaptions();
        fitting_ = false;
    }

    void Share() {
        if (share_)
            return;
        share_ = true;
        entries_ = true;
        QHeaderView& h = header_;
        int last = -1;
        for (int section = 0; section < h.count(); ++section)
            if (!h.isSectionHidden(section))
                last = section;
        for (int section = 0; section < h.count(); ++section) {
            const QHeaderView::ResizeMode mode = h.sectionResizeMode(section);
            const bool rest = mode == QHeaderView::Stretch || switched_.count(section) ||
                              (section == last && h.stretchLastSection() && h.sectionSize(section) > 0);
            // A column sized to its contents wants no more than it needs; one that took the room left
            // keeps taking it.
            designed_[section] = rest                                    ? 0
                                 : mode == QHeaderView::ResizeToContents ? 1
                                                                         : h.sectionSize(section);
            if (mode != QHeaderView::Interactive)
                h.setSectionResizeMode(section, QHeaderView::Interactive);
        }
        switched_.clear();
        h.setStretchLastSection(false);
        // A column resized by its layout or by the clerk wants that width from then on.
        connect(&h, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (fitting_)
                return;
            if (auto known = designed_.find(section); known == designed_.end())
                designed_.emplace(section, size);
            else if (known->second != 0)
                known->second = size;
        });
        connect(&h, &QHeaderView::sectionCountChanged, this, &TCaptionWidth::Later);
        if (QAbstractItemModel* model = h.model()) {
            connect(model, &QAbstractItemModel::modelReset, this, &TCaptionWidth::Later);
            connect(model, &QAbstractItemModel::rowsInserted, this, &TCaptionWidth::Later);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &TCaptionWidth::Later);
            connect(model, &QAbstractItemModel::dataChanged, this, &TCaptionWidth::Later);
            connect(model, &QAbstractItemModel::layoutChanged, this, &TCaptionWidth::Later);
        }
        if (auto* tree = qobject_cast<QTreeView*>(h.parentWidget())) {
            connect(tree, &QTreeView::expanded, this, &TCaptionWidth::Later);
            connect(tree, &QTreeView::collapsed, this, &TCaptionWidth::Later);
        }
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!fitting_ && (type == QEvent::Show || type == QEvent::StyleChange || type == QEvent::FontChange ||
                          type == QEvent::Polish || type == QEvent::Resize))
            Fit();
        // A fit that brings up the list's scroll bar narrows the header under it: fitted again after.
        else if (fitting_ && share_ && type == QEvent::Resize)
            Later();
        return false;
    }

  private:
    void FitCaptions() {
        QHeaderView& h = header_;
        std::vector<int> stretching;
        int others = 0;
        for (int section = 0; section < h.count(); ++section) {
            if (h.isSectionHidden(section))
                continue;
            const QHeaderView::ResizeMode mode = h.sectionResizeMode(section);
            if (mode == QHeaderView::Stretch || switched_.count(section)) {
                stretching.push_back(section);
                continue;
            }
            if (h.sectionSize(section) > 0 &&
                (mode == QHeaderView::Interactive || mode == QHeaderView::Fixed))
                if (const int needed = Needs(section); h.sectionSize(section) < needed)
                    h.resizeSection(section, needed);
            others += h.sectionSize(section);
        }
        int needs = 0;
        for (int section : stretching)
            needs += Needs(section);
        if (h.width() - others >= needs) {
            for (int section : switched_)
                h.setSectionResizeMode(section, QHeaderView::Stretch);
            switched_.clear();
            return;
        }
        for (int section : stretching) {
            if (h.sectionResizeMode(section) == QHeaderView::Stretch) {
                h.setSectionResizeMode(section, QHeaderView::Interactive);
                switched_.insert(section);
            }
            h.resizeSection(section, std::max(h.sectionSize(section), Needs(section)));
        }
    }

    void FitShared() {
        QHeaderView& h = header_;
        struct Column {
            int section, need, width;
            bool rest;
        };
        std::vector<Column> columns;
        int total = 0, slack = 0;
        for (int section = 0; section < h.count(); ++section) {
            if (h.isSectionHidden(section))
                continue;
            const auto known = designed_.try_emplace(section, h.sectionSize(section)).first->second;
            const int need = Needs(section);
            const bool rest = known == 0;
            const int width = rest ? need : std::max(known, need);
            columns.push_back({section, need, width, rest});
            total += width;
            slack += rest ? 0 : width - need;
        }
        if (columns.empty())
            return;
        // The header's own width: its viewport follows it only once its resize has run.
        const int room = h.width();
        if (total <= room) {
            // What is left goes to the columns that take the rest, or to the last.
            std::vector<Column*> takers;
            for (Column& c : columns)
                if (c.rest)
                    takers.push_back(&c);
            if (takers.empty())
                takers.push_back(&columns.back());
            const int extra = room - total;
            const int each = extra / static_cast<int>(takers.size());
            for (Column* c : takers)
                c->width += each;
            takers.back()->width += extra - each * static_cast<int>(takers.size());
        } else if (slack > 0) {
            // Each gives up its share of what the columns have beyond their needs; the pixels the
            // shares round away are given up one by one from the first column on.
            const int take = std::min(total - room, slack);
            int taken = 0;
            for (Column& c : columns)
                if (!c.rest) {
                    const int cut = static_cast<int>(static_cast<long long>(c.width - c.need) * take / slack);
                    c.width -= cut;
                    taken += cut;
                }
            for (Column& c : columns)
                if (taken < take && !c.rest && c.width > c.need) {
                    --c.width;
                    ++taken;
                }
        }
        int widths = 0;
        for (const Column& c : columns) {
            widths += c.width;
            if (h.sectionSize(c.section) != c.width)
                h.resizeSection(c.section, c.width);
        }
        // Where even the needs are more than the room, the list first shows its last columns (the
        // figures and what they decide) and the clerk scrolls back to the names.
        const bool over = widths > room;
        if (over && !overflowing_)
            if (auto* view = qobject_cast<QAbstractItemView*>(h.parentWidget()))
                QMetaObject::invokeMethod(
                    view,
                    [list = QPointer<QAbstractItemView>(view)] {
                        if (list)
                            list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
                    },
                    Qt::QueuedConnection);
        overflowing_ = over;
    }

    // A refit once the events of a change ran (a list filled row by row refits once).
    void Later() {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pending_ = false;
                Fit();
            },
            Qt::QueuedConnection);
    }

    int Needs(int section) const {
        int needed = header_.sectionSizeHint(section);
        if (auto* view = qobject_cast<QAbstractItemView*>(header_.parentWidget()); view && entries_)
            needed = std::max(needed, view->sizeHintForColumn(section));
        return needed;
    }

    QHeaderView& header_;
    bool entries_;
    bool share_ = false;
    std::set<int> switched_;       // stretching columns held at what they need
    std::map<int, int> designed_;  // sharing: each column's width where there is room, 0 the room left
    bool fitting_ = false;
    bool pending_ = false;
    bool overflowing_ = false;  // sharing: the needs were more than the room at the last fit
};

TCaptionWidth& WatcherOf(QHeaderView& header, bool entries) {
    // Once per header: the name marks the one already watching it.
    QObject* watching =
        header.findChild<QObject*>(QStringLiteral("kwoCaptionWidth"), Qt::FindDirectChildrenOnly);
    return watching ? *static_cast<TCaptionWidth*>(watching) : *new TCaptionWidth(header, entries);
}

}  // namespace

void WidenToCaptions(QHeaderView& header, bool entries) {
    WatcherOf(header, entries).Fit();
}

void ShareListWidth(QHeaderView& header) {
    TCaptionWidth& fit = WatcherOf(header, true);
    fit.Share();
    fit.Fit();
}

void WidenToPlaceholder(QLineEdit& edit) {
    if (edit.placeholderText().isEmpty())
        return;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QMargins margins = edit.textMargins();
    // The text's own width, the field's margins and the two pixels of room a line edit keeps each side.
    const int text = edit.fontMetrics().horizontalAdvance(edit.placeholderText()) + margins.left() +
                     margins.right() + 2 * 2 + 1;
    const int needed = edit.style()
                           ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, edit.height()), &edit)
                           .width();
    if (edit.minimumWidth() == edit.maximumWidth())
        edit.setFixedWidth(std::max(edit.minimumWidth(), needed));
    else
        edit.setMinimumWidth(std::max(edit.minimumWidth(), needed));
}

int HeightForText(const QPlainTextEdit& edit) {
    const QTextDocument* document = edit.document();
    const qreal margin = document->documentMargin();
    const qreal width = std::max<qreal>(1, edit.viewport()->width() - 2 * margin);
    QTextOption wrap;
    wrap.setWrapMode(edit.lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap
                                                                   : edit.wordWrapMode());
    qreal height = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), edit.font());
        layout.setTextOption(wrap);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
    }
    // The box scrolls once its lines reach past its height less the margin and a pixel, the first
    // block taking the margin above it as well.
    return static_cast<int>(std::ceil(height + 3 * margin)) + 1 + 2 * edit.frameWidth();
}

}  // namespace kwo::ui
