#include "declaring/screens/FrmDeclareMgr.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "declaring/DeclaringTexts.h"
#include "declaring/rows/FigureCaptions.h"
#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/FrmFeedbackWaiting.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/core/WholeFile.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/DownScroll.h"
#include "ui/kit/FieldFit.h"
#include "ui/kit/WrapRow.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/CaVerify.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

constexpr int kRowKind = Qt::UserRole;  // 0 category, 1 report item, 2 attached form
constexpr int kRowCategory = Qt::UserRole + 1;
constexpr int kRowItem = Qt::UserRole + 2;
constexpr int kButtonWidth = 88;
constexpr int kButtonGap = 12;

const char* const kActionCaptions[] = {"发送申报", "获取反馈", "作废申报", "", "更正申报", "撤销更正"};

QLabel* BoldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QString::fromUtf8("font-weight: bold; font-size: 16px; color: #333333;"));
    return label;
}

// A step's panel: the band with the month and the step's title above what the step shows.
TStepPanel NewStepPanel(QWidget* parent, const char* name, const QString& title) {
    TStepPanel step;
    step.panel = new QWidget(parent);
    step.panel->setObjectName(QString::fromUtf8(name));
    step.column = new QVBoxLayout(step.panel);
    step.column->setContentsMargins(0, 0, 0, 0);
    step.band = new QHBoxLayout;
    step.band->setContentsMargins(0, 12, 0, 12);
    step.month = BoldLabel(QStringLiteral("2018年07月"), step.panel);
    step.band->addWidget(step.month);
    step.band->addWidget(BoldLabel(title, step.panel));
    step.column->addLayout(step.band);
    return step;
}

}  // namespace

TFrmDeclareMgr::TFrmDeclareMgr(std::unique_ptr<IDeclareScreenSource> source)
    : source_(std::move(source)), style_(source_->StepStyle()) {
    setObjectName(QStringLiteral("TFrmFJMMgr"));
    setWindowTitle(QString::fromStdString(source_->Title()));
    resize(971, 591);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(54);
    pnlTop->setStyleSheet(QString::fromUtf8("#pnlTop { border-top: 1px solid #ECEDF1; background: white; }"));
    btnTXBB = new TGuideButton(pnlTop);
    btnTXFB = new TGuideButton(pnlTop);
    btnSBBBS = new TGuideButton(pnlTop);
    btnTXBB->SetText(QString::fromUtf8(kFillIncomeStepCaption));
    btnTXFB->SetText(QStringLiteral("2 附表填写"));
    btnSBBBS->SetText(QStringLiteral("3 申报表报送"));
    for (TGuideButton* b : {btnTXBB, btnTXFB, btnSBBBS}) {
        b->SetGuideStyleIndex(1);
        b->setCursor(Qt::PointingHandCursor);
    }
    btnSplt1 = new QLabel(QStringLiteral("›"), pnlTop);
    btnSplt2 = new QLabel(QStringLiteral("›"), pnlTop);
    for (QLabel* s : {btnSplt1, btnSplt2}) {
        s->setAlignment(Qt::AlignCenter);
        s->setStyleSheet(QString::fromUtf8("color: #C0C4CC; font-size: 20px;"));
    }
    connect(btnTXBB, &TGuideButton::OnClick, this, [this] { SwitchStep(1); });
    connect(btnTXFB, &TGuideButton::OnClick, this, [this] { SwitchStep(2); });
    connect(btnSBBBS, &TGuideButton::OnClick, this, &TFrmDeclareMgr::btnSBBBSClick);
    layout->addWidget(pnlTop);

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    auto* main = new QVBoxLayout(pnlMain);
    main->setContentsMargins(20, 0, 20, 16);
    BuildStepOne();
    BuildStepTwo();
    main->addWidget(pnlFLSDMain);
    main->addWidget(pnlFLSDFB);
    layout->addWidget(pnlMain, 1);
    BuildStepThree();
    // A long answer of the bureau is read whole below the list by scrolling the step.
    scrSent = NewDownScroll(pnlSent, this);
    layout->addWidget(scrSent, 1);
    scrSent->hide();
}

TFrmDeclareMgr::~TFrmDeclareMgr() = default;

void TFrmDeclareMgr::BuildStepOne() {
    TStepPanel step = NewStepPanel(pnlMain, "pnlFLSDMain", QString::fromStdString(source_->Title()));
    pnlFLSDMain = step.panel;
    lblSDYF = step.month;
    step.band->addStretch();
    VSTFLSDGrid = AddStepGrid(step, "VSTFLSDGrid",
                              {{kItemNameColumn, 313},
                               {"填写状态", 80},
                               {"纳税人数", 80},
                               {"当期收入总额", 100},
                               {"应纳税额", 100},
                               {kTaxStillDueShortFigure, 120},
                               {"操作", 120}});
}

void TFrmDeclareMgr::BuildStepTwo() {
    TStepPanel step = NewStepPanel(pnlMain, "pnlFLSDFB", QStringLiteral("其他附表"));
    pnlFLSDFB = step.panel;
    lblSDYF2 = step.month;
    auto* hint = new QLabel(QString::fromStdString(source_->AttachedFormsNote()), pnlFLSDFB);
    hint->setStyleSheet(QString::fromUtf8("color: #999999;"));
    hint->setWordWrap(true);
    step.band->addWidget(hint, 1);
    VSTFLSDFBGrd = AddStepGrid(step, "VSTFLSDFBGrd",
                               {{"附表名称", 463}, {"填写状态", 150}, {"填写人数", 150}, {"操作", 150}});
    VSTFLSDFBGrd->setRootIsDecorated(false);
}

QTreeWidget* TFrmDeclareMgr::AddStepGrid(const TStepPanel& step, const char* name,
                                         const std::vector<std::pair<const char*, int>>& columns) {
    QTreeWidget* grid = NewDeclareGrid(step.panel, columns);
    grid->setObjectName(QString::fromUtf8(name));
    grid->viewport()->installEventFilter(this);
    step.column->addWidget(grid);
    return grid;
}

