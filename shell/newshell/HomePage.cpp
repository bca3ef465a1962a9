#include "shell/newshell/HomePage.h"
#include "shell/newshell/NoticeProgram.h"
#include "shell/newshell/TokenMode.h"

#include <QTimer>

#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <atomic>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Paths.h"
#include "framework/corehub/IniSettings.h"
#include "framework/corehub/MonthSettings.h"
#include "framework/module/LockedFile.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/oslayer/NamedEvent.h"
#include "framework/records/ServiceTexts.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "outside/corvane/NoticeManagerIntf.h"
#include "payees/intf/PayeeTables.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "shell/common/DepartmentDialogs.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/VSTColumns.h"
#include "withholding/declare/DeclareManagerIntf.h"
#include "withholding/items/CategoryManagerIntf.h"

namespace kwo::shell {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_companySwitching{false};
constexpr int kNoticeRows = 5;

QString MonthCaption(const std::string& month) {
    return month.size() == 6 ? QStringLiteral("%1年%2月")
                                   .arg(QString::fromStdString(month.substr(0, 4)),
                                        QString::fromStdString(month.substr(4, 2)))
                             : QString();
}

// What the month's earlier declarations of the record's category paid (their debits that succeeded):
// an amendment declares the month's whole tax, of which only the rest is still due.
Amount PaidBefore(IYKYJDeclareInfo& record) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const std::string sql = FormatSQL(
        "SELECT SUM(SJSE) FROM JKZB WHERE KJYWRID=%d AND SDYF=%q AND BBLB=%q AND WYSBH<>%q AND KKFHDM='000'",
        {agent ? agent->GetKJYWRID() : record.GetKJYWRID(), record.GetSDYF(), record.GetBBLB(),
         record.GetWYSBH()});
    Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        TraceError("[Tfrm_KWOHomePage.DueTaxItem]" + query->GetLastErrorText());
        return Amount();
    }
    return query->IsEof() ? Amount() : query->GetFields()->GetField(0)->AsCurrency();
}

}  // namespace

bool CompanySwitching() {
    return g_companySwitching;
}

void SetCompanySwitching(bool on) {
    g_companySwitching = on;
}

QEvent::Type HomeMessage(int code) {
    return static_cast<QEvent::Type>(QEvent::User + 0x2000 + code);
}

bool PostHomeMessage(intptr_t handle, int code) {
    QWidget* page = ui::ViewFromHandle(handle);
    if (!page || !QApplication::allWidgets().contains(page))
        return false;
    QCoreApplication::postEvent(page, new QEvent(HomeMessage(code)));
    return true;
}

void ShowDataClearingReminder() {
    try {
        if (Ref<IUIService> ui = GetGlobalVars()->GetUIService())
            ui->ShowRemind(
                "提醒",
                "为了保证数据的安全，关闭系统后请务必使用【澜衡数据清除】工具清除客户端全部本地数据。"
                "如有需要备份数据的，请在清除数据前备份好。",
                "知道了");
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowDataClearingReminder]") + e.what());
    }
}

