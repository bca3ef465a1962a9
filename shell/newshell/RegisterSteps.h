#pragma once
// The wizard's steps after the agent's registration: the tax information the client holds for its area,
// the tax officer, the login password and the automatic backup.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "outside/corvane/CZYManagerIntf.h"
#include "shell/common/CZYDataCollect.h"
#include "shell/newshell/RegisterStep.h"

namespace kwo::shell {

// The area's housing-fund and average-wage parameters of the current income month; saves nothing.
class TframeTaxInfo : public TFrameRegBase {
    Q_OBJECT
  public:
    explicit TframeTaxInfo(IRegisterWizard* wizard);
    void InitFrame() override;
    bool SaveInfo() override;

    QLabel* lblSZD;
    QLabel* lblYXQQ;
    QLabel* lblYXQZ;
    QLabel* lblNPJGZ;
    QLabel* lblYPJGZ;
    QLabel* lbl15;
    QLabel* lblYGJJJCSX;
    QWidget* pnlFBMSB;
};

// The tax officer, kept by the operator manager and registered with the frame's company manager.
class TframeTaxorCollect : public TFrameRegBase {
    Q_OBJECT
  public:
    explicit TframeTaxorCollect(IRegisterWizard* wizard, Ref<ICZYManager> czy = nullptr);
    void InitFrame() override;
    bool SaveInfo() override;
    TCZYFields* Fields() const { return fields_; }

  private:
    Ref<ICZYManager> czy_;
    TCZYFields* fields_;
};

// The login password switched on (with the password) or off.
class TframePWDSet : public TFrameRegBase {
    Q_OBJECT
  public:
    explicit TframePWDSet(IRegisterWizard* wizard, Ref<ICZYManager> czy = nullptr);
    void InitFrame() override;
    bool SaveInfo() override;
    void QDDLMMClicked();

    QCheckBox* chkQDDLMM;
    QLineEdit* edt_PassWord;
    QLineEdit* edt_QRPassWord;

  private:
    static void SetHintOf(QLineEdit* edit);
    Ref<ICZYManager> czy_;
};

// The automatic backup of the database, set up through the frame library.
class TframeDBBackup : public TFrameRegBase {
    Q_OBJECT
  public:
    explicit TframeDBBackup(IRegisterWizard* wizard);
    void InitFrame() override;
    bool SaveInfo() override;
    // The parameter text handed to the frame library.
    std::string BackupParams() const;

    QCheckBox* chkAutoBackup;
    QCheckBox* chkBackupTip;
    QLineEdit* edt_Path;
    QPushButton* btnLeft;
    QCheckBox* chkAutoDel;
    QSpinBox* edtNum;
};

// The backup folder a first start offers: "dataBackup" in the user's data folder.
std::string DefaultBackupFolder();

}  // namespace kwo::shell
