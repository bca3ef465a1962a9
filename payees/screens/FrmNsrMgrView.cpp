#include "payees/screens/FrmNsrMgrView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "payees/screens/FrmAddSFZYCRYView.h"
#include "payees/screens/FrmNotice.h"
#include "payees/screens/FrmNsrEditView.h"
#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/kit/WrapRow.h"
#include "ui/views/FrmColumnSet.h"
#include "ui/views/RangeFields.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/SearchBar.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/ViewServices.h"

namespace kwo::payeescreens {

namespace {

const QDate kMinDate(100, 1, 1);
const QDate kMaxDate(9999, 12, 31);

// Runs a handler as the screen's handlers run: traced, and an exception logged and swallowed.
template <class F>
void Guarded(const char* name, F&& body) {
    RunTraced(std::string("TfrmNsrMgrView.") + name, std::forward<F>(body));
}

// The frame's portal kind; empty without a platform bridge.
std::string PortalKind() {
    try {
        Ref<IStageBridge> bridge = GetStageBridge();
        return bridge ? bridge->GetMicroPortalInfo() : std::string();
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmNsrMgrView.PortalKind]") + e.what());
        return {};
    }
}

bool Chosen(const ui::TKWOComboBox* combo) {
    const QString text = combo->currentText().trimmed();
    return !text.isEmpty() && text != kChoosePrompt;
}

void FillCombo(ui::TKWOComboBox* combo, const QString& lines) {
    combo->clear();
    combo->SetItemsText(lines);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

QPushButton* ToolButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QToolButton* MenuButton(const QString& caption, const char* name, QMenu* menu, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption + QStringLiteral(" ▾"));
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

TfrmNsrMgrView::TfrmNsrMgrView(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    setObjectName(QStringLiteral("frmNsrMgrView"));
    setWindowTitle(QStringLiteral("人员信息采集"));
    tmFormInit.setSingleShot(true);
    tmFormInit.setInterval(100);
    connect(&tmFormInit, &QTimer::timeout, this, [this] { DoOnTimeShowView(); });
    BuildLayout();
    Guarded("FormCreate", [this] {
        manager_ = Ref<ITaxNsrManager>(ui::GetTaxNsrManager());
        BuildGrid();
        if (manager_)
            manager_->GetQueryCondition()->SetSFWJR(0);
        tabGroups->setCurrentIndex(0);
    });
}

TfrmNsrMgrView::~TfrmNsrMgrView() {
    Guarded("FormDestroy", [this] {
        delete grid_;
        grid_ = nullptr;
        manager_ = nullptr;
    });
}

void TfrmNsrMgrView::BuildLayout() {
    QPalette face = palette();
    face.setColor(QPalette::Window, Qt::white);
    setPalette(face);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "QToolButton::menu-indicator { image: none; width: 0px; }"
        "QLabel { color: #333333; font-size: 13px; }"
        "QLabel#lblTip { background: #fff7e6; color: #c26a00; padding: 6px 12px; }"
        "QLabel#lblTitle { font-size: 18px; font-weight: bold; }"
        "QLabel#lblNotice { background: #eef4fc; color: #2f6fc4; padding: 8px 4px; }"
        "QPushButton, QToolButton { background: #ffffff; border: 1px solid #d0d7e2; border-radius: 4px;"
        " padding: 5px 14px; color: #333333; font-size: 13px; }"
        "QPushButton:hover, QToolButton:hover { border-color: #4a90e2; color: #2f6fc4; }"
        "QPushButton#btnAdd, QPushButton#btnQuery { background: #2f80ed; color: #ffffff; border-color: "
        "#2f80ed; }"
        "QPushButton:checked { background: #e8f1fd; border-color: #4a90e2; }"
        "QPushButton:disabled, QToolButton:disabled { color: #b0b0b0; }"));

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* main = new QVBoxLayout;
    main->setContentsMargins(12, 0, 12, 8);
    main->setSpacing(8);
    outer->addLayout(main, 1);
    BuildTitle(main);
    BuildTools(main);
    BuildSearch(main);
    BuildGroupsAndGrid(main);
    BuildPageBar(main);

