#include "tests/reach/PageFit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextLayout>
#include <QTreeView>
#include <cmath>
#include <optional>
#include <vector>

namespace reach {

namespace {

QRect RectIn(QWidget& w, QWidget& page) {
    return {&w == &page ? QPoint() : w.mapTo(&page, QPoint()), w.size()};
}

std::string Describe(QWidget& w, QWidget& page) {
    QString text = QString::fromLatin1(w.metaObject()->className());
    if (!w.objectName().isEmpty())
        text += QLatin1Char(' ') + w.objectName();
    if (auto* button = qobject_cast<QAbstractButton*>(&w); button && !button->text().isEmpty())
        text += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    const QRect r = RectIn(w, page);
    text += QStringLiteral(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return text.toStdString();
}

// Where `w` lies in the page when it lies whole inside every widget around it up to the page: its own
// place, or that of the part that scrolls over it (the outermost scroll area whose viewport holds it,
// which holds it whole when the scroll area itself lies whole where it is). None when it is cut.
std::optional<QRect> PlaceWhole(QWidget& w, QWidget& page, QWidget** cutBy = nullptr) {
    QRect rect = RectIn(w, page);
    for (QWidget* around = w.parentWidget(); around; around = around->parentWidget()) {
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(around->parentWidget());
            scroll && scroll->viewport() == around) {
            rect = RectIn(*scroll, page);
            around = scroll;
            if (around == &page)
                return rect;
            continue;
        }
        if (!RectIn(*around, page).contains(rect)) {
            if (cutBy)
                *cutBy = around;
            return std::nullopt;
        }
        if (around == &page)
            return rect;
    }
    return rect;
}

// The controls a clerk works with: buttons, fields and choices, but not the parts of other controls
// (a list's cells and their buttons, a tab bar's arrows, a choice's or a number box's own field).
bool IsControl(QWidget& w) {
    if (!qobject_cast<QAbstractButton*>(&w) && !qobject_cast<QLineEdit*>(&w) && !qobject_cast<QComboBox*>(&w))
        return false;
    for (QWidget* around = w.parentWidget(); around; around = around->parentWidget())
        if (qobject_cast<QAbstractItemView*>(around) || qobject_cast<QTabBar*>(around) ||
            qobject_cast<QComboBox*>(around) || qobject_cast<QAbstractSpinBox*>(around))
            return false;
    return true;
}

// What a column caption needs on one line, as the header itself reckons it when it sizes a column to
// its contents (in the bold face a sorted column's caption takes), whatever size the model hints.
struct HeaderNeeds : QHeaderView {
    static QSize Of(const QHeaderView& header, int section, QFont* face = nullptr) {
        QStyleOptionHeader option;
        (header.*static_cast<void (QHeaderView::*)(QStyleOptionHeader*) const>(
                     &HeaderNeeds::initStyleOption))(&option);
        option.section = section;
        const QVariant given = header.model()->headerData(section, Qt::Horizontal, Qt::FontRole);
        QFont bold = given.isValid() ? given.value<QFont>() : header.font();
        bold.setBold(true);
        option.fontMetrics = QFontMetrics(bold);
        option.text = header.model()->headerData(section, Qt::Horizontal).toString();
        if (header.isSortIndicatorShown())
            option.sortIndicator = QStyleOptionHeader::SortDown;
        if (face)
            *face = bold;
        return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header);
    }
};

// Whether the caption of `section` reads whole in its place: on one line where its column is as wide as
// that needs; else, where the header breaks its captions and elides none, laid out at the column's
// width as a person reads it (between two Chinese characters as between words) on lines no wider than
// the column, in a header as high as those lines need. Otherwise what it has and what it needs.
std::optional<std::string> CutCaption(const QHeaderView& header, int section) {
    QFont face;
    const QSize oneLine = HeaderNeeds::Of(header, section, &face);
    const int width = header.sectionSize(section);
    if (width >= oneLine.width())
        return std::nullopt;
    const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
    const QVariant aligned = header.model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole);
    const Qt::Alignment alignment =
        aligned.isValid() ? Qt::Alignment(aligned.toInt()) : header.defaultAlignment();
    const std::string told = std::to_string(width) + "x" + std::to_string(header.height()) + " of " +
                             std::to_string(oneLine.width()) + " pixels on one line";
    if (!(alignment.toInt() & Qt::TextWordWrap) || header.textElideMode() != Qt::ElideNone)
        return told;
    const QFontMetrics metrics(face);
    const int margins = oneLine.width() - metrics.horizontalAdvance(text);
    QTextLayout layout(text, face);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width - margins);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    const int lines = layout.lineCount();
    const int high = oneLine.height() + (lines - 1) * metrics.lineSpacing();
    if (std::ceil(widest) <= width - margins && header.height() >= high)
        return std::nullopt;
    return told + ", or on " + std::to_string(lines) + " lines " + std::to_string(high) + " high";
}

