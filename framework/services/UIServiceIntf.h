#pragma once
// The user-interface service: message boxes, questions, file dialogs, result windows and the progress
// view. The service itself shows nothing: a presenter (installed by the screen frame) shows the dialogs.
// Without one it answers from a script of answers (tests) or, when no answer is scripted, with the
// answer of a cancelled dialog at once, so that nothing ever blocks. Every request is recorded.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Interface.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

enum class UIKind {
    Info,
    Warning,
    Error,
    InfoEx,  // information with a "do not show again" box
    Confirm,
    ConfirmEx,  // question with a "do not ask again" box
    Buttons,    // question with ";"-separated buttons
    Remind,
    OpenFile,
    SaveFile,
    SelectFolder,
    ResultText,
    InputText,
    ShowText,  // IFileHelper
    ShowFile,  // IFileHelper; `text` holds the file's content, `value` its name
    Notice,    // a waiting notice that stays up without an answer; an empty text takes it down
};

// What a dialog shows.
struct UIRequest {
    UIKind kind = UIKind::Info;
    std::string caption;
    std::string text;       // message, question, prompt or shown text
    std::string buttons;    // ";"-separated button captions, or the caption of the tick box
    std::string filter;     // file dialogs: "描述|*.xls;*.xlsx"
    std::string extension;  // save dialog: default extension
    std::string value;      // proposed file name, folder or input text
    intptr_t owner = 0;
};

// What the user did. `button` counts from 1 (1 = yes / OK / chosen); 0 or below: closed or cancelled.
struct UIAnswer {
    int button = 0;
    bool checked = false;  // the tick box
    std::string value;     // chosen file name, folder or entered text
};

// Shows dialogs for real. Called in the thread that asks; returns when the user has answered.
class IUIPresenter : public IInterface {
  public:
    KWO_INTERFACE("{9A1589B2-0C63-428B-8279-024C04389BC5}");
    virtual UIAnswer Present(const UIRequest& request) = 0;
    // A new progress window; null to use the service's own window-less view.
    virtual Ref<IProgressView> NewProgressView() = 0;
};

// The result window.
class IFileHelper : public IInterface {
  public:
    KWO_INTERFACE("{F17E9C62-D270-41EB-B8AC-0F2ABF933318}");
    // Number of the pressed button from 1, -1 when closed without one.
    virtual int ShowText(const std::string& text, const std::string& caption, const std::string& buttons) = 0;
    virtual int ShowFile(const std::string& fileName, const std::string& caption,
                         const std::string& buttons) = 0;
};

class IUIService : public IInterface {
  public:
    KWO_INTERFACE("{48E1C55B-0026-4FB0-9DCB-174156FD2DF5}");
    virtual void ShowInfo(const std::string& message, intptr_t owner = 0) = 0;
    virtual void ShowWarning(const std::string& message, intptr_t owner = 0) = 0;
    virtual void ShowError(const std::string& message, intptr_t owner = 0) = 0;
    // `ticked` receives the state of the box captioned `boxCaption`.
    virtual void ShowInfoEx(const std::string& message, bool& ticked, const std::string& boxCaption) = 0;
    virtual bool ShowConfirm(const std::string& question, intptr_t owner = 0) = 0;
    // 1 for yes; `dontAskAgain` receives the box captioned `boxCaption`.
    virtual int ShowConfirmEx(const std::string& question, bool& dontAskAgain,
                              const std::string& boxCaption) = 0;
    // Number of the chosen button from 1; unanswered, the last button (by convention the cancelling one).
    virtual int AskWithButtons(const std::string& caption, const std::string& question,
                               const std::string& buttons) = 0;
    virtual void ShowRemind(const std::string& caption, const std::string& message,
                            const std::string& button) = 0;
    // True when a name was chosen; `fileName` comes in as the proposed name.
    virtual bool OpenFileDialog(std::string& fileName, const std::string& caption, intptr_t owner,
                                const std::string& filter) = 0;
    virtual bool SaveFileDialog(std::string& fileName, const std::string& caption,
                                const std::string& extension, const std::string& filter) = 0;
    virtual bool SelectFolder(std::string& folder, const std::string& caption, intptr_t owner) = 0;
    // Number of the pressed button from 1, -1 when closed without one.
    virtual int ShowResultText(const std::string& text, const std::string& buttons,
                               const std::string& caption) = 0;
    virtual bool InputText(const std::string& prompt, std::string& text) = 0;
    virtual Ref<IFileHelper> GetFileHelper() = 0;
    // A waiting notice ("正在处理，请稍等...") over the screens while a request runs: shown without
    // waiting for the user, until CloseWaitNotice takes it down.
    virtual void ShowWaitNotice(const std::string& text) = 0;
    virtual void CloseWaitNotice() = 0;
    // The service's progress window (one per service).
    virtual Ref<IProgressView> GetProgressView() = 0;

    // Installs the presenter of the screen frame; null removes it.
    virtual void SetPresenter(IUIPresenter* presenter) = 0;
    // A yes/no question: 1 for yes, 2 for no (also when the dialog is closed without an answer).
    virtual int ShowQuestion(const std::string& question, intptr_t owner = 0) = 0;
};

// Scripted answers and the record of shown dialogs, for tests and runs without screens.
class IUIScript : public IInterface {
  public:
    KWO_INTERFACE("{FB459E57-BE2C-45A6-AD4B-EF7DE0A4E239}");
    // Queued answers go, in order, to the requests that ask for an answer (every kind but the plain
    // message boxes Info, Warning, Error and Remind), before any presenter.
    virtual void PushAnswer(const UIAnswer& answer) = 0;
    virtual int PendingAnswers() = 0;
    virtual std::vector<UIRequest> Shown() = 0;
    virtual void ClearScript() = 0;  // drops queued answers and the record
};
// The UI service cannot be had from the service factory.
inline constexpr const char* kUIServiceUnavailableText = "创建通用界面管理接口失败！";

}  // namespace kwo