    lblNotice = new QLabel(QStringLiteral("功\n能\n说\n明"), this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setCursor(Qt::PointingHandCursor);
    lblNotice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblNotice->setFixedWidth(28);
    lblNotice->hide();
    lblNotice->installEventFilter(this);
    outer->addWidget(lblNotice);
}

void TfrmNsrMgrView::BuildTitle(QVBoxLayout* main) {
    lblTip = new QLabel(this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setWordWrap(true);
    main->addWidget(lblTip);

    // The month, the title and the counts wrap rather than cut one another on a narrow page.
    auto* title = new ui::TWrapRow(nullptr, 16);
    lblSDYF = new QLabel(this);
    lblSDYF->setObjectName(QStringLiteral("lblSDYF"));
    lblSDYF->setToolTip(QStringLiteral("月份请到首页设置"));
    auto* lblTitle = new QLabel(QStringLiteral("人员信息采集"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    title->addWidget(lblSDYF);
    title->addWidget(lblTitle);
    auto count = [this, title](const QString& caption, const char* name, QLabel*& label) {
        auto* group = new QWidget(this);
        auto* line = new QHBoxLayout(group);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new QLabel(caption, group));
        label = new QLabel(QStringLiteral("0"), group);
        label->setObjectName(QLatin1String(name));
        label->setStyleSheet(QStringLiteral("color: #2f80ed; font-weight: bold;"));
        line->addWidget(label);
        line->addWidget(new QLabel(QStringLiteral(" 人"), group));
        title->addWidget(group);
    };
    count(QStringLiteral("总人数："), "lblTotal", lblTotal);
    count(QStringLiteral("本月新增："), "lblIncrease", lblIncrease);
    count(QStringLiteral("本月减少："), "lblDecrease", lblDecrease);
    lblTotal->setToolTip(
        QStringLiteral("总人数是指在职的境内人员和境外人员的合计人数，不包括离职（非正常）人员"));
    main->addLayout(title);
}

void TfrmNsrMgrView::BuildTools(QVBoxLayout* main) {
    // Tool bar: its buttons wrap onto a second row rather than cut their captions on a narrow page.
    auto* tools = new ui::TWrapRow;
    btnAdd = ToolButton(QStringLiteral("添加"), "btnAdd", this);
    auto* mnuImport = new QMenu(this);
    QAction* actImportFile = mnuImport->addAction(QStringLiteral("导入文件"));
    QAction* actTemplate = mnuImport->addAction(QStringLiteral("模板下载"));
    btnImport = MenuButton(QStringLiteral("导入"), "btnImport", mnuImport, this);
    btnSubmit = ToolButton(QStringLiteral("报送"), "btnSubmit", this);
    btnFeedback = ToolButton(QStringLiteral("获取反馈"), "btnFeedback", this);
    btnSync = ToolButton(QStringLiteral("同步人员"), "btnSync", this);
    auto* mnuExport = new QMenu(this);
    QAction* actExportSelected = mnuExport->addAction(QStringLiteral("选中人员"));
    QAction* actExportAll = mnuExport->addAction(QStringLiteral("全部人员"));
    btnExport = MenuButton(QStringLiteral("导出"), "btnExport", mnuExport, this);
    btnSearch = ToolButton(QString::fromUtf8(ui::kUnfoldSearchCaption), "btnSearch", this);
    mnuMore = new QMenu(this);
    actModify = mnuMore->addAction(QStringLiteral("修改"));
    actDelete = mnuMore->addAction(QStringLiteral("删除"));
    actBatch = mnuMore->addAction(QStringLiteral("批量修改"));
    actCopied = mnuMore->addAction(QStringLiteral("查询已复制人员"));
    actColumns = mnuMore->addAction(QStringLiteral("自定义显示列"));
    actHide = mnuMore->addAction(QStringLiteral("隐藏非正常人员"));
    actShow = mnuMore->addAction(QStringLiteral("显示非正常人员"));
    actSpecial = mnuMore->addAction(QStringLiteral("特殊情形处理"));
    actModify->setVisible(false);
    btnMore = MenuButton(QStringLiteral("更多操作"), "btnMore", mnuMore, this);
    for (QWidget* w : std::initializer_list<QWidget*>{btnAdd, btnImport, btnSubmit, btnFeedback, btnSync,
                                                      btnExport, btnSearch, btnMore})
        tools->addWidget(w);
    main->addLayout(tools);

    auto action = [this](std::function<void(TfrmNsrMgrView&)> TNsrListActions::*hook) {
        return [this, hook] {
            if (actions_.*hook)
                (actions_.*hook)(*this);
        };
    };
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddNSR(); });
    connect(actImportFile, &QAction::triggered, this, action(&TNsrListActions::ImportFile));
    connect(actTemplate, &QAction::triggered, this, action(&TNsrListActions::DownloadTemplate));
    connect(btnSubmit, &QPushButton::clicked, this, action(&TNsrListActions::Submit));
    connect(btnFeedback, &QPushButton::clicked, this, action(&TNsrListActions::FetchFeedback));
    connect(btnSync, &QPushButton::clicked, this, action(&TNsrListActions::SyncPersons));
    connect(actExportSelected, &QAction::triggered, this, action(&TNsrListActions::ExportSelected));
    connect(actExportAll, &QAction::triggered, this, action(&TNsrListActions::ExportAll));
    connect(actModify, &QAction::triggered, this, [this] { ModifyNSR(); });
    connect(actDelete, &QAction::triggered, this, [this] { DeleteNSR(); });
    connect(actBatch, &QAction::triggered, this, action(&TNsrListActions::BatchModify));
    connect(actColumns, &QAction::triggered, this, [this] { SetDisplayColumns(); });
    connect(actCopied, &QAction::triggered, this, [this] { QueryCopied(); });
    connect(actHide, &QAction::triggered, this, [this] { HideAbnormal(); });
    connect(actShow, &QAction::triggered, this, [this] { ShowAbnormal(); });
    connect(actSpecial, &QAction::triggered, this, [this] { SpecialCase(); });
}

void TfrmNsrMgrView::BuildSearch(QVBoxLayout* main) {
    // Search panel.
    ui::TSearchBarLook look;
    using ui::TSearchFieldKind;
    auto text = [](const char* caption, const char* name) {
        return ui::TSearchField{.caption = QString::fromUtf8(caption), .name = name, .maxLength = 0};
    };
    auto choice = [](const char* caption, const char* name, bool hidden = false) {
        return ui::TSearchField{.kind = TSearchFieldKind::Choice,
                                .caption = QString::fromUtf8(caption),
                                .name = name,
                                .hidden = hidden};
    };
    auto check = [](const char* caption) {
        return ui::TSearchField{
            .kind = TSearchFieldKind::Check, .caption = QString::fromUtf8(caption), .hidden = true};
    };
    auto dates = [this](QWidget* bar) {
        auto* line = new QHBoxLayout;
        dtpGXSJ_Q = new ui::TWendrixDateEdit(bar);
        dtpGXSJ_Q->setObjectName(QStringLiteral("dtpGXSJ_Q"));
        dtpGXSJ_Z = new ui::TWendrixDateEdit(bar);
        dtpGXSJ_Z->setObjectName(QStringLiteral("dtpGXSJ_Z"));
        ui::AddRangeFields(line, bar, {}, dtpGXSJ_Q, dtpGXSJ_Z);
        return line;
    };
    // The hidden fields are part of the condition only.
    look.fields = {
        text("工号:", "edtGH"),
        text("姓名:", "edtXM"),
        text("纳税人识别号:", "edtNSRSBH"),
        choice("证照类型:", "cbbZZLX", true),
        text("证照号码:", "edtZZHM"),
        choice("人员状态:", "cbbNSRZT"),
        choice("身份验证状态:", "cbbRZZT"),
        choice("报送状态:", "cbbSBZT"),
        choice("是否残孤烈:", "cbbSFCJLSGL"),
        choice("是否股东、投资者:", "cbbSFGDTZZ", true),
        choice("任职受雇从业类型:", "cbbSFGY"),
        check("本月无收入"),
        check("本月无税款"),
        check("上月无收入"),
        check("上月无税款"),
        // Last, so that the fields before it go into the members at once; the check boxes before it
        // are hidden, so the tab order is the shown one.
        {.kind = TSearchFieldKind::Custom, .caption = QStringLiteral("更新时间:"), .span = 2, .make = dates}};
    look.arrange = ui::TSearchBarArrange::Grid;
    look.kitFields = true;
    look.fieldHeight = 30;
    // Narrower on a small screen rather than cut the captions beside it.
    look.fieldMinWidth = 80;
    look.margins = QMargins(8, 8, 8, 8);
    look.spacing = 8;
    look.name = "pnlSearch";
    look.styleSheet = "QWidget#pnlSearch { background: #f7f9fc; }";
    look.searchName = "btnQuery";
    look.resetName = "btnReset";
    auto* search = new ui::TSearchBar(look, this);
    search->UseToggle(btnSearch);
    pnlSearch = search;
    search->Into(edtGH, edtXM, edtNSRSBH, cbbZZLX, edtZZHM, cbbNSRZT, cbbRZZT, cbbSBZT, cbbSFCJLSGL,
                 cbbSFGDTZZ, cbbSFGY, chbBYWSR, chbBYWSK, chbSYWSR, chbSYWSK);
    btnQuery = search->SearchButton();
    btnReset = search->ResetButton();
    main->addWidget(pnlSearch);
    connect(search, &ui::TSearchBar::Searched, this, [this] { LoadData(true); });
    connect(search, &ui::TSearchBar::Cleared, this, [this] { ClearQueryCondition(); });
}

void TfrmNsrMgrView::BuildGroupsAndGrid(QVBoxLayout* main) {
    tabGroups = new QTabBar(this);
    tabGroups->setObjectName(QStringLiteral("tabGroups"));
    tabGroups->addTab(QStringLiteral("境内人员"));
    tabGroups->addTab(QStringLiteral("境外人员"));
    tabGroups->setExpanding(false);
    main->addWidget(tabGroups);
    connect(tabGroups, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            SwitchGroup(index);
    });

