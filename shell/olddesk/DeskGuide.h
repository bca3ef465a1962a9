#pragma once
// The desk's guide window: the steps of a guide file, one page each, drawn over the frame's main
// window, turned with "上一步" and "下一步" and closed with "完成" (or the close box). The same window
// serves the host program's function navigation and the update-steps guide.
//
// A guide file is XML: <Guide Caption="…"><Step Title="…">text</Step>…</Guide>; each step needs a
// title or a text, and a file without any step is refused.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/corehub/StageBridgeIntf.h"
#include "framework/corehub/UserConfigIntf.h"

namespace kwo::olddesk {

struct TGuideStep {
    QString title, text;
};
struct TGuide {
    QString caption;
    std::vector<TGuideStep> steps;
};

// Reads a guide file; false with the reason (in Chinese) in `error`.
bool LoadGuide(const std::filesystem::path& file, TGuide& guide, std::string& error);

class TDeskGuideWindow : public QDialog {
    Q_OBJECT
  public:
    TDeskGuideWindow(TGuide guide, QWidget* parent = nullptr);
    int CurrentStep() const { return current_; }
    QLabel* lblTitle;
    QLabel* lblText;
    QLabel* lblPage;
    QPushButton* btnPrev;
    QPushButton* btnNext;
    QPushButton* btnDone;

  private:
    void ShowStep(int index);
    TGuide guide_;
    int current_ = 0;
};

// A guide shown once per user: whether it was shown is the user setting [FunNavigation] `kind`.
// `onClosed` runs after the window closed (it may be empty).
class TDeskNavigation : public Implements<TDeskNavigation, IFunNavigation> {
  public:
    TDeskNavigation(std::string kind, Ref<IUserConfig> userConfig, std::function<void()> onClosed = {});
    bool HasShown() override;
    void SetMainForm(intptr_t form) override { mainForm_ = form; }
    bool LoadFile(const std::string& folder, const std::string& relativePath) override;
    // Modal over the main form, at its place and size; nothing without a loaded file.
    void Show() override;
    std::string GetErrorText() override { return error_; }

  private:
    std::string kind_;
    Ref<IUserConfig> userConfig_;
    std::function<void()> onClosed_;
    intptr_t mainForm_ = 0;
    TGuide guide_;
    bool loaded_ = false;
    std::string error_;
};

// The host program's function navigation of the desk: its guide file "Guide/<name>" of the
// sub-application folder (`name` the trimmed system setting) shown over the frame's main window,
// unless the host has none or it was shown already. The outcome is traced.
void ShowDKDJGuid(IFunNavigation* navigation, const std::filesystem::path& subAppFolder,
                  const std::string& guideFileName, intptr_t mainForm);

// The update-steps guide "help/updateStep.xml" of the sub-application folder, over the main window;
// nothing when the file is missing. Marks [StartUpgrade] "DKDJUpdateShowed" = "1" once shown and runs
// `onClosed` when the window closes. True when it was shown.
bool ShowUpdateSteps(const std::filesystem::path& subAppFolder, IUserConfig& userConfig, intptr_t mainForm,
                     std::function<void()> onClosed);

}  // namespace kwo::olddesk