Tfrm_KWOHomePage::Tfrm_KWOHomePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Tfrm_KWOHomePage"));
    setWindowTitle(QStringLiteral("首页"));
    resize(967, 663);
    // The forced security check runs a second after the start-up jobs, once the page is in place.
    AqyzTimer = new QTimer(this);
    AqyzTimer->setSingleShot(true);
    AqyzTimer->setInterval(1000);
    connect(AqyzTimer, &QTimer::timeout, this, &Tfrm_KWOHomePage::ShowAQYZ);
    // Another agent was entered: its notices are fetched a second later.
    MsgTimer = new QTimer(this);
    MsgTimer->setSingleShot(true);
    MsgTimer->setInterval(1000);
    connect(MsgTimer, &QTimer::timeout, this, &Tfrm_KWOHomePage::StartNewsThread);
    TimerDisMess = new QTimer(this);
    TimerDisMess->setObjectName(QStringLiteral("TimerDisMess"));
    TimerDisMess->setInterval(1000);
    connect(TimerDisMess, &QTimer::timeout, this, &Tfrm_KWOHomePage::WatchNews);
    QFont face(QStringLiteral("微软雅黑"));
    face.setPixelSize(14);
    setFont(face);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF9));  // 16381684
    setPalette(pal);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 0, 16, 12);
    auto* band = new QHBoxLayout;
    band->setContentsMargins(0, 8, 0, 8);
    band->addWidget(new QLabel(QString::fromUtf8(kTaxMonthCaption), this));
    dtSDYF = new QPushButton(this);
    dtSDYF->setObjectName(QStringLiteral("dtSDYF"));
    dtSDYF->setFixedSize(113, 24);
    dtSDYF->setStyleSheet(
        QStringLiteral("QPushButton { background: white; border: 1px solid #D8D8D8; "
                       "text-align: left; padding-left: 6px; }"));
    band->addWidget(dtSDYF);
    lblWXTS = new QLabel(
        QStringLiteral("温馨提示：本版面只用于办理2019年及之后的申报业务，2018年及之前的业务请在导航栏"
                       "中切换版面申报"),
        this);
    lblWXTS->setStyleSheet(QStringLiteral("color: #FF6600;"));
    // On a narrow page the hint wraps instead of running past the page's edge.
    lblWXTS->setWordWrap(true);
    band->addSpacing(16);
    band->addWidget(lblWXTS, 1);
    v->addLayout(band);

    // The cells keep room for their captions and the pending items their rows; on a screen lower than
    // them the page scrolls below the month band.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("sbxBody"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroller);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto* cellPanel = new QWidget(body);
    cellPanel->setMinimumHeight(260);
    cellPanel->setObjectName(QStringLiteral("pnlCells"));
    cellPanel->setAutoFillBackground(true);
    QPalette white = cellPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    cellPanel->setPalette(white);
    grid_ = new QGridLayout(cellPanel);
    grid_->setSpacing(1);
    grid_->setContentsMargins(0, 0, 0, 0);
    for (int c = 0; c < 3; ++c)
        grid_->setColumnStretch(c, c == 2 ? 34 : 33);
    grid_->setRowStretch(0, 16);
    grid_->setRowStretch(1, 42);
    grid_->setRowStretch(2, 42);
    bodyLayout->addWidget(cellPanel, 1);

    auto* news = new QFrame(body);
    news->setObjectName(QStringLiteral("pnlNews"));
    news->setFixedHeight(196);
    news->setStyleSheet(QStringLiteral("#pnlNews { background: white; }"));
    auto* nv = new QVBoxLayout(news);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("待处理事项"), news);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    labNum = new QLabel(QStringLiteral("(0)"), news);
    labNum->setObjectName(QStringLiteral("labNum"));
    labNum->setStyleSheet(QStringLiteral("color: red;"));
    labMore = new QPushButton(QStringLiteral("更多>>>"), news);
    labMore->setFlat(true);
    labMore->setCursor(Qt::PointingHandCursor);
    top->addWidget(title);
    top->addWidget(labNum);
    top->addStretch();
    top->addWidget(labMore);
    nv->addLayout(top);
    pnlNewCent = new QLabel(QStringLiteral("暂无待处理事项"), news);
    pnlNewCent->setAlignment(Qt::AlignCenter);
    pnlNewCent->setStyleSheet(QStringLiteral("color: #999999;"));
    nv->addWidget(pnlNewCent);
    for (int i = 0; i < kNoticeRows; ++i) {
        auto* row = new QHBoxLayout;
        auto* mess = new QPushButton(news);
        mess->setFlat(true);
        mess->setCursor(Qt::PointingHandCursor);
        mess->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; border: none; color: #333333; }"
                           "QPushButton:hover { color: #1E7CE8; }"));
        auto* date = new QLabel(news);
        date->setStyleSheet(QStringLiteral("color: #999999;"));
        row->addWidget(mess, 1);
        row->addWidget(date);
        nv->addLayout(row);
        labMess.push_back(mess);
        labDate.push_back(date);
        connect(mess, &QPushButton::clicked, this, [this, i] { OpenPending(static_cast<size_t>(i)); });
    }
    nv->addStretch();
    bodyLayout->addWidget(news);
    scroller->setWidget(body);
    v->addWidget(scroller, 1);

    connect(dtSDYF, &QPushButton::clicked, this, &Tfrm_KWOHomePage::OpenDropDown);
    connect(labMore, &QPushButton::clicked, this, [this] {
        std::string params = SetParamValueEx("", "xxlx", "ZYSS") + ";";
        Ref<ISubAppInfo> app = GetSubAppInfo();
        if (!SelectMenu(app->GetCode() + "300-12-01-02-00", params))
            TraceError("执行代扣代缴功能点失败：Q4700-12-01-02-00");
        GetMessages(true);
    });

    std::string today;
    try {
        today = GetBaseFuncs()->GetTaxMonth(DateTime::Today().MonthText());
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KWOHomePage]") + e.what());
    }
    frmRQ = new TFrmRQ(dtSDYF, today, [this](std::optional<int> year, std::optional<int> month) {
        OnMonthSelect(year, month);
    });
    // At a tax hall's shared computer the clerk is warned as the page opens, before any data is typed.
    TimerHallEdition = new QTimer(this);
    TimerHallEdition->setObjectName(QStringLiteral("TimerHallEdition"));
    TimerHallEdition->setSingleShot(true);
    TimerHallEdition->setInterval(300);
    connect(TimerHallEdition, &QTimer::timeout, this, [] { ShowDataClearingReminder(); });
    try {
        const bool hall = GetGlobalVars()->IsHallEdition();
        lblWXTS->setVisible(!hall);
        if (hall)
            TimerHallEdition->start();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KWOHomePage]") + e.what());
    }
    GetMessages(false);
}

