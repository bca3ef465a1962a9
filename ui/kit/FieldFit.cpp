#include "ui/kit/FieldFit.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <set>
#include <vector>

namespace kwo::ui {

namespace {

// Keeps a header's columns as wide as their captions (and, when asked, their entries) need. A column
// that takes the room left (stretches) while there is enough of it; on a screen too narrow it keeps
// what it needs instead, and the list scrolls sideways to it.
class TCaptionWidth : public QObject {
  public:
    TCaptionWidth(QHeaderView& header, bool entries) : QObject(&header), header_(header), entries_(entries) {
        setObjectName(QStringLiteral("kwoCaptionWidth"));
        header.installEventFilter(this);
    }

    void Fit() {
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

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!fitting_ && (type == QEvent::Show || type == QEvent::StyleChange || type == QEvent::FontChange ||
                          type == QEvent::Polish || type == QEvent::Resize)) {
            fitting_ = true;
            Fit();
            fitting_ = false;
        }
        return false;
    }

  private:
    int Needs(int section) const {
        int needed = header_.sectionSizeHint(section);
        if (auto* view = qobject_cast<QAbstractItemView*>(header_.parentWidget()); view && entries_)
            needed = std::max(needed, view->sizeHintForColumn(section));
        return needed;
    }

    QHeaderView& header_;
    const bool entries_;
    std::set<int> switched_;  // stretching columns held at what they need
    bool fitting_ = false;
};

}  // namespace

void WidenToCaptions(QHeaderView& header, bool entries) {
    // Once per header: the name marks the one already watching it.
    QObject* watching =
        header.findChild<QObject*>(QStringLiteral("kwoCaptionWidth"), Qt::FindDirectChildrenOnly);
    auto* fit = watching ? static_cast<TCaptionWidth*>(watching) : new TCaptionWidth(header, entries);
    fit->Fit();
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

}  // namespace kwo::ui
