#pragma once
// A step of the registration wizard, and what a step asks of the wizard: the company manager it
// registers with, and the word that it registered an agent. The wizard lays the steps out; the steps
// know it only through IRegisterWizard.

#include <QFrame>

#include "outside/corvane/DKDJCompanyManagerIntf.h"

namespace kwo::shell {

class IRegisterWizard {
  public:
    // The wizard's window: the steps' parent.
    virtual QWidget* WizardWidget() = 0;
    virtual IDKDJCompanyManager* Companies() const = 0;
    // The first step registered an agent.
    virtual void AgentRegistered(IKjywrInfo* agent) = 0;

  protected:
    ~IRegisterWizard() = default;
};

class TFrameRegBase : public QFrame {
    Q_OBJECT
  public:
    explicit TFrameRegBase(IRegisterWizard* wizard);
    // Prepares the frame right before it shows.
    virtual void InitFrame();
    // Checks and stores what the step collected; true lets the wizard move on.
    virtual bool SaveInfo() = 0;
    IRegisterWizard* Wizard() const { return wizard_; }

  private:
    IRegisterWizard* wizard_;
};

}  // namespace kwo::shell
