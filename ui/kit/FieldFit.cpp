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
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace kwo::ui {

namespace {

// A caption as the header draws it: its text, the face it reckons its width in, the size it needs on one
// line and what of that width is the section's margins rather than the text.
struct TCaptionFace {
    QString text;
    QFont face;
    QSize oneLine;
    int margins = 0;
};

// What a column's caption needs on one line, as the header reckons it when it sizes a column to its
// contents (in the bold face of a sorted column), whatever size the model hints for it.
struct THeaderAccess : QHeaderView {
    static TCaptionFace Caption(const QHeaderView& header, int section) {
        QStyleOptionHeader option;
        (header.*static_cast<void (QHeaderView::*)(QStyleOptionHeader*) const>(
                     &THeaderAccess::initStyleOption))(&option);
        option.section = section;
        const QAbstractItemModel* model = header.model();
        const QVariant given =
            model ? model->headerData(section, header.orientation(), Qt::FontRole) : QVariant();
        QFont face = given.isValid() && given.canConvert<QFont>() ? given.value<QFont>() : header.font();
        face.setBold(true);
        option.fontMetrics = QFontMetrics(face);
        option.text = model ? model->headerData(section, header.orientation()).toString() : QString();
        if (header.isSortIndicatorShown())
            option.sortIndicator = QStyleOptionHeader::SortDown;
        const QSize oneLine =
            header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header);
        return {option.text, face, oneLine,
                oneLine.width() - QFontMetrics(face).horizontalAdvance(option.text)};
    }
};

// The lines `text` takes in `face` broken at `width` as a header breaks a caption, and the widest.
int CaptionLines(const QString& text, const QFont& face, int width, int* widest = nullptr) {
    QTextLayout layout(text, face);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    qreal wide = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        wide = std::max(wide, line.naturalTextWidth());
    }
    layout.endLayout();
    if (widest)
        *widest = static_cast<int>(std::ceil(wide));
    return layout.lineCount();
}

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
        // A caption the list has too little room for breaks onto lines rather than lose its end.
        h.setDefaultAlignment(h.defaultAlignment() | Qt::Alignment(QFlag(Qt::TextWordWrap)));
        h.setTextElideMode(Qt::ElideNone);
        // The first column (what a row is: a kind, a name) breaks its entries onto further lines where
        // the list is too narrow for every column's needs (see FitShared).
        if (auto* view = qobject_cast<QAbstractItemView*>(h.parentWidget());
            view && (qobject_cast<QTreeView*>(view) || qobject_cast<QTableView*>(view))) {
            wraps_ = true;
            if (auto* tree = qobject_cast<QTreeView*>(view))
                tree->setWordWrap(true);
            else
                static_cast<QTableView*>(view)->setWordWrap(true);
        }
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
            // The heights this fit gives broken names are no change of the entries.
            connect(model, &QAbstractItemModel::dataChanged, this, [this] {
                if (!fitting_)
                    Later();
            });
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
        // The names measured on one line, as the last fit may have told their rows to be higher.
        if (hinted_)
            HintTreeRows(false);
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
        for (const Column& c : columns)
            widths += c.width;
        // Where even the needs are more than the room, the first column breaks its entries onto further
        // lines (down to a third of its one-line width, never below its caption), so that a row's name and
        // its figures show together; only what is still more than the room scrolls.
        Column& name = columns.front();
        if (wraps_ && widths > room) {
            const int least = std::max(CaptionNeeds(name.section), (name.need + 2) / 3);
            if (const int give = std::min(widths - room, name.width - least); give > 0) {
                name.width -= give;
                widths -= give;
            }
        }
        // Where that is still more than the room, long captions break onto a second line, the header
        // growing in height, their columns narrowing to what the captions need on two even lines and
        // their entries need (figures stay whole): those that give the most room first, as few as the
        // room asks for, what they give beyond it going to the first column that keeps its caption on
        // one line (the names, where they break). Only what is still more than the room scrolls.
        if (widths > room && CaptionsBreak()) {
            std::vector<int> floors;
            std::vector<size_t> order;
            for (size_t i = 0; i < columns.size(); ++i) {
                int entries = EntriesNeeds(columns[i].section);
                if (i == 0 && wraps_)
                    entries = (entries + 2) / 3;
                floors.push_back(
                    std::min(columns[i].width, std::max(entries, BrokenCaptionNeeds(columns[i].section))));
                if (floors.back() < columns[i].width)
                    order.push_back(i);
            }
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return columns[a].width - floors[a] > columns[b].width - floors[b];
            });
            std::vector<bool> broken(columns.size(), false);
            int over = widths - room;
            for (size_t i : order) {
                if (over <= 0)
                    break;
                over -= columns[i].width - floors[i];
                widths -= columns[i].width - floors[i];
                columns[i].width = floors[i];
                broken[i] = true;
            }
            if (over < 0) {
                const auto keeps = std::find(broken.begin(), broken.end(), false);
                const size_t taker = keeps == broken.end() ? 0 : static_cast<size_t>(keeps - broken.begin());
                columns[taker].width -= over;
                widths -= over;
            }
        }
        const bool wrapped = wraps_ && name.width < EntriesNeeds(name.section);
        for (const Column& c : columns)
            if (h.sectionSize(c.section) != c.width)
                h.resizeSection(c.section, c.width);
        HintCaptions();
        if (wrapped || wrapped_)
            FitRows(wrapped);
        wrapped_ = wrapped;
        // Where even the needs are more than the room, a list whose names break onto further lines
        // first shows its names and the figures beside them, the last column's end a scroll away;
        // another list first shows its last columns (the figures and what they decide) and the clerk
        // scrolls back to the names.
        const bool over = widths > room;
        if (over && !overflowing_)
            if (auto* view = qobject_cast<QAbstractItemView*>(h.parentWidget()))
                QMetaObject::invokeMethod(
                    view,
                    [list = QPointer<QAbstractItemView>(view), names = wraps_] {
                        if (list)
                            list->horizontalScrollBar()->setValue(
                                names ? 0 : list->horizontalScrollBar()->maximum());
                    },
                    Qt::QueuedConnection);
        overflowing_ = over;
    }

    // The rows as high as their broken names need, never lower than the list's own row height.
    void FitRows(bool wrapped) {
        auto* view = qobject_cast<QAbstractItemView*>(header_.parentWidget());
        if (auto* table = qobject_cast<QTableView*>(view)) {
            const int least = table->verticalHeader()->defaultSectionSize();
            for (int row = 0; row < table->model()->rowCount(table->rootIndex()); ++row)
                if (const int height =
                        std::max(least, static_cast<const QAbstractItemView*>(table)->sizeHintForRow(row));
                    table->rowHeight(row) != height)
                    table->setRowHeight(row, height);
        } else if (wrapped) {
            HintTreeRows(true);
        }
    }

    // A tree measures its rows on one line whatever its columns' widths: the first column's entries are
    // told the height their text takes broken at their place's width (`on`), or told nothing again.
    void HintTreeRows(bool on) {
        auto* tree = qobject_cast<QTreeView*>(header_.parentWidget());
        QAbstractItemModel* model = tree ? tree->model() : nullptr;
        if (!model)
            return;
        const int column = header_.logicalIndex(0) >= 0 ? header_.logicalIndex(0) : 0;
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.font = tree->font();
        option.features |= QStyleOptionViewItem::WrapText;
        option.showDecorationSelected = true;
        const auto visit = [&](const auto& self, const QModelIndex& parent, int depth) -> void {
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, column, parent);
                if (on) {
                    option.rect = QRect(
                        0, 0,
                        std::max(1, header_.sectionSize(column) -
                                        tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0))),
                        1 << 16);
                    const QSize needs = tree->itemDelegateForIndex(index)->sizeHint(option, index);
                    model->setData(index, QSize(0, needs.height()), Qt::SizeHintRole);
                } else {
                    model->setData(index, QVariant(), Qt::SizeHintRole);
                }
                self(self, model->index(row, 0, parent), depth + 1);
            }
        };
        visit(visit, tree->rootIndex(), 0);
        hinted_ = on;
        // The tree measures its rows anew once its items are laid out again.
        QMetaObject::invokeMethod(
            tree,
            [list = QPointer<QTreeView>(tree)] {
                if (list)
                    list->doItemsLayout();
            },
            Qt::QueuedConnection);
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
        // A shared list's captions may carry the heights this fit hints: their widths are reckoned anew.
        int needed = share_ ? CaptionNeeds(section) : header_.sectionSizeHint(section);
        if (entries_)
            needed = std::max(needed, EntriesNeeds(section));
        return needed;
    }

    int EntriesNeeds(int section) const {
        auto* view = qobject_cast<QAbstractItemView*>(header_.parentWidget());
        return view ? view->sizeHintForColumn(section) : 0;
    }

    // The width of a column's caption on one line, within the header's bounds of a column's width.
    int CaptionNeeds(int section) const {
        return std::clamp(THeaderAccess::Caption(header_, section).oneLine.width(),
                          header_.minimumSectionSize(),
                          std::max(header_.minimumSectionSize(), header_.maximumSectionSize()));
    }

    // The least width at which a column's caption reads whole on two lines.
    int BrokenCaptionNeeds(int section) const {
        const TCaptionFace caption = THeaderAccess::Caption(header_, section);
        const QString& text = caption.text;
        const int margins = caption.margins;
        int low = std::max(margins + 1, header_.minimumSectionSize());
        int high = std::max(low, CaptionNeeds(section));
        while (low < high) {
            const int mid = (low + high) / 2;
            int widest = 0;
            if (CaptionLines(text, caption.face, mid - margins, &widest) <= 2 && widest <= mid - margins)
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    }

    // Whether the header can be told the height of captions broken onto lines: the model takes size
    // hints for its captions (a list widget's, a standard model's).
    bool CaptionsBreak() {
        if (!breaks_) {
            QAbstractItemModel* model = header_.model();
            breaks_ = model && header_.count() > 0 &&
                      model->setHeaderData(0, header_.orientation(),
                                           model->headerData(0, header_.orientation(), Qt::SizeHintRole),
                                           Qt::SizeHintRole);
        }
        return *breaks_;
    }

    // Every caption narrower than its one line is told the height of the lines it breaks onto, so that
    // the header grows to the highest; a caption that fits again is told nothing again.
    void HintCaptions() {
        QAbstractItemModel* model = header_.model();
        if (!model || !breaks_ || !*breaks_)
            return;
        bool changed = false;
        for (int section = 0; section < header_.count(); ++section) {
            QVariant wanted;
            if (!header_.isSectionHidden(section)) {
                const TCaptionFace caption = THeaderAccess::Caption(header_, section);
                if (const int width = header_.sectionSize(section); width < caption.oneLine.width()) {
                    const int lines = CaptionLines(caption.text, caption.face, width - caption.margins);
                    if (lines > 1)
                        wanted = QSize(caption.oneLine.width(),
                                       caption.oneLine.height() +
                                           (lines - 1) * QFontMetrics(caption.face).lineSpacing());
                }
            }
            if (!wanted.isValid() && !hintedCaptions_.count(section))
                continue;
            if (model->headerData(section, header_.orientation(), Qt::SizeHintRole) != wanted) {
                model->setHeaderData(section, header_.orientation(), wanted, Qt::SizeHintRole);
                changed = true;
            }
            if (wanted.isValid())
                hintedCaptions_.insert(section);
            else
                hintedCaptions_.erase(section);
        }
        // The list places its header (and its rows under it) anew at the header's new height.
        if (changed)
            if (auto* view = qobject_cast<QAbstractItemView*>(header_.parentWidget()))
                QMetaObject::invokeMethod(view, "updateGeometries", Qt::QueuedConnection);
    }

    QHeaderView& header_;
    bool entries_;
    bool share_ = false;
    std::set<int> switched_;       // stretching columns held at what they need
    std::map<int, int> designed_;  // sharing: each column's width where there is room, 0 the room left
    bool fitting_ = false;
    bool pending_ = false;
    bool overflowing_ = false;      // sharing: the needs were more than the room at the last fit
    bool wraps_ = false;            // sharing: the first column may break its entries onto further lines
    bool wrapped_ = false;          // sharing: it did at the last fit
    bool hinted_ = false;           // sharing: a tree's rows were told the heights of broken names
    std::optional<bool> breaks_;    // sharing: the model takes the heights of broken captions
    std::set<int> hintedCaptions_;  // sharing: the captions told the heights of their lines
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
