#include "declaring/screens/ScheduleListFrame.h"

#include "ui/views/QueryBar.h"
#include "ui/views/SearchBar.h"

namespace kwo::ui {

namespace {

QPushButton* Button(const TScheduleListLook& look, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setMinimumSize(look.buttonSize);
    b->setAutoDefault(false);
    if (look.pointer)
        b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* Label(const char* text, QWidget* parent, const char* style = "") {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setStyleSheet(QString::fromUtf8(style));
    return label;
}

const char* TabStyle(TScheduleTabLook look) {
    return look == TScheduleTabLook::Boxed
               ? "QPushButton { border: 1px solid #D9D9D9; padding: 4px 16px; background: white; }"
                 "QPushButton:checked { background: #4285F4; color: white; border-color: #4285F4; }"
               : "QPushButton { border: none; font-size: 14px; padding: 4px 16px; }"
                 "QPushButton:checked { color: #4285F4; border-bottom: 2px solid #4285F4; }";
}

void AddHead(TScheduleListFrame& frame, const TScheduleListLook& look, QWidget& panel) {
    frame.headRow = new QHBoxLayout;
    frame.lblSDYF = new QLabel(look.month, &panel);
    frame.lblSDYF->setStyleSheet(QString::fromUtf8(look.monthStyle));
    frame.lblBBInfo = new QLabel(look.title, &panel);
    frame.lblBBInfo->setStyleSheet(QString::fromUtf8(look.titleStyle));
    frame.headRow->addWidget(frame.lblSDYF);
    frame.headRow->addWidget(frame.lblBBInfo);
    frame.headRow->addStretch();
    if (!look.payees)
        return;
    frame.headRow->addWidget(Label("填写人数：", &panel));
    frame.lblRS = Label("0", &panel, "font-weight: bold;");
    frame.headRow->addWidget(frame.lblRS);
    frame.headRow->addWidget(Label(" 人", &panel));
    for (const TScheduleTotalLook& total : look.totals) {
        auto* group = new QWidget(&panel);
        auto* line = new QHBoxLayout(group);
        line->setContentsMargins(12, 0, 0, 0);
        line->addWidget(new QLabel(QString::fromStdString(total.caption), group));
        QLabel* amount = Label("0.00", group, "font-weight: bold;");
        amount->setObjectName(QString::fromStdString(total.name));
        line->addWidget(amount);
        line->addWidget(Label(" 元", group));
        group->setVisible(total.shown);
        frame.headRow->addWidget(group);
        frame.totalLabels.push_back(amount);
    }
}

void AddBar(TScheduleListFrame& frame, const TScheduleListLook& look, Tfrm_ViewBase& view, QWidget& panel,
            TPopRecList& pops) {
    frame.barRow = new QHBoxLayout;
    frame.btnBack = Button(look, QStringLiteral("返回"), &panel);
    frame.barRow->addWidget(frame.btnBack);
    QObject::connect(frame.btnBack, &QPushButton::clicked, &view, &QWidget::close);
    if (look.editButton) {
        frame.btnEdit = Button(look, QStringLiteral("修改"), &panel);
        frame.barRow->addWidget(frame.btnEdit);
    }
    if (look.workbooks) {
        frame.pm_Import = new QMenu(&view);
        frame.pm_Import->setObjectName(QStringLiteral("pm_Import"));
        frame.importFile = frame.pm_Import->addAction(QStringLiteral("导入文件"));
        frame.importFile->setObjectName(QStringLiteral("N_Import"));
        frame.templateFile = frame.pm_Import->addAction(QStringLiteral("模板下载"));
        frame.templateFile->setObjectName(QStringLiteral("N_MBXZ"));
        frame.pc_Import = NewMenuPopControl(QStringLiteral("导入"), *frame.pm_Import, pops, view, &panel);
        frame.pc_Import->setObjectName(QStringLiteral("pc_Import"));
        frame.barRow->addWidget(frame.pc_Import);
    }
    frame.barRow->addStretch();
    if (look.exportButton) {
        frame.btnExport = Button(look, QStringLiteral("导出"), &panel);
        frame.barRow->addWidget(frame.btnExport);
    }
    frame.btn_Find = Button(look, QString::fromUtf8(ui::kUnfoldSearchCaption), &panel);
    if (look.findWidth > 0)
        frame.btn_Find->setFixedWidth(look.findWidth);
    frame.barRow->addWidget(frame.btn_Find);
    if (look.nextWidth > 0) {
        frame.nextStep = Button(look, QStringLiteral("下一步，申报表报送"), &view);
        frame.nextStep->setMinimumWidth(look.nextWidth);
        if (look.nextInBar)
            frame.barRow->addWidget(frame.nextStep);
    }
}

TQueryBarLook SearchLook(const TScheduleListLook& look) {
    TQueryBarLook band;
    TSearchField state{.kind = TSearchFieldKind::Choice, .caption = QStringLiteral("填写状态：")};
    for (const char* entry : look.states)
        state.items.push_back(QString::fromUtf8(entry));
    band.own = {state};
    band.bar.button = [&look](const QString& caption, QWidget* parent) {
        return Button(look, caption, parent);
    };
    return band;
}

void AddTabs(TScheduleListFrame& frame, const TScheduleListLook& look, QWidget& view) {
    if (look.tabs.empty())
        return;
    frame.tabRow = new QHBoxLayout;
    frame.tabRow->setSpacing(look.tabLook == TScheduleTabLook::Boxed ? 0 : frame.tabRow->spacing());
    for (const char* caption : look.tabs) {
        QPushButton* tab = Button(look, QString::fromUtf8(caption), &view);
        tab->setCheckable(true);
        tab->setAutoExclusive(true);
        tab->setStyleSheet(QString::fromUtf8(TabStyle(look.tabLook)));
        frame.tabRow->addWidget(tab);
        frame.tabButtons.push_back(tab);
    }
    frame.tabRow->addStretch();
    frame.tabButtons.front()->setChecked(true);
}

}  // namespace

void TScheduleListFrame::BuildScheduleFrame(Tfrm_ViewBase& view, QWidget& panel,
                                            const TScheduleListLook& look, TPopRecList& pops) {
    view.setAttribute(Qt::WA_DeleteOnClose);
    view.setWindowTitle(look.title);
    view.setAutoFillBackground(true);
    view.setPalette(QPalette(Qt::white));
    view.resize(look.size);
    AddHead(*this, look, panel);
    AddBar(*this, look, view, panel, pops);
    queryBar_ = TQueryBar(SearchLook(look), &panel);
    queryBar_.pnlSearchPanel->UseToggle(btn_Find);
    cbxEdtTXZT = queryBar_.Own<QComboBox>(0);
    AddTabs(*this, look, view);
    if (look.initDelay >= 0) {
        tmrInit = new QTimer(&view);
        tmrInit->setSingleShot(true);
        tmrInit->setInterval(look.initDelay);
    }
}

void TScheduleListFrame::ClearSearchBand() {
    queryBar_.pnlSearchPanel->Reset();
}

}  // namespace kwo::ui