Tfrm_KWOHomePage::~Tfrm_KWOHomePage() {
    try {
        if (Ref<ISubAppInfo> app = GetSubAppInfo(); app && app->GetMainViewHandle() == ui::ViewHandle(this))
            app->SetMainViewHandle(0);
    } catch (...) {
    }
}

void Tfrm_KWOHomePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    InitSDYF();
    InitMenus();
    BuildViewers();
    GetMessages(false);
    QCoreApplication::postEvent(this, new QEvent(HomeMessage(kMsgStartupJobs)));
    if (showCheck_)
        QTimer::singleShot(0, this, showCheck_);
    StartNewsThread();
    if (IsTokenMode())
        QTimer::singleShot(0, this, [] {
            Ref<ISubAppInfo> app = GetSubAppInfo();
            RunTokenMode(
                app ? fs::path(app->GetTempPath()) : TempFolder(),
                [](std::string& token) {
                    std::string message;
                    Ref<ICAManager> ca = GetCAManager();
                    if (!ca || !ca->CheckToken(nullptr, message)) {
                        TraceError("[Tfrm_KWOHomePage.TokenMode]" + message);
                        return false;
                    }
                    token = ca->GetToken();
                    return true;
                },
                GetGlobalVars()->GetCryptKey());
        });
}

void Tfrm_KWOHomePage::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    QCoreApplication::postEvent(this, new QEvent(HomeMessage(kMsgAfterLogin)));
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (agent && agent->GetKJYWRBM() != lastAgent_) {
        TimerDisMess->start();
        lastAgent_ = agent->GetKJYWRBM();
    }
}

fs::path Tfrm_KWOHomePage::NewsFlagFile() const {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    return fs::path(app ? app->GetTempPath() : std::string()) / "MessFalg.ini";
}

void Tfrm_KWOHomePage::StartNewsThread() {
    Ref<INoticeManager> notices = CachedShellService<INoticeManager>(kNoticeManagerUnavailableText);
    if (!notices)
        return;
    const fs::path flag = NewsFlagFile();
    std::error_code ec;
    fs::remove(flag, ec);
    // Watched from every start, not only the first: a refresh after an agent switch that brought no
    // activation of the window would otherwise never reach the panel.
    TimerDisMess->start();
    fs::create_directories(flag.parent_path(), ec);
    // After the events that showed the page, so that it is painted while the bureau answers.
    QTimer::singleShot(0, this, [notices, flag] { TNewsThread::Start(notices.get(), flag); });
}

void Tfrm_KWOHomePage::WatchNews() {
    const fs::path flag = NewsFlagFile();
    if (!TNewsThread::Finished(flag))
        return;
    // While a dialog is open the notices wait for the next tick: their pop-up would open inside that
    // dialog's event loop, over the question the clerk is answering, and hold it until it is closed.
    if (QApplication::activeModalWidget())
        return;
    RefreshNoticeCount();
    std::error_code ec;
    fs::remove(flag, ec);
    TimerDisMess->stop();
}

