#include "shell/olddesk/MainViewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/frameinfo/FrameMessage.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "shell/common/FlowGridCell.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"
#include "shell/olddesk/DeskAccess.h"
#include "shell/olddesk/DeskActions.h"
#include "shell/olddesk/UpgradeYKYJ.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/VUDKDJHint.h"

namespace kwo::olddesk {

namespace {

constexpr const char* kDeskKinds[] = {kKindWithholding, kKindRestrictedStock, kKindSpecificIndustry};

struct Notice {
    const char* title;
    const char* date;
    bool isNew;
};
constexpr Notice kNotices[] = {
    {"关于科技人员取得职务科技成果转化现金奖励有关个人所得税征管问题的公告", "2018.06.11", true},
    {"关于科技人员取得职务科技成果转化现金奖励有关个人所得税政策的通知", "2018.05.29", true},
    {"关于开展个人税收递延型商业养老保险试点有关征管问题的公告", "2018.04.02", false},
    {"关于开展个人税收递延型商业养老保险试点的通知", "2018.04.28", false},
};

QString MonthText(const std::string& month) {
    return month.size() == 6 ? QString::fromStdString(month.substr(0, 4) + "年" + month.substr(4, 2) + "月")
                             : QString();
}

QWidget* Panel(const char* name, const QColor& colour, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
    return panel;
}

// A panel of fixed height with margins around a white grid of the given column and row stretches,
// added to the parent's layout; the grid's layout is answered.
QGridLayout* GridPanel(const char* name, const char* gridName, const QColor& colour, int height,
                       const QMargins& margins, std::initializer_list<int> columns,
                       std::initializer_list<int> rows, QWidget* parent) {
    QWidget* panel = Panel(name, colour, parent);
    panel->setFixedHeight(height);
    auto* around = new QVBoxLayout(panel);
    around->setContentsMargins(margins);
    QWidget* host = Panel(gridName, Qt::white, panel);
    auto* grid = new QGridLayout(host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    int i = 0;
    for (int stretch : columns)
        grid->setColumnStretch(i++, stretch);
    i = 0;
    for (int stretch : rows)
        grid->setRowStretch(i++, stretch);
    around->addWidget(host);
    parent->layout()->addWidget(panel);
    return grid;
}

void ShowInfo(const std::string& text) {
    shell::ShowShellInfo(text);
}

bool Confirm(const std::string& question) {
    Ref<IUIService> ui = shell::ShellUIService();
    return ui && ui->ShowConfirm(question);
}

void SwitchToNewClient() {
    Ref<IStageBridge> bridge = GetStageBridge();
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (bridge)
        bridge->OpenAppView("M9", agent ? agent->GetKJYWRBM() : std::string());
}

void OpenFunction(const std::string& key) {
    if (Ref<IStageBridge> bridge = GetStageBridge()) {
        std::string params;
        if (!bridge->SelectMenu(0, key, params)) {
            TraceError("打开功能[" + key + "]失败：" + bridge->GetLastErrorText());
            // The clerk clicked a cell: the frame's reason (a function without a screen here) is told.
            if (const std::string why = GetParamValue(params, "ExecuteMsg"); !why.empty())
                ShowInfo(why);
        }
    }
}

// The address of a notice page: a setting of the installation, only when it is a web page.
std::string NoticeAddress(int index) {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    const std::string address =
        app ? app->ReadSysConfig("TaxNotices", "Url" + std::to_string(index + 1), "") : std::string();
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "https" || scheme == "http") ? address
                                                                                             : std::string();
}

// The desk's pictures, drawn: a round badge per function in its colour with the function's first
// character, the warning mark of the personnel lines and the "new" tag of the latest notices.
struct CellPicture {
    const char* name;
    QColor colour;
};
const CellPicture kPictures[] = {
    {"Clerk", QColor(66, 133, 244)},      {"IncomeFill", QColor(52, 168, 83)},
    {"Suffix", QColor(251, 140, 0)},      {"Declare", QColor(0, 150, 136)},
    {"PayTax", QColor(229, 57, 53)},      {"IncomeQuery", QColor(94, 53, 177)},
    {"SwitchVersion", QColor(255, 0, 0)},
};

void DrawCellPicture(QPainter& painter, const std::string& name, const std::string& title, QRect& strip) {
    for (const CellPicture& p : kPictures)
        if (name.find(p.name) != std::string::npos) {
            shell::DrawBadge(painter, strip, p.colour, QString::fromStdString(title).left(1));
            return;
        }
    strip.setWidth(0);  // no picture: the text starts at the left
}

void DrawWarning(QPainter& painter, int, QRect& box) {
    const int size = std::min(14, box.height());
    const QRect mark(box.left(), box.center().y() - size / 2, size, size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(251, 140, 0));
    painter.drawEllipse(mark);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(size - 3);
    painter.setFont(font);
    painter.drawText(mark, Qt::AlignCenter, "!");
}

void DrawNewTag(QPainter& painter, int, QRect& box) {
    const QRect tag(box.left(), box.top() + 1, 28, std::max(box.height() - 2, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(229, 57, 53));
    painter.drawRoundedRect(tag, 3, 3);
    QFont font("微软雅黑");
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tag, Qt::AlignCenter, "NEW");
    box.setWidth(28);
}

}  // namespace

QEvent::Type DeskMessage(int code) {
    return static_cast<QEvent::Type>(QEvent::User + 0x4000 + code);
}

std::string PickedMonth(std::optional<int> year, std::optional<int> month, const QDate& today) {
    if (year && month)
        return QDate(*year, *month, 1).toString("yyyyMM").toStdString();
    return today.addMonths(-1).toString("yyyyMM").toStdString();
}

Tfrm_MainViewer::Tfrm_MainViewer(QWidget* parent)
    : shell::Tfrm_Custom("93100-01-00-00-00", parent),
      business_(std::make_unique<TMainFrameBusiness>()),
      tmrSHCA_(new QTimer(this)),
      studyTimer_(new QTimer(this)),
      today_(QDate::currentDate()) {
    setObjectName("Tfrm_MainViewer");
    setWindowTitle("首页");
    resize(967, 679);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    QWidget* pnlSDYF = Panel("pnlSDYF", Qt::white, this);
    pnlSDYF->setMinimumHeight(41);  // higher where the hint wraps
    auto* top = new QHBoxLayout(pnlSDYF);
    top->setContentsMargins(20, 4, 20, 4);
    auto* lbl1 = new QLabel(kTaxMonthCaption, pnlSDYF);
    lbl1->setStyleSheet("color: rgb(102,102,102); font-family: '微软雅黑'; font-size: 14px;");
    dtSDYF = new QPushButton(pnlSDYF);
    dtSDYF->setObjectName("dtSDYF");
    dtSDYF->setFixedSize(113, 23);
    dtSDYF->setStyleSheet(
        "QPushButton { border: 1px solid rgb(216,216,216); background: white; text-align: left;"
        " padding-left: 4px; }");
    dtSDYF->setVisible(false);
    imgSDYF = new QPushButton("▾", pnlSDYF);
    imgSDYF->setObjectName("imgSDYF");
    imgSDYF->setFixedSize(17, 17);
    imgSDYF->setFlat(true);
    imgTips = new QLabel("ⓘ", pnlSDYF);
    imgTips->setStyleSheet("color: rgb(65,139,202);");
    lblWXTS = new QLabel(
        "温馨提示：本版面只用于办理2018年及以前的申报业务，2019年及之后的申报请切换到新的版面", pnlSDYF);
    lblWXTS->setObjectName("lblWXTS");
    // On a narrow desk the hint wraps instead of running past the desk's edge.
    lblWXTS->setWordWrap(true);
    lblWXTS->setStyleSheet("color: rgb(255,128,0);");
    top->addWidget(lbl1);
    top->addSpacing(8);
    top->addWidget(dtSDYF);
    top->addWidget(imgSDYF);
    top->addSpacing(14);
    top->addWidget(imgTips);
    top->addWidget(lblWXTS, 1);
    root->addWidget(pnlSDYF);

    // The cells and the notices keep their heights; on a screen lower than them the desk scrolls.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName("sbxMain");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* pnlMain = Panel("pnlMain", QColor(246, 247, 248), scroller);
    auto* main = new QVBoxLayout(pnlMain);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    grdViewers = GridPanel("pnlViewList", "grdViewers", QColor(244, 246, 249), 300, QMargins(20, 20, 20, 10),
                           {33, 33, 34}, {16, 42, 42}, pnlMain);
    grdNews = GridPanel("pnlNews", "grdNews", QColor(246, 247, 248), 200, QMargins(20, 10, 20, 0), {70, 30},
                        {30, 17, 17, 17, 17}, pnlMain);

    QWidget* pnlAbundant = Panel("pnlAbundant", QColor(246, 247, 248), pnlMain);
    auto* abundant = new QVBoxLayout(pnlAbundant);
    abundant->setContentsMargins(20, 0, 20, 20);
    abundant->addWidget(Panel("pnlBottom", Qt::white, pnlAbundant));
    main->addWidget(pnlAbundant, 1);
    scroller->setWidget(pnlMain);
    root->addWidget(scroller, 1);

    picker_ = new shell::TFrmRQ(dtSDYF, PickedMonth({}, {}, today_),
                                [this](std::optional<int> y, std::optional<int> m) { OnMonthPicked(y, m); });
    connect(dtSDYF, &QPushButton::clicked, this, [this] { imgSDYFClick(); });
    connect(imgSDYF, &QPushButton::clicked, this, [this] { imgSDYFClick(); });

    tmrSHCA_->setSingleShot(true);
    connect(tmrSHCA_, &QTimer::timeout, this, [this] { tmrSHCATimer(); });
    studyTimer_->setInterval(100);
    connect(studyTimer_, &QTimer::timeout, this, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "TfrmSubBrowser" && w->isVisible())
                w->raise();
    });
}