void CutCaptionsOf(QHeaderView& header, QWidget& page, std::vector<std::string>& cut) {
    for (const std::string& caption : CutCaptions(header))
        cut.push_back(caption + " of " + Describe(header, page));
}

// What `index`'s entry needs in its place in `view`: its text on one line, or where the view breaks
// its entries, its text laid out in the place's width (less the margins each side of an entry's text)
// as the list breaks it, with the text's own width where it is a word longer than that.
QSize EntryNeeds(const QAbstractItemView& view, const QModelIndex& index, const QRect& place) {
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const auto* table = qobject_cast<const QTableView*>(&view);
    if (!(tree && tree->wordWrap()) && !(table && table->wordWrap()))
        return view.sizeHintForIndex(index);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, &view) + 1;
    const QVariant face = index.data(Qt::FontRole);
    const QFont font = face.isValid() ? face.value<QFont>() : view.font();
    QTextLayout layout(index.data().toString(), font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    qreal height = 0, width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(place.width() - 2 * margin);
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return {static_cast<int>(std::ceil(width)) + 2 * margin, static_cast<int>(std::ceil(height))};
}

// Whether the entry of `index` in `place` is narrower or lower than it needs.
std::optional<std::string> CutEntry(QAbstractItemView& view, const QModelIndex& index, const QRect& place) {
    const QSize needs = EntryNeeds(view, index, place);
    if (place.width() >= needs.width() && place.height() >= needs.height())
        return std::nullopt;
    return std::to_string(place.width()) + "x" + std::to_string(place.height()) + " of " +
           std::to_string(needs.width()) + "x" + std::to_string(needs.height());
}

// The entries a list shows (its first rows, each column): each as wide and high as its text needs.
void CutEntriesOf(QAbstractItemView& view, QWidget& page, std::vector<std::string>& cut) {
    QAbstractItemModel* model = view.model();
    if (!model || !view.itemDelegate())
        return;
    const auto visit = [&](const auto& self, const QModelIndex& parent, int& budget) -> void {
        for (int row = 0; row < model->rowCount(parent) && budget > 0; ++row, --budget) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                const QString text = index.data().toString();
                const QRect place = view.visualRect(index);
                if (text.isEmpty() || !place.isValid() || place.width() <= 0)
                    continue;
                if (const std::optional<std::string> short_ = CutEntry(view, index, place))
                    cut.push_back("the entry \"" + text.toStdString() + "\" of " + Describe(view, page) +
                                  ", " + *short_);
            }
            if (auto* tree = qobject_cast<QTreeView*>(&view);
                tree && tree->isExpanded(model->index(row, 0, parent)))
                self(self, model->index(row, 0, parent), budget);
        }
    };
    int budget = 50;
    visit(visit, view.rootIndex(), budget);
}

}  // namespace

QRect SeenPart(QWidget& page) {
    QWidget* host = page.parentWidget();
    if (!host)
        return RectIn(page, page);
    QRect seen = host->rect();
    for (QScrollBar* bar : host->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisible())
            continue;
        if (bar->orientation() == Qt::Vertical)
            seen.setRight(std::min(seen.right(), bar->geometry().left() - 1));
        else
            seen.setBottom(std::min(seen.bottom(), bar->geometry().top() - 1));
    }
    return seen.translated(-page.pos());
}

