// The columns of a list sharing its width: the widths they were given where there is room, only as
// narrow as their captions and figures need where there is not, the figures in sight rather than past
// the list's edge, and the row's name broken onto further lines where even that is too wide; a figure
// that comes later widens its column again; where even that is too wide, the long captions break onto a
// second line in a higher header before the list scrolls, and the figures stay whole.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTextLayout>
#include <QTreeWidget>
#include <numeric>

#include "ui/kit/FieldFit.h"

namespace {

constexpr int kDesigned[] = {240, 98, 98, 98, 98, 98, 98};

// What column `c` of `list` needs for its entries.
int EntriesNeed(QTreeWidget& list, int c) {
    const QAbstractItemView& view = list;
    return view.sizeHintForColumn(c);
}

// The width column `c` of `list` needs for its caption and entries.
int Needs(QTreeWidget& list, int c) {
    return std::max(list.header()->sectionSizeHint(c), EntriesNeed(list, c));
}

// Whether the caption of column `c` reads whole at its width in a header `high` pixels high, as the
// header draws it: on one line where the column is as wide as that needs (`oneLine`), else broken
// between its characters onto lines no wider than the column less the header's margins, each line a
// line of the header's bold face higher than one.
bool CaptionWhole(QTreeWidget& list, int c, int oneLine, int high) {
    QHeaderView& header = *list.header();
    const int width = header.sectionSize(c);
    const QString text = list.headerItem()->text(c);
    QFont bold = header.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int margins = header.sectionSizeHint(c) - metrics.horizontalAdvance(text);
    if (width >= header.sectionSizeHint(c))
        return high >= oneLine;
    if (!(header.defaultAlignment().toInt() & Qt::TextWordWrap) || header.textElideMode() != Qt::ElideNone)
        return false;
    QTextLayout layout(text, bold);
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
    return widest <= width - margins && high >= oneLine + (layout.lineCount() - 1) * metrics.lineSpacing();
}

TEST(ShareListWidth, ColumnsKeepTheirWidthsWhereThereIsRoomAndTheirNeedsWhereThereIsNot) {
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("所得项目名称"), QStringLiteral("纳税人数"), QStringLiteral("收入"),
                          QStringLiteral("应扣缴税额"), QStringLiteral("已扣缴税额"),
                          QStringLiteral("应补(退)税额"), QStringLiteral("是否可申报")});
    for (int c = 0; c < 7; ++c)
        list.setColumnWidth(c, kDesigned[c]);
    auto* row = new QTreeWidgetItem(
        &list, {QStringLiteral("利息、股息、红利所得"), QStringLiteral("1"), QStringLiteral("8,000,000.00"),
                QStringLiteral("1,600,000.00"), QStringLiteral("0.00"), QStringLiteral("1,600,000.00"),
                QStringLiteral("是")});
    kwo::ui::ShareListWidth(*list.header());
    list.show();
    const int designed = std::accumulate(std::begin(kDesigned), std::end(kDesigned), 0);
    int needs = 0, entries = 0;
    for (int c = 0; c < 7; ++c) {
        needs += Needs(list, c);
        entries += c == 0 ? (EntriesNeed(list, 0) + 2) / 3 : EntriesNeed(list, c);
    }
    ASSERT_LT(needs, designed - 40) << "the figures need less than the columns were given";
    // Short of room, the name column breaks its names onto further lines, down to a third of its need.
    const int nameLeast = std::max(list.header()->sectionSizeHint(0), (Needs(list, 0) + 2) / 3);
    const int least = needs - Needs(list, 0) + nameLeast;
    ASSERT_LT(entries, least - 80) << "the captions need more than the figures";
    list.resize(designed + 200 + 2 * list.frameWidth(), 300);
    QApplication::processEvents();
    QApplication::processEvents();
    const int oneLine = list.visualItemRect(row).height();
    const int headerHigh = list.header()->height();
    struct Case {
        int room;
        const char* what;
    };
    for (const Case& k :
         {Case{designed + 200, "room to spare"}, Case{(needs + designed) / 2, "less room"},
          Case{needs - 40, "too little room"}, Case{least - 40, "too little for the captions"},
          Case{entries - 40, "too little even for the figures"}}) {
        SCOPED_TRACE(k.what);
        list.resize(k.room + 2 * list.frameWidth(), 300);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const int shown = list.viewport()->width();
        int total = 0;
        for (int c = 0; c < 7; ++c) {
            const int width = list.columnWidth(c);
            total += width;
            // Figures are never cut; a caption reads whole, on two lines where the room is short.
            EXPECT_GE(width, shown >= least
                                 ? (c == 0 && shown < needs ? nameLeast : Needs(list, c))
                                 : (c == 0 ? (EntriesNeed(list, 0) + 2) / 3 : EntriesNeed(list, c)))
                << c;
            EXPECT_TRUE(CaptionWhole(list, c, headerHigh, list.header()->height()))
                << c << " at " << width << " in a header " << list.header()->height() << " high";
            if (shown >= designed) {
                EXPECT_GE(width, kDesigned[c]) << c;
            }
        }
        if (shown >= entries) {
            EXPECT_EQ(total, shown) << "the columns fill the list and stay inside it";
            EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
        } else {
            EXPECT_GT(total, shown);
            EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);
            EXPECT_EQ(list.horizontalScrollBar()->value(), 0) << "the names first, beside their figures";
        }
        // Captions broken onto two lines make the header higher; on one line it stays as it was.
        if (shown < least) {
            EXPECT_GT(list.header()->height(), headerHigh);
        } else {
            EXPECT_EQ(list.header()->height(), headerHigh);
        }
        // A name broken onto two lines makes its row higher; a name on one line leaves it as it was.
        if (shown < needs) {
            EXPECT_GT(list.visualItemRect(row).height(), oneLine);
        } else {
            EXPECT_EQ(list.visualItemRect(row).height(), oneLine);
        }
    }
    list.resize(designed + 200 + 2 * list.frameWidth(), 300);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(list.header()->height(), headerHigh) << "the captions on one line again";
    // A larger figure later widens its column, though the room is short.
    row->setText(5, QStringLiteral("-1,234,567,890.00"));
    QApplication::processEvents();
    EXPECT_GE(list.columnWidth(5), list.fontMetrics().horizontalAdvance(row->text(5)));
}

}  // namespace
