#pragma once
// The user-interface service: every request is recorded, then answered by the next scripted answer (for
// requests that want one), else by the installed presenter, else at once with the answer of a
// cancelled dialog (and a trace line), so that nothing ever blocks without a screen.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "framework/services/UIServiceIntf.h"

namespace kwo::ravelin {

class TUIService : public Implements<TUIService, IUIService, IUIScript> {
  public:
    void ShowInfo(const std::string& message, intptr_t owner) override;
    void ShowWarning(const std::string& message, intptr_t owner) override;
    void ShowError(const std::string& message, intptr_t owner) override;
    void ShowInfoEx(const std::string& message, bool& ticked, const std::string& boxCaption) override;
    bool ShowConfirm(const std::string& question, intptr_t owner) override;
    int ShowConfirmEx(const std::string& question, bool& dontAskAgain,
                      const std::string& boxCaption) override;
    int AskWithButtons(const std::string& caption, const std::string& question,
                       const std::string& buttons) override;
    void ShowRemind(const std::string& caption, const std::string& message,
                    const std::string& button) override;
    bool OpenFileDialog(std::string& fileName, const std::string& caption, intptr_t owner,
                        const std::string& filter) override;
    bool SaveFileDialog(std::string& fileName, const std::string& caption, const std::string& extension,
                        const std::string& filter) override;
    bool SelectFolder(std::string& folder, const std::string& caption, intptr_t owner) override;
    int ShowResultText(const std::string& text, const std::string& buttons,
                       const std::string& caption) override;
    bool InputText(const std::string& prompt, std::string& text) override;
    Ref<IFileHelper> GetFileHelper() override;
    void ShowWaitNotice(const std::string& text) override;
    void CloseWaitNotice() override;
    Ref<IProgressView> GetProgressView() override;
    void SetPresenter(IUIPresenter* presenter) override;
    int ShowQuestion(const std::string& question, intptr_t owner) override;

    void PushAnswer(const UIAnswer& answer) override;
    int PendingAnswers() override;
    std::vector<UIRequest> Shown() override;
    void ClearScript() override;

    // Records and answers one request; `fallback` is the answer of a cancelled dialog.
    UIAnswer Ask(const UIRequest& request, const UIAnswer& fallback) noexcept;

  private:
    // The path a file or folder dialog asks for: true with `path` the one chosen when the dialog is
    // confirmed with a path; else false, `path` as it was.
    bool AskPath(const UIRequest& request, std::string& path);

    std::mutex mutex_;
    Ref<IUIPresenter> presenter_;
    Ref<IProgressView> progress_;
    std::deque<UIAnswer> script_;
    std::deque<UIRequest> shown_;
};

class TFileHelper : public Implements<TFileHelper, IFileHelper> {
  public:
    explicit TFileHelper(TUIService* service) : service_(service) {}
    int ShowText(const std::string& text, const std::string& caption, const std::string& buttons) override;
    int ShowFile(const std::string& fileName, const std::string& caption,
                 const std::string& buttons) override;

  private:
    Ref<TUIService> service_;
};

}  // namespace kwo::ravelin