std::vector<std::string> OutOfSight(QWidget& page, const std::vector<QWidget*>& parts) {
    std::vector<std::string> faults;
    const QRect seen = SeenPart(page);
    if (QWidget* host = page.parentWidget(); host && page.width() > seen.width())
        faults.push_back("the page is " + std::to_string(page.width()) + " wide in a frame's page showing " +
                         std::to_string(seen.width()));
    for (QWidget* part : parts) {
        if (!part->isVisibleTo(&page)) {
            faults.push_back(Describe(*part, page) + " is hidden");
            continue;
        }
        const QRect place = RectIn(*part, page);
        QString text;
        int needs = 0;
        if (auto* label = qobject_cast<QLabel*>(part); label && !label->wordWrap()) {
            text = label->text();
            needs = label->sizeHint().width();
        } else if (auto* button = qobject_cast<QAbstractButton*>(part)) {
            text = button->text();
            needs = button->fontMetrics().horizontalAdvance(text);
        }
        const std::string named =
            Describe(*part, page) + (text.isEmpty() ? "" : " \"" + text.toStdString() + "\"");
        if (!seen.contains(place))
            faults.push_back(named + " lies outside the part of the page shown, " + std::to_string(seen.x()) +
                             "," + std::to_string(seen.y()) + " " + std::to_string(seen.width()) + "x" +
                             std::to_string(seen.height()));
        if (part->width() < needs)
            faults.push_back(named + " is " + std::to_string(part->width()) + " wide of the " +
                             std::to_string(needs) + " its text needs");
    }
    return faults;
}

std::vector<std::string> CutCaptions(QHeaderView& header) {
    std::vector<std::string> cut;
    // A header that draws its sections itself (several levels of captions) is its own judge.
    if (header.metaObject() != &QHeaderView::staticMetaObject || header.orientation() != Qt::Horizontal ||
        !header.model())
        return cut;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
            continue;
        const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        if (const std::optional<std::string> short_ = CutCaption(header, section))
            cut.push_back("the column \"" + text.toStdString() + "\", " + *short_);
    }
    return cut;
}

std::vector<std::string> CutAmounts(QAbstractItemView& list) {
    static const QRegularExpression amount(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})*\\.[0-9]{2}$"));
    std::vector<std::string> cut;
    QAbstractItemModel* model = list.model();
    if (!model)
        return cut;
    const int right = list.viewport()->width();
    const auto visit = [&](const auto& self, const QModelIndex& parent) -> void {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                const QString text = index.data().toString();
                const QRect place = list.visualRect(index);
                if (!amount.match(text).hasMatch() || !place.isValid())
                    continue;
                const int needs = list.sizeHintForIndex(index).width();
                if (place.left() < 0 || place.right() >= right || place.width() < needs)
                    cut.push_back("\"" + text.toStdString() + "\" in column " + std::to_string(column) +
                                  " at " + std::to_string(place.x()) + " " + std::to_string(place.width()) +
                                  " wide (" + std::to_string(needs) + " needed) of a list showing " +
                                  std::to_string(right));
            }
            if (auto* tree = qobject_cast<QTreeView*>(&list);
                tree && tree->isExpanded(model->index(row, 0, parent)))
                self(self, model->index(row, 0, parent));
        }
    };
    visit(visit, list.rootIndex());
    return cut;
}

std::vector<std::string> CutNames(QAbstractItemView& list) {
    std::vector<std::string> cut;
    QAbstractItemModel* model = list.model();
    if (!model || !list.itemDelegate())
        return cut;
    const int right = list.viewport()->width();
    const auto visit = [&](const auto& self, const QModelIndex& parent) -> void {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const QString text = index.data().toString();
            const QRect place = list.visualRect(index);
            if (text.isEmpty() || !place.isValid())
                continue;
            const std::string named = "the name \"" + text.toStdString() + "\"";
            if (place.left() < 0 || place.right() >= right)
                cut.push_back(named + " at " + std::to_string(place.x()) + " " +
                              std::to_string(place.width()) + " wide lies past the list's visible " +
                              std::to_string(right));
            else if (const std::optional<std::string> short_ = CutEntry(list, index, place))
                cut.push_back(named + ", " + *short_);
            if (auto* tree = qobject_cast<QTreeView*>(&list); tree && tree->isExpanded(index))
                self(self, index);
        }
    };
    visit(visit, list.rootIndex());
    return cut;
}

