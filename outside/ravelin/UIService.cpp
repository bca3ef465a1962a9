#include "outside/ravelin/UIService.h"

#include "framework/core/ClerkMessage.h"
#include "framework/core/KeptProgressView.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo::ravelin {

namespace {

// Enough to look back over a session without a screen, bounded for a long run.
constexpr size_t kShownLimit = 1000;

const char* KindName(UIKind kind) {
    switch (kind) {
        case UIKind::Info:
            return "Info";
        case UIKind::Warning:
            return "Warning";
        case UIKind::Error:
            return "Error";
        case UIKind::InfoEx:
            return "InfoEx";
        case UIKind::Confirm:
            return "Confirm";
        case UIKind::ConfirmEx:
            return "ConfirmEx";
        case UIKind::Buttons:
            return "Buttons";
        case UIKind::Remind:
            return "Remind";
        case UIKind::OpenFile:
            return "OpenFile";
        case UIKind::SaveFile:
            return "SaveFile";
        case UIKind::SelectFolder:
            return "SelectFolder";
        case UIKind::ResultText:
            return "ResultText";
        case UIKind::InputText:
            return "InputText";
        case UIKind::ShowText:
            return "ShowText";
        case UIKind::ShowFile:
            return "ShowFile";
        case UIKind::Notice:
            return "Notice";
    }
    return "?";
}

bool WantsAnswer(UIKind kind) {
    return kind != UIKind::Info && kind != UIKind::Warning && kind != UIKind::Error &&
           kind != UIKind::Remind && kind != UIKind::Notice;
}

int ButtonCount(const std::string& buttons) {
    if (buttons.empty())
        return 0;
    int n = 1;
    for (char c : buttons)
        n += c == ';';
    return n;
}

UIRequest Request(UIKind kind, std::string caption, std::string text, std::string buttons = {}) {
    UIRequest r;
    r.kind = kind;
    r.caption = std::move(caption);
    r.text = std::move(text);
    r.buttons = std::move(buttons);
    return r;
}

bool IsMessage(UIKind kind) {
    switch (kind) {
        case UIKind::Info:
        case UIKind::Warning:
        case UIKind::Error:
        case UIKind::InfoEx:
        case UIKind::Confirm:
        case UIKind::ConfirmEx:
        case UIKind::Buttons:
        case UIKind::Remind:
        case UIKind::Notice:
            return true;
        default:
            return false;
    }
}

// The one rule for what a clerk reads: a library's text goes to the log under the operation's name,
// the dialog says in Chinese what went wrong and what to do.
UIRequest ForTheClerk(const UIRequest& request) {
    if (!IsMessage(request.kind))
        return request;
    ClerkMessage m = SplitClerkMessage(request.text);
    if (m.detail.empty())
        return request;
    // A tagged detail names its operation itself; else the dialog's caption stands for it.
    TraceError(m.operation.empty() ? "[" + request.caption + "]" + m.detail : m.detail);
    UIRequest clean = request;
    clean.text = std::move(m.text);
    return clean;
}

UIAnswer Cancelled(int button = 0) {
    UIAnswer a;
    a.button = button;
    return a;
}

}  // namespace

UIAnswer TUIService::Ask(const UIRequest& asked, const UIAnswer& fallback) noexcept {
    Ref<IUIPresenter> presenter;
    UIRequest request;
    try {
        // A marker that stands in for a message (a cancelled password step) is no text to show: the
        // box is not brought up, the caller gets the answer of a box closed unread.
        if (IsMessage(asked.kind) && HasInternalMarker(asked.text)) {
            TraceError("[TUIService.Ask]未显示内部标记[" + asked.caption + "]" + asked.text);
            return fallback;
        }
        request = ForTheClerk(asked);
        std::lock_guard lock(mutex_);
        shown_.push_back(request);
        if (shown_.size() > kShownLimit)
            shown_.pop_front();
        if (WantsAnswer(request.kind) && !script_.empty()) {
            UIAnswer a = script_.front();
            script_.pop_front();
            return a;
        }
        presenter = presenter_;
    } catch (...) {
        return fallback;
    }
    if (presenter) {
        try {
            return presenter->Present(request);
        } catch (...) {
            TraceError("[TUIService.Ask]界面显示失败");
            return fallback;
        }
    }
    TraceMessage(std::string("UI ") + KindName(request.kind) + " [" + request.caption + "] " + request.text);
    return fallback;
}

void TUIService::ShowInfo(const std::string& message, intptr_t owner) {
    UIRequest r = Request(UIKind::Info, "提示", message);
    r.owner = owner;
    Ask(r, Cancelled());
}

void TUIService::ShowWarning(const std::string& message, intptr_t owner) {
    UIRequest r = Request(UIKind::Warning, "警告", message);
    r.owner = owner;
    Ask(r, Cancelled());
}

void TUIService::ShowError(const std::string& message, intptr_t owner) {
    UIRequest r = Request(UIKind::Error, "错误", message);
    r.owner = owner;
    Ask(r, Cancelled());
}

void TUIService::ShowInfoEx(const std::string& message, bool& ticked, const std::string& boxCaption) {
    ticked = Ask(Request(UIKind::InfoEx, "提示", message, boxCaption), Cancelled()).checked;
}