Tfrm_MainViewer::~Tfrm_MainViewer() {
    // The balloons' filter is this module's code: it must not stay installed in the application once
    // the module is unloaded (a sub-application switch).
    ui::EnableBalloonHints(false);
}

void Tfrm_MainViewer::tmrSHCATimer() {
    TraceScope trace("Tfrm_MainViewer.tmrSHCATimer");
    tmrSHCA_->stop();
    try {
        // Only an online filer of this sub-application is told that the bureau did not verify it.
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent || agent->GetSBMS() != 1 || frame::GetCurSubAppCode() != "93")
            return;
        Ref<ICAManager> ca = GetCAManager();
        if (ca && ca->GetIdentityVerified() == 0)
            ShowInfo("您进入软件时没有通过局端的身份验证，可能影响正常的网络申报。");
        Ref<ISysConfig> sys = GetSysConfig();
        ISHCAManager* shca = sys && sys->UseCA() ? GetSHCAManager() : nullptr;
        if (shca && shca->GetExpiryWarningDue())
            GetDeskActions().ShowSHCAOverdue(this, shca->GetExpiryWarning());
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_MainViewer.tmrSHCATimer]") + e.what());
    }
}

void Tfrm_MainViewer::showEvent(QShowEvent* event) {
    shell::Tfrm_Custom::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_MainViewer::FormShow() {
    TraceScope trace("Tfrm_MainViewer.FormShow");
    try {
        Ref<ISysConfig> sys = GetSysConfig();
        Ref<IUserConfig> user = GetUserConfig();
        if (sys && sys->GetShowUpgrade() && user &&
            user->ReadValue("StartUpgrade", "DKDJUpdateShowed", "0") == "0")
            GetDeskActions().ShowUpdateSteps(this);
        GetDeskActions().ShowNotice(this);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    RefreshDeclareState();
    InitMenus();
    for (int code : {kMsgEnableForm, kMsgGuides, kMsgStartupChain})
        QCoreApplication::postEvent(this, new QEvent(DeskMessage(code)));
    try {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        newClient_ = app && olddesk::NewClientInstalled(app->GetRootPath(), app->GetDKDJPath());
    } catch (const std::exception& e) {
        newClient_ = false;
        trace.Error(e.what());
    }
    imgTips->setVisible(newClient_);
    lblWXTS->setVisible(newClient_);
    BuildFunctionCells();
    BuildNewsCells();
    // The start-up chain shows the picker at its end; it is the desk's own once the desk is up.
    dtSDYF->setVisible(true);
}

void Tfrm_MainViewer::InitSDYF() {
    TraceScope trace("Tfrm_MainViewer.InitSDYF");
    try {
        dtSDYF->setText(MonthText(GetSBInfo().GetSDYF()));
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void Tfrm_MainViewer::RefreshDeclareState() {
    TraceScope trace("Tfrm_MainViewer.RefreshDeclareState");
    try {
        ISBInfo& info = GetSBInfo();
        auto business = std::make_unique<TMainFrameBusiness>(today_);
        const std::string month = info.GetSDYF();
        Ref<IZHCSCodeDict> dict;
        try {
            dict = GetZHCSCodeDict();
        } catch (const std::exception&) {
            // no deadlines: every kind reads as not yet due
        }
        for (const char* kind : kDeskKinds) {
            std::optional<TDeclareRecord> record;
            if (auto d = info.FindDeclare(kind, month))
                record = TDeclareRecord{d->sendState, d->processState, d->detailCount};
            business->SetDeclareInfo(kind, record);
            const std::string deadline = dict ? dict->GetSBQX(kind) : std::string();
            const QDate date = QDate::fromString(QString::fromStdString(deadline), "yyyyMMdd");
            business->SetDeadline(kind, date.isValid() ? std::optional<QDate>(date) : std::nullopt);
        }
        if (Ref<ISysConfig> sys = GetSysConfig())
            business->SetShownKinds(sys->GetShowXSGReport(), sys->GetShowTDHYReport());
        business_ = std::move(business);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    InitSDYF();
}

void Tfrm_MainViewer::ApplyFirstMenuRule() {
    IMenuManager& menus = GetMenuManager();
    const std::string key = menus.GetReliefMenuKey();
    if (key.empty())
        return;
    Ref<IJMXXCodeDict> reliefs = GetJMXXCodeDict();
    if (reliefs && reliefs->HasReliefData() && GetSBInfo().GetCount() < 2)
        menus.ShowMenu(key);
    else
        menus.HideMenu(key);
}

void Tfrm_MainViewer::InitMenus() {
    TraceScope trace("Tfrm_MainViewer.InitMenus");
    try {
        GetReportFillModeManager().Refresh();
        IMenuManager& menus = GetMenuManager();
        if (menus.Init("00") != 0)
            TraceMessage(kMenuFailureText);
        ApplyFirstMenuRule();
        // Second rule: the summary declaration of the head office follows the agent's flag.
        const std::string key = menus.GetZDGSMenuKey();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!key.empty()) {
            if (agent && agent->GetSFZDGS() == "1")
                menus.ShowMenu(key);
            else
                menus.HideMenu(key);
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_MainViewer.InitMenus]") + e.what());
    }
}

DeskCellEnv Tfrm_MainViewer::CellEnv() {
    DeskCellEnv env;
    Ref<ISubAppInfo> app = GetSubAppInfo();
    env.subAppCode = app ? app->GetCode() : std::string("93");
    env.open = OpenFunction;
    env.hasFunction = [](const std::string& key) {
        try {
            return GetMenuManager().HasMenu(key);
        } catch (const std::exception&) {
            return false;
        }
    };
    env.roleKey = [](const std::string& role) -> std::string {
        try {
            if (role == "Clerk")
                return GetMenuManager().GetClerkFuncCode();
            if (role == "Pay")
                return GetMenuManager().GetPayMenuKey();
            if (role == "Relief")
                return GetMenuManager().GetReliefMenuKey();
        } catch (const std::exception&) {
        }
        return {};
    };
    env.unverified = [] {
        Ref<ITaxNsrManager> payees = shell::CachedShellService<ITaxNsrManager>(kPayeeManagerUnavailableText);
        return payees ? payees->GetUnverifiedCount() : 0;
    };
    env.unreported = [] {
        Ref<ITaxNsrManager> payees = shell::CachedShellService<ITaxNsrManager>(kPayeeManagerUnavailableText);
        return payees ? payees->GetUnreportedCount() : 0;
    };
    env.payTaxModel = [] {
        Ref<IUserConfig> user = GetUserConfig();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        return user && agent ? user->ReadValue(agent->GetNSRSBH(), "PayTaxModel", "SFXY")
                             : std::string("SFXY");
    };
    env.confirm = Confirm;
    env.switchToNewClient = SwitchToNewClient;
    return env;
}

void Tfrm_MainViewer::BuildFunctionCells() {
    TraceScope trace("Tfrm_MainViewer.BuildFunctionCells");
    for (shell::TFlowGridCell* cell : cells_)
        delete cell;
    cells_.clear();
    refreshable_.clear();
    const DeskCellEnv env = CellEnv();
    QWidget* host = grdViewers->parentWidget();
    auto add = [&](DeskCellKind kind, const char* name) {
        shell::TFlowGridCell* cell = NewDeskCell(kind, env, host);
        cell->GetFlowCell().Name = name;
        cell->setObjectName(name);
        if (*name && kind != DeskCellKind::Title) {
            const std::string title = cell->GetFlowCell().Title;
            cell->GetFlowCell().OnDrawIcon = [title](QPainter& painter, const std::string& cellName,
                                                     QRect& strip) {
                DrawCellPicture(painter, cellName, title, strip);
            };
        }
        const int i = static_cast<int>(cells_.size());
        grdViewers->addWidget(cell, i / 3, i % 3);
        cells_.push_back(cell);
        return cell;
    };
    add(DeskCellKind::Title, "Title")->GetFlowCell().Title = "常用功能";
    add(DeskCellKind::Plain, "");
    shell::TFlowGridCell* spacer = add(DeskCellKind::SingleSub, "");
    spacer->GetFlowCell().SubList->Horizontal = true;
    shell::TFlowGridCell* clerk = add(DeskCellKind::NaturalPerson, "Clerk");
    for (int i : {1, 2})
        clerk->GetFlowCell().SubList->Get(i)->OnDrawIcon = DrawWarning;
    refreshable_.push_back(clerk);
    add(DeskCellKind::IncomeTaxReportFill, "IncomeFill");
    add(DeskCellKind::SuffixReportFill, "Suffix");
    add(DeskCellKind::Declare, "Declare");
    bool payTax = false;
    try {
        IMenuManager& menus = GetMenuManager();
        payTax = !menus.GetEntries().empty() &&
                 ((!menus.GetPayMenuKey().empty() && menus.HasMenu(menus.GetPayMenuKey())) ||
                  menus.HasMenu(env.subAppCode + "104-04-03-00-00"));
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    if (payTax)
        add(DeskCellKind::PayTax, "PayTax");
    if (newClient_) {
        add(DeskCellKind::SwitchVersion, "SwitchVersion");
    } else {
        bool query = false;
        try {
            query = GetMenuManager().HasMenu(env.subAppCode + "106-01-00-00-00");
        } catch (const std::exception&) {
        }
        if (query)
            add(DeskCellKind::IncomeQuery, "IncomeQuery");
    }
    RefreshCells();
}

void Tfrm_MainViewer::BuildNewsCells() {
    for (shell::TFlowGridCell* cell : news_)
        delete cell;
    news_.clear();
    const DeskCellEnv env = CellEnv();
    QWidget* host = grdNews->parentWidget();
    auto place = [&](shell::TFlowGridCell* cell) {
        const int i = static_cast<int>(news_.size());
        grdNews->addWidget(cell, i / 2, i % 2);
        news_.push_back(cell);
    };
    shell::TFlowGridCell* title = NewDeskCell(DeskCellKind::Title, env, host);
    title->GetFlowCell().Title = "税务通知";
    place(title);
    place(NewDeskCell(DeskCellKind::Plain, env, host));
    int index = 0;
    for (const Notice& n : kNotices) {
        shell::TFlowGridCell* t = NewDeskCell(DeskCellKind::SingleSub, env, host);
        auto line = t->GetFlowCell().SubList->Get(0);
        line->Text = n.title;
        line->TextFirst = true;
        if (n.isNew)
            line->OnDrawIcon = DrawNewTag;
        line->FontColor = QColor(51, 51, 51);
        const std::string address = NoticeAddress(index++);
        line->OnClick = [address](QWidget*) {
            if (!address.empty())
                QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
        };
        t->GetFlowCell().HandCursor = !address.empty();
        place(t);
        shell::TFlowGridCell* d = NewDeskCell(DeskCellKind::SingleSub, env, host);
        auto date = d->GetFlowCell().SubList->Get(0);
        date->Text = n.date;
        date->HotTrack = false;
        date->FontColor = QColor(153, 153, 153);
        d->GetFlowCell().SubList->AlignRight = true;
        d->GetFlowCell().SubList->Horizontal = true;
        place(d);
    }
}

void Tfrm_MainViewer::RefreshCells() {
    for (auto it = refreshable_.rbegin(); it != refreshable_.rend();) {
        shell::TFlowGridCell* cell = *it;
        ++it;
        if (!cell || !cell->GetFlowCell().Refreshable) {
            refreshable_.erase(it.base());
            continue;
        }
        shell::TSubList& list = *cell->GetFlowCell().SubList;
        std::string before, after;
        bool allZero = true;
        bool any = false;
        for (int i = 0; i < list.Count(); ++i) {
            auto e = list.Get(i);
            if (!e || !e->OnGetText)
                continue;
            before += e->Text.empty() ? ' ' : e->Text[0];
            std::string text = e->Text;
            e->OnGetText(i, e->Template, text);
            e->Text = text;
            after += text.empty() ? ' ' : text[0];
            allZero = allZero && !text.empty() && text[0] == '0';
            any = true;
        }
        if (any && before != after && cell->GetFlowCell().Name == "Clerk") {
            for (int i = 0; i < list.Count(); ++i)
                if (auto e = list.Get(i))
                    e->Visible = i == 0 ? allZero : !allZero;
        }
        cell->update();
    }
}

void Tfrm_MainViewer::imgSDYFClick() {
    if (picker_->IsDroppedDown()) {
        picker_->SetDropDown(false);
        return;
    }
    try {
        const std::string month = GetSBInfo().GetSDYF();
        if (month.size() == 6)
            picker_->ShowYear(std::stoi(month.substr(0, 4)));
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_MainViewer.imgSDYFClick]") + e.what());
    }
    picker_->SetDropDown(true);
}

void Tfrm_MainViewer::OnMonthPicked(std::optional<int> year, std::optional<int> month) {
    std::string chosen;
    if (!year && !month) {
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string now = today_.toString("yyyyMM").toStdString();
        chosen = funcs ? funcs->PrevPeriod(now) : PickedMonth({}, {}, today_);
    } else if (year && month) {
        chosen = PickedMonth(year, month, today_);
    } else {
        return;  // the year arrows: the picker keeps its month
    }
    picker_->SetDropDown(false);
    dtSDYFCloseUp(chosen);
}

void Tfrm_MainViewer::ResetPicker() {
    InitSDYF();
    picker_->SetDropDown(false);
}

void Tfrm_MainViewer::dtSDYFCloseUp(const std::string& month) {
    TraceScope trace("Tfrm_MainViewer.dtSDYFCloseUp");
    try {
        ISBInfo& info = GetSBInfo();
        TMonthPickContext context;
        context.currentMonth = info.GetSDYF();
        context.newClientInstalled = newClient_;
        Ref<IStageBridge> bridge = GetStageBridge();
        context.areaCode = bridge ? bridge->GetXZQHDM() : std::string();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        context.declareMode = agent ? agent->GetSBMS() : 0;
        context.taxOfficeCode = agent ? agent->GetZGSWJG() : std::string();
        Ref<ISysConfig> sys = GetSysConfig();
        context.systemEarliest = sys ? sys->ReadValue("SysConfig", "XTZXKYNY", "") : std::string();
        switch (DecideMonthPick(month, context)) {
            case TMonthPick::Nothing:
                return;
            case TMonthPick::TooEarly:
                ResetPicker();
                ShowInfo(TooEarlyMessage(month));
                return;
            case TMonthPick::OfferNewDesk:
                if (Confirm("当前版面只用于办理2018年及之前的业务，是否需要切换到新版面？"))
                    SwitchToNewClient();
                else
                    ResetPicker();
                return;
            case TMonthPick::NotSupported:
                ShowInfo("抱歉，系统尚不支持计算该属期税款。");
                ResetPicker();
                return;
            case TMonthPick::Change:
                break;
        }
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string reference = info.GetReferenceMonth();
        if (sys && sys->GetCanDeclareCurrentSDYF() && funcs && month > funcs->PrevPeriod(reference))
            ShowInfo(
                "为确保2019年新税制的顺利实施，Varnel申报当月税款所属期的功能已停用。您仍可以在系统中计算当月"
                "的税款，"
                "但应当按照税法要求，于次月的申报期内办理申报。");
        const std::string lastMonth = today_.addMonths(-1).toString("yyyyMM").toStdString();
        if (sys && sys->GetShowSDYFChangeMessage() && month < lastMonth && context.declareMode == 1)
            ShowInfo(context.areaCode.starts_with("32")
                         ? "因税局要求，目前可对近一年内的更正数据进行在线申报发送，近3个月每个月可发送3次，"
                           "其他月份每月可发送1次。"
                           "其他历史月份无法完成在线申报发送，请在申报发送前，通过【系统设置-申报管理-"
                           "申报模式设置】功能修改为【介质申报】后，"
                           "导出申报介质包前往税局大厅申报。"
                         : "因税局要求，历史月份无法完成在线申报发送，请在申报发送前，通过【系统设置-"
                           "申报管理-申报模式设置】功能修改为"
                           "【介质申报】后，导出申报介质包前往税局大厅申报！");
        if (GetDKDJManager().ChangeIncomeMonth(month, kKindWithholding, nullptr) != 0 &&
            !AddMissingMonthData(month)) {
            ResetPicker();
            return;
        }
        QCoreApplication::postEvent(this, new QEvent(DeskMessage(kMsgRefreshCells)));
        ApplyFirstMenuRule();
        RefreshDeclareState();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_MainViewer.dtSDYFCloseUp]") + e.what());
        ResetPicker();
    }
}

bool Tfrm_MainViewer::AddMissingMonthData(const std::string& month) {
    ui::EnableBalloonHints(false);
    const bool added = GetDeskActions().AddMissingMonthData(this, month);
    ui::EnableBalloonHints(true);
    if (!added)
        return false;
    GetDKDJManager().PrepareDesk(nullptr);
    return true;
}

void Tfrm_MainViewer::OnMessage(int code) {
    switch (code) {
        case kMsgEnableForm:
            setEnabled(true);
            if (Ref<ISubAppInfo> app = GetSubAppInfo())
                app->SetMainViewHandle(ui::ViewHandle(this));
            break;
        case kMsgGuides: {
            GetDeskActions().CheckStartCorliss(this);
            GetDeskActions().ShowDKDJGuid(this);
            break;
        }
        case kMsgStartupChain:
            GetDeskActions().RunStartupChain(this);
            break;
        case kMsgRefreshCells:
            RefreshCells();
            break;
        case kMsgAppNotice:
            GetDeskActions().ShowAppNotice(this);
            break;
        case kMsgResetData:
            try {
                if (Ref<ITaxNsrManager> payees =
                        shell::CachedShellService<ITaxNsrManager>(kPayeeManagerUnavailableText))
                    payees->ClearNsrItems(), payees->LoadNsrItems("", nullptr);
                if (Ref<IReportResetPart> reports = GetReportResetPart()) {
                    reports->Reset();
                    reports->Reload("");
                }
                GetDKDJManager().PrepareDesk(nullptr);
                frame::CloseALLOtherForm(0);
            } catch (const std::exception& e) {
                TraceError(std::string("[Tfrm_MainViewer.ResetData]") + e.what());
            }
            break;
        default:
            break;
    }
}

void Tfrm_MainViewer::RunMessage(int code) {
    // The guide and the start-up checks wait in windows of their own, whose event loop delivers the
    // messages posted behind them: those run once the earlier one is done, so that the checks never
    // cover the guide the clerk is reading.
    const bool startup = code == kMsgEnableForm || code == kMsgGuides || code == kMsgStartupChain;
    if (startup && runningStartup_) {
        deferredStartup_.push_back(code);
        return;
    }
    if (!startup) {
        OnMessage(code);
        return;
    }
    runningStartup_ = true;
    OnMessage(code);
    runningStartup_ = false;
    std::vector<int> deferred;
    deferred.swap(deferredStartup_);
    for (int next : deferred)
        QCoreApplication::postEvent(this, new QEvent(DeskMessage(next)));
}

bool Tfrm_MainViewer::event(QEvent* event) {
    if (event->type() == frame::kFrameMessageEvent) {
        auto* message = static_cast<frame::TFrameMessageEvent*>(event);
        // Only the frame's own window may end the process.
        QWidget* frameWindow = frame::GetMainFrameHandle();
        if (message->Text() == kEndProcessText && frameWindow &&
            message->Sender() == ui::ViewHandle(frameWindow)) {
            TraceMessage("框架要求结束进程[21586]");
            if (endProcess_)
                endProcess_();
            else
                std::_Exit(0);
        } else if (message->Code() == kMsgFrameShow && message->Text() == "4") {
            FormShow();
            QCoreApplication::postEvent(this, new QEvent(DeskMessage(kMsgRefreshCells)));
        } else if (message->Code() == kMsgResetData) {
            OnMessage(kMsgResetData);
        }
        return true;
    }
    for (int code :
         {kMsgEnableForm, kMsgGuides, kMsgStartupChain, kMsgRefreshCells, kMsgAppNotice, kMsgResetData})
        if (event->type() == DeskMessage(code)) {
            RunMessage(code);
            return true;
        }
    if (event->type() == QEvent::WindowActivate) {
        ui::EnableBalloonHints(true);
        try {
            if (frame::GetCurSubAppCode() == "93")
                GetOnlineHelpManager().SetHelpKey("93100-01-00-00-00");
        } catch (const std::exception&) {
        }
        QCoreApplication::postEvent(this, new QEvent(DeskMessage(kMsgRefreshCells)));
    }
    return shell::Tfrm_Custom::event(event);
}

}  // namespace kwo::olddesk