void Tfrm_KWOHomePage::RefreshNoticeCount() {
    try {
        Ref<INoticeManager> notices = CachedShellService<INoticeManager>(kNoticeManagerUnavailableText);
        if (!notices)
            return;
        try {
            if (Ref<IStageBridge> bridge = GetStageBridge())
                bridge->SetChannelMenuMsgNum("KWO-TOLVA-MESSAGE", notices->GetUnreadCount());
        } catch (const std::exception& e) {  // outside a portal there is no badge to set
            TraceError(std::string("[Tfrm_KWOHomePage.RefreshNoticeCount]") + e.what());
        }
        std::string params;
        if (!SelectMenu(GetSubAppInfo()->GetCode() + "300-12-01-01-00", params))
            TraceError("执行代扣代缴功能点失败：Q4700-12-01-01-00");
        GetMessages(true);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KWOHomePage.RefreshNoticeCount]") + e.what());
    }
}

bool Tfrm_KWOHomePage::event(QEvent* e) {
    const int code = static_cast<int>(e->type()) - static_cast<int>(HomeMessage(0));
    switch (code) {
        case kMsgRegisterMainView:
            if (Ref<ISubAppInfo> app = GetSubAppInfo())
                app->SetMainViewHandle(ui::ViewHandle(this));
            return true;
        case kMsgStartupJobs:
            StartupJobs();
            return true;
        case kMsgAgentSwitched:
            MsgTimer->start();
            return true;
        case kMsgAfterLogin:
            RefreshCells();
            GetMessages(true);
            SetCompanySwitching(false);
            return true;
        case kMsgReloadPayees:
            if (Ref<ITaxNsrManager> payees =
                    CachedShellService<ITaxNsrManager>(kPayeeManagerUnavailableText)) {
                payees->ResetNsrs();
                std::string filter;
                payees->LoadNsrs(filter);
            }
            return true;
        default:
            return QWidget::event(e);
    }
}

void Tfrm_KWOHomePage::InitSDYF() {
    std::string month;
    try {
        month = GetSystemBusinessInfo()->GetSDYF();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KWOHomePage.InitSDYF]") + e.what());
    }
    if (month.empty()) {
        ShowShellInfo("当前所得月份初始化失败。");
        return;
    }
    ShowMonth(month);
}

void Tfrm_KWOHomePage::ShowMonth(const std::string& month) {
    shownMonth_ = month;
    dtSDYF->setText(MonthCaption(month));
}

void Tfrm_KWOHomePage::InitMenus() {
    Ref<IMenuManager> menus = CachedShellService<IMenuManager>(kMenuManagerUnavailableText);
    if (!menus)
        return;
    if (menus->Init("00") != 0)
        TraceError(kMenuFailureText + menus->GetErrorText());
    try {
        if (!GetSysConfig()->IsShowYHDDYSZ())
            menus->SetHideFuncs(menus->GetHideFuncs());
        // The agent's payment mode decides which payment entries are offered, at every showing.
        ApplyPayTaxModeMenus(ReadPayTaxModel(), TDesk::NewShell);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KWOHomePage.InitMenus]") + e.what());
    }
}

void Tfrm_KWOHomePage::BuildViewers() {
    for (THomeCell* cell : cells)
        delete cell;
    cells.clear();
    const CellKind order[] = {CellKind::Title,
                              CellKind::Plain,
                              CellKind::SingleSub,
                              CellKind::NaturalPerson,
                              CellKind::DeductionCollection,
                              CellKind::IntegratedDeclare,
                              CellKind::ClassifiedDeclare,
                              CellKind::NonResidentDeclare,
                              CellKind::PayTax};
    int i = 0;
    for (CellKind kind : order) {
        auto* cell = new THomeCell(kind, grid_->parentWidget());
        grid_->addWidget(cell, i / 3, i % 3);
        cells.push_back(cell);
        ++i;
    }
    RefreshCells();
}

void Tfrm_KWOHomePage::RefreshCells() {
    Ref<ITaxNsrManager> payees = CachedShellService<ITaxNsrManager>(kPayeeManagerUnavailableText);
    for (THomeCell* cell : cells)
        if (cell->Kind() == CellKind::NaturalPerson)
            cell->SetCounts(payees ? payees->GetUnverifiedCount() : 0,
                            payees ? payees->GetUnreportedCount() : 0);
}