void TFrmDeclareMgr::BuildStepThree() {
    pnlSent = new QWidget(this);
    pnlSent->setObjectName(QStringLiteral("pnlSent"));
    auto* v = new QVBoxLayout(pnlSent);
    v->setContentsMargins(20, 12, 20, 10);
    v->setSpacing(0);
    auto* head = new QWidget(pnlSent);
    head->setObjectName(QStringLiteral("pnlHead"));
    head->setStyleSheet(QString::fromUtf8("#pnlHead { border: 1px solid #E0E0E0; border-bottom: none; }"));
    auto* hv = new QVBoxLayout(head);
    hv->setContentsMargins(12, 8, 0, 0);
    // The month's title, its figures, its type and state and the buttons wrap onto further lines rather
    // than widen the page past a laptop's screen: each caption keeps its figure and unit beside it, and
    // the state keeps the buttons in sight, beside it or under it at the right.
    auto* unit = new TWrapRow(nullptr, 12);
    lbl_NY = BoldLabel(QString(), head);
    auto* title = NewWrapGroup({lbl_NY, BoldLabel(QString::fromUtf8(kReportSendingTitle), head)}, head, 6);
    title->setContentsMargins(0, 0, 12, 0);
    unit->addWidget(title);
    auto figure = [&](const char* caption, const char* unitText) {
        auto* value = new QLabel(QStringLiteral("0"), head);
        value->setStyleSheet(QString::fromUtf8("font-weight: bold;"));
        unit->addWidget(NewWrapGroup({new QLabel(QString::fromUtf8(caption), head), value,
                                      new QLabel(QString::fromUtf8(unitText), head)},
                                     head, 6));
        return value;
    };
    lblRS = figure(ui::kDeclaredPayeesCaption, " 人");
    lblSRZE = figure("收入总额：", " 元");
    lblYNSE = figure("应纳税额：", " 元");
    lblYINGKJSE = figure(ui::kTaxToWithholdCaption, " 元");
    hv->addLayout(unit);
    auto* opera = new TWrapRow(nullptr, 24);
    auto status = [&](const char* caption) {
        auto* value = new QLabel(head);
        value->setStyleSheet(QString::fromUtf8("color: #F7AD7C; font-size: 14px;"));
        auto* box = new QWidget(head);
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->addWidget(new QLabel(QString::fromUtf8(caption), box));
        lines->addWidget(value);
        opera->addWidget(box);
        return value;
    };
    lblSBLX = status("申报类型");
    lblStatus = status("申报状态");
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    opera->AddStretch();
    // The buttons stand from the right, each 12 pixels from the next and the last 12 from the edge.
    pnlOperaterRight = new QWidget(head);
    pnlOperaterRight->setObjectName(QStringLiteral("pnlOperaterRight"));
    auto* buttons = new QHBoxLayout(pnlOperaterRight);
    buttons->setContentsMargins(0, 7, kButtonGap, 7);
    buttons->setSpacing(kButtonGap);
    opera->addWidget(pnlOperaterRight);
    hv->addLayout(opera);
    v->addWidget(head);
    declareGrid = NewDeclareGrid(pnlSent, {{kItemNameColumn, 240},
                                           {"纳税人数", 98},
                                           {"收入", 98},
                                           {kTaxToWithholdFigure, 98},
                                           {kTaxWithheldFigure, 98},
                                           {kTaxStillDueFigure, 98},
                                           {kDeclarableColumn, 98}});
    declareGrid->setObjectName(QStringLiteral("FDeclareViewer"));
    connect(declareGrid, &QTreeWidget::itemClicked, this, &TFrmDeclareMgr::DeclareGridClicked);
    v->addWidget(declareGrid, 1);
    pnlBottom = new QWidget(pnlSent);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* bv = new QVBoxLayout(pnlBottom);
    bv->setContentsMargins(0, 12, 0, 0);
    pnlStreamInfo = new QPushButton(QStringLiteral("导出结果"), pnlBottom);
    pnlStreamInfo->setFlat(true);
    pnlStreamInfo->setCursor(Qt::PointingHandCursor);
    pnlStreamInfo->setStyleSheet(
        QString::fromUtf8("color: #4285F4; text-decoration: underline; border: none;"));
    connect(pnlStreamInfo, &QPushButton::clicked, this, &TFrmDeclareMgr::pnlStreamInfoClick);
    bv->addWidget(pnlStreamInfo, 0, Qt::AlignRight);
    mmoInfo = new QPlainTextEdit(pnlBottom);
    mmoInfo->setObjectName(QStringLiteral("mmoInfo"));
    mmoInfo->setReadOnly(true);
    mmoInfo->setStyleSheet(QString::fromUtf8("background: #F4F6F9; border: 1px solid #ECEDF1;"));
    // The box's height follows the width its text is broken at.
    mmoInfo->installEventFilter(this);
    bv->addWidget(mmoInfo);
    v->addWidget(pnlBottom);
    ApplyMemoHeight();
}

void TFrmDeclareMgr::LayoutTop() {
    const int margin = 20;
    const int arrow = 46;
    const int top = 8;
    const int w = std::max(0, (pnlTop->width() - 2 * margin - 2 * arrow) / 3);
    // A step too narrow for its hint beside the caption grows to put it under the caption, whole.
    int h = 38;
    for (TGuideButton* b : {btnTXBB, btnTXFB, btnSBBBS})
        h = std::max(h, b->HeightForTexts(w));
    if (pnlTop->height() != h + 16)
        pnlTop->setFixedHeight(h + 16);
    btnTXBB->setGeometry(margin, top, w, h);
    btnSplt1->setGeometry(margin + w, top, arrow, h);
    btnTXFB->setGeometry(margin + w + arrow, top, w, h);
    btnSplt2->setGeometry(margin + 2 * w + arrow, top, arrow, h);
    btnSBBBS->setGeometry(margin + 2 * w + 2 * arrow, top,
                          pnlTop->width() - margin - (margin + 2 * w + 2 * arrow), h);
}

void TFrmDeclareMgr::resizeEvent(QResizeEvent* e) {
    Tfrm_ViewBase::resizeEvent(e);
    LayoutTop();
    ApplyMemoHeight();
}

void TFrmDeclareMgr::showEvent(QShowEvent* e) {
    Tfrm_ViewBase::showEvent(e);
    // The view initialises when it first shows. Coming forward again it only catches up with what it
    // was told while hidden: it keeps the clerk's step and spares reading the attached forms' managers
    // again when nothing changed, which a large month makes slow.
    if (!initialised_) {
        initialised_ = true;
        pending_ = TPending::None;
        Initialise();
        return;
    }
    if (pending_ == TPending::None)
        return;
    const bool reload = pending_ == TPending::Reload;
    pending_ = TPending::None;
    DataChanged(reload);
    // The send step on show reads the month as it now stands, as on entering it.
    if (step_ == 3)
        InitDeclarePage(true);
}