std::vector<std::string> CutTexts(QWidget& page) {
    std::vector<std::string> cut;
    for (QWidget* w : page.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* header = qobject_cast<QHeaderView*>(w))
            CutCaptionsOf(*header, page, cut);
        else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            CutEntriesOf(*view, page, cut);
        // A control that draws its texts itself says whether they show whole.
        else if (const QVariant whole = w->property("textsWhole"); whole.isValid() && !whole.toBool())
            cut.push_back(Describe(*w, page) + " \"" + w->accessibleName().toStdString() + "\" cut");
    }
    return cut;
}

namespace {

// What keeps `page` from meeting the rule, one text per fault; none when it meets it.
std::vector<std::string> Faults(QWidget& page) {
    std::vector<std::string> faults;
    const int rows = RowsToShow(page);
    // On the lowest screens a page may scroll to its controls; on the others it shows them at once.
    const bool atOnce = rows >= 10;
    const QRect seen = SeenPart(page);
    for (QTableView* list : page.findChildren<QTableView*>(QStringLiteral("vstMain"))) {
        if (!list->isVisible())
            continue;
        const int rowHeight = list->verticalHeader()->defaultSectionSize();
        const QRect shown = RectIn(*list->viewport(), page).intersected(seen);
        const int count = rowHeight > 0 ? shown.height() / rowHeight : 0;
        if (count < rows)
            faults.push_back("the list " + Describe(*list, page) + " shows " + std::to_string(count) +
                             " rows of " + std::to_string(rowHeight) + " pixels in " +
                             std::to_string(shown.height()) + " (the page shows " +
                             std::to_string(seen.width()) + "x" + std::to_string(seen.height()) + ")");
    }
    for (QWidget* w : page.findChildren<QWidget*>()) {
        if (!w->isVisible() || !IsControl(*w))
            continue;
        QWidget* cutBy = nullptr;
        const std::optional<QRect> place = PlaceWhole(*w, page, &cutBy);
        if (!place)
            faults.push_back(Describe(*w, page) + " is cut by " +
                             (cutBy ? Describe(*cutBy, page) : std::string("the page")));
        else if (atOnce && !seen.contains(*place))
            faults.push_back(Describe(*w, page) + " lies outside the part of the page shown, " +
                             std::to_string(seen.width()) + "x" + std::to_string(seen.height()));
    }
    for (std::string& cut : CutTexts(page))
        faults.push_back("cut: " + cut);
    return faults;
}

}  // namespace

int RowsToShow(const QWidget& page) {
    const QScreen* screen = page.screen();
    return screen && screen->availableGeometry().height() < 600 ? 5 : 10;
}

void ExpectPageFits(QWidget& page, const std::string& what) {
    SCOPED_TRACE(what);
    // A page that loads on its first timer lays its lists out once loaded: judged when it has settled.
    QPointer<QWidget> watched(&page);
    std::vector<std::string> faults;
    (void)QTest::qWaitFor(
        [&] {
            faults = watched ? Faults(*watched) : std::vector<std::string>{};
            return faults.empty();
        },
        10000);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

void ExpectEntriesWhole(QTreeView& tree, const std::string& what) {
    SCOPED_TRACE(what);
    QAbstractItemModel* model = tree.model();
    ASSERT_NE(model, nullptr);
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, &tree) + 1;
    const int right = tree.viewport()->width();
    const auto visit = [&](const auto& self, const QModelIndex& parent) -> void {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const QString text = index.data().toString();
            const QRect place = tree.visualRect(index);
            // The text as a person reads it in the entry's place: broken into lines where the place
            // ends (between two Chinese characters as between words).
            QTextLayout layout(text, tree.font());
            QTextOption wrap;
            wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(wrap);
            qreal height = 0, width = 0;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(place.width() - 2 * margin);
                height += line.height();
                width = std::max(width, line.naturalTextWidth());
            }
            layout.endLayout();
            const int lines = layout.lineCount();
            // An entry that shows one line of its several is cut, whatever its place's height.
            const bool wraps = tree.wordWrap();
            EXPECT_TRUE(place.right() < right && (wraps ? height <= place.height() + 1 : lines == 1))
                << "\"" << text.toStdString() << "\" in " << place.width() << "x" << place.height() << " at "
                << place.x() << " needs " << lines << " lines of " << static_cast<int>(width) << " pixels, "
                << static_cast<int>(height) << " high; the panel is " << right << " wide";
            if (tree.isExpanded(index))
                self(self, index);
        }
    };
    visit(visit, tree.rootIndex());
}

}  // namespace reach
