// The wrapping row of a tool bar: on a width narrower than its buttons need, every button keeps its
// caption's width and stays inside the row, which grows a row higher instead.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/kit/WrapRow.h"

namespace {

TEST(WrapRow, ButtonsKeepTheirCaptionsWidthAndWrapInsideANarrowPage) {
    struct Case {
        int width;
        bool wraps;
    };
    for (const Case& c : {Case{1400, false}, Case{420, true}, Case{160, true}}) {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* row = new kwo::ui::TWrapRow;
        column->addLayout(row);
        column->addStretch();
        std::vector<QPushButton*> buttons;
        for (const char* caption :
             {"添加", "导入 ▾", "报送", "获取反馈", "同步人员", "导出 ▾", "展开查询条件", "更多操作 ▾"}) {
            buttons.push_back(new QPushButton(QString::fromUtf8(caption), &page));
            row->addWidget(buttons.back());
        }
        page.resize(c.width, 300);
        page.show();
        column->activate();
        SCOPED_TRACE(c.width);
        int top = buttons.front()->y(), bottom = top;
        for (QPushButton* b : buttons) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_TRUE(c.width < page.minimumSizeHint().width() || b->geometry().right() < page.width())
                << b->text().toStdString();
            bottom = std::max(bottom, b->y());
        }
        EXPECT_EQ(bottom > top, c.wraps);
        // The rows above take the height they need: nothing laid out below overlaps them.
        EXPECT_GE(row->geometry().height(), bottom - top + buttons.back()->height());
    }
}

}  // namespace