void TFrmDeclareMgr::Initialise() {
    LayoutTop();
    SwitchStep(1);
    std::string message;
    if (Ref<IKWO_DeclareRoad> manager = source_->DeclareManager(message)) {
        sdyf_ = manager->GetSDYF();
        lblSDYF->setText(MonthCaption(sdyf_));
        lblSDYF2->setText(MonthCaption(sdyf_));
    } else if (!message.empty()) {
        ShowInfoMessage(message);
    }
    LoadIncomeItems();
    LoadAttachedForms();
    bool withoutDeclaring = false;
    try {
        if (Ref<IStageBridge> bridge = GetStageBridge())
            withoutDeclaring = bridge->CheckSubAppCanUse("22");
    } catch (const std::exception& ex) {
        TraceError(std::string("[TFrmFJMMgr.FormShow]") + ex.what());
    }
    btnSBBBS->setVisible(!withoutDeclaring);
    btnSplt2->setVisible(!withoutDeclaring);
}

void TFrmDeclareMgr::SwitchStep(int step) {
    if (step < 1 || step > 3)
        return;
    step_ = step;
    btnTXBB->SetDown(step == 1);
    btnTXFB->SetDown(step == 2);
    btnSBBBS->SetDown(step == 3);
    pnlFLSDMain->setVisible(step == 1);
    pnlFLSDFB->setVisible(step == 2);
    pnlMain->setVisible(step != 3);
    scrSent->setVisible(step == 3);
    pnlSent->setVisible(step == 3);
}

Ref<IKWO_DeclareRoad> TFrmDeclareMgr::Manager() {
    std::string message;
    Ref<IKWO_DeclareRoad> manager = source_->DeclareManager(message);
    if (!manager && !message.empty())
        ShowInfoMessage(message);
    return manager;
}

// ---- step 1

void TFrmDeclareMgr::LoadIncomeItems() {
    TraceScope scope("TFrmFJMMgr.LoadIncomeItems");
    VSTFLSDGrid->setUpdatesEnabled(false);
    VSTFLSDGrid->clear();
    categories_ = source_->IncomeCategories();
    auto fill = [this](QTreeWidgetItem* row, int c, int i) {
        const TDeclareReportItem& item = categories_[static_cast<size_t>(c)].items[static_cast<size_t>(i)];
        row->setData(0, kRowKind, 1);
        row->setData(0, kRowCategory, c);
        row->setData(0, kRowItem, i);
        row->setText(0, QString::fromStdString(item.name));
        const TDeclareSums sums = item.kind ? item.kind->Sums() : TDeclareSums();
        if (sums.payees != 0) {
            row->setText(1, QStringLiteral("已填写"));
            row->setText(2, QString::number(sums.payees));
            row->setText(3, FormatAmountText(sums.sre));
            row->setText(4, FormatAmountText(sums.ynse));
            row->setText(5, FormatAmountText(sums.ybtse));
            row->setText(6, QStringLiteral("填写  清除数据"));
        } else {
            row->setText(1, QStringLiteral("未填写"));
            row->setText(6, QStringLiteral("填写") + QString(15, ' '));
        }
        for (int col : {2, 3, 4, 5})
            row->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        // Centred, as WordUnderPointer measures the two words.
        row->setTextAlignment(6, Qt::AlignCenter);
        row->setForeground(0, LinkColor());
        row->setForeground(6, LinkColor());
        row->setForeground(1, StatusTextColor(row->text(1)));
    };
    for (int c = 0; c < static_cast<int>(categories_.size()); ++c) {
        const TDeclareCategory& category = categories_[static_cast<size_t>(c)];
        if (!category.Enabled())
            continue;
        if (category.items.size() <= 1 && category.code != "0803") {
            auto* row = new QTreeWidgetItem(VSTFLSDGrid);
            fill(row, c, 0);
            continue;
        }
        auto* group = new QTreeWidgetItem(VSTFLSDGrid);
        group->setData(0, kRowKind, 0);
        group->setData(0, kRowCategory, c);
        group->setText(0, QString::fromStdString(category.name));
        for (int col = 1; col < 7; ++col)
            group->setText(col, QStringLiteral("--"));
        for (int i = 0; i < static_cast<int>(category.items.size()); ++i)
            if (category.items[static_cast<size_t>(i)].enabled)
                fill(new QTreeWidgetItem(group), c, i);
        group->setExpanded(true);
    }
    VSTFLSDGrid->setUpdatesEnabled(true);
}

const TDeclareReportItem* TFrmDeclareMgr::ReportItemOf(QTreeWidgetItem* row) const {
    if (!row || row->data(0, kRowKind).toInt() != 1)
        return nullptr;
    const int c = row->data(0, kRowCategory).toInt();
    const int i = row->data(0, kRowItem).toInt();
    if (c < 0 || c >= static_cast<int>(categories_.size()))
        return nullptr;
    const auto& items = categories_[static_cast<size_t>(c)].items;
    return i >= 0 && i < static_cast<int>(items.size()) ? &items[static_cast<size_t>(i)] : nullptr;
}

void TFrmDeclareMgr::IncomeCellClicked(QTreeWidgetItem* row, int column, const QString& word) {
    const TDeclareReportItem* item = ReportItemOf(row);
    if (!item)
        return;
    const TDeclareReportItem copy = *item;  // the grid is rebuilt under it by a clear
    if (column == 0 || (column == 6 && word == QStringLiteral("填写")))
        DoFillAction(copy);
    else if (column == 6 && word == QStringLiteral("清除数据"))
        DoClearAction(copy);
    VSTFLSDGrid->viewport()->update();
    VSTFLSDFBGrd->viewport()->update();
}

void TFrmDeclareMgr::DoFillAction(const TDeclareReportItem& item) {
    TraceScope scope("TFrmFJMMgr.DoFillAction");
    // A form whose screen has not come opens nothing.
    if (item.funcCode.empty())
        return;
    try {
        source_->OpenFunction(item.funcCode, SetParamValue("", "PrevFuncCode", source_->PrevFuncCode()),
                              this);
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmFJMMgr.DoFillAction]") + e.what());
    }
}

