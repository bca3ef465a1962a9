#include "withholding/screens/ScreenParts.h"

#include <QRegularExpressionValidator>

namespace kwo::ykyjscreens {

QPushButton* BarButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setMinimumHeight(30);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QHBoxLayout* AddTitleRow(QBoxLayout* layout, QWidget* parent, QLabel*& title, QLabel*& month,
                         const QString& titleText, const QString& monthText) {
    auto* row = new QHBoxLayout;
    title = new QLabel(titleText, parent);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #333333;"));
    month = new QLabel(monthText, parent);
    month->setStyleSheet(QStringLiteral("color: #666666;"));
    row->addWidget(title);
    row->addSpacing(12);
    row->addWidget(month);
    row->addStretch();
    layout->addLayout(row);
    return row;
}

QLabel* FigureLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #FF6600; font-weight: bold;"));
    return l;
}

void AddFigure(QHBoxLayout* row, QWidget* parent, const char* caption, QLabel* figure, const char* unit) {
    row->addWidget(new QLabel(QString::fromUtf8(caption), parent));
    row->addWidget(figure);
    row->addWidget(new QLabel(QString::fromUtf8(unit), parent));
    row->addSpacing(24);
}

QLineEdit* AddSearchField(QHBoxLayout* row, QWidget* parent, const QString& caption, int width) {
    row->addWidget(new QLabel(caption, parent));
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(40);
    edit->setFixedWidth(width);
    row->addWidget(edit);
    return edit;
}

PagingBar AddPagingBar(QBoxLayout* layout, QWidget* parent) {
    PagingBar bar{new QLabel(parent), new QLabel(parent), BarButton(QStringLiteral("上一页"), parent),
                  BarButton(QStringLiteral("下一页"), parent), new QLineEdit(parent)};
    bar.pageSize->setFixedWidth(70);
    bar.pageSize->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), bar.pageSize));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(bar.recordCount);
    row->addWidget(bar.previous);
    row->addWidget(bar.pageInfo);
    row->addWidget(bar.next);
    row->addWidget(new QLabel(QStringLiteral("  每页显示条数"), parent));
    row->addWidget(bar.pageSize);
    layout->addLayout(row);
    return bar;
}

}  // namespace kwo::ykyjscreens
