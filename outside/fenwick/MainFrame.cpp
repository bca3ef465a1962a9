#include "outside/fenwick/MainFrame.h"

#include <dlfcn.h>

#include <QApplication>
#include <QDateTime>
#include <QDockWidget>
#include <QMetaType>
#include <QProcess>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "framework/core/ParamText.h"
#include "framework/core/Paths.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/corehub/SystemBusinessInfoIntf.h"
#include "framework/module/ServiceLocator.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ListServiceIntf.h"
#include "outside/fenwick/BackupPage.h"
#include "outside/fenwick/DBBackup.h"
#include "outside/fenwick/FramePlace.h"
#include "outside/fenwick/QtPresenter.h"
#include "outside/fenwick/SettingsCentre.h"
#include "outside/fenwick/ViewCenters.h"
#include "outside/fenwick/ViewHost.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/frameinfo/FrameMessage.h"
#include "outside/ravelin/Ravelin.h"
#include "ui/kit/QtTranslations.h"
#include "ui/kit/WheelRule.h"
#include "ui/kit/WindowPlacement.h"
#include "ui/kit/WindowTitles.h"
#include "ui/kit/WrapEntries.h"

namespace kwo::fenwick {

namespace {

TMainFrame* g_frame = nullptr;  // the frame of the process, for the modules' page showing
constexpr int kCloseAllForms = 1316;
constexpr size_t kExtraInitBuffer = 4096;
constexpr const char* kClientConnection = "KxAccountMainCon";

// A handle is an address handed over by a module; it is used only once it names a live widget.
QWidget* LiveWidget(intptr_t handle) {
    QWidget* widget = ui::ViewFromHandle(handle);
    return widget && QApplication::allWidgets().contains(widget) ? widget : nullptr;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The settings centre's function code, with or without the sub-application's prefix.
bool IsSettingsCentreKey(const std::string& key) {
    return EndsWith(key, kSettingsCentreCode);
}

// The settings centre's entry that a menu key names (with or without the sub-application's prefix);
// empty for a key that names none.
std::string SettingsPageKey(const std::string& key) {
    for (const SettingsEntry& entry : SettingsEntries())
        if (EndsWith(key, entry.key))
            return entry.key;
    return {};
}

// What a page shows, of the parameters it was asked for with: without those that only say where the
// request came from (the asking screen's handle, the page to go back to, that the menu ran it, a message
// written back), so that a page opened from the navigation and asked for again by a screen's link is
// the one page.
std::string PageParams(const std::string& params) {
    static constexpr std::string_view kRouting[] = {"Handle", "FYKYJMainForm", "PrevFuncCode", "MenuSelect",
                                                    "ExecuteMsg"};
    ParamPairs kept;
    for (auto& pair : ParseParams(params))
        if (std::find(std::begin(kRouting), std::end(kRouting), pair.first) == std::end(kRouting))
            kept.push_back(std::move(pair));
    return JoinParams(kept);
}

}  // namespace

TMainFrame::TMainFrame(QWidget* parent) : QMainWindow(parent), pages_(new QTabWidget(this)) {
    // Modules are unloaded and loaded again within one process (a sub-application switch, a restart of
    // the services). Qt's type registry keeps the first description it is given of a type that is not
    // built into Qt, and a description made in a module goes away with the module: the types the kit's
    // items read are described here, in the frame, which stays.
    QMetaType::fromType<Qt::CheckState>().id();
    QMetaType::fromType<Qt::Alignment>().id();
    // Modules look the frame up by this name when they have no handle of it.
    setObjectName(QStringLiteral("Tfrm_MainFrame"));
    setWindowTitle(QString::fromUtf8(kClientTitle));
    // Every dialog a module shows opens on its owner and inside the screen.
    ui::InstallWindowPlacement();
    // Every window names itself to the window manager by its own caption.
    ui::InstallWindowTitles();
    // A wheel turned over a form scrolls it, never the field under the pointer.
    ui::InstallWheelRule();
    // Qt's own dialogs (file choosers, standard buttons) in Chinese.
    ui::InstallQtTranslations();
    RestoreFramePlace(this);
    pages_->setDocumentMode(true);
    pages_->setTabsClosable(true);
    setCentralWidget(pages_);
    // The window's title names the page shown, so that a task bar (and a person looking for the
    // window) tells the client's home page from an empty frame.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        const QString page = index >= 0 ? pages_->tabText(index) : QString();
        setWindowTitle(page.isEmpty() ? QString::fromUtf8(kClientTitle)
                                      : QStringLiteral("扣缴客户端 - ") + page);
        MarkNavigation();
    });
    connect(pages_, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (auto* host = static_cast<TViewHost*>(pages_->widget(index)); host && host->View())
            CloseView(ui::ViewHandle(host->View()));
    });
    frame::SetMainFrameWindow(this);
    g_frame = this;
    // The backup settings the registration hands the frame are kept for the next starts.
    frame::SetFrameCommandHandler([this](const std::string& command, int, const std::string& text) {
        if (command == "AutoDBSaveRestore" && !StoreBackupSettings(text))
            frame::WriteDebugLog("保存数据备份设置失败。");
        if (command == "CloseALLOtherForm")
            CloseOtherViews(static_cast<intptr_t>(std::strtoll(text.c_str(), nullptr, 10)));
    });
    restart_ = [] {
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
        QCoreApplication::quit();
    };
    navigation_ = new QTreeWidget(this);
    navigation_->setObjectName(QStringLiteral("Navigation"));
    navigation_->setHeaderHidden(true);
    // Narrow on a laptop's screen: a long entry takes a second line rather than lose its end.
    navigation_->setMinimumWidth(120);
    ui::WrapEntries(*navigation_);
    auto* dock = new QDockWidget(QStringLiteral("功能导航"), this);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(navigation_);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->hide();
    connect(navigation_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString shellEntry = item->data(0, Qt::UserRole + 1).toString();
        if (!shellEntry.isEmpty() && subApp_) {
            if (auto entry = reinterpret_cast<void (*)(intptr_t, intptr_t, intptr_t)>(
                    dlsym(subApp_, shellEntry.toStdString().c_str())))
                entry(Handle(), 0, 0);
            // The entry may have entered another agent, whose own channels decide what is offered.
            QMetaObject::invokeMethod(
                this, [this] { RefreshNavigation(); }, Qt::QueuedConnection);
            return;
        }
        const std::string key = item->data(0, Qt::UserRole).toString().toStdString();
        if (key.empty())
            return;
        if (IsSettingsCentreKey(key) || !SettingsPageKey(key).empty()) {
            OpenSettingsFromNavigation(key);
            return;
        }
        std::string params;
        if (RunFunction(key, params) != 0)
            Tell(GetParamValue(params, "ExecuteMsg"), false);
        // An entry whose screen did not open (or opened as a window) leaves the page shown as it was.
        MarkNavigation();
    });
    frame::SetFunctionRunner([this](const std::string&, const std::string& key, std::string& params) {
        return RunFunction(key, params);
    });
}