void Tfrm_KWOHomePage::StartupJobs() {
    QCoreApplication::postEvent(this, new QEvent(HomeMessage(kMsgRegisterMainView)));
    os::TNamedEvent running;
    std::string error;
    if (!running.Open("ZURE30_DKDJ_RUN", true, false, error) || !running.Set())
        TraceError("[Tfrm_KWOHomePage.StartupJobs]" + error);
    // Filed for departments without a number yet: the number is asked now.
    if (Ref<IKjywrInfo> agent = GetKjywrInfo();
        agent && agent->GetFBMSBBABZ() == 1 && agent->GetBMBH().empty()) {
        TfrmSetBMBH number;
        number.exec();
    }
    WritePID();
    ShowSBFNotice();
    RefreshRYXX();
    AqyzTimer->start();
    ShowHomePageHint();
}

bool Tfrm_KWOHomePage::ShowSBFNotice() {
    TraceScope trace("Tfrm_KWOHomePage.ShowSBFNotice");
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        Ref<ISubAppInfo> app = GetSubAppInfo();
        if (!agent || app->ReadUserConfig(agent->GetKJYWRBM(), "IsShowSBFNotice", "0") == "1")
            return false;
        // Marked only once it ran: an installation that gets the program later still shows the notice.
        if (!StartNoticeProgram(true))
            return false;
        app->WriteUserConfig(agent->GetKJYWRBM(), "IsShowSBFNotice", "1");
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

bool Tfrm_KWOHomePage::RefreshRYXX() {
    TraceScope trace("Tfrm_KWOHomePage.RefreshRYXX");
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        Ref<IStageBridge> bridge = GetStageBridge();
        if (!agent || !bridge || bridge->GetFrameInnerVer() != 1)
            return false;
        const std::string area = bridge->GetXZQHDM().substr(0, 2);
        if (area != "44" && area != "64" && area != "12" && area != "65")
            return false;
        Ref<ISubAppInfo> app = GetSubAppInfo();
        if (app->ReadUserConfig(agent->GetKJYWRBM(), "IsShowCXBS", "0") == "1")
            return false;
        Ref<IDBCommand> command = GetDBMechanism()->NewCommand();
        command->SetSQL(payee_tables::ForgetReportsSQL());
        command->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent->GetKJYWRID());
        if (!command->Execute()) {
            TraceError("[Tfrm_KWOHomePage.RefreshRYXX]" + command->GetLastErrorText());
            return false;
        }
        ShowShellInfo(
            "由于国地税机构的合并，【人员信息采集】中已报送过的员工需要重新报送，请尽快进行报送以免影响"
            "相关业务办理。");
        app->WriteUserConfig(agent->GetKJYWRBM(), "IsShowCXBS", "1");
        if (Ref<ITaxNsrManager> payees = CachedShellService<ITaxNsrManager>(kPayeeManagerUnavailableText)) {
            payees->ResetNsrs();
            std::string filter;
            payees->LoadNsrs(filter);
        }
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KWOHomePage.RefreshRYXX]") + e.what());
        return false;
    }
}

void Tfrm_KWOHomePage::ShowAQYZ() {
    TraceScope trace("Tfrm_KWOHomePage.ShowAQYZ");
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent || GetSubAppInfo()->ReadUserConfig(agent->GetKJYWRBM(), "qzaqyz", "0") != "1")
            return;
        // No command-line ticket skips the check: an agent that asks for it is always checked.
        GetStageBridge()->CloseMsgHint();
        std::string message;
        if (Ref<ICAManager> ca = GetCAManager(); ca && !ca->CheckToken(nullptr, message))
            TraceError("[Tfrm_KWOHomePage.ShowAQYZ]" + message);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KWOHomePage.ShowAQYZ]") + e.what());
    }
}

void Tfrm_KWOHomePage::WritePID() {
    TraceScope trace("Tfrm_KWOHomePage.WritePID");
    std::string error;
    const fs::path file = DataFolder() / "Common" / "dkdjinfo.ini";
    // The declaring module keeps its own sections in the same file: only "info" changes.
    if (!RewriteFileLocked(
            file,
            [](const std::string& text) {
                IniDocument ini(text);
                ini.Set("info", "pid", std::to_string(::getpid()));
                ini.Set("info", "ver", "2019");
                return ini.Text();
            },
            error))
        trace.Error(error);
}

