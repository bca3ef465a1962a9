#pragma once
// The registration wizard of a first start: enter the agent's basic information and register it, look at
// the tax information fetched for it, record the tax officer, set the login password and the automatic
// backup. The company manager runs it (IRegisteView) while no agent is registered.
//
// Each step is a frame (TFrameRegBase, RegisterStep.h): InitFrame right before it shows, SaveInfo on
// "下一步"; a step that refuses keeps the wizard where it is (it has told the user why). The first step
// tells the wizard the agent it registered (AgentRegistered, the window message of the old form).

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <memory>
#include <vector>

#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "shell/common/CustomDlgNew.h"
#include "shell/newshell/ProcedureFlow.h"
#include "shell/newshell/RegisterStep.h"

namespace kwo::shell {

class TFrmRegisteCompany : public Tfrm_CustomDlgNew, public IRegisterWizard {
    Q_OBJECT
  public:
    // The company manager the steps register with (the module's own unless given).
    explicit TFrmRegisteCompany(Ref<IDKDJCompanyManager> companies = nullptr, QWidget* parent = nullptr);
    ~TFrmRegisteCompany() override;

    // Shows the wizard modally: 0 completed (`agent` the one registered, null when none was), 3 left by
    // the user, -1 when it failed.
    int ShowRegiste(Ref<IKjywrInfo>& agent);
    // The first step registered an agent.
    void AgentRegistered(IKjywrInfo* agent) override;
    Ref<IKjywrInfo> RegisteredAgent() const { return agent_; }
    IDKDJCompanyManager* Companies() const override { return companies_.get(); }
    QWidget* WizardWidget() override { return this; }

    // "下一步": the current step saves; the next one shows, or the wizard closes after the last.
    void NextStep();
    // The close picture: asks, and leaves the wizard when the user confirms.
    void AskClose();
    int StepCount() const { return static_cast<int>(frames_.size()); }
    int CurrentIndex() const { return index_; }
    TFrameRegBase* Frame(int index) const;

    QLabel* lbl1;
    QPushButton* lbl_NetConfig;
    QPushButton* img_Close;
    QLabel* imgProcedure;
    QLabel* lblTaxInfo;
    QWidget* pnlStep1;
    QPushButton* btnNext;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void InitProcedureView();
    void AddFrame(TFrameRegBase* frame);
    void ShowFrame(TFrameRegBase* frame);
    void DrawFlow();
    // Fits the wizard to a screen too small for it, once, before it is placed on the screen.
    void FitScreen();
    // Wraps what `step` needs wrapped to fit a wizard `wizardWidth` wide, once the wizard was fitted.
    void FitStep(QWidget* step, int wizardWidth) const;

    Ref<IDKDJCompanyManager> companies_;
    std::vector<TFrameRegBase*> frames_;  // children of the form: freed with it
    int index_ = 0;
    std::unique_ptr<TProcedureFlow> flow_;
    QScrollArea* stepArea_ = nullptr;  // only on a screen too small for the wizard
    Ref<IKjywrInfo> agent_;
};

}  // namespace kwo::shell
