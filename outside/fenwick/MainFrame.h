#pragma once
// The frame window. It starts the service library with the modules of a ServiceConfig.app, asks the
// view modules for the screen of a function code, and hosts each screen in a page of its own. Screens
// are destroyed before the modules that made them are unloaded.
//
// It is the frame library's main window: it receives the frame messages (outside/frameinfo/
// FrameMessage.h) and runs the frame's functions, a function's menu key being the function code of a
// view.

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/Interface.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "outside/fenwick/FenwickApi.h"
#include "ui/viewentry/ViewEmbedding.h"

class QTabWidget;
class QTreeWidget;

namespace kwo::fenwick {

class TSettingsCentre;
class TViewHost;

class FENWICK_API TMainFrame : public QMainWindow {
  public:
    explicit TMainFrame(QWidget* parent = nullptr);
    ~TMainFrame() override;

    // Starts the service library when it does not run yet (and stops it again in StopServices), hands
    // the modules the frame's handle, reads the frame configuration of `appPath` (the program's folder
    // when empty; without one the frame runs without sub-applications, which its debug log says), loads
    // the modules of the configuration file and offers the client's database to the modules as the
    // frame connection "KxAccountMainCon" when the global services have one. False, with the reason,
    // when it cannot.
    bool StartServices(const std::string& serviceConfig, std::string& error,
                       const std::string& appPath = std::string()) noexcept;
    // Destroys every view, removes the frame's dialogs, and stops the service library it started.
    void StopServices() noexcept;
    // The user-interface service shows its dialogs and progress view as Qt dialogs of this window.
    void UseQtDialogs() noexcept;

    // Asks the view centre of each loaded view module, in load order, for the screen of `code` and
    // embeds the first one given in a new page. The screen's handle, or -1 after telling the user
    // through the user-interface service.
    intptr_t OpenView(const std::string& code, const std::string& params) noexcept;

    // The embedding messages as calls. Embed: into a page of its own (the page it has, when it was
    // embedded before), first sized to `size` when valid, then to the page, and shown. False for a
    // handle that names no widget.
    bool EmbedView(intptr_t view, const QSize& size = QSize(), const QString& caption = QString()) noexcept;
    // Close: asks the view to close and acts on its close action: None keeps it, Hide and Minimize take
    // its page away (the view lives on, hidden), Free destroys it with its page.
    ui::CloseAction CloseView(intptr_t view) noexcept;
    // Asks every view but the home page (and `keep`, when not 0) to close, each acting on its own
    // close action as CloseView does.
    void CloseOtherViews(intptr_t keep) noexcept;
    // Resize needs no call: a view keeps the size of its page, and the pages that of the window.

    // Besides the frame's own action (1316 closes every view but the home page, each asked first), each
    // frame message goes to the handler.
    using FrameMessageHandler = std::function<void(int code, const std::string& text)>;
    void SetFrameMessageHandler(FrameMessageHandler handler) { messageHandler_ = std::move(handler); }

    // The shown views, in page order.
    std::vector<intptr_t> Views() const;
    // The page that holds a view (shown or hidden), null when none does.
    QWidget* HostOf(intptr_t view) const;
    intptr_t Handle() const { return ui::ViewHandle(this); }