void TFrmDeclareMgr::DoClearAction(const TDeclareReportItem& item) {
    TraceScope scope("TFrmFJMMgr.DoClearAction");
    try {
        Ref<IKWO_DeclareRoad> manager = Manager();
        if (!manager)
            return;
        if (manager->IsDeclared()) {
            ShowInfoMessage("您本月[" + manager->GetSDYF() + "]数据已经申报，不能删除数据！");
            return;
        }
        if (!item.kind || !AskQuestion("确定删除该所得项目数据吗？"))
            return;
        std::string message;
        if (item.kind->ClearMonth(message) == 0) {
            PostDeclareNotify(ViewHandle(this), WM_FJM_DATACHANGED, 1);
            LoadIncomeItems();
        } else {
            ShowInfoMessage(message);
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmFJMMgr.DoClearAction]") + e.what());
    }
}

bool TFrmDeclareMgr::eventFilter(QObject* watched, QEvent* e) {
    if (watched == mmoInfo && e->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(e)->oldSize().width() != mmoInfo->width())
        ApplyMemoHeight();
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        const QPoint at = mouse->position().toPoint();
        if (watched == VSTFLSDGrid->viewport()) {
            QTreeWidgetItem* row = VSTFLSDGrid->itemAt(at);
            const int column = VSTFLSDGrid->columnAt(at.x());
            QString word;
            if (column == 6 && row) {
                const int left = VSTFLSDGrid->header()->sectionViewportPosition(6);
                word = WordUnderPointer(at.x(), row->text(6), left, VSTFLSDGrid->columnWidth(6),
                                        VSTFLSDGrid->fontMetrics());
            }
            const bool link = ReportItemOf(row) && (column == 0 || !word.isEmpty());
            VSTFLSDGrid->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
            if (e->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
                IncomeCellClicked(row, column, word);
        } else if (watched == VSTFLSDFBGrd->viewport()) {
            QTreeWidgetItem* row = VSTFLSDFBGrd->itemAt(at);
            const int column = VSTFLSDFBGrd->columnAt(at.x());
            const bool link = row && (column == 0 || column == 3);
            VSTFLSDFBGrd->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
            if (e->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
                AttachedCellClicked(row, column);
        }
    }
    return Tfrm_ViewBase::eventFilter(watched, e);
}

// ---- step 2

void TFrmDeclareMgr::LoadAttachedForms(bool reload) {
    TraceScope scope("TFrmFJMMgr.LoadAttachedForms");
    forms_ = source_->AttachedForms(reload);
    VSTFLSDFBGrd->clear();
    for (int i = 0; i < static_cast<int>(forms_.size()); ++i) {
        const TAttachedForm& form = forms_[static_cast<size_t>(i)];
        auto* row = new QTreeWidgetItem(VSTFLSDFBGrd);
        row->setData(0, kRowKind, 2);
        row->setData(0, kRowItem, i);
        row->setText(0, QString::fromStdString(form.name));
        row->setText(1, QString::fromStdString(form.stateText));
        row->setText(2, QString::number(form.payees));
        row->setText(3, QStringLiteral("填写"));
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(3, Qt::AlignCenter);
        row->setForeground(0, LinkColor());
        row->setForeground(3, LinkColor());
        row->setForeground(1, StatusTextColor(row->text(1)));
        if (form.stateText == "待完善")
            row->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
    }
    RefreshAttachedHint();
}

void TFrmDeclareMgr::AttachedCellClicked(QTreeWidgetItem* row, int column) {
    if (!row || (column != 0 && column != 3))
        return;
    const int i = row->data(0, kRowItem).toInt();
    if (i < 0 || i >= static_cast<int>(forms_.size()))
        return;
    TDeclareReportItem item;
    item.name = forms_[static_cast<size_t>(i)].name;
    item.funcCode = forms_[static_cast<size_t>(i)].funcCode;
    DoFillAction(item);
}

void TFrmDeclareMgr::RefreshAttachedHint() {
    bool pending = false;
    for (const TAttachedForm& form : forms_)
        pending = pending || !form.canDeclare;
    SetGuideHint(btnTXFB, pending ? QStringLiteral("有附表待完善") : QString());
}

void TFrmDeclareMgr::SetGuideHint(TGuideButton* button, const QString& text) {
    button->SetGuideStyleIndex(text.isEmpty() ? 1 : 0);
    button->SetTextEx(text.isEmpty() ? QString() : "(" + text + ")");
    LayoutTop();
}

void TFrmDeclareMgr::DataChanged(bool reload) {
    if (reload)
        if (Ref<IKWO_DeclareRoad> manager = Manager())
            manager->Init();
    // The forms' rows show their new state as well as the hint.
    LoadAttachedForms(reload);
    LoadIncomeItems();
}

bool TFrmDeclareMgr::event(QEvent* e) {
    if (TDeclareNotifyEvent::Is(e, WM_FJM_DATACHANGED)) {
        const bool reload = static_cast<TDeclareNotifyEvent*>(e)->WParam() == 1;
        // Hidden behind the screen that changed the data, the view catches up when it shows again,
        // once however often it was told.
        if (!isVisible()) {
            if (reload || pending_ == TPending::None)
                pending_ = reload ? TPending::Reload : TPending::Hint;
            return true;
        }
        DataChanged(reload);
        return true;
    }
    if (TDeclareNotifyEvent::Is(e, WM_FJM_GOTOSTAGE)) {
        if (static_cast<TDeclareNotifyEvent*>(e)->WParam() == 3)
            btnSBBBSClick();
        return true;
    }
    if (TDeclareNotifyEvent::Is(e, WM_FJM_RELOAD)) {
        InitDeclarePage(false);
        return true;
    }
    return Tfrm_ViewBase::event(e);
}

// ---- step 3

void TFrmDeclareMgr::btnSBBBSClick() {
    if (pnlSent->isVisible())
        return;
    SwitchStep(3);
    checkMessages_.clear();
    mmoInfo->clear();
    InitDeclarePage(true);
    Ref<ISystemBusinessInfo> business;
    try {
        business = GetSystemBusinessInfo();
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmFJMMgr.btnSBBBSClick]") + e.what());
    }
    if (business && !business->IsInDeclareTime()) {
        const std::string month = business->GetSDYF();
        const std::string text =
            month.size() >= 6 ? month.substr(0, 4) + "年" + month.substr(4, 2) + "月" : month;
        ShowInfoMessage(BeforeDeclarePeriodText(text));
    }
}

