#include "filings/FilingWidgets.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/StageBridgeIntf.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/FieldFit.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/SearchBar.h"

namespace kwo::ui {

void FilingFace(QWidget* widget, const char* name, bool frameFont) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAutoFillBackground(true);
    QPalette face = widget->palette();
    face.setColor(QPalette::Window, Qt::white);
    if (frameFont) {
        // Through the palette and the font, not a style sheet: a style sheet would take over the kit's
        // edits, which grey themselves through their palette when they are read-only.
        face.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
        face.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
        QFont font = widget->font();
        font.setFamilies({QStringLiteral("微软雅黑"), font.family()});
        font.setPixelSize(12);
        widget->setFont(font);
    }
    widget->setPalette(face);
}

TKWOSpeedButton* FilingButton(QWidget* parent, QLayout* layout, const char* name, const char* caption,
                              int width, int height) {
    auto* b = new TKWOSpeedButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetCaption(QString::fromUtf8(caption));
    b->setFixedSize(width, height);
    if (layout)
        layout->addWidget(b);
    return b;
}

TKWOSpeedButton* FilingToolButton(QWidget* parent, QLayout* layout, FilingTool tool) {
    struct Face {
        const char* name;
        const char* caption;
        int width;
    };
    // In the order of FilingTool.
    static const Face faces[] = {{"btn_Add", "添加", 60},     {"btn_Modify", "修改", 60},
                                 {"btn_Del", "删除", 60},     {"btnView", "查看", 60},
                                 {"btn_Export", "导出", 60},  {"btn_Print", "打印", 60},
                                 {"btnSave", "保存", 60},     {"btnReturn", "保存", 60},
                                 {"btnExit", "退出", 60},     {"btnFSSB", "发送申报", 88},
                                 {"btnHQFK", "获取反馈", 88}, {"btn_Find", ui::kUnfoldSearchCaption, 110}};
    const Face& face = faces[static_cast<int>(tool)];
    return FilingButton(parent, layout, face.name, face.caption, face.width);
}

QLabel* FilingRecordCount(QWidget* parent, QBoxLayout* into) {
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("pnlPageArea"));
    auto* page = new QHBoxLayout(area);
    page->setContentsMargins(0, 0, 0, 0);
    auto* count = new QLabel(area);
    count->setObjectName(QStringLiteral("lblPageRecCount"));
    page->addStretch();
    page->addWidget(count);
    into->addWidget(area);
    return count;
}

QHBoxLayout* FilingBar(QWidget* parent, QBoxLayout* into, const char* name, int height) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setFixedHeight(height);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    into->addWidget(bar);
    return row;
}

QVBoxLayout* FilingMainPanel(QWidget* screen, int bottom, QWidget*& panel) {
    panel = new QWidget(screen);
    panel->setObjectName(QStringLiteral("pnlMain"));
    panel->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* main = new QVBoxLayout(panel);
    main->setContentsMargins(20, 12, 20, bottom);
    main->setSpacing(0);
    return main;
}

QLabel* FilingHeading(QWidget* parent, QBoxLayout* into, const char* titleName, const QString& title) {
    QHBoxLayout* head = FilingBar(parent, into, "pnlUintInfo", 48);
    QLabel* month = FilingTitle(head->parentWidget(), "lblSDYF");
    head->addWidget(month);
    head->addSpacing(12);
    head->addWidget(FilingTitle(head->parentWidget(), titleName, title));
    head->addStretch();
    return month;
}

QHBoxLayout* FilingButtonBar(QWidget* parent, QBoxLayout* into) {
    QHBoxLayout* buttons = FilingBar(parent, into, "pnl_Operater", 37);
    buttons->setContentsMargins(0, 0, 0, 5);
    buttons->setSpacing(8);
    return buttons;
}

QLabel* FilingTitle(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px; color: #333333;"));
    return label;
}

QString FilingMonthText(const std::string& sdyf) {
    const QString month = QString::fromStdString(sdyf);
    if (sdyf.size() != 6)
        return month;
    return month.left(4) + QStringLiteral("年") + month.mid(4, 2) + QStringLiteral("月");
}

void FilingCloseOnlineHelps() {
    try {
        std::string none;
        GetStageBridge()->CloseOnlineHelps(none);
    } catch (const std::exception&) {
        // No platform bridge: no online help to close.
    }
}

std::string FilingDocumentKind(INsrItem* payee) {
    try {
        return GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX());
    } catch (const std::exception&) {
        return payee->GetZZLX();
    }
}

FilingSectionLayout FilingSection(QWidget* widget, const QMargins& margins, const QString& heading,
                                  const QString& style, const char* name, int spacing, int lineSpacing) {
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(margins);
    auto* label = new QLabel(heading, widget);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    column->addWidget(label);
    auto* grid = new QGridLayout;
    if (spacing >= 0)
        grid->setHorizontalSpacing(spacing);
    if (lineSpacing >= 0)
        grid->setVerticalSpacing(lineSpacing);
    column->addLayout(grid);
    return {column, grid};
}

QTreeWidget* FilingGrid(QWidget* parent, const QStringList& captions, const std::vector<int>& widths,
                        int stretch) {
    auto* grid = new QTreeWidget(parent);
    grid->setObjectName(QStringLiteral("vstData"));
    grid->setRootIsDecorated(false);
    grid->setSelectionMode(QAbstractItemView::MultiSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setUniformRowHeights(true);
    grid->setHeaderLabels(captions);
    for (size_t c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(static_cast<int>(c), widths[c]);
    grid->header()->setMinimumSectionSize(30);
    grid->header()->setFixedHeight(36);
    if (stretch >= 0) {
        grid->header()->setSectionResizeMode(stretch, QHeaderView::Stretch);
        grid->header()->setStretchLastSection(false);
    }
    // The header shows only its background and captions: a light fill closed by a bottom and a right line.
    grid->setStyleSheet(QStringLiteral(
        "QTreeWidget { border: 1px solid #ECEDF1; color: #333333; }"
        "QTreeWidget::item { height: 30px; }"
        "QTreeWidget::item:selected { background: #DCEBFB; color: #333333; }"
        "QHeaderView::section { background: #F4F6F9; border: none; border-bottom: 1px solid #ECEDF1;"
        " border-right: 1px solid #ECEDF1; padding-left: 6px; color: #333333; }"));
    grid->setAlternatingRowColors(true);
    ui::WidenToCaptions(*grid->header());
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF2, 0xF2, 0xF2));
    grid->setPalette(p);
    return grid;
}

QStringList FilingNames(const std::string& nameList) {
    QStringList names;
    for (const QString& line : QString::fromStdString(nameList).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (const QString name = line.trimmed(); !name.isEmpty())
            names << name;
    return names;
}

void FilingShowResult(const std::string& caption, IErrorInfo* error) {
    Ref<IUIService> ui = GetUIService();
    if (error->GetErrorCode() == 2) {
        ui->GetFileHelper()->ShowFile(error->GetErrorMsg(), caption, "关闭");
        std::remove(error->GetErrorMsg().c_str());
    } else if (!error->GetErrorMsg().empty()) {
        ui->ShowInfo(error->GetErrorMsg());
    }
}

bool FilingChanged(IBusinessObject* record, const FilingSnapshot& snapshot) {
    if (!record)
        return false;
    for (const auto& [prop, text] : snapshot)
        if (record->GetPropTextByName(prop) != text)
            return true;
    return false;
}

}  // namespace kwo::ui