    pnlGrid = new QWidget(this);
    pnlGrid->setObjectName(QStringLiteral("pnlGrid"));
    pnlGrid->setLayout(new QVBoxLayout);
    pnlGrid->layout()->setContentsMargins(0, 0, 0, 0);
    main->addWidget(pnlGrid, 1);
}

void TfrmNsrMgrView::BuildPageBar(QVBoxLayout* main) {
    auto* pages = new ui::TWrapRow;
    btnPagePre = ToolButton(QStringLiteral("上一页"), "btnPagePre", this);
    btnPageNext = ToolButton(QStringLiteral("下一页"), "btnPageNext", this);
    lblPage = new QLabel(QStringLiteral("0/0"), this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblRecords = new QLabel(QStringLiteral("共0条记录"), this);
    lblRecords->setObjectName(QStringLiteral("lblRecords"));
    edtPageSize = new ui::TKWOEdit(this);
    edtPageSize->setObjectName(QStringLiteral("edtPageSize"));
    edtPageSize->setFixedSize(70, 28);
    btnNextStep = ToolButton(QStringLiteral("下一步，报表填写"), "btnNextStep", this);
    pages->addWidget(btnPagePre);
    pages->addWidget(lblPage);
    pages->addWidget(btnPageNext);
    pages->addWidget(lblRecords);
    pages->addWidget(new QLabel(QString::fromUtf8(ui::kPageSizeCaption), this));
    pages->addWidget(edtPageSize);
    pages->addWidget(btnNextStep);
    main->addLayout(pages);
    connect(btnPagePre, &QPushButton::clicked, this, [this] { PriorPage(); });
    connect(btnPageNext, &QPushButton::clicked, this, [this] { NextPage(); });
    connect(edtPageSize, &QLineEdit::textEdited, this, [this] { PageSizeChanged(); });
    connect(edtPageSize, &QLineEdit::editingFinished, this, [this] { PageSizeLeft(); });
    connect(btnNextStep, &QPushButton::clicked, this, [this] { NextStep(); });
}

void TfrmNsrMgrView::BuildGrid() {
    grid_ = new ui::TVSTGridViewer(pnlGrid);
    pnlGrid->layout()->addWidget(grid_->Frame());
    auto& ev = grid_->Events();
    ev.OnDblClick = [this](IInterface*, int) {
        ModifyNSR();
        RefreshCounts();
    };
    ev.OnCompare = [](const PropValue& a, const PropValue& b, const std::string& prop) {
        if (prop != "GH")
            return 0;
        auto text = [](const PropValue& v) {
            const auto* s = std::get_if<std::string>(&v);
            return s ? *s : std::string();
        };
        Ref<IBaseFuncs> base = GetBaseFuncs();
        return base ? base->CompareJobNumber(text(a), text(b)) : 0;
    };
    ev.OnClick = [this](IInterface* row, int) {
        ui::TVSTColumn* column = grid_->GetFocusedColumn();
        if (auto payee = Query<INsrItem>(row); payee && column)
            CellClicked(payee.get(), column->PropName);
    };
    ev.OnGetText = [this](IInterface*, IInterface* row, QString& text, int column, int) {
        ui::TVSTColumn* c = grid_->Columns().GetItem(column);
        auto payee = Query<INsrItem>(row);
        if (c && payee && manager_ && !c->PropName.isEmpty())
            text = Q(manager_->GetDisplayText(payee.get(), c->PropName.toStdString()));
    };
    ev.OnSort = [this](ui::TVSTColumn& column, bool ascending) { SortColumn(column, ascending); };
    grid_->SetStyle(4);
    grid_->Options().ShowFooter = false;
    grid_->Options().FooterHeight = 0;
    grid_->Options().MultiSelect = true;
    grid_->Options().ShowSelectAll = true;
    grid_->ApplyOptions();
}

void TfrmNsrMgrView::showEvent(QShowEvent* event) {
    Tfrm_CustomedViewer::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    Guarded("FormShow", [this] {
        const std::string message = InitForm();
        if (!message.empty())
            ui::ShowInfoMessage(message);
        Ref<ISysConfig> sys = GetSysConfig();
        std::string qzsbbs;
        try {
            qzsbbs = GetXTCSCodeDict()->GetQZSBBS();
        } catch (const std::exception&) {
        }
        if (!sys->CanSBIfNotSFYZ())
            lblTip->setText(
                QStringLiteral("温馨提示：身份验证状态为“验证不通过”和“待验证”的人员不能进行申报操作，"
                               "请及时进行“报送”和“获取反馈”。"));
        else if (qzsbbs == "Y")
            lblTip->setText(QStringLiteral(
                "温馨提示：身份验证状态为“待验证”的人员不能进行申报操作，请及时进行“报送”和“获取反馈”。"));
        else
            lblTip->setText(QStringLiteral("温馨提示：请及时报送新增和修改的人员。"));
    });
}

std::string TfrmNsrMgrView::InitForm() {
    std::string result;
    Guarded("InitForm", [this, &result] {
        const bool hide = GetUserConfig()->GetHideNsr();
        actShow->setVisible(hide);
        actHide->setVisible(!hide);
        actCopied->setVisible(false);
        actBatch->setVisible(true);
        InitControlsValue();
        Ref<IBaseFuncs> base = GetBaseFuncs();
        const std::string month = GetSystemBusinessInfo()->GetSDYF();
        lblSDYF->setText(Q(base->FormatDateStr(month, "yyyy年MM月")));
        if (!manager_) {
            result = kPayeeManagerUnavailableText;
            return;
        }
        manager_->SetIncomeMonth(month);
        std::string params;
        if (manager_->Init(params, GetUIService()->GetProgressView().get()) != 0) {
            result = manager_->GetErrorInfo()->GetErrorMsg();
            return;
        }
        InitColumns();
        const bool xsb2 = PortalKind() == "XSB2";
        if (xsb2)
            for (QWidget* w : std::initializer_list<QWidget*>{chbBYWSR, chbBYWSK, chbSYWSR, chbSYWSK})
                w->show();
        lblNotice->show();
        tmFormInit.start();
    });
    return result;
}

void TfrmNsrMgrView::DoOnTimeShowView() {
    tmFormInit.stop();
    setEnabled(false);
    Guarded("DoOnTimeShowView", [this] {
        try {
            GetJZDZCodeDict()->GetProvincesNameList();
        } catch (const std::exception&) {
        }
        std::string verify;
        try {
            verify = GetXTCSCodeDict()->GetGZ_SFYZCXKG();
        } catch (const std::exception&) {
        }
        if (verify == "Y")
            GetIdentityVerifyResult();
        LoadData(true);
        ShowNoticeForm(true);
        ShowRYDJTips();
        ShowSFZ15Tips();
    });
    setEnabled(true);
}

void TfrmNsrMgrView::InitControlsValue() {
    Guarded("InitControlsValue", [this] {
        const bool foreign = manager_ && manager_->GetQueryCondition()->GetSFWJR() != 0;
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        FillCombo(cbbZZLX,
                  FormatChoiceList(foreign ? kinds->GetForeignKindNames() : kinds->GetDomesticKindNames()));
        Ref<IBaseCodeDict> states = GetNSRZTCodeDict();
        FillCombo(cbbNSRZT, FormatChoiceList(states->GetNameList()));
        if (GetUserConfig()->GetHideNsr()) {
            const int index = cbbNSRZT->findText(Q(states->GetNameByCode("0")));
            cbbNSRZT->setCurrentIndex(index);
        }
        if (manager_) {
            FillCombo(cbbRZZT, FormatChoiceList(manager_->GetRZZTNames()));
            FillCombo(cbbSBZT, FormatChoiceList(manager_->GetSBZTNames()));
        }
        const QString yesNo = Q(GetSIFUCodeDict()->GetChoiceText());
        FillCombo(cbbSFCJLSGL, yesNo);
        FillCombo(cbbSFGDTZZ, yesNo);
        FillCombo(cbbSFGY, FormatChoiceList(GetRZSGCYLXCodeDict()->GetNameList()));
        dtpGXSJ_Q->SetDate(std::nullopt);
        dtpGXSJ_Z->SetDate(std::nullopt);
        dateFrom_ = kMinDate;
        dateTo_ = kMinDate;
    });
}

void TfrmNsrMgrView::InitColumns() {
    Guarded("InitColumns", [this] {
        grid_->Columns().Clear();
        Ref<IColumnInfos> infos = manager_->GetColumnInfos();
        infos->Clear();
        const bool foreign = manager_->GetQueryCondition()->GetSFWJR() != 0;
        layoutName_ = foreign ? "NSRJCXXB_WJR" : "NSRJCXXB_ZGJ";
        groupKind_ = foreign ? 1 : 0;
        infos->LoadFromFile(GetSubAppInfo()->GetColumnInfoPath() + layoutName_ + ".dat");
        gridColumns_ = Ref<IColumnInfos>(new TColumnInfos);
        gridColumns_->Assign(infos.get());
        ui::IColumnSetManager* sets = ui::GetColumnSetManager();
        if (sets)
            sets->ApplyColumnSet(layoutName_, gridColumns_.get());
        ui::TVSTColumn* check = grid_->Columns().Add();
        check->Width = 30;
        check->Fixed = true;
        check->SortKind = 3;
        for (int i = 0; i < gridColumns_->GetCount(); ++i) {
            Ref<IColumnInfo> info = gridColumns_->GetItem(i);
            if (!info->GetVisible() && !info->GetIsExport())
                continue;
            ui::TVSTColumn* c = grid_->Columns().Add();
            c->Caption = Q(info->GetCaption());
            c->Width = info->GetWidth();
            c->PropName = Q(info->GetPropName());
            c->Tag = Q(info->GetTag());
            c->Visible = info->GetVisible();
            c->Fixed = info->GetFix();
            c->KeepInSight = ui::IsStateProperty(c->PropName);
            c->Alignment = 0;
            switch (info->GetColumnType()) {
                case 0:
                    c->SortKind = info->GetPropName() == "GH" ? 2 : 1;
                    break;
                case 10:
                    c->Alignment = 1;
                    c->SortKind = 2;
                    break;
                case 3:
                    c->Alignment = 1;
                    c->SortKind = 0;
                    break;
                case 11:
                    c->SortKind = 1;
                    c->ShowKind = 3;
                    break;
                default:
                    break;
            }
            if (sets && sets->GetCurrentItems())
                c->Data = sets->GetCurrentItems()->FindByFieldName(info->GetFieldName()).get();
        }
        grid_->BuildGrid();
    });
}

void TfrmNsrMgrView::WriteCondition() {
    Ref<INsrQueryCondition> c = manager_->GetQueryCondition();
    c->SetGH(S(edtGH->text()));
    c->SetXM(S(edtXM->text()));
    c->SetNSRSBH(S(edtNSRSBH->text()));
    c->SetZZLX(Chosen(cbbZZLX) ? GetZZLXCodeDict()->GetCodeByName(S(cbbZZLX->currentText())) : std::string());
    c->SetZZHM(S(edtZZHM->text()));
    if (Chosen(cbbNSRZT)) {
        const std::string code = GetNSRZTCodeDict()->GetCodeByName(S(cbbNSRZT->currentText()));
        c->SetNSRZT(code.empty() ? -1 : std::stoi(code));
    } else {
        c->SetNSRZT(-1);
    }
    c->SetRZZT(std::to_string(Chosen(cbbRZZT) ? manager_->GetRZZTCode(S(cbbRZZT->currentText())) : -1));
    c->SetSBZT(std::to_string(Chosen(cbbSBZT) ? manager_->GetSBZTCode(S(cbbSBZT->currentText())) : -1));
    auto flag = [](ui::TKWOComboBox* combo) -> uint8_t {
        if (!Chosen(combo))
            return 255;
        const int f = ISIFUCodeDict::FlagOfText(S(combo->currentText()), 255);
        return static_cast<uint8_t>(f);
    };
    c->SetSFJCLSGL(flag(cbbSFCJLSGL));
    c->SetSFGDTZZ(flag(cbbSFGDTZZ));
    if (Chosen(cbbSFGY)) {
        const std::string code = GetRZSGCYLXCodeDict()->GetCodeByName(S(cbbSFGY->currentText()));
        int value = 10;
        try {
            value = std::stoi(code);
        } catch (const std::exception&) {
        }
        c->SetSFGY(value);
    } else {
        c->SetSFGY(-1);
    }
    c->SetBYWSR(chbBYWSR->isChecked() ? 1 : 0);
    c->SetBYWSK(chbBYWSK->isChecked() ? 1 : 0);
    c->SetSYWSR(chbSYWSR->isChecked() ? 1 : 0);
    c->SetSYWSK(chbSYWSK->isChecked() ? 1 : 0);
    c->SetGXSJ_Q(dtpGXSJ_Q->Date().value_or(dateFrom_).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    c->SetGXSJ_Z(dtpGXSJ_Z->Date().value_or(dateTo_).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    c->SetQueryFlag(1);
}

void TfrmNsrMgrView::LoadData(bool withProgress) {
    Guarded("LoadData", [this, withProgress] {
        if (!manager_)
            return;
        if (dtpGXSJ_Q->Date().value_or(dateFrom_) > dtpGXSJ_Z->Date().value_or(dateTo_)) {
            ui::ShowInfoMessage("[更新时间]起始日期不能大于终止日期。");
            return;
        }
        Ref<IProgressView> view = withProgress ? GetUIService()->GetProgressView() : nullptr;
        WriteCondition();
        manager_->QueryNsrItems(manager_->GetCurrentNsrItems().get(), true,
                                manager_->GetQueryCondition().get(), view.get());
        EnableButtons();
        ShowGridData(true, false);
        grid_->Frame()->SetHorzPosition(0);
    });
}

void TfrmNsrMgrView::EnableButtons() {
    const int n = manager_ ? manager_->GetCurrentNsrItems()->GetCount() : 0;
    btnExport->setEnabled(n > 0);
    actDelete->setEnabled(n > 0);
    actModify->setEnabled(n > 0);
}

void TfrmNsrMgrView::SortStored(INsrItems* items) {
    ui::IColumnSetManager* sets = ui::GetColumnSetManager();
    if (!sets || !items)
        return;
    int direction = 0;
    std::string field;
    sets->GetSortSetting(direction, field);
    if (direction != 0 && !field.empty())
        items->SortByProp(field, 0, direction == 1, 1);
}

void TfrmNsrMgrView::ShowGridData(bool reset, bool sortFirst) {
    Guarded("ShowGridData", [this, reset, sortFirst] {
        if (!manager_)
            return;
        EnableButtons();
        grid_->BeginUpdate();
        try {
            edtPageSize->setText(QString::number(GetPayeePageSize()));
            Ref<INsrPageInfo> pages = manager_->GetPageInfo();
            if (reset)
                pages->SetCurrentPage(1);
            lblPage->setText(QStringLiteral("%1/%2").arg(pages->GetCurrentPage()).arg(pages->GetPageCount()));
            lblRecords->setText(QStringLiteral("共%1条记录").arg(pages->GetRecordCount()));
            grid_->DataList().clear();
            Ref<INsrItems> page = manager_->GetPageNsrItems();
            if (sortFirst)
                SortStored(page.get());
            for (int i = 0; i < page->GetCount(); ++i)
                grid_->DataList().push_back(Ref<IInterface>(page->GetNsrItem(i).get()));
            grid_->LoadData();
        } catch (...) {
            grid_->EndUpdate();
            throw;
        }
        grid_->EndUpdate();
        RefreshCounts();
    });
}

void TfrmNsrMgrView::SortColumn(ui::TVSTColumn& column, bool ascending) {
    Guarded("SortColumn", [&] {
        ui::IColumnSetManager* sets = ui::GetColumnSetManager();
        if (sets && column.Data && sets->GetCurrentItems()) {
            auto* item = static_cast<ui::IColumnSetItem*>(column.Data);
            sets->GetCurrentItems()->ClearSortMarks();
            item->SetSortDirection(ascending ? 1 : 2);
            sets->SaveColumnSet(layoutName_, sets->GetCurrentItems().get());
        }
        Ref<INsrPageInfo> pages = manager_->GetPageInfo();
        if (pages->GetCurrentPage() == 1) {
            Ref<INsrItems> all = manager_->GetCurrentNsrItems();
            Ref<IProgressView> view;
            if (all->GetCount() > 1000) {
                view = GetUIService()->GetProgressView();
                view->Start("正在排序，请稍候...", 100, "进度");
                view->SetPosition(30);
                QApplication::processEvents();
            }
            if (sets && column.Data)
                SortStored(all.get());
            else
                all->SortByProp(column.PropName.toStdString(), 0, ascending, 1);
            if (view)
                view->Finish();
            pages->RefreshPage();
            ShowGridData(true, true);
        } else {
            if (!(sets && column.Data))
                manager_->GetPageNsrItems()->SortByProp(column.PropName.toStdString(), 0, ascending, 1);
            ShowGridData(false, true);
        }
    });
}

void TfrmNsrMgrView::RefreshCounts() {
    if (!manager_)
        return;
    // The month's counts are the income month's the page shows, whichever page set it since.
    try {
        if (const std::string month = GetSystemBusinessInfo()->GetSDYF(); !month.empty())
            manager_->SetIncomeMonth(month);
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmNsrMgrView.RefreshCounts]") + e.what());
    }
    lblTotal->setText(QString::number(manager_->GetInServiceCountA() + manager_->GetInServiceCountB()));
    lblIncrease->setText(QString::number(manager_->GetMonthIncreaseCount()));
    lblDecrease->setText(QString::number(manager_->GetMonthDecreaseCount()));
}

std::vector<Ref<INsrItem>> TfrmNsrMgrView::SelectedPayees() {
    std::vector<Ref<INsrItem>> out;
    for (IInterface* row : grid_->GetSelectedList()) {
        auto payee = Query<INsrItem>(row);
        if (!payee)
            throw std::runtime_error("表格数据的关联对象为nil！");
        out.push_back(payee);
    }
    return out;
}

std::vector<INsrItem*> TfrmNsrMgrView::GridPayees() {
    std::vector<INsrItem*> out;
    for (const auto& row : grid_->DataList())
        if (auto payee = Query<INsrItem>(row.get()))
            out.push_back(payee.get());
    return out;
}

void TfrmNsrMgrView::CellClicked(INsrItem* payee, const QString& propName) {
    Guarded("CellClick", [&] {
        if (propName == QLatin1String("SBZT")) {
            if (payee->GetSBZT() == 3)
                ui::ShowInfoMessage(payee->GetSBZTMessage());
        } else if (propName.compare(QLatin1String("RZZT"), Qt::CaseInsensitive) == 0) {
            if (payee->GetRZZT() == 1)
                ui::ShowInfoMessage(
                    "公安验证服务开放时间为每天 8:00 - "
                    "18:00，系统将在服务时间内自动提交验证并获取验证结果，无需您另外操作。");
            else if (payee->GetRZZT() == 3)
                ui::ShowInfoMessage(
                    "此验证结果由公安系统提供，如核实身份信息准确无误，则请该人员前往办税服务厅进"
                    "行现场身份核验，并在核验通过后重新报送。");
        } else if (propName == QLatin1String("XM")) {
            ModifyNSR();
            RefreshCounts();
        }
    });
}

void TfrmNsrMgrView::ModifyNSR() {
    Guarded("ModifyNSR", [this] {
        const auto selected = SelectedPayees();
        if (selected.empty()) {
            ui::ShowInfoMessage("没有选择修改的数据！");
            return;
        }
        if (selected.size() > 1) {
            if (actions_.BatchModify)
                actions_.BatchModify(*this);
            return;
        }
        // The row may be gone after a new query: the selection is found again by the payee's id.
        const std::string nsrid = selected[0]->GetNSRID();
        if (ShowNsrEditView(selected[0].get(), 1) == 1)
            LoadData(true);
        const auto rows = GridPayees();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->GetNSRID() == nsrid) {
                grid_->Frame()->vstMain->selectRow(static_cast<int>(i));
                break;
            }
    });
}

void TfrmNsrMgrView::AddNSR() {
    Guarded("AddNSR", [this] {
        if (ShowNsrEditView(nullptr, 0) == 1)
            LoadData(true);
    });
}

void TfrmNsrMgrView::DeleteNSR() {
    Guarded("DeleteNSR", [this] {
        const auto selected = SelectedPayees();
        if (selected.empty()) {
            ui::ShowInfoMessage("请选择您要删除的纳税人信息。");
            return;
        }
        const std::string question =
            selected.size() == 1
                ? "您确认要删除[" + selected[0]->GetXM() + "]这个纳税人的信息吗？"
                : "您确认要删除这[" + std::to_string(selected.size()) + "]个纳税人的信息吗？";
        if (!ui::AskQuestion(question))
            return;
        Ref<INsrItems> list = manager_->NewNsrItems();
        for (const auto& p : selected)
            list->AddNsrItem(p.get());
        const int result = manager_->SaveNsrItems(list.get(), "SAVETYPE=DELETE;",
                                                  GetUIService()->GetProgressView().get(), 0);
        ShowSaveResult("删除结果", manager_->GetErrorInfo().get(), "关闭");
        if (result != -1) {
            TraceScope trace("TfrmNsrMgrView.RemoveFromQueryItems");
            Ref<INsrItems> current = manager_->GetCurrentNsrItems();
            for (const auto& p : selected)
                current->RemoveNsrItem(p.get());
            manager_->GetPageInfo()->RefreshPage();
            ShowGridData(false, false);
        }
    });
}

void TfrmNsrMgrView::HideAbnormal() {
    Guarded("HideAbnormal", [this] {
        GetUserConfig()->SetHideNsr(true);
        manager_->SetHideAbnormal(true);
        const int n = manager_->RefreshHiddenNsr(0);
        ui::ShowInfoMessage("共隐藏[" + std::to_string(n) + "]条非正常纳税人信息。");
        actHide->setVisible(false);
        actShow->setVisible(true);
        cbbNSRZT->setCurrentIndex(cbbNSRZT->findText(Q(GetNSRZTCodeDict()->GetNameByCode("0"))));
        LoadData(true);
    });
}

void TfrmNsrMgrView::ShowAbnormal() {
    Guarded("ShowAbnormal", [this] {
        GetUserConfig()->SetHideNsr(false);
        manager_->SetHideAbnormal(false);
        const int n = manager_->RefreshHiddenNsr(0);
        ui::ShowInfoMessage("共恢复[" + std::to_string(n) + "]条非正常纳税人信息。");
        actHide->setVisible(true);
        actShow->setVisible(false);
        cbbNSRZT->setCurrentIndex(cbbNSRZT->count() > 0 ? 0 : -1);
        LoadData(true);
    });
}

void TfrmNsrMgrView::SetDisplayColumns() {
    Guarded("SetDisplayColumns", [this] {
        ui::IColumnSetManager* sets = ui::GetColumnSetManager();
        if (!sets)
            return;
        Ref<IColumnInfos> shown = CopyShownColumns(manager_->GetColumnInfos().get());
        ui::Tfrm_ColumnSet dialog(*sets, window());
        if (!dialog.Execute(shown.get(), layoutName_, false, nullptr))
            return;
        InitColumns();
        ShowGridData(false, false);
    });
}

void TfrmNsrMgrView::SwitchGroup(int group) {
    Guarded(group == 0 ? "tabDomesticClick" : "tabForeignClick", [this, group] {
        tabGroups->setCurrentIndex(group);
        if (!manager_)
            return;
        manager_->GetQueryCondition()->SetSFWJR(static_cast<uint8_t>(group));
        groupKind_ = group;
        InitControlsValue();
        InitColumns();
        LoadData(false);
    });
}

void TfrmNsrMgrView::ClearQueryCondition() {
    Guarded("ClearQueryCondition", [this] {
        pnlSearch->Reset();
        if (GetUserConfig()->GetHideNsr())
            cbbNSRZT->setCurrentIndex(cbbNSRZT->findText(Q(GetNSRZTCodeDict()->GetNameByCode("0"))));
        dateFrom_ = kMinDate;
        dateTo_ = kMaxDate;
        dtpGXSJ_Q->SetDate(std::nullopt);
        dtpGXSJ_Z->SetDate(std::nullopt);
    });
}

void TfrmNsrMgrView::PriorPage() {
    Guarded("btnPagePreClick", [this] {
        manager_->GetPageInfo()->PriorPage();
        ShowGridData(false, false);
    });
}

void TfrmNsrMgrView::NextPage() {
    Guarded("btnPageNextClick", [this] {
        manager_->GetPageInfo()->NextPage();
        ShowGridData(false, false);
    });
}

void TfrmNsrMgrView::PageSizeChanged() {
    bool ok = false;
    const long long value = edtPageSize->text().trimmed().toLongLong(&ok);
    if (ok && value > 10000) {
        ui::ShowInfoMessage("每页最多显示10000条！");
        edtPageSize->setText(QStringLiteral("1000"));
    }
}

void TfrmNsrMgrView::PageSizeLeft() {
    Guarded("edtPageSizeExit", [this] {
        if (!manager_)
            return;
        bool ok = false;
        int value = edtPageSize->text().trimmed().toInt(&ok);
        if (!ok || value < 1)
            value = 1000;
        edtPageSize->setText(QString::number(value));
        Ref<INsrPageInfo> pages = manager_->GetPageInfo();
        if (value == pages->GetPageSize())
            return;
        GetUserConfig()->WriteValue("SysConfig", "PageSize", std::to_string(value));
        pages->SetPageSize(value);
        ShowGridData(true, false);
    });
}

void TfrmNsrMgrView::QueryCopied() {
    Guarded("QueryCopiedNsr", [this] {
        Ref<IBaseFuncs> base = GetBaseFuncs();
        const bool foreign = manager_->GetQueryCondition()->GetSFWJR() != 0;
        const std::string params = base->SetParamValue("", "IsForeigner", foreign ? "1" : "0");
        if (manager_->QueryCopiedNsr(manager_->GetCurrentNsrItems().get(), params,
                                     GetUIService()->GetProgressView().get()) != 0) {
            ui::ShowInfoMessage(manager_->GetErrorInfo()->GetErrorMsg());
            return;
        }
        EnableButtons();
        ShowGridData(true, false);
        grid_->Frame()->SetHorzPosition(0);
    });
}

void TfrmNsrMgrView::SpecialCase() {
    Guarded("SpecialCase", [this] {
        if (ShowAddSFZYCRYView())
            LoadData(true);
    });
}

bool TfrmNsrMgrView::CloseQuery() {
    return true;
}

void TfrmNsrMgrView::NextStep() {
    Guarded("NextStep", [this] {
        if (!CloseQuery())
            return;
        std::string params;
        if (Ref<IStageBridge> bridge = GetStageBridge())
            bridge->SelectMenu(0, GetSubAppInfo()->GetCode() + "300-06-01-00-00", params);
    });
}

void TfrmNsrMgrView::closeEvent(QCloseEvent* event) {
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    Tfrm_CustomedViewer::closeEvent(event);
}

int TfrmNsrMgrView::KJYWRID() const {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? agent->GetKJYWRID() : 0;
}

void TfrmNsrMgrView::GetIdentityVerifyResult() {
    Guarded("GetIdentityVerifyResult", [this] {
        Ref<IUserConfig> config = GetUserConfig();
        const std::string key = std::to_string(KJYWRID());
        const std::string last = config->ReadValue("GetIdentityVerifyResult", key, "");
        if (auto when = DateTime::Parse(last)) {
            const double days = DateTime::Now().ToDayNumber() - when->ToDayNumber();
            if (days >= 0 && days < 1)
                return;
        }
        Ref<INsrItems> all = manager_->GetNsrItemsForUpdate();
        Ref<IProgressView> view = GetUIService()->GetProgressView();
        view->Start("正在查询需要进行身份验证的人员信息，请稍后", all->GetCount(), "进度");
        Ref<INsrItems> waiting = manager_->NewNsrItems();
        for (int i = 0; i < all->GetCount(); ++i) {
            Ref<INsrItem> p = all->GetNsrItem(i);
            if (p && p->GetRZZT() == 1) {
                Ref<INsrItem> copy = manager_->NewNsrItem();
                copy->AssignFrom(p.get());
                waiting->AddNsrItem(copy.get());
            }
            view->SetPosition(i);
            QApplication::processEvents();
        }
        view->Finish();
        if (manager_->FetchVerifyResults(waiting.get(), GetUIService()->GetProgressView().get()) != 0)
            ui::ShowInfoMessage(manager_->GetErrorInfo()->GetErrorMsg());
        config->WriteValue("GetIdentityVerifyResult", key, DateTime::Now().DateTimeText());
    });
}

void TfrmNsrMgrView::ShowRYDJTips() {
    Guarded("ShowRYDJTips", [this] {
        Ref<IUserConfig> config = GetUserConfig();
        const std::string key = "IsShowRYDJTips" + std::to_string(KJYWRID());
        if (!config->ReadValue("ShowRYDJTips", key, "").empty())
            return;
        Ref<INsrItems> all = manager_->GetNsrItemsForUpdate();
        for (int i = 0; i < all->GetCount(); ++i) {
            Ref<INsrItem> p = all->GetNsrItem(i);
            if (p && p->GetRZZT() == 3 && p->GetNSRZT() == 0) {
                bool ticked = false;
                GetUIService()->ShowInfoEx(
                    "当前存在“身份验证状态”为“验证不通过”的人员，请及时修正身份信息，并重新报送采集。",
                    ticked, "不再提示");
                if (ticked)
                    config->WriteValue("ShowRYDJTips", key, "1");
                return;
            }
        }
    });
}

void TfrmNsrMgrView::ShowSFZ15Tips() {
    Guarded("ShowSFZ15Tipss", [this] {
        if (sfz15Shown_)
            return;
        const std::string sfz = GetZZLXCodeDict()->GetSFZCode();
        Ref<INsrItems> all = manager_->GetNsrItemsForUpdate();
        for (int i = 0; i < all->GetCount(); ++i) {
            Ref<INsrItem> p = all->GetNsrItem(i);
            if (p && p->GetZZLX() == sfz && p->GetZZHM().size() == 15) {
                sfz15Shown_ = true;
                ui::ShowInfoMessage(
                    "根据要求，使用居民身份证采集的人员，身份证件号码必须为18位。系统当前存在15位"
                    "的人员，请修改为18位并重新报送。");
                return;
            }
        }
    });
}

void TfrmNsrMgrView::ShowNoticeForm(bool automatic) {
    Guarded("ShowNoticeForm", [this, automatic] {
        Ref<IUserConfig> config = GetUserConfig();
        const std::string key = "IsShowGNSMView" + std::to_string(KJYWRID());
        if (automatic && !config->ReadValue("ShowGNSMView_New", key, "").empty())
            return;
        TfrmNotice notice(window());
        notice.exec();
        config->WriteValue("ShowGNSMView_New", key, "1");
    });
}

}  // namespace kwo::payeescreens
