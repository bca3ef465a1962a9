// The columns of a list sharing its width: the widths they were given where there is room, only as
// narrow as their captions and figures need where there is not, the figures in sight rather than past
// the list's edge, and the row's name broken onto further lines where even that is too wide; a figure
// that comes later widens its column again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>
#include <numeric>

#include "ui/kit/FieldFit.h"

namespace {

constexpr int kDesigned[] = {240, 98, 98, 98, 98, 98, 98};

// The width column `c` of `list` needs for its caption and entries.
int Needs(QTreeWidget& list, int c) {
    const QAbstractItemView& view = list;
    return std::max(list.header()->sectionSizeHint(c), view.sizeHintForColumn(c));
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
    int needs = 0;
    for (int c = 0; c < 7; ++c)
        needs += Needs(list, c);
    ASSERT_LT(needs, designed - 40) << "the figures need less than the columns were given";
    // Short of room, the name column breaks its names onto further lines, down to a third of its need.
    const int nameLeast = std::max(list.header()->sectionSizeHint(0), (Needs(list, 0) + 2) / 3);
    const int least = needs - Needs(list, 0) + nameLeast;
    list.resize(designed + 200 + 2 * list.frameWidth(), 300);
    QApplication::processEvents();
    QApplication::processEvents();
    const int oneLine = list.visualItemRect(row).height();
    struct Case {
        int room;
        const char* what;
    };
    for (const Case& k : {Case{designed + 200, "room to spare"}, Case{(needs + designed) / 2, "less room"},
                          Case{needs - 40, "too little room"}, Case{least - 40, "far too little room"}}) {
        SCOPED_TRACE(k.what);
        list.resize(k.room + 2 * list.frameWidth(), 300);
        QApplication::processEvents();
        QApplication::processEvents();
        const int shown = list.viewport()->width();
        int total = 0;
        for (int c = 0; c < 7; ++c) {
            const int width = list.columnWidth(c);
            total += width;
            EXPECT_GE(width, c == 0 && shown < needs ? nameLeast : Needs(list, c)) << c;
            if (shown >= designed) {
                EXPECT_GE(width, kDesigned[c]) << c;
            }
        }
        if (shown >= least)
            EXPECT_EQ(total, shown) << "the columns fill the list and stay inside it";
        else {
            EXPECT_EQ(total, least) << "each column at its need, the name at its least, and the list scrolls";
            EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);
            EXPECT_EQ(list.horizontalScrollBar()->value(), 0) << "the names first, beside their figures";
        }
        // A name broken onto two lines makes its row higher; a name on one line leaves it as it was.
        if (shown < needs) {
            EXPECT_GT(list.visualItemRect(row).height(), oneLine);
        } else {
            EXPECT_EQ(list.visualItemRect(row).height(), oneLine);
        }
    }
    list.resize(designed + 200 + 2 * list.frameWidth(), 300);
    QApplication::processEvents();
    // A larger figure later widens its column, though the room is short.
    row->setText(5, QStringLiteral("-1,234,567,890.00"));
    QApplication::processEvents();
    EXPECT_GE(list.columnWidth(5), list.fontMetrics().horizontalAdvance(row->text(5)));
}

}  // namespace