void TFrmDeclareMgr::InitDeclarePage(bool full) {
    Ref<IProgressView> progress;
    try {
        progress = GetUIService()->GetProgressView();
    } catch (const std::exception&) {
    }
    const int parts = full ? 3 : 2;
    const int part = 100 / parts;
    if (progress)
        progress->Start("正在初始化申报界面，请稍候...", 100, "进度");
    bool inStage = false;
    auto stage = [&](int low, int high) {
        if (progress) {
            progress->BeginStage(low, high);
            inStage = true;
        }
    };
    auto endStage = [&] {
        if (progress && inStage) {
            progress->EndStage();
            inStage = false;
        }
    };
    try {
        stage(0, part);
        ShowDeclareHead();
        endStage();
        stage(part, 2 * part);
        BuildActionButtons();
        endStage();
        if (full) {
            stage(2 * part, 100);
            BuildDeclareGrid();
            ShowCheckMessages();
            endStage();
        }
    } catch (...) {
        endStage();
        if (progress)
            progress->Finish();
        throw;
    }
    if (progress)
        progress->Finish();
}

void TFrmDeclareMgr::ShowDeclareHead() {
    Ref<IKWO_DeclareRoad> manager = Manager();
    if (!manager)
        return;
    sdyf_ = manager->GetSDYF();
    lbl_NY->setText(MonthCaption(sdyf_));
    Ref<IKWO_DeclareInfo> info = manager->GetCurrentDeclareInfo();
    if (!info)
        return;
    lblRS->setText(QString::number(info->GetSBRS()));
    lblSRZE->setText(FormatAmountText(info->GetSRE()));
    lblYNSE->setText(FormatAmountText(info->GetYNSE()));
    lblYINGKJSE->setText(FormatAmountText(info->GetYINGKJSE()));
    lblSBLX->setText(info->GetSBLX() != 0 ? QStringLiteral("更正申报") : QStringLiteral("正常申报"));
    lblStatus->setText(QString::fromStdString(info->GetStatusText()));
    for (QLabel* label : {lblSBLX, lblStatus}) {
        const QColor colour =
            label == lblSBLX ? DeclareTypeColor(label->text()) : DeclareStateColor(label->text());
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(colour.name()));
    }
}

void TFrmDeclareMgr::BuildActionButtons() {
    for (QPushButton* b : actionButtons_)
        delete b;
    actionButtons_.clear();
    Ref<IKWO_DeclareRoad> manager = Manager();
    Ref<IKWO_DeclareInfo> info = manager ? manager->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
    if (!info)
        return;
    const TDeclareActions actions = info->GetEnabledActions();
    for (int action : {0, 1, 2, 4, 5}) {
        if (!actions.Contains(static_cast<TDeclareAction>(action)))
            continue;
        auto* button = new QPushButton(
            QString::fromStdString(action == 5 ? style_.revokeCaption : std::string(kActionCaptions[action])),
            pnlOperaterRight);
        button->setFixedSize(kButtonWidth, 32);
        // A caption wider than the button at a large font widens it rather than lose its end.
        button->setFixedWidth(std::max(kButtonWidth, button->sizeHint().width()));
        button->setProperty("Tag", action);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QString::fromUtf8(
            "QPushButton { background: #4285F4; color: white; border: none; border-radius: 2px; }"
            "QPushButton:disabled { background: #C0C4CC; }"));
        connect(button, &QPushButton::clicked, this, [this, action] { ActionButtonClick(action); });
        pnlOperaterRight->layout()->addWidget(button);
        actionButtons_.push_back(button);
    }
}

void TFrmDeclareMgr::ActionButtonClick(int action) {
    checkMessages_.clear();
    mmoInfo->clear();
    // No second command while one runs: the buttons come back as they were, unless the command
    // rebuilt them.
    std::vector<std::pair<QPointer<QPushButton>, bool>> states;
    for (QPushButton* b : actionButtons_) {
        states.emplace_back(b, b->isEnabled());
        b->setEnabled(false);
    }
    RunAction(action);
    // A button whose action the record no longer allows (the send of a month just sent) stays disabled
    // until the reload the command asked for takes it away.
    Ref<IKWO_DeclareRoad> manager = Manager();
    Ref<IKWO_DeclareInfo> info = manager ? manager->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
    const TDeclareActions allowed = info ? info->GetEnabledActions() : TDeclareActions();
    for (auto& [button, enabled] : states)
        if (button &&
            std::find(actionButtons_.begin(), actionButtons_.end(), button.data()) != actionButtons_.end())
            button->setEnabled(
                enabled && allowed.Contains(static_cast<TDeclareAction>(button->property("Tag").toInt())));
}

void TFrmDeclareMgr::RunAction(int action) {
    switch (action) {
        case daDeclare:
            DoDeclare();
            break;
        case daFeedback:
            DoFeedBack();
            break;
        case daCancel:
            DoInvalidDeclare();
            break;
        case daStartAmend:
            DoStartAmend();
            break;
        case daRevokeAmend:
            DoRevokeAmend();
            break;
        default:
            ShowInfoMessage("异常申报操作标识。");
    }
}

void TFrmDeclareMgr::EnableActionButton(int action, bool enabled) {
    for (QPushButton* b : actionButtons_)
        if (b->property("Tag").toInt() == action) {
            b->setEnabled(enabled);
            b->update();
        }
}

void TFrmDeclareMgr::PostReload() {
    PostDeclareNotify(ViewHandle(this), WM_FJM_RELOAD, 0);
}

