// The wrapping row of a tool bar: on a width narrower than its buttons need, every button keeps its
// caption's width and stays inside the row, which grows a row higher instead.

#include <gtest/gtest.h>

#include <QLabel>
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

// A state and, after a stretch, the actions: the actions stand at the row's right end, beside the state
// where the width holds both and under it, still at the right, where it does not.
TEST(WrapRow, WhatFollowsAStretchStandsAtTheRightEndOfItsLine) {
    for (const bool under : {false, true}) {
        SCOPED_TRACE(under);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        auto* row = new kwo::ui::TWrapRow(nullptr, 24);
        column->addLayout(row);
        column->addStretch();
        auto* state = new QLabel(QStringLiteral("申报状态：申报成功，无需缴款"), &page);
        row->addWidget(state);
        row->AddStretch();
        auto* invalidate = new QPushButton(QStringLiteral("作废申报"), &page);
        auto* amend = new QPushButton(QStringLiteral("更正申报"), &page);
        row->addWidget(invalidate);
        row->addWidget(amend);
        // Room for all of it and some to spare, or too little for the state and the first action.
        const int all =
            state->sizeHint().width() + invalidate->sizeHint().width() + amend->sizeHint().width();
        const int width =
            under ? state->sizeHint().width() + 24 + invalidate->sizeHint().width() - 1 : all + 2 * 24 + 100;
        page.resize(width, 200);
        page.show();
        column->activate();
        EXPECT_EQ(state->x(), 0);
        EXPECT_EQ(amend->geometry().right(), width - 1);
        EXPECT_EQ(amend->x() - invalidate->geometry().right() - 1, 24);
        EXPECT_EQ(invalidate->y() > state->geometry().bottom(), under);
        EXPECT_EQ(invalidate->y(), amend->y());
    }
}

}  // namespace