void Tfrm_KWOHomePage::ShowHomePageHint() {
    if (!homePageHint_)
        return;
    int result = -1;
    try {
        result = homePageHint_();
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowHomePageHint]") + e.what());
    }
    if (result == 0)
        ShowShellInfo(
            "系统检测到有新的专项附加扣除信息可以下载更新，请通过【专项附加扣除信息采集】菜单进行下载更新。");
}

void Tfrm_KWOHomePage::OpenDropDown() {
    if (frmRQ->IsDroppedDown()) {
        frmRQ->SetDropDown(false);
        return;
    }
    // The months shown are those of the year of the month worked on, not of the calendar's year.
    if (shownMonth_.size() == 6)
        frmRQ->ShowYear(std::stoi(shownMonth_.substr(0, 4)));
    std::string last;
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (Ref<IUserDBConfig> settings = agent ? GetUserDBConfig() : Ref<IUserDBConfig>())
            last = settings->ReadConfig(agent->GetKJYWRID(), kLastWorkedMonthKey, "");
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KWOHomePage.OpenDropDown]") + e.what());
    }
    frmRQ->SetLastMonth(last == shownMonth_ ? std::string() : last);
    frmRQ->SetDropDown(true);
}

void Tfrm_KWOHomePage::OnMonthSelect(std::optional<int> year, std::optional<int> month) {
    std::string picked;
    if (!year || !month) {
        picked = GetBaseFuncs()->GetTaxMonth(DateTime::Today().MonthText());
    } else {
        char text[16];
        std::snprintf(text, sizeof text, "%04d%02d", *year, *month);
        picked = text;
    }
    frmRQ->SetDropDown(false);
    MonthChosen(picked);
}

void Tfrm_KWOHomePage::MonthChosen(const std::string& month) {
    Ref<ISystemBusinessInfo> business = GetSystemBusinessInfo();
    const std::string current = business->GetSDYF();
    if (month.empty() || month == current)
        return;
    if (month < "201901") {
        ShowMonth(current);
        Ref<ISubAppInfo> app = GetSubAppInfo();
        const bool oldClient =
            fs::exists(fs::path(app->GetDKDJPath()) / "AppComs" / "Main" / "GRSDSAppComs.app");
        if (!oldClient) {
            ShowShellInfo("当前版面只用于办理2019年及之后的业务，不支持2018年及之前的业务办理");
            return;
        }
        Ref<IUIService> ui = ShellUIService();
        if (ui && ui->ShowConfirm("当前版面只用于办理2019年及之后的业务，是否需要切换版面？"))
            if (Ref<IKjywrInfo> agent = GetKjywrInfo())
                GetStageBridge()->OpenAppView("93", agent->GetKJYWRBM());
        return;
    }
    Ref<IUIService> ui = ShellUIService();
    if (business->SwitchSDYF(month, 0, ui ? ui->GetProgressView().get() : nullptr)) {
        ShowMonth(month);
        // The pages still open show the month they were opened for: they go, each asked first, so
        // that whatever the clerk opens next is of the month now chosen.
        try {
            if (Ref<IStageBridge> bridge = GetStageBridge())
                bridge->CloseALLOtherForm(0);
        } catch (const std::exception& e) {  // outside a frame no other page is open
            TraceError(std::string("[Tfrm_KWOHomePage.MonthChosen]") + e.what());
        }
        QCoreApplication::postEvent(this, new QEvent(HomeMessage(kMsgAfterLogin)));
    } else {
        ShowMonth(current);
        ShowShellInfo(business->GetErrorInfo()->GetErrorMsg());
    }
}