TMainFrame::~TMainFrame() {
    StopServices();
    if (g_frame == this)
        g_frame = nullptr;
    if (frame::GetMainFrameHandle() == this) {
        frame::SetMainFrameWindow(nullptr);
        frame::SetFunctionRunner(nullptr);
        frame::SetFrameCommandHandler(nullptr);
    }
}

bool TMainFrame::StartServices(const std::string& serviceConfig, std::string& error,
                               const std::string& appPath) noexcept {
    try {
        if (!ServiceFactory()) {
            if (!InitServiceFactory("KWOKHD")) {
                error = kServicesStartFailureText;
                return false;
            }
            ownsServices_ = true;
        }
        RavelinSetAppHandle(Handle());
        // Before the modules, which ask the frame for their sub-applications as they load.
        std::string frameError;
        if (!frame::LoadFrameConfig(appPath.empty() ? ProgramFolder().string() : appPath, frameError))
            frame::WriteDebugLog(frameError);
        if (!ServiceFactory()->LoadConfig(serviceConfig, 0)) {
            error = ServiceFactory()->GetLastErrorText();
            return false;
        }
        RegisterClientConnection();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void TMainFrame::StopServices() noexcept {
    if (subApp_) {
        if (auto free = reinterpret_cast<bool (*)(intptr_t, intptr_t)>(dlsym(subApp_, "FreeDLLProc")))
            free(0, 0);
        subApp_ = nullptr;  // the service library unloads it with the other modules
    }
    DestroyViews();
    // The connection is a module's object: it goes before the modules do.
    if (ownsConnection_) {
        frame::RegisterDBConnection(kClientConnection, nullptr);
        ownsConnection_ = false;
    }
    if (Ref<IUIService> ui = UIService(); ui && presenter_)
        ui->SetPresenter(nullptr);
    presenter_ = nullptr;
    if (ownsServices_) {
        UnServiceFactory();
        ownsServices_ = false;
    }
}

void TMainFrame::UseQtDialogs() noexcept {
    try {
        Ref<IUIService> ui = UIService();
        if (!ui)
            return;
        presenter_ = Ref<IUIPresenter>(new TQtPresenter(this));
        ui->SetPresenter(presenter_.get());
    } catch (...) {
        presenter_ = nullptr;
    }
}

intptr_t TMainFrame::OpenView(const std::string& code, const std::string& params) noexcept {
    std::string error;
    bool serious = false;
    intptr_t handle = ShowView(code, params, error, serious, false);
    if (handle == ui::kNoView)
        Tell(error, serious);
    return handle;
}

intptr_t TMainFrame::ShowView(const std::string& code, const std::string& params, std::string& error,
                              bool& serious, bool reuse) {
    try {
        // A screen already open for the same function and parameters comes forward: a second page of the
        // same screen only divides the clerk's work. One opened for another income month shows that
        // month and is opened afresh, once it agreed to close (it may ask about unsaved input first).
        const std::string month = IncomeMonth();
        const std::string shown = PageParams(params);
        const auto same = std::find_if(opened_.begin(), opened_.end(), [&](const auto& page) {
            return page.second.code == code && page.second.params == shown &&
                   pages_->indexOf(page.first) >= 0 && page.first->View();
        });
        if (reuse && same != opened_.end()) {
            const intptr_t open = ui::ViewHandle(same->first->View());
            const bool sameMonth = same->second.month == month;
            if (sameMonth || CloseView(open) == ui::CloseAction::None)
                return EmbedView(open) ? open : ui::kNoView;
        }
        intptr_t handle = ui::kNoView;
        if (IServiceFactory* factory = ServiceFactory()) {
            for (const ViewCenter& center : FindViewCenters(*factory)) {
                handle = center.call(Handle(), code.c_str(), params.c_str());
                if (handle != ui::kNoView && handle != 0)
                    break;
            }
        }
        if (handle == ui::kNoView || handle == 0) {
            error = "功能[" + code + "]没有可以打开的界面。";
            return ui::kNoView;
        }
        QWidget* view = LiveWidget(handle);
        const QString caption = view && !view->windowTitle().isEmpty()
                                    ? view->windowTitle()
                                    : QString::fromStdString(CaptionOf(code));
        if (!EmbedView(handle, QSize(), caption)) {
            error = "功能[" + code + "]返回的界面句柄无效。";
            serious = true;
            return ui::kNoView;
        }
        if (TViewHost* host = FindHost(handle))
            opened_[host] = {code, shown, month};
        MarkNavigation();
        return handle;
    } catch (const std::exception& e) {
        error = "打开功能[" + code + "]的界面失败：" + e.what();
        serious = true;
        return ui::kNoView;
    }
}

// The frame's function of a menu key opens its view; what stops it goes back as "ExecuteMsg". A key of
// the menu opens the entry's function; any other key is taken as a function code itself.
int TMainFrame::RunFunction(const std::string& key, std::string& params) noexcept {
    try {
        std::string error;
        bool serious = false;
        std::string code = key;
        MenuEntry entry;
        if (Ref<IMenuManager> menus = MenuManager(); menus && menus->FindEntry(key, entry)) {
            if (entry.function.empty() && IsSettingsCentreKey(key))
                return OpenSettingsCentre(params) != ui::kNoView ? 0 : 1;
            if (entry.function.empty()) {
                // Named as the clerk knows it: the caption of the cell or entry clicked.
                const std::string name = entry.caption.empty() ? key : entry.caption;
                params = SetParamValue(params, "ExecuteMsg", "功能[" + name + "]没有可以打开的界面。");
                return 1;
            }
            code = entry.function;
        }
        if (code == key && IsSettingsCentreKey(key))
            return OpenSettingsCentre(params) != ui::kNoView ? 0 : 1;
        if (code.starts_with("12-01-") && RunToolsViewer(code, params))
            return 0;
        if (ShowView(code, params, error, serious, true) != ui::kNoView)
            return 0;
        params = SetParamValue(params, "ExecuteMsg", error);
    } catch (...) {
    }
    return 1;
}

void TMainFrame::closeEvent(QCloseEvent* e) {
    KeepFramePlace(this);
    if (navigation_->parentWidget()->isVisible())
        KeepNavigationWidth(navigation_->parentWidget()->width());
    QMainWindow::closeEvent(e);
}

bool TMainFrame::event(QEvent* e) {
    if (e->type() == frame::kFrameMessageEvent) {
        const auto* message = static_cast<const frame::TFrameMessageEvent*>(e);
        OnFrameMessage(message->Code(), message->Text());
        return true;
    }
    return QMainWindow::event(e);
}

void TMainFrame::OnFrameMessage(int code, const std::string& text) noexcept {
    try {
        // The home page (and its month picker) stays: the clerk always has a way back.
        if (code == frame::kMenuChangedMessage) {
            RefreshNavigation(false);
            return;
        }
        if (code == kCloseAllForms)
            CloseOtherViews(0);
        if (messageHandler_)
            messageHandler_(code, text);
    } catch (const std::exception& e) {
        frame::WriteDebugLog("处理框架消息[" + std::to_string(code) + "]失败：" + e.what());
    }
}

void TMainFrame::RegisterClientConnection() noexcept {
    try {
        IServiceFactory* factory = ServiceFactory();
        if (!factory)
            return;
        // The one instance of the process, made and registered here as a module's first use would.
        Ref<IGlobalVars> hub = factory->Find<IGlobalVars>();
        if (!hub && (hub = factory->Create<IGlobalVars>()))
            factory->RegisterService(IGlobalVars::IID, hub.get());
        if (!hub)
            return;
        if (Ref<IDBMechanism> db = hub->GetDBMechanism()) {
            frame::RegisterDBConnection(kClientConnection, db);
            ownsConnection_ = true;
        }
    } catch (...) {
    }
}

bool TMainFrame::EmbedView(intptr_t handle, const QSize& size, const QString& caption) noexcept {
    try {
        QWidget* view = LiveWidget(handle);
        if (!view || view == this || view->isAncestorOf(this))
            return false;
        TViewHost* host = FindHost(handle);
        if (!host && isAncestorOf(view))
            return false;  // a part of the frame itself
        if (!host) {
            host = new TViewHost(
                view, [this](TViewHost* h, ui::CloseAction action) { OnViewClosed(h, action); }, pages_);
            hosts_.push_back(host);
        }
        int index = pages_->indexOf(host);
        if (index < 0) {
            QString text = caption.isEmpty() ? view->windowTitle() : caption;
            index = pages_->addTab(host, text.isEmpty() ? QStringLiteral("界面") : text);
        }
        pages_->setCurrentIndex(index);
        host->Embed(size);
        return true;
    } catch (...) {
        return false;
    }
}

ui::CloseAction TMainFrame::CloseView(intptr_t view) noexcept {
    TViewHost* host = FindHost(view);
    if (!host)
        return ui::CloseAction::None;
    try {
        return host->Close();
    } catch (...) {
        return ui::CloseAction::None;
    }
}

void TMainFrame::CloseOtherViews(intptr_t keep) noexcept {
    for (intptr_t view : Views())
        if (ui::ViewFromHandle(view) != homePage_ && (keep == 0 || view != keep))
            CloseView(view);
}

std::vector<intptr_t> TMainFrame::Views() const {
    std::vector<intptr_t> views;
    for (int i = 0; i < pages_->count(); ++i)
        if (auto* host = static_cast<TViewHost*>(pages_->widget(i)); host->View())
            views.push_back(ui::ViewHandle(host->View()));
    return views;
}

QWidget* TMainFrame::HostOf(intptr_t view) const {
    return FindHost(view);
}

TViewHost* TMainFrame::FindHost(intptr_t view) const {
    QWidget* widget = ui::ViewFromHandle(view);
    if (!widget)
        return nullptr;
    auto it = std::find_if(hosts_.begin(), hosts_.end(), [&](TViewHost* h) { return h->View() == widget; });
    return it == hosts_.end() ? nullptr : *it;
}

void TMainFrame::KeepAsHomePage(intptr_t view) {
    TViewHost* host = FindHost(view);
    if (!host)
        return;
    homePage_ = host->View();
    if (const int index = pages_->indexOf(host); index >= 0)
        for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
            if (QWidget* button = pages_->tabBar()->tabButton(index, side)) {
                pages_->tabBar()->setTabButton(index, side, nullptr);
                button->deleteLater();
            }
}

void TMainFrame::OnViewClosed(TViewHost* host, ui::CloseAction action) {
    auto it = std::find(hosts_.begin(), hosts_.end(), host);
    if (it == hosts_.end() || action == ui::CloseAction::None)
        return;  // a page already let go of, or a refused close
    if (int index = pages_->indexOf(host); index >= 0)
        pages_->removeTab(index);
    opened_.erase(host);
    if (action == ui::CloseAction::Free) {
        hosts_.erase(it);
        // Later: the view may be inside its own close handler now.
        host->deleteLater();
    }
}

void TMainFrame::DestroyViews() noexcept {
    opened_.clear();
    std::vector<TViewHost*> hosts;
    hosts.swap(hosts_);
    for (TViewHost* host : hosts)
        delete host;
    // Views that deleted themselves later still hold code of their modules.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TMainFrame::StartSubApp(const std::string& modulePath, std::string& error) noexcept {
    try {
        IServiceFactory* factory = ServiceFactory();
        if (!factory || !factory->LoadModule(modulePath, "")) {
            error = factory ? factory->GetLastErrorText() : kServiceFactoryNotStartedText;
            return false;
        }
        void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (module)
            dlclose(module);  // the service library keeps it loaded
        auto init =
            module ? reinterpret_cast<bool (*)(intptr_t, intptr_t)>(dlsym(module, "InitSubApp")) : nullptr;
        auto extra =
            module ? reinterpret_cast<void (*)(intptr_t, intptr_t, char*, size_t)>(dlsym(module, "ExtraInit"))
                   : nullptr;
        auto show =
            module
                ? reinterpret_cast<bool (*)(intptr_t, intptr_t, char*, size_t)>(dlsym(module, "ShowFrmView"))
                : nullptr;
        if (!init || !extra || !show) {
            error = "[" + modulePath + "]不是子应用的模块。";
            return false;
        }
        subApp_ = module;
        if (!init(Handle(), 0)) {
            error = "子应用启动失败。";
            return false;
        }
        std::string buffer(kExtraInitBuffer, '\0');
        extra(Handle(), 0, buffer.data(), buffer.size());
        if (GetParamValue(buffer.c_str(), "ExecuteRet") != "True") {
            error = "登录未完成。";
            return false;
        }
        const std::vector<intptr_t> before = Views();
        std::string params(kExtraInitBuffer, '\0');
        show(0, Handle(), params.data(), params.size());
        // After the home page applied the settings to the menu: a hidden entry never shows.
        RefreshNavigation();
        for (intptr_t view : Views())
            if (!homePage_ && std::find(before.begin(), before.end(), view) == before.end())
                KeepAsHomePage(view);
        RunAutoBackup();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

intptr_t TMainFrame::OpenSettingsCentre(const std::string& params) noexcept {
    try {
        void* module = subApp_;
        auto findExport = [module](const std::string& name) -> void* {
            return module ? dlsym(module, name.c_str()) : nullptr;
        };
        BackupSource source;
        TSettingsCentre::FramePageMaker backupPage;
        if (ClientDatabase(source))
            backupPage = [this, source](const std::string&, QWidget* parent) -> QWidget* {
                return new TDBBackupPage(source, UIService(), restart_, parent);
            };
        // One centre at a time: the open one gives way (it may ask first; kept, it comes forward).
        if (settingsCentre_) {
            const intptr_t open = ui::ViewHandle(settingsCentre_.data());
            if (FindHost(open) && CloseView(open) == ui::CloseAction::None)
                return EmbedView(open) ? open : ui::kNoView;
        }
        auto* centre = new TSettingsCentre(params, findExport, backupPage, Handle());
        const intptr_t handle = ui::ViewHandle(centre);
        if (!EmbedView(handle, QSize(), centre->windowTitle())) {
            delete centre;
            return ui::kNoView;
        }
        settingsCentre_ = centre;
        return handle;
    } catch (const std::exception& e) {
        Tell(std::string("打开系统设置失败：") + e.what(), true);
        return ui::kNoView;
    }
}

bool TMainFrame::ClientDatabase(BackupSource& source) const {
    IServiceFactory* factory = ServiceFactory();
    Ref<IGlobalVars> hub = factory ? factory->Find<IGlobalVars>() : nullptr;
    if (!hub)
        return false;
    Ref<IDBMechanism> db = hub->GetDBMechanism();
    const std::string file = db ? GetParamValue(db->GetConnectionString(), "Data Source") : std::string();
    if (file.empty())
        return false;
    source.database = file;
    source.key = hub->GetDBConfigKey();
    return true;
}

void TMainFrame::RunAutoBackup() noexcept {
    try {
        const BackupSettings settings = LoadBackupSettings();
        BackupSource source;
        if (!settings.enable || !ClientDatabase(source) || !BackupDue(settings, source, QDate::currentDate()))
            return;
        if (settings.hintWhenBak) {
            Ref<IUIService> ui = UIService();
            if (!ui || !ui->ShowConfirm("今天还没有备份数据，是否现在备份？"))
                return;
        }
        std::filesystem::path made;
        std::string error;
        if (!BackupNow(settings, source, QDateTime::currentDateTime(), made, error))
            Tell(error, false);
    } catch (const std::exception& e) {
        frame::WriteDebugLog(std::string("自动备份数据失败：") + e.what());
    }
}

void TMainFrame::OpenSettingsFromNavigation(const std::string& key) noexcept {
    try {
        // The shell knows which entries this start hides (a token start has no login password); a frame
        // without a shell module opens the centre with every entry.
        auto show = subApp_ ? reinterpret_cast<void (*)(intptr_t, intptr_t, intptr_t)>(
                                  dlsym(subApp_, "ShowSystemSetting"))
                            : nullptr;
        // The old-rules desk opens its centre by its own export, with the entries its area hides.
        using DeskPage = void (*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                  intptr_t, intptr_t);
        auto desk =
            subApp_ && !show ? reinterpret_cast<DeskPage>(dlsym(subApp_, "ShowConfigInfoMgr")) : nullptr;
        if (show)
            show(Handle(), 0, 0);
        else if (desk)
            desk(Handle(), 0, 0, 0, 0, 0, 0, 0, 0);
        else
            OpenSettingsCentre("FunTitle=系统设置;");
        if (const std::string page = SettingsPageKey(key); !page.empty() && settingsCentre_)
            settingsCentre_->Open(page);
    } catch (const std::exception& e) {
        Tell(std::string("打开系统设置失败：") + e.what(), true);
    }
}

void TMainFrame::MarkNavigation() noexcept {
    try {
        if (!navigation_)
            return;
        auto* host = static_cast<TViewHost*>(pages_->currentWidget());
        // The settings centre keeps the mark of the settings entry that opened it.
        if (host && settingsCentre_ && host->View() == settingsCentre_.data())
            return;
        const auto opened = host ? opened_.find(host) : opened_.end();
        const std::string code = opened != opened_.end() ? opened->second.code : std::string();
        Ref<IMenuManager> menus = code.empty() ? nullptr : MenuManager();
        QTreeWidgetItem* mark = nullptr;
        for (QTreeWidgetItemIterator it(navigation_); menus && *it && !mark; ++it) {
            const std::string key = (*it)->data(0, Qt::UserRole).toString().toStdString();
            MenuEntry entry;
            if (!key.empty() && menus->FindEntry(key, entry) && (entry.function == code || key == code))
                mark = *it;
        }
        const QSignalBlocker quiet(navigation_);
        navigation_->setCurrentItem(mark);
        if (!mark)
            navigation_->clearSelection();
    } catch (...) {
    }
}

void TMainFrame::RefreshNavigation(bool always) noexcept {
    try {
        Ref<IMenuManager> menus = MenuManager();
        // What the menu offers now: the navigation is built again only when that changed.
        std::string offered;
        for (const MenuEntry& entry : menus ? menus->GetEntries() : std::vector<MenuEntry>())
            if (!entry.hidden)
                offered += entry.key + '|' + entry.caption + '|' + entry.group + '\n';
        if (!always && offered == navigationBuilt_)
            return;
        navigationBuilt_ = offered;
        navigation_->clear();
        if (!menus)
            return;
        std::map<std::string, QTreeWidgetItem*> groups;
        for (const MenuEntry& entry : menus->GetEntries()) {
            // An entry without a group is opened by its screens only (a record editor); one without a
            // function is the frame's own when it names the settings.
            const bool settings = IsSettingsCentreKey(entry.key) || !SettingsPageKey(entry.key).empty();
            if (entry.hidden || entry.group.empty() || (entry.function.empty() && !settings))
                continue;
            QTreeWidgetItem*& group = groups[entry.group];
            if (!group) {
                group = new QTreeWidgetItem(navigation_, {QString::fromStdString(entry.group)});
                group->setExpanded(true);
            }
            auto* item = new QTreeWidgetItem(group, {QString::fromStdString(entry.caption)});
            item->setToolTip(0, item->text(0));
            item->setData(0, Qt::UserRole, QString::fromStdString(entry.key));
        }
        // The sub-application's own entries, each offered only while its navigation query allows it
        // (an entry without a query is always offered).
        struct ShellEntry {
            const char *query, *action, *caption;
        };
        static constexpr ShellEntry kShellEntries[] = {
            {"IsShowMutiCompany", "ShowMutilCompanyViewer", "多企业管理"},
            {"IsShowSBFSB_CL", "DoSBFSBClick", "消息通知"},
            {nullptr, "OperationClick", "用户操作手册"},
        };
        for (const ShellEntry& shell : kShellEntries) {
            if (!subApp_)
                break;
            if (!dlsym(subApp_, shell.action))
                continue;
            if (shell.query) {
                auto query = reinterpret_cast<void (*)(intptr_t, intptr_t, char*, size_t)>(
                    dlsym(subApp_, shell.query));
                if (!query)
                    continue;
                std::string answer(kExtraInitBuffer, '\0');
                query(0, 0, answer.data(), answer.size());
                if (GetParamValue(answer.c_str(), "ChannelCanVisible") != "1")
                    continue;
            }
            const QString caption = QString::fromUtf8(shell.caption);
            auto* item = new QTreeWidgetItem(navigation_, {caption});
            item->setData(0, Qt::UserRole + 1, QString::fromUtf8(shell.action));
            groups[shell.caption] = item;
        }
        auto* dock = static_cast<QDockWidget*>(navigation_->parentWidget());
        const bool shown = !dock->isHidden();
        dock->setVisible(!groups.empty());
        // Its first showing takes the width the user left it at, or a share of the frame; from then on
        // the separator beside it is the user's to move, and the frame's resizing leaves it alone.
        if (!shown && !groups.empty())
            resizeDocks({dock}, {NavigationWidth(width())}, Qt::Horizontal);
        ShowChannelCounts();
        MarkNavigation();
    } catch (...) {
    }
}

namespace {

constexpr const char* kMessageChannel = "KWO-TOLVA-MESSAGE";
constexpr const char* kMessageGroup = "消息中心";
// The parameter text a message-centre window may write back.
constexpr size_t kToolsBuffer = 64 * 1024;

}  // namespace

bool TMainFrame::RunToolsViewer(const std::string& code, std::string& params) {
    IServiceFactory* factory = ServiceFactory();
    Ref<IStringList> modules = factory ? factory->GetModules() : nullptr;
    for (int i = 0; modules && i < modules->GetCount(); ++i) {
        void* handle = dlopen(modules->Get(i).c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            continue;
        auto tools =
            reinterpret_cast<int (*)(intptr_t, const char*, char*, size_t)>(dlsym(handle, "ShowToolsViewer"));
        dlclose(handle);
        if (!tools)
            continue;
        std::string buffer(std::max(kToolsBuffer, params.size() + 1), '\0');
        std::copy(params.begin(), params.end(), buffer.begin());
        tools(Handle(), code.c_str(), buffer.data(), buffer.size());
        params = buffer.c_str();
        return true;
    }
    return false;
}

void TMainFrame::SetChannelMenuMsgNum(const std::string& channel, int number) noexcept {
    try {
        channelCounts_[channel] = number;
        ShowChannelCounts();
    } catch (...) {
    }
}

int TMainFrame::ChannelMenuMsgNum(const std::string& channel) const {
    const auto it = channelCounts_.find(channel);
    return it == channelCounts_.end() ? 0 : it->second;
}

void TMainFrame::ShowChannelCounts() noexcept {
    const int unread = ChannelMenuMsgNum(kMessageChannel);
    const QString group = QString::fromUtf8(kMessageGroup);
    for (int i = 0; i < navigation_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = navigation_->topLevelItem(i);
        if (item->text(0) == group || item->text(0).startsWith(group + "("))
            item->setText(0, unread > 0 ? QStringLiteral("%1(%2)").arg(group).arg(unread) : group);
    }
}

bool SetFrameChannelMenuMsgNum(const char* channel, int number) noexcept {
    if (!g_frame || !channel)
        return false;
    g_frame->SetChannelMenuMsgNum(channel, number);
    return true;
}

// A view that names itself no title gets the caption its menu entry shows the clerk; a code no entry
// opens keeps the code, so the tab still tells which function it is.
std::string TMainFrame::CaptionOf(const std::string& code) const {
    if (Ref<IMenuManager> menus = MenuManager())
        for (const MenuEntry& entry : menus->GetEntries())
            if (entry.function == code && !entry.caption.empty())
                return entry.caption;
    return code;
}

Ref<IMenuManager> TMainFrame::MenuManager() const {
    try {
        IServiceFactory* factory = ServiceFactory();
        if (!factory)
            return nullptr;
        return TryFindOrCreateService<IMenuManager>(*factory);
    } catch (...) {
        return nullptr;
    }
}

std::string TMainFrame::IncomeMonth() const {
    try {
        IServiceFactory* factory = ServiceFactory();
        Ref<IGlobalVars> hub = factory ? factory->Find<IGlobalVars>() : nullptr;
        Ref<ISystemBusinessInfo> business = hub ? hub->GetSystemBusinessInfo() : nullptr;
        return business ? business->GetSDYF() : std::string();
    } catch (...) {
        return {};
    }
}

Ref<IUIService> TMainFrame::UIService() const {
    IServiceFactory* factory = ServiceFactory();
    return factory ? factory->FindNamed<IUIService>("Default") : Ref<IUIService>();
}

void TMainFrame::Tell(const std::string& message, bool error) const {
    Ref<IUIService> ui = UIService();
    if (!ui)
        return;
    if (error)
        ui->ShowError(message, Handle());
    else
        ui->ShowWarning(message, Handle());
}

bool ModuleFormShowProc(intptr_t, QWidget* form, const std::string&) {
    return g_frame && form && g_frame->EmbedView(ui::ViewHandle(form), QSize(), form->windowTitle());
}

}  // namespace kwo::fenwick
