#include "withholding/screens/ScreenParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/kit/FieldFit.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/VSTUtils.h"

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

QLabel* FieldCaption(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QTableWidget* ListTable(QWidget* parent, const QStringList& captions, const std::vector<int>& widths,
                        int rowHeight) {
    auto* table = new QTableWidget(parent);
    table->setColumnCount(static_cast<int>(captions.size()));
    table->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        table->setColumnWidth(c, widths[static_cast<size_t>(c)]);
    ui::TVstUtils::SetVstStyle(*table, rowHeight);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setMouseTracking(true);
    ui::WidenToCaptions(*table->horizontalHeader());
    return table;
}

QLabel* FigureLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #FF6600; font-weight: bold;"));
    return l;
}

QWidget* FigureGroup(QWidget* parent, const char* caption, QLabel* figure, const char* unit) {
    auto* group = new QWidget(parent);
    auto* line = new QHBoxLayout(group);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(QString::fromUtf8(caption), group));
    figure->setParent(group);
    line->addWidget(figure);
    line->addWidget(new QLabel(QString::fromUtf8(unit), group));
    return group;
}

void AddFigure(QHBoxLayout* row, QWidget* parent, const char* caption, QLabel* figure, const char* unit) {
    row->addWidget(FigureGroup(parent, caption, figure, unit));
    row->addSpacing(24);
}

void AddFigures(QLayout* row, QWidget* parent, std::initializer_list<Figure> figures) {
    auto* box = qobject_cast<QBoxLayout*>(row);
    for (const Figure& f : figures) {
        *f.figure = FigureLabel(parent, QString::fromUtf8(f.text));
        row->addWidget(FigureGroup(parent, f.caption, *f.figure, f.unit));
        if (box)
            box->addSpacing(24);
    }
    if (box)
        box->addStretch();
}

ui::TQueryBar AddQueryBar(QBoxLayout* layout, QWidget* parent, QPushButton* toggle, ui::TQueryBarLook look) {
    look.bar.button = BarButton;
    ui::TQueryBar bar(look, parent);
    bar.pnlSearchPanel->UseToggle(toggle);
    layout->addWidget(bar.pnlSearchPanel);
    return bar;
}

std::unique_ptr<ui::TVSTGridViewer> AddListArea(QBoxLayout* layout, QWidget* parent, QWidget*& panel,
                                                const PagingBar& bar) {
    panel = new QWidget(parent);
    auto* client = new QVBoxLayout(panel);
    client->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel, 1);

    bar.recordCount = new QLabel(parent);
    bar.pageInfo = new QLabel(parent);
    bar.previous = BarButton(QStringLiteral("上一页"), parent);
    bar.next = BarButton(QStringLiteral("下一页"), parent);
    bar.pageSize = new QLineEdit(parent);
    bar.pageSize->setFixedWidth(70);
    bar.pageSize->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), bar.pageSize));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(bar.recordCount);
    row->addWidget(bar.previous);
    row->addWidget(bar.pageInfo);
    row->addWidget(bar.next);
    row->addWidget(new QLabel(QString::fromUtf8(ui::kPageSizeCaption), parent));
    row->addWidget(bar.pageSize);
    layout->addLayout(row);

    auto grid = std::make_unique<ui::TVSTGridViewer>(panel);
    client->addWidget(grid->Frame());
    ui::TVstUtils::InitVst(grid.get(), true, true);
    return grid;
}

}  // namespace kwo::ykyjscreens