QString Tfrm_KWOHomePage::DueTaxItem() const {
    try {
        Ref<IKWO_YKYJ_CategoryManager> withholding =
            CachedShellService<IKWO_YKYJ_CategoryManager>(kWithholdingCategoryManagerUnavailableText);
        Ref<IYKYJDeclareManager> declaring = withholding ? withholding->GetDeclareManager() : nullptr;
        // The month's record as stored: the payment screens pay and mark the month through records of
        // their own, so the one the declaration screens hold may still read unpaid.
        Ref<IYKYJDeclareInfo> record = declaring ? declaring->LoadData(declaring->GetSDYF()) : nullptr;
        // Declared and taken, not invalidated (nor being invalidated), not paid yet or its debit failed.
        if (!record || record->GetSBFKBZ() != 3 || record->GetZFBZ() == 1 || record->GetZFBZ() == 2 ||
            record->GetZFBZ() == -1 || (record->GetKKFKBZ() != 0 && record->GetKKFKBZ() != 2) ||
            record->GetYBTSE() <= Amount())
            return {};
        // An amendment not yet answered by a debit: its tax less what the month paid before. A debit's
        // answer has put the bureau's own amount still due in the record.
        const Amount due = record->GetSBLX() == 1 && record->GetKKFKBZ() == 0
                               ? record->GetYBTSE() - PaidBefore(*record)
                               : record->GetYBTSE();
        if (due <= Amount())
            return {};
        return QStringLiteral("【税款缴纳】%1综合所得申报待缴税款%2元")
            .arg(MonthCaption(record->GetSDYF()), ui::FormatAmountText(due));
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KWOHomePage.DueTaxItem]") + e.what());
        return {};
    }
}

void Tfrm_KWOHomePage::GetMessages(bool load) {
    pnlNewCent->show();
    labNum->setText(QStringLiteral("(0)"));
    labMore->hide();
    for (int i = 0; i < kNoticeRows; ++i) {
        labMess[i]->hide();
        labDate[i]->hide();
    }
    dueTax_.clear();
    if (!load)
        return;
    // Tax declared and not paid is a job waiting as much as a dispute: it comes first.
    dueTax_ = DueTaxItem();
    Ref<INoticeManager> notices = CachedShellService<INoticeManager>(kNoticeManagerUnavailableText);
    if (notices && notices->LoadNotices({"0", 1, "1", "ZYSS"}, notices_) != 0) {
        TraceError("[Tfrm_KWOHomePage.GetMessages]加载申诉争议失败" + notices->GetErrorText());
        notices_.clear();
    } else if (!notices) {
        notices_.clear();
    }
    const size_t due = dueTax_.isEmpty() ? 0 : 1;
    if (notices_.empty() && due == 0)
        return;
    pnlNewCent->hide();
    labNum->setText(QStringLiteral("(%1)").arg(notices_.size() + due));
    labMore->setVisible(!notices_.empty());
    if (due) {
        labMess[0]->setText(dueTax_);
        labDate[0]->clear();
        labMess[0]->show();
        labDate[0]->show();
    }
    for (size_t i = 0; i < notices_.size() && i + due < kNoticeRows; ++i) {
        labMess[i + due]->setText(QStringLiteral("【争议申诉】") + QString::fromStdString(notices_[i].title));
        labDate[i + due]->setText(QString::fromStdString(notices_[i].time));
        labMess[i + due]->show();
        labDate[i + due]->show();
    }
}

void Tfrm_KWOHomePage::OpenPending(size_t row) {
    if (dueTax_.isEmpty()) {
        OpenNotice(row);
        return;
    }
    if (row > 0) {
        OpenNotice(row - 1);
        return;
    }
    // The due tax opens where the clerk pays, as the home page's payment cell does.
    Ref<IMenuManager> menus = CachedShellService<IMenuManager>(kMenuManagerUnavailableText);
    const std::string key = menus ? menus->GetPayTaxFuncCode() : std::string();
    std::string params;
    if (key.empty() || !SelectMenu(key, params))
        TraceError(kFunctionFailurePrefix + key);
}

void Tfrm_KWOHomePage::OpenNotice(size_t index) {
    if (index >= notices_.size())
        return;
    const NoticeInfo& notice = notices_[index];
    std::string params = SetParamValueEx("", "bt", notice.title);
    params = SetParamValueEx(params, "sj", notice.time);
    params = SetParamValueEx(params, "ywkzzd", notice.extension);
    params = SetParamValueEx(params, "id", std::to_string(notice.id)) + ";";
    Ref<ISubAppInfo> app = GetSubAppInfo();
    if (!SelectMenu(app->GetCode() + "300-12-01-04-00", params))
        TraceError("执行代扣代缴功能点失败：Q4700-12-01-04-00");
    GetMessages(true);
}

}  // namespace kwo::shell
