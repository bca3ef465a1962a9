// The columns of a form's fields: as many as the width holds, each cell whole inside the form, the
// cells under one another where two columns would be narrower than a cell needs, hidden cells leaving
// no gap, and the form as high as its rows.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ui/kit/FieldColumns.h"

namespace {

TEST(FieldColumns, CellsGoUnderOneAnotherWhereTwoColumnsDoNotFit) {
    constexpr int kLeast = 300;  // a caption of 100 and an input of 200 or more
    struct Case {
        int width;
        int columns;
    };
    for (const Case& c : {Case{1000, 2}, Case{2 * kLeast + 16, 2}, Case{2 * kLeast + 15, 1}, Case{420, 1}}) {
        SCOPED_TRACE(c.width);
        QWidget form;
        auto* column = new QVBoxLayout(&form);
        column->setContentsMargins(0, 0, 0, 0);
        auto* part = new QWidget(&form);
        auto* fields = new kwo::ui::TFieldColumns(part, 2, 16, 10);
        fields->SetLeastWidth(kLeast);
        column->addWidget(part);
        column->addStretch();
        std::vector<QLineEdit*> inputs;
        for (const char* caption : {"证照号码：", "姓名：", "性别：", "学历：", "备注："}) {
            auto* label = new QLabel(QString::fromUtf8(caption));
            label->setFixedWidth(100);
            inputs.push_back(new QLineEdit);
            inputs.back()->setFixedHeight(32);
            fields->addWidget(kwo::ui::NewFieldCell(label, inputs.back(), part));
        }
        inputs[1]->hide();  // its cell, caption and all, takes no place
        form.resize(c.width, 600);
        form.show();
        column->activate();
        EXPECT_EQ(fields->ColumnsAt(c.width), c.columns);
        EXPECT_FALSE(inputs[1]->parentWidget()->isVisible());
        std::vector<int> tops;
        for (QLineEdit* input : inputs) {
            if (input->isHidden())
                continue;
            const QRect at(input->mapTo(&form, QPoint()), input->size());
            EXPECT_TRUE(form.rect().contains(at)) << at.x() << "+" << at.width();
            EXPECT_GE(input->width(), kLeast - 100 - 8 - 1);
            tops.push_back(at.y());
        }
        // Four cells shown: two rows of two, or four rows of one.
        std::sort(tops.begin(), tops.end());
        tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
        EXPECT_EQ(tops.size(), 4u / static_cast<size_t>(c.columns));
        EXPECT_GE(part->height(),
                  static_cast<int>(tops.size()) * 32 + (static_cast<int>(tops.size()) - 1) * 10);

        // Shown again, the cell comes back into its place.
        inputs[1]->show();
        column->activate();
        EXPECT_TRUE(inputs[1]->isVisible());
    }
}

}  // namespace