    // The sub-application of a shell module (its file): InitSubApp, then ExtraInit (the module skips it
    // when InitSubApp ran the login), then ShowFrmView; FreeDLLProc when the services stop. False, with
    // the reason, when the module cannot be loaded, refuses to start or the login did not succeed.
    bool StartSubApp(const std::string& modulePath, std::string& error) noexcept;
    // Whether a shell module was loaded by StartSubApp: its own start then tells the user why it stopped.
    bool SubAppLoaded() const { return subApp_ != nullptr; }
    // The settings centre (function "01010-01-09") with the parameter text the shell opened it with, in a
    // page beside the open ones, in place of a centre open before (which may refuse to close, and then
    // comes forward instead). Its handle, or -1.
    intptr_t OpenSettingsCentre(const std::string& params) noexcept;
    // The navigation's settings entries: the centre as the shell opens it (its own export, which knows
    // the entries this start hides), showing the page the entry names.
    void OpenSettingsFromNavigation(const std::string& key) noexcept;
    // After a restore the client starts again on the restored data; tests put their own action here.
    void SetRestartAction(std::function<void()> restart) { restart_ = std::move(restart); }
    // The automatic backup of the client's database, at the first start of a day (after the login),
    // asking first when the settings say so.
    void RunAutoBackup() noexcept;
    // The navigation: the menu manager's entries that are not hidden, by group. Built again by itself
    // whenever the menu manager's entries offer something else (frame::kMenuChangedMessage); `always`
    // builds it even when they offer what it shows (the sub-application's own entries may have changed).
    QTreeWidget* Navigation() const { return navigation_; }
    void RefreshNavigation(bool always = true) noexcept;
    // The navigation marks the entry of the page shown, however the page came forward (an entry, a
    // page's own button, another page closed); a page it has no entry for leaves no entry marked.
    void MarkNavigation() noexcept;
    // The unread count a channel reports for its menu ("KWO-TOLVA-MESSAGE": the message centre's), shown
    // after the caption of the navigation's message group while above 0.
    void SetChannelMenuMsgNum(const std::string& channel, int number) noexcept;
    int ChannelMenuMsgNum(const std::string& channel) const;

  protected:
    bool event(QEvent* e) override;
    // The user's size and place are kept for the next start in this data folder.
    void closeEvent(QCloseEvent* e) override;

  private:
    // `reuse`: a function the clerk runs (a menu key, a cell, a screen's request) brings a page open for
    // the same function and parameters forward (below), whichever screen or entry asked for it (the
    // parameters that only say where a request came from do not count); OpenView asks the view modules
    // every time.
    intptr_t ShowView(const std::string& code, const std::string& params, std::string& error, bool& serious,
                      bool reuse);
    std::string CaptionOf(const std::string& code) const;
    int RunFunction(const std::string& key, std::string& params) noexcept;
    // The message centre's functions: modal windows of the module that exports ShowToolsViewer, which
    // may write the parameter text back. False when no loaded module offers them.
    bool RunToolsViewer(const std::string& code, std::string& params);
    void ShowChannelCounts() noexcept;
    void OnFrameMessage(int code, const std::string& text) noexcept;
    void RegisterClientConnection() noexcept;
    TViewHost* FindHost(intptr_t view) const;
    // The page of `view` is the home page: kept by the close-all message, without a close button.
    void KeepAsHomePage(intptr_t view);
    void OnViewClosed(TViewHost* host, ui::CloseAction action);
    void DestroyViews() noexcept;
    Ref<IUIService> UIService() const;
    // The client's income month now; empty without the global services.
    std::string IncomeMonth() const;
    // The menu manager of the loaded modules, null when none offers one.
    Ref<IMenuManager> MenuManager() const;
    void Tell(const std::string& message, bool error) const;
    // The client's database file and key; false when no client database runs.
    bool ClientDatabase(struct BackupSource& source) const;

    QTabWidget* pages_;
    QTreeWidget* navigation_ = nullptr;
    void* subApp_ = nullptr;         // the shell module of the running sub-application
    std::vector<TViewHost*> hosts_;  // every page, shown or hidden; owned by the widget tree
    Ref<IUIPresenter> presenter_;
    bool ownsServices_ = false;
    bool ownsConnection_ = false;
    FrameMessageHandler messageHandler_;
    std::function<void()> restart_;
    std::map<std::string, int> channelCounts_;
    QPointer<TSettingsCentre> settingsCentre_;  // the one open
    QPointer<QWidget> homePage_;                // the sub-application's first page, never closed
    std::string navigationBuilt_;               // what the menu offered when the navigation was built
    // What each page opened by a function was opened as, to bring it forward when asked for again.
    struct OpenedAs {
        std::string code, params, month;
    };
    std::map<TViewHost*, OpenedAs> opened_;
};

// The running frame's SetChannelMenuMsgNum (the frame program exports it by that name); false without a
// frame.
FENWICK_API bool SetFrameChannelMenuMsgNum(const char* channel, int number) noexcept;

// A module's page shown in the frame (the shell's home page): embedded in a page of its own with its
// window title as caption. False when no frame runs or the form cannot be embedded.
FENWICK_API bool ModuleFormShowProc(intptr_t host, QWidget* form, const std::string& params);

}  // namespace kwo::fenwick