namespace {

bool TokenHeld(IProgressView* progress) {
    Ref<ICAManager> ca = GetCAManager();
    std::string message;
    if (!ca || !ca->CheckToken(progress, message)) {
        ShowInfoMessage(message);
        return false;
    }
    return true;
}

// Whether the declaration period of the income month has begun; false (traced) when it cannot be told.
bool InDeclareTime(const std::string& trace) {
    try {
        return GetSystemBusinessInfo()->IsInDeclareTime();
    } catch (const std::exception& e) {
        TraceError("[" + trace + "]" + e.what());
        return false;
    }
}

// The row of an attached form in the declaration grid, before the style decides whether it may be
// declared.
TDeclareEntry AttachedEntry(const TAttachedForm& form) {
    TDeclareEntry entry;
    entry.isMain = false;
    entry.code = form.funcCode;
    entry.sdxm = form.name;
    entry.nsrs = form.payees;
    return entry;
}

Ref<IProgressView> Progress() {
    try {
        return GetUIService()->GetProgressView();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void TFrmDeclareMgr::DoDeclare() {
    TraceScope scope("TFrmFJMMgr.DoDeclare");
    try {
        Ref<IKWO_DeclareRoad> manager = Manager();
        Ref<IKWO_DeclareInfo> info = manager ? manager->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
        if (!info)
            return;
        if (!style_.summaryName.empty() && SummaryRefusesSend())
            return;
        if (info->GetSBRS() <= 0) {
            ShowInfoMessage(kNothingFilledText);
            return;
        }
        if (!manager->CanDeclare()) {
            ShowErrorRecord("发送申报", manager->GetErrorInfo().get(), "关闭");
            return;
        }
        if (!CurrentAgentCaAccepted())
            return;
        if (ITaxNsrManager* payees = GetTaxNsrManager(); payees && payees->HasCheckResultFile()) {
            const std::string file = payees->GetErrorInfo()->GetErrorMsg();
            if (Ref<IFileHelper> helper = GetUIService()->GetFileHelper())
                helper->ShowFile(file, "结果", kDeclareResultButtons);
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            return;
        }
        Ref<IProgressView> progress = Progress();
        if (!TokenHeld(progress.get()))
            return;
        if (manager->Declare(info.get(), progress.get()) != 0) {
            ShowResultInMemo(manager->GetErrorInfo().get());
        } else if (style_.feedbackCountdown) {
            InitDeclarePage(false);
            ShowResultInMemo(manager->GetErrorInfo().get());
            if (ShowFeedbackWaiting(this) == 1)
                DoFeedBack();
        } else {
            ShowInfoMessage(kDeclarationSentText);
            PostReload();
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmFJMMgr.DoDeclare]") + e.what());
    }
}

void TFrmDeclareMgr::DoFeedBack() {
    TraceScope scope("TFrmFJMMgr.DoFeedBack");
    Ref<IKWO_DeclareRoad> manager = Manager();
    Ref<IKWO_DeclareInfo> info = manager ? manager->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
    if (!info)
        return;
    Ref<IProgressView> progress = Progress();
    if (manager->FeedBack(info.get(), progress.get()) == 0) {
        ShowResultInMemo(manager->GetErrorInfo().get());
        PostReload();
    } else {
        ShowErrorRecord("反馈结果", manager->GetErrorInfo().get(), "关闭");
    }
}

void TFrmDeclareMgr::DoInvalidDeclare() {
    TraceScope scope("TFrmFJMMgr.DoInvalidDeclare");
    Ref<IKWO_DeclareRoad> manager = Manager();
    Ref<IKWO_DeclareInfo> info = manager ? manager->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
    if (!info)
        return;
    // An invalidation throws away a month the bureau accepted, so the clerk agrees to it first, as on
    // the comprehensive step.
    if (!AskQuestion("确定要作废" + MonthCaption(info->GetSDYF()).toStdString() + "的" + source_->Title() +
                     "吗？"))
        return;
    if (!CurrentAgentCaAccepted())
        return;
    Ref<IProgressView> progress = Progress();
    if (!TokenHeld(progress.get()))
        return;
    if (manager->InvalidDeclare(info.get(), progress.get()) != 0)
        ShowResultInMemo(manager->GetErrorInfo().get());
    else
        PostReload();
}

void TFrmDeclareMgr::DoStartAmend() {
    Ref<IKWO_DeclareRoad> manager = Manager();
    Ref<IKWO_DeclareInfo> info = manager ? manager->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
    if (!info)
        return;
    if (manager->StartAmend(info.get(), Progress().get()) != 0) {
        ShowResultInMemo(manager->GetErrorInfo().get());
    } else {
        ShowInfoMessage(style_.amendStarted);
        PostReload();
    }
}

void TFrmDeclareMgr::DoRevokeAmend() {
    Ref<IKWO_DeclareRoad> manager = Manager();
    Ref<IKWO_DeclareInfo> info = manager ? manager->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
    if (!info)
        return;
    if (!style_.revokeQuestion.empty() && !AskQuestion(style_.revokeQuestion))
        return;
    if (manager->RevokeAmend(info.get(), Progress().get()) == 0) {
        ShowErrorRecord("撤销更正", manager->GetErrorInfo().get(), "关闭");
        source_->Reset();
        PostDeclareNotify(ViewHandle(this), WM_FJM_DATACHANGED, 1);
        PostReload();
    } else {
        ShowResultInMemo(manager->GetErrorInfo().get());
    }
}

void TFrmDeclareMgr::ShowResultInMemo(IErrorInfo* error) {
    std::string text;
    if (error) {
        const int code = error->GetErrorCode();
        if (code == 1 || code == -1) {
            text = error->GetErrorMsg();
        } else if (code == 2) {
            const std::string file = error->GetErrorMsg();
            try {
                text = LoadStringFromFile(file);
            } catch (const std::exception& e) {
                TraceError(std::string("[TFrmFJMMgr.ShowResultInMemo]") + e.what());
            }
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    }
    mmoInfo->setPlainText(QString::fromStdString("【" + source_->ReportName() + "】反馈结果：\n" + text));
    ApplyMemoHeight();
}

void TFrmDeclareMgr::ApplyMemoHeight() {
    if (mmoInfo->toPlainText().isEmpty()) {
        pnlBottom->setFixedHeight(1);
        mmoInfo->hide();
        pnlStreamInfo->hide();
        return;
    }
    mmoInfo->show();
    pnlStreamInfo->show();
    // Four tenths of the step below its head, and more where the answer needs it to show whole (a low
    // screen's four tenths are a line or two): the step then scrolls down to it, the list keeping its
    // caption and two rows above it.
    const int inner = scrSent->viewport()->height() - 22 - 95;
    const int given = std::max(120, inner * 4 / 10 - 12);
    const QMargins margins = pnlBottom->layout()->contentsMargins();
    const int whole = margins.top() + margins.bottom() + pnlStreamInfo->sizeHint().height() +
                      pnlBottom->layout()->spacing() + HeightForText(*mmoInfo);
    // The list's caption, two rows and the scroll bar under them where it shows.
    const QScrollBar* sideways = declareGrid->horizontalScrollBar();
    declareGrid->setMinimumHeight(declareGrid->header()->sizeHint().height() + 2 * 36 +
                                  2 * declareGrid->frameWidth() +
                                  (sideways->isVisible() ? sideways->sizeHint().height() : 0));
    pnlBottom->setFixedHeight(std::max(given, whole));
}

QTreeWidgetItem* TFrmDeclareMgr::AddDeclareRow(QTreeWidgetItem* parent, const TDeclareEntry& entry,
                                               bool hasChildren) {
    auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(declareGrid);
    row->setData(0, kRowKind, QString::fromStdString(entry.code));
    row->setText(0, QString::fromStdString(entry.sdxm));
    const bool figures = !hasChildren || entry.totals;
    row->setText(1, figures ? QString::number(entry.nsrs) : QString());
    const Amount values[] = {entry.sums.sre, entry.sums.yingkjse, entry.sums.ykjse, entry.sums.ybtse};
    for (int c = 2; c <= 5; ++c) {
        QString text;
        if (!entry.isMain)
            text = QStringLiteral("--");
        else if (figures)
            text = FormatAmountText(values[c - 2]);
        row->setText(c, text);
        row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    if (!entry.declareText.empty())
        row->setText(6, QString::fromStdString(entry.declareText));
    else
        row->setText(6, entry.isMain && hasChildren
                            ? QStringLiteral("--")
                            : (entry.canDeclare ? QStringLiteral("是") : QStringLiteral("否")));
    if (!style_.summaryName.empty()) {
        const QString text = row->text(6);
        row->setForeground(6, text == QStringLiteral("是")   ? QColor(0x31, 0xC3, 0x7C)
                              : text == QStringLiteral("否") ? QColor(0xFC, 0x55, 0x41)
                                                             : QColor(0x33, 0x33, 0x33));
        row->setData(0, kRowCategory, QString::fromStdString(entry.problems));
    }
    if (!entry.code.empty())
        row->setForeground(0, LinkColor());
    return row;
}

void TFrmDeclareMgr::BuildDeclareGrid() {
    entries_.clear();
    if (style_.summaryName.empty()) {
        BuildDeclareEntries();
        BuildAttachedEntries();
    } else {
        BuildSummaryEntries();
    }
    declareGrid->setUpdatesEnabled(false);
    declareGrid->clear();
    std::function<void(QTreeWidgetItem*, const TDeclareEntry&)> add = [&](QTreeWidgetItem* parent,
                                                                          const TDeclareEntry& entry) {
        QTreeWidgetItem* row = AddDeclareRow(parent, entry, !entry.children.empty());
        for (const TDeclareEntry& child : entry.children)
            add(row, child);
        row->setExpanded(true);
    };
    for (const TDeclareEntry& entry : entries_)
        add(nullptr, entry);
    declareGrid->setUpdatesEnabled(true);
}

void TFrmDeclareMgr::BuildSummaryEntries() {
    Ref<IKWO_DeclareRoad> manager = Manager();
    if (!manager)
        return;
    Ref<IKWO_DeclareInfo> info = manager->GetCurrentDeclareInfo();
    const bool inTime = InDeclareTime("Tfrm_YKYJReportDeclare.InitNodeItems");
    // The problems are looked for only while the month may be sent.
    const bool sending = info && info->GetEnabledActions().Contains(daDeclare);
    auto leafText = [inTime](const TDeclareEntry& e) -> std::string {
        if (!inTime || !e.canDeclare)
            return "否";
        return e.nsrs > 0 ? "是" : "--";
    };
    auto fromItem = [&](const TDeclareReportItem& item) {
        TDeclareEntry e;
        e.code = item.funcCode;
        e.sdxm = item.name;
        e.canDeclare = true;
        if (item.kind) {
            e.sums = item.kind->Sums();
            e.nsrs = e.sums.payees;
            if (sending)
                e.problems = item.kind->Problems();
        }
        e.declareText = leafText(e);
        return e;
    };
    TDeclareEntry top;
    top.sdxm = style_.summaryName;
    top.totals = true;
    top.canDeclare = true;
    top.nsrs = info ? info->GetSBRS() : 0;
    auto addUp = [&top](const TDeclareEntry& e) {
        top.sums.sre += e.sums.sre;
        top.sums.yingkjse += e.sums.yingkjse;
        top.sums.ykjse += e.sums.ykjse;
        top.sums.ybtse += e.sums.ybtse;
        top.canDeclare = top.canDeclare && e.canDeclare;
        top.problems += e.problems;
    };
    categories_ = source_->IncomeCategories();
    for (const TDeclareCategory& category : categories_) {
        if (!category.Enabled())
            continue;
        int enabled = 0;
        for (const TDeclareReportItem& item : category.items)
            enabled += item.enabled ? 1 : 0;
        if (enabled <= 1 && category.code != "0803") {
            for (const TDeclareReportItem& item : category.items)
                if (item.enabled) {
                    top.children.push_back(fromItem(item));
                    addUp(top.children.back());
                }
            continue;
        }
        TDeclareEntry group;
        group.sdxm = category.name;
        group.totals = false;
        group.canDeclare = true;
        group.declareText = "--";
        for (const TDeclareReportItem& item : category.items) {
            if (!item.enabled)
                continue;
            group.children.push_back(fromItem(item));
            const TDeclareEntry& child = group.children.back();
            group.canDeclare = group.canDeclare && child.canDeclare;
            group.problems += child.problems;
            addUp(child);
        }
        top.children.push_back(std::move(group));
    }
    top.declareText = inTime && top.canDeclare && top.nsrs > 0 ? "是" : "否";
    entries_.push_back(std::move(top));
    forms_ = source_->AttachedForms(false);
    for (const TAttachedForm& form : forms_) {
        TDeclareEntry entry = AttachedEntry(form);
        entry.canDeclare = form.canDeclare;
        if (sending && !form.canDeclare)
            entry.problems = form.checkMessage;
        entry.declareText = inTime && entry.canDeclare ? "是" : "否";
        entries_.push_back(std::move(entry));
    }
    for (const TDeclareEntry& entry : entries_)
        if (!entry.problems.empty())
            checkMessages_ << QString::fromStdString(entry.problems).trimmed();
}

bool TFrmDeclareMgr::SummaryRefusesSend() {
    std::string lines;
    for (int i = 0; i < declareGrid->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = declareGrid->topLevelItem(i);
        if (row->text(6) != QStringLiteral("是"))
            lines += row->text(0).toStdString() + "不可申报，请填写完整。\r\n";
    }
    if (lines.empty())
        return false;
    ShowInfoMessage(lines);
    return true;
}

void TFrmDeclareMgr::BuildDeclareEntries() {
    Ref<IKWO_DeclareRoad> manager = Manager();
    if (!manager)
        return;
    const bool declared = manager->IsDeclared();
    const bool inTime = InDeclareTime("TFrmFJMMgr.BuildDeclareEntries");
    categories_ = source_->IncomeCategories();
    for (const TDeclareCategory& category : categories_) {
        if (!category.Enabled())
            continue;
        TDeclareEntry main;
        main.sdxm = category.name;
        int enabled = 0;
        for (const TDeclareReportItem& item : category.items) {
            if (!item.enabled)
                continue;
            ++enabled;
            if (!item.kind)
                continue;
            TDeclareEntry child;
            child.code = item.funcCode;
            child.sdxm = item.kind->Title();
            child.sums = item.kind->Sums();
            child.nsrs = child.sums.payees;
            child.canDeclare = false;
            bool abnormal = false;
            if (!declared) {
                std::vector<TAbnormalPayee> payees;
                if (item.kind->AbnormalPayees(payees) != 0) {
                    checkMessages_ << QString::fromStdString("查询【" + child.sdxm +
                                                             "】非正常人员异常，请联系服务提供商。");
                    abnormal = true;
                } else if (!payees.empty()) {
                    checkMessages_ << QString::fromStdString(
                        item.kind->IsLabour()
                            ? "所得项目【" + child.sdxm +
                                  "】存在以下非正常人员记录或任职受雇从业类型不可填写对应劳务报酬，请修改。"
                            : "所得项目【" + child.sdxm + "】存在以下非正常人员记录，请修改。");
                    for (const TAbnormalPayee& p : payees)
                        checkMessages_
                            << QString::fromStdString("姓名【" + p.name + "】证照类型【" + p.documentKind +
                                                      "】证照号码【" + p.number + "】。");
                    abnormal = true;
                }
            }
            if (!abnormal)
                child.canDeclare = inTime;
            main.children.push_back(std::move(child));
        }
        if (enabled == 0)
            continue;
        if (enabled > 1 || category.code == "0803") {
            if (!main.children.empty())
                entries_.push_back(std::move(main));
        } else if (enabled == 1 && !main.children.empty()) {
            entries_.push_back(std::move(main.children.front()));
        }
    }
}

void TFrmDeclareMgr::BuildAttachedEntries() {
    const bool inTime = InDeclareTime("TFrmFJMMgr.BuildAttachedEntries");
    forms_ = source_->AttachedForms(false);
    for (const TAttachedForm& form : forms_) {
        TDeclareEntry entry = AttachedEntry(form);
        entry.canDeclare = inTime && form.canDeclare;
        if (!entry.canDeclare && inTime) {
            checkMessages_ << QString::fromStdString(form.name + "填写校验结果如下：")
                           << QString::fromStdString(form.checkMessage);
        }
        entries_.push_back(std::move(entry));
    }
}

void TFrmDeclareMgr::ShowCheckMessages() {
    Ref<IKWO_DeclareRoad> manager = Manager();
    Ref<IKWO_DeclareInfo> info = manager ? manager->GetCurrentDeclareInfo() : Ref<IKWO_DeclareInfo>();
    const QString heading = QString::fromStdString("【" + source_->ReportName() + "】反馈结果：");
    if (!style_.summaryName.empty()) {
        // Every row's problems, then whatever the bureau answered for the month, under the month.
        if (!checkMessages_.isEmpty())
            checkMessages_.prepend(QString::fromStdString("【" + source_->ReportName() + "】校验结果："));
        const std::string month = info ? info->GetSDYF() : std::string();
        const QString monthLine = QString::fromStdString(
            month.size() >= 6 ? "所得月份：" + month.substr(0, 4) + "年" + month.substr(4, 2) + "月" : month);
        for (const std::string& answer :
             {info ? info->GetSBFKXX() : std::string(), info ? info->GetKKFKXX() : std::string()})
            if (!answer.empty())
                checkMessages_ << heading << monthLine << QString::fromStdString(answer);
    } else if (info && manager->IsDeclared()) {
        if (info->GetZFBZ() != 2) {
            if (info->GetKKFKBZ() != 0)
                checkMessages_ << heading << QString::fromStdString(info->GetKKFKXX());
            else if (info->GetSBFKBZ() != 5)
                checkMessages_ << heading << QString::fromStdString(info->GetSBFKXX());
        }
    } else if (info) {
        if (checkMessages_.isEmpty()) {
            if (info->GetSBBZ() == 1 && info->GetSBFKBZ() == 4)
                checkMessages_ << heading << QString::fromStdString(info->GetSBFKXX());
        } else {
            checkMessages_.prepend(QString::fromStdString("【" + source_->ReportName() + "】校验结果："));
            EnableActionButton(daDeclare, false);
        }
    }
    mmoInfo->setPlainText(checkMessages_.join('\n'));
    ApplyMemoHeight();
}

void TFrmDeclareMgr::DeclareGridClicked(QTreeWidgetItem* row, int column) {
    if (!row)
        return;
    const QString problems = style_.summaryName.empty() ? QString() : row->data(0, kRowCategory).toString();
    if (column != 0 || row->data(0, kRowKind).toString().isEmpty()) {
        if (!problems.isEmpty()) {
            mmoInfo->appendPlainText(row->text(0) + QStringLiteral("存在的问题：") + problems.trimmed());
            ApplyMemoHeight();
        }
        return;
    }
    const std::string code = row->data(0, kRowKind).toString().toStdString();
    if (code.empty())
        return;
    source_->OpenFunction(code, "", this);
}

void TFrmDeclareMgr::pnlStreamInfoClick() {
    const QString text = mmoInfo->toPlainText();
    if (text.isEmpty())
        return;
    Ref<IUIService> ui = GetUIService();
    std::string file;
    if (!ui || !ui->SaveFileDialog(file, "导出", ".txt", "文本文件(*.txt)|*.txt"))
        return;
    try {
        WriteWholeFile(file, text.toStdString());
    } catch (const FileWriteError& e) {
        ui->ShowInfo(kFileSaveFailureText + std::string(e.what()));
        return;
    }
    // The folder is shown by the desktop's own file manager: no program is started by name.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file)).absolutePath()));
    ui->ShowInfo(kFileSavedText);
}

}  // namespace kwo::ui