bool TUIService::ShowConfirm(const std::string& question, intptr_t owner) {
    UIRequest r = Request(UIKind::Confirm, "确认", question);
    // A question that tells the clerk to click 【确定】 offers that button, and 【取消】 beside it.
    if (question.find("【确定】") != std::string::npos) {
        r.kind = UIKind::Buttons;
        r.buttons = "确定;取消";
    }
    r.owner = owner;
    return Ask(r, Cancelled(2)).button == 1;
}

int TUIService::ShowQuestion(const std::string& question, intptr_t owner) {
    UIRequest r = Request(UIKind::Confirm, "询问", question);
    r.owner = owner;
    return Ask(r, Cancelled(2)).button == 1 ? 1 : 2;
}

int TUIService::ShowConfirmEx(const std::string& question, bool& dontAskAgain,
                              const std::string& boxCaption) {
    UIAnswer a = Ask(Request(UIKind::ConfirmEx, "确认", question, boxCaption), Cancelled(2));
    dontAskAgain = a.checked;
    return a.button;
}

int TUIService::AskWithButtons(const std::string& caption, const std::string& question,
                               const std::string& buttons) {
    return Ask(Request(UIKind::Buttons, caption, question, buttons), Cancelled(ButtonCount(buttons))).button;
}

void TUIService::ShowWaitNotice(const std::string& text) {
    Ask(Request(UIKind::Notice, "提示", text.empty() ? kProcessingNotice : text), Cancelled());
}

void TUIService::CloseWaitNotice() {
    Ask(Request(UIKind::Notice, "提示", ""), Cancelled());
}

void TUIService::ShowRemind(const std::string& caption, const std::string& message,
                            const std::string& button) {
    Ask(Request(UIKind::Remind, caption, message, button), Cancelled());
}

bool TUIService::AskPath(const UIRequest& request, std::string& path) {
    UIAnswer a = Ask(request, Cancelled());
    if (a.button != 1 || a.value.empty())
        return false;
    path = a.value;
    return true;
}

bool TUIService::OpenFileDialog(std::string& fileName, const std::string& caption, intptr_t owner,
                                const std::string& filter) {
    UIRequest r = Request(UIKind::OpenFile, caption, {});
    r.filter = filter;
    r.value = fileName;
    r.owner = owner;
    return AskPath(r, fileName);
}

bool TUIService::SaveFileDialog(std::string& fileName, const std::string& caption,
                                const std::string& extension, const std::string& filter) {
    UIRequest r = Request(UIKind::SaveFile, caption, {});
    r.filter = filter;
    r.extension = extension;
    r.value = fileName;
    return AskPath(r, fileName);
}

bool TUIService::SelectFolder(std::string& folder, const std::string& caption, intptr_t owner) {
    UIRequest r = Request(UIKind::SelectFolder, caption, {});
    r.value = folder;
    r.owner = owner;
    return AskPath(r, folder);
}

int TUIService::ShowResultText(const std::string& text, const std::string& buttons,
                               const std::string& caption) {
    return Ask(Request(UIKind::ResultText, caption, text, buttons), Cancelled(-1)).button;
}

bool TUIService::InputText(const std::string& prompt, std::string& text) {
    UIRequest r = Request(UIKind::InputText, {}, prompt);
    r.value = text;
    UIAnswer a = Ask(r, Cancelled());
    if (a.button != 1)
        return false;
    text = a.value;
    return true;
}

Ref<IFileHelper> TUIService::GetFileHelper() {
    return Ref<IFileHelper>(new TFileHelper(this));
}

Ref<IProgressView> TUIService::GetProgressView() {
    Ref<IUIPresenter> presenter;
    {
        std::lock_guard lock(mutex_);
        if (progress_)
            return progress_;
        presenter = presenter_;
    }
    Ref<IProgressView> view;
    if (presenter) {
        try {
            view = presenter->NewProgressView();
        } catch (...) {
        }
    }
    if (!view)
        view = Ref<IProgressView>(new TKeptProgressView());
    std::lock_guard lock(mutex_);
    if (!progress_)
        progress_ = view;
    return progress_;
}

void TUIService::SetPresenter(IUIPresenter* presenter) {
    Ref<IUIPresenter> keep(presenter);
    Ref<IProgressView> old;
    {
        std::lock_guard lock(mutex_);
        presenter_.swap(keep);
        old = std::move(progress_);  // the next view comes from the new presenter
    }
}

void TUIService::PushAnswer(const UIAnswer& answer) {
    std::lock_guard lock(mutex_);
    script_.push_back(answer);
}

int TUIService::PendingAnswers() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(script_.size());
}

std::vector<UIRequest> TUIService::Shown() {
    std::lock_guard lock(mutex_);
    return {shown_.begin(), shown_.end()};
}

void TUIService::ClearScript() {
    std::lock_guard lock(mutex_);
    script_.clear();
    shown_.clear();
}

int TFileHelper::ShowText(const std::string& text, const std::string& caption, const std::string& buttons) {
    return service_->Ask(Request(UIKind::ShowText, caption, text, buttons), Cancelled(-1)).button;
}

int TFileHelper::ShowFile(const std::string& fileName, const std::string& caption,
                          const std::string& buttons) {
    UIRequest r = Request(UIKind::ShowFile, caption, {}, buttons);
    r.value = fileName;
    try {
        std::string content = LoadStringFromFile(fileName);
        if (!IsValidUtf8(content))
            content = GbkToUtf8(content).value_or(content);
        r.text = std::move(content);
    } catch (...) {
        // the presenter shows the name; an unreadable file is its business
    }
    return service_->Ask(r, Cancelled(-1)).button;
}

}  // namespace kwo::ravelin
