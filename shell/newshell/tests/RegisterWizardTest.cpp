// The registration wizard and the add-agent dialog as a clerk uses them, against the local bureau peer
// over HTTPS and a real encrypted database: each step typed into and stepped through with "下一步",
// every refusal with its message, the variants of the first step, and the dialog's own rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bureau/BureauPeer.h"
#include "bureau/testing/BureauProcess.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/frameinfo/Balloon.h"
#include "shell/newshell/BaseInfoFrames.h"
#include "shell/newshell/QuillonView.h"
#include "shell/newshell/RegisterSteps.h"
#include "shell/newshell/RegisterWizard.h"
#include "shell/newshell/SelectQYXX.h"
#include "shell/newshell/tests/WizardWorld.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using kwo::Ref;
using kwo::localbureau::AgentRecord;
using namespace kwo::shell;
using namespace kwo::ui::testing;

using RegisterWizardTest = wizard_test::WizardWorld;

// The lambda given to AnswerNextModal holds the whole dialogue and runs while ShowRegiste is
// blocked in the modal wizard, so it has to be queued before that call. The steps have the indexes
// 0 to 4. A refused step keeps its index, so CurrentIndex tells a refusal from an advance.
TEST_F(RegisterWizardTest, AFirstStartRegistersEntersAndSetsUpTheAgentStepByStep) {
    Start();
    TFrmRegisteCompany wizard(companies_);
    Ref<kwo::IKjywrInfo> registered;
    int result = -2;
    AnswerNextModal([&](QWidget&) {
        QApplication::processEvents();
        // Five steps are expected here because Start ran without a setting that drops the backup
        // step. With SFQYZDBF=0 the count is 4, as a later test shows.
        ASSERT_EQ(wizard.StepCount(), 5);
        auto* base = Current<TFrameBaseInfo>(wizard);
        ASSERT_NE(base, nullptr);
        TBaseInfoPanel* panel = base->Panel();
        EXPECT_TRUE(panel->rbNet->isChecked());
        EXPECT_FALSE(panel->edtKJYWRMC->isVisible());  // network mode: the bureau names the agent
        SaveScreenshot(wizard, QStringLiteral("shell_wizard_1_base_info"));
        Next(wizard);
        // Both edits are still empty, so the first refusal concerns the missing number and not the
        // comparison of the two.
        EXPECT_EQ(LastMessage(), "请输入纳税人识别号。");
        TypeInto(*panel->edtNSRSBH, QStringLiteral("91310000MA1FL0AB21"));
        // The repeat differs from the number in its last character alone, Y against 1, so the
        // comparison has to cover the whole text. The focus then moves to the repeat, which is the
        // edit to correct.
        TypeInto(*panel->edtQRNSRSBH, QStringLiteral("91310000MA1FL0AB2Y"));
        Next(wizard);
        EXPECT_EQ(LastMessage(), "您两次输入的纳税人识别号不一致，请重新输入。");
        EXPECT_TRUE(panel->edtQRNSRSBH->hasFocus());
        TypeInto(*panel->edtQRNSRSBH, QStringLiteral("91310000MA1FL0AB21"));
        Next(wizard);
        // An ASSERT inside the lambda leaves just the lambda. The last message is printed because
        // it names the refusal that kept the wizard on its step.
        ASSERT_EQ(wizard.CurrentIndex(), 1) << LastMessage();
        // Once the agent is registered the wizard has left its first step, and the ways to close
        // it or to change the network settings are gone from view.
        EXPECT_FALSE(wizard.img_Close->isVisible());
        EXPECT_FALSE(wizard.lbl_NetConfig->isVisible());
        EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRMC(), "上海测试科技有限公司");
        auto* taxInfo = Current<TframeTaxInfo>(wizard);
        ASSERT_NE(taxInfo, nullptr);
        SaveScreenshot(wizard, QStringLiteral("shell_wizard_2_tax_info"));
        Next(wizard);

        auto* officer = Current<TframeTaxorCollect>(wizard);
        ASSERT_NE(officer, nullptr);
        EXPECT_GT(officer->Fields()->cbb_GW->count(), 0);
        TypeInto(*officer->Fields()->edt_XM, QStringLiteral("王会计"));
        // Ten digits, one short of the eleven a mobile number needs. The officer's name is already
        // valid, so the phone check alone can refuse the step.
        TypeInto(*officer->Fields()->edt_SJ, QStringLiteral("1381234567"));
        Next(wizard);
        EXPECT_EQ(LastMessage(), "请填写办税人员正确的11位手机号码（只能填写数字）。");
        TypeInto(*officer->Fields()->edt_SJ, QStringLiteral("13812345678"));
        SaveScreenshot(wizard, QStringLiteral("shell_wizard_3_officer"));
        Next(wizard);
        ASSERT_EQ(wizard.CurrentIndex(), 3) << LastMessage();
        // The officer's name is read back from the operator manager, which shows that Next stored
        // the step's input and did not just turn the page.
        EXPECT_EQ(czy_->GetXM(), "王会计");

        auto* password = Current<TframePWDSet>(wizard);
        ASSERT_NE(password, nullptr);
        EXPECT_TRUE(password->chkQDDLMM->isChecked());
        TypeInto(*password->edt_PassWord, QStringLiteral("Secret#2026"));
        // The trailing blank is deliberate: the two passwords are compared untrimmed, so
        // "Secret#2026" and "Secret#2026 " count as different.
        TypeInto(*password->edt_QRPassWord, QStringLiteral("Secret#2026 "));
        Next(wizard);
        EXPECT_EQ(LastMessage(), "密码不一致");
        // Both edits get the same text so that the comparison passes and the form of the password
        // is judged. "secret" has six characters, under the minimum of 8, and consists of letters
        // alone, where two kinds are needed.
        TypeInto(*password->edt_QRPassWord, QStringLiteral("secret"));
        TypeInto(*password->edt_PassWord, QStringLiteral("secret"));
        Next(wizard);
        EXPECT_EQ(LastMessage(), "登录密码须为8-20位，由字母、数字和符号中的至少两种组成。");
        TypeInto(*password->edt_PassWord, QStringLiteral("Secret#2026"));
        TypeInto(*password->edt_QRPassWord, QStringLiteral("Secret#2026"));
        SaveScreenshot(wizard, QStringLiteral("shell_wizard_4_password"));
        Next(wizard);
        ASSERT_EQ(wizard.CurrentIndex(), 4) << LastMessage();

        auto* backup = Current<TframeDBBackup>(wizard);
        ASSERT_NE(backup, nullptr);
        EXPECT_TRUE(backup->chkAutoBackup->isChecked());
        // The proposed folder ends with a slash. The same form is expected below for a folder that
        // the clerk chooses.
        EXPECT_TRUE(backup->edt_Path->text().endsWith(QStringLiteral("dataBackup/")));
        // The first 24 characters are compared: "Enable=1;" takes 9, "HintWhenBak=0;" takes 14,
        // and the B begins the next entry. What follows is left out of the comparison.
        EXPECT_EQ(backup->BackupParams().substr(0, 24), "Enable=1;HintWhenBak=0;B");
        // The folder chooser opens at the folder the field names; the folder chosen goes into it.
        const std::string proposed = backup->edt_Path->text().toStdString();
        const std::string chosen = (dir_ / "备份").string();
        // The answer is queued before the click, because the click asks for the folder and takes
        // the reply within the same call. Button 1 stands for confirming, and value carries the
        // chosen folder.
        script_->PushAnswer({.button = 1, .value = chosen});
        QTest::mouseClick(backup->btnLeft, Qt::LeftButton);
        const std::vector<kwo::UIRequest> asked = script_->Shown();
        ASSERT_FALSE(asked.empty());
        // The script's record holds earlier requests as well, so the last entry is the one this
        // click caused. Its value must be the path the field showed before the click, which is why
        // that path was saved first.
        EXPECT_EQ(asked.back().kind, kwo::UIKind::SelectFolder);
        EXPECT_EQ(asked.back().value, proposed);
        // The chosen path is queued without a slash at its end, and the step adds one.
        EXPECT_EQ(backup->edt_Path->text().toStdString(), chosen + "/");
        SaveScreenshot(wizard, QStringLiteral("shell_wizard_5_backup"));
        // On the last step Next closes the wizard, which lets ShowRegiste return below.
        Next(wizard);
    });
    result = wizard.ShowRegiste(registered);
    // The expectations in the lambda count for something only if it ran, so this confirms that the
    // queued answer was used up.
    EXPECT_TRUE(ModalAnswersDone());
    // ShowRegiste gives 0 when the steps were completed, against 3 when the clerk confirms closing
    // the wizard. The agent is handed back through the reference parameter.
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->GetDJXH(), "10113100000000001");
    // The login password the wizard set opens the client.
    Ref<kwo::ICZYManager> later = ServiceFactory()->Create<kwo::ICZYManager>();
    // This manager is created after the wizard has finished, apart from the fixture's own, so the
    // password switch and the password must come from what was stored. VerifyPassword gives 0 for
    // a match.
    EXPECT_TRUE(later->GetQDDLMM());
    EXPECT_EQ(later->VerifyPassword("Secret#2026"), 0);
}

// The shipped communication file, as it names the local bureau, but for the port of the test's.
void ShippedCommunications(const std::filesystem::path& configs, int port) {
    // Writing the file replaces the earlier one, so the helper can be called again when the port
    // has changed. The stream makes no folders, so configs must already exist. A failed ASSERT
    // here returns from the helper, not from the test that called it.
    const std::string ncc = kwo::localbureau::ShippedCommunication(port);
    ASSERT_FALSE(ncc.empty());
    std::ofstream(configs / "MainCommunication.ncc") << ncc;
}

// This test runs the bureau as a separate process, where the others use the fixture's peer. The
// bureau can therefore be stopped and started between the registration and the later download.
TEST_F(RegisterWizardTest, AnyAgentAClerkTypesRegistersAtTheShippedBureauAndIsKnownAfterItsRestart) {
    const auto configs = dir_ / "resources" / "Configs";
    // Port 0 lets the system pick a free port, so Port() has a meaning only after Ready. The
    // communication file is therefore written after the process is up, and before Start.
    auto bureau = std::make_unique<kwo::localbureau::BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(bureau->Ready()) << bureau->Output();
    ShippedCommunications(configs, bureau->Port());
    Start();
    TFrmRegisteCompany wizard(companies_);
    Ref<kwo::IKjywrInfo> registered;
    AnswerNextModal([&](QWidget&) {
        QApplication::processEvents();
        TBaseInfoPanel* panel = Current<TFrameBaseInfo>(wizard)->Panel();
        // A number the bureau never heard of, of a valid form.
        TypeInto(*panel->edtNSRSBH, QStringLiteral("91440300MA5FXK9Q36"));
        TypeInto(*panel->edtQRNSRSBH, QStringLiteral("91440300MA5FXK9Q36"));
        Next(wizard);
        ASSERT_EQ(wizard.CurrentIndex(), 1) << LastMessage();
        // The bureau makes up a name for an unknown number from a fixed beginning and the number's
        // last six characters: 91440300MA5FXK9Q36 gives 本地单位XK9Q36.
        EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRMC(), "本地单位XK9Q36");
        // The bureau gives no housing-fund cap for a new agent: none is shown, never a cap of 0.00.
        auto* taxInfo = Current<TframeTaxInfo>(wizard);
        ASSERT_NE(taxInfo, nullptr);
        // isVisibleTo asks whether the label would show if the frame did, so the answer depends on
        // the label's own state and not on the windows around it.
        EXPECT_FALSE(taxInfo->lblYGJJJCSX->isVisibleTo(taxInfo))
            << taxInfo->lblYGJJJCSX->text().toStdString();
        // Nor average wages: they are said to be missing, not 0.00.
        EXPECT_EQ(taxInfo->lblNPJGZ->text(), QStringLiteral("未获取"));
        EXPECT_EQ(taxInfo->lblYPJGZ->text(), QStringLiteral("未获取"));
        SaveScreenshot(wizard, QStringLiteral("shell_wizard_local_bureau"));
        Next(wizard);
        auto* officer = Current<TframeTaxorCollect>(wizard);
        ASSERT_NE(officer, nullptr) << LastMessage();
        TypeInto(*officer->Fields()->edt_XM, QStringLiteral("王会计"));
        TypeInto(*officer->Fields()->edt_SJ, QStringLiteral("13812345678"));
        Next(wizard);
        auto* password = Current<TframePWDSet>(wizard);
        ASSERT_NE(password, nullptr) << LastMessage();
        TypeInto(*password->edt_PassWord, QStringLiteral("Secret#2026"));
        TypeInto(*password->edt_QRPassWord, QStringLiteral("Secret#2026"));
        Next(wizard);
        ASSERT_NE(Current<TframeDBBackup>(wizard), nullptr) << LastMessage();
        // The backup step is accepted with the folder it proposes, and as the last step it ends
        // the wizard.
        Next(wizard);
    });
    EXPECT_EQ(wizard.ShowRegiste(registered), 0) << LastMessage();
    EXPECT_TRUE(ModalAnswersDone());
    ASSERT_TRUE(registered);
    const std::string djxh = registered->GetDJXH();
    // The beginning of the registration number is all that is fixed here. The whole number is kept
    // in djxh to be compared after the restart.
    EXPECT_EQ(djxh.substr(0, 4), "1019");
    EXPECT_EQ(registered->GetNSRSBH(), "91440300MA5FXK9Q36");

    // Started again, the bureau still holds the agent: its registration data comes down by its number.
    ASSERT_EQ(bureau->Stop(), 0);
    // The new process is constructed before the assignment destroys the old object, so the old
    // bureau has to be stopped explicitly first, or two would run at once.
    bureau = std::make_unique<kwo::localbureau::BureauProcess>(std::vector<std::string>{"--port=0"});
    ASSERT_TRUE(bureau->Ready()) << bureau->Output();
    // The second process may get another port, so the communication file is written again before
    // the client asks anything of it.
    ShippedCommunications(configs, bureau->Port());
    EXPECT_EQ(companies_->DownloadCompanyInfo(registered.get(), "", nullptr), 0)
        << companies_->GetErrorText();
    // The same registration number after the restart shows that the bureau found the agent it had
    // stored and did not register the number anew.
    EXPECT_EQ(registered->GetDJXH(), djxh);
    EXPECT_EQ(registered->GetKJYWRMC(), "本地单位XK9Q36");
}

TEST_F(RegisterWizardTest, WithoutTheBackupStepFourCirclesAndTheLoginPasswordCanBeLeftOff) {
    // The setting is written before Start, and the wizard then leaves out the backup step, which
    // makes the password step the last one.
    Settings("SFQYZDBF=0\n");
    Start();
    // A password is set beforehand, so the last expectation of this test shows the wizard turning
    // an existing password check off.
    ASSERT_EQ(czy_->SetPassword("Earlier#2025"), 0);
    TFrmRegisteCompany wizard(companies_);
    Ref<kwo::IKjywrInfo> registered;
    AnswerNextModal([&](QWidget&) {
        QApplication::processEvents();
        EXPECT_EQ(wizard.StepCount(), 4);
        TBaseInfoPanel* panel = Current<TFrameBaseInfo>(wizard)->Panel();
        // Media mode: the name is asked and the bureau is not.
        QTest::mouseClick(panel->rbMedia, Qt::LeftButton);
        EXPECT_TRUE(panel->edtKJYWRMC->isVisible());
        TypeInto(*panel->edtNSRSBH, QStringLiteral("91310000MA1FL0JK63"));
        TypeInto(*panel->edtQRNSRSBH, QStringLiteral("91310000MA1FL0JK63"));
        Next(wizard);
        // Number and repeat are filled in and equal, so the missing name is what stops the step.
        // In network mode this edit is hidden and the name comes from the bureau.
        EXPECT_EQ(LastMessage(), "请输入纳税人名称。");
        TypeInto(*panel->edtKJYWRMC, QStringLiteral("介质申报企业"));
        SaveScreenshot(wizard, QStringLiteral("shell_wizard_media"));
        // The count of requests the peer has seen is taken just before Next. An equal count
        // afterwards proves that registering in media mode sent nothing to the bureau.
        const size_t requests = peer_->Seen().size();
        Next(wizard);
        ASSERT_EQ(wizard.CurrentIndex(), 1) << LastMessage();
        EXPECT_EQ(peer_->Seen().size(), requests);
        Next(wizard);
        auto* officer = Current<TframeTaxorCollect>(wizard);
        TypeInto(*officer->Fields()->edt_XM, QStringLiteral("赵出纳"));
        TypeInto(*officer->Fields()->edt_SJ, QStringLiteral("13912345678"));
        Next(wizard);
        auto* password = Current<TframePWDSet>(wizard);
        ASSERT_NE(password, nullptr) << LastMessage();
        // The box starts checked, so one click turns the password off. The step warns at once and
        // disables the password edit, and Next then accepts it with no password typed.
        QTest::mouseClick(password->chkQDDLMM, Qt::LeftButton);
        EXPECT_EQ(LastMessage(), "登陆密码验证功能已取消，请注意系统使用安全！");
        EXPECT_FALSE(password->edt_PassWord->isEnabled());
        SaveScreenshot(wizard, QStringLiteral("shell_wizard_password_off"));
        Next(wizard);
    });
    EXPECT_EQ(wizard.ShowRegiste(registered), 0);
    ASSERT_TRUE(registered);
    // A mode of 0 marks an agent registered the media way. The network registration further down
    // passes 1 in its request.
    EXPECT_EQ(registered->GetSBMS(), 0);
    Ref<kwo::ICZYManager> later = ServiceFactory()->Create<kwo::ICZYManager>();
    EXPECT_FALSE(later->GetQDDLMM());
}

// Each click on the close picture asks one question, so one answer is queued before each click.
// Button 0 declines and leaves the wizard open, button 1 confirms and ends it.
TEST_F(RegisterWizardTest, TheCloseQuestionLeavesTheWizardOnlyWhenConfirmed) {
    Start();
    TFrmRegisteCompany wizard(companies_);
    Ref<kwo::IKjywrInfo> registered;
    AnswerNextModal([&](QWidget&) {
        QApplication::processEvents();
        script_->PushAnswer(kwo::UIAnswer{0, false, ""});
        QTest::mouseClick(wizard.img_Close, Qt::LeftButton);
        EXPECT_EQ(LastMessage(), "软件设置还未完成，是否确认要退出系统？");
        EXPECT_TRUE(wizard.isVisible());
        script_->PushAnswer(kwo::UIAnswer{1, false, ""});
        QTest::mouseClick(wizard.img_Close, Qt::LeftButton);
    });
    // The result 3 tells leaving from finishing, which gives 0. The wizard was left on its first
    // step before anything was saved, so there is no agent and the list of companies stays empty.
    EXPECT_EQ(wizard.ShowRegiste(registered), 3);
    EXPECT_FALSE(registered);
    EXPECT_TRUE(companies_->GetCompanies().empty());
}

// The first step's two ways read in the step's own font from the start, as they do once one is clicked.
TEST_F(RegisterWizardTest, TheFirstStepsWaysKeepTheStepsFontWhenOneIsClicked) {
    Start();
    TFrmRegisteCompany wizard(companies_);
    AnswerNextModal([&](QWidget&) {
        QApplication::processEvents();
        auto* base = Current<TFrameBaseInfo>(wizard);
        ASSERT_NE(base, nullptr);
        TBaseInfoPanel* panel = base->Panel();
        // QFontInfo reports the size that is really used for drawing, which can differ from the
        // one a QFont asks for. Both sides of the comparison are taken that way.
        const int step = QFontInfo(panel->font()).pixelSize();
        // The sizes are read afresh at each call, because a click may restyle the buttons and
        // change their fonts.
        auto sizes = [panel] {
            return std::vector<int>{panel->rbNet->fontInfo().pixelSize(),
                                    panel->rbMedia->fontInfo().pixelSize()};
        };
        EXPECT_EQ(sizes(), (std::vector<int>{step, step})) << "before a way is clicked";
        SaveScreenshot(wizard, QStringLiteral("shell_wizard_1_ways_unclicked"));
        // The media way comes first because the network way is checked at the start. In this order
        // both clicks change the selection.
        for (QRadioButton* way : {panel->rbMedia, panel->rbNet}) {
            // The click lands 8 pixels from the left edge at half the height, near the button's
            // mark, and does not depend on how wide the button is laid out.
            QTest::mouseClick(way, Qt::LeftButton, {}, QPoint(8, way->height() / 2));
            QApplication::processEvents();
            EXPECT_TRUE(way->isChecked());
            EXPECT_EQ(sizes(), (std::vector<int>{step, step})) << way->text().toStdString();
        }
        // ShowRegiste returns only when the wizard closes, so the test ends the dialogue by
        // confirming the close question.
        script_->PushAnswer(kwo::UIAnswer{1, false, ""});
        QTest::mouseClick(wizard.img_Close, Qt::LeftButton);
    });
    Ref<kwo::IKjywrInfo> registered;
    EXPECT_EQ(wizard.ShowRegiste(registered), 3);
}

TEST_F(RegisterWizardTest, TheVariantsOfTheFirstStepAskTheirOwnFields) {
    Start();
    TFrmRegisteCompany wizard(companies_);
    wizard.resize(864, 539);
    struct Case {
        BaseInfoVariant variant;
        const char* shot;
    } cases[] = {{BaseInfoVariant::DeclarationPassword, "shell_wizard_variant_sbmm"},
                 {BaseInfoVariant::Area31, "shell_wizard_variant_area31"},
                 {BaseInfoVariant::Area33, "shell_wizard_variant_area33"}};
    for (const Case& c : cases) {
        // Each frame is a child of the wizard but lives on the stack. It has to be destroyed
        // before its parent, which would otherwise delete it too; the scope of the loop and the
        // order of declaration see to that.
        TFrameBaseInfo frame(&wizard, c.variant);
        frame.InitFrame();
        frame.resize(820, 300);  // what the wizard leaves a step
        frame.show();
        QApplication::processEvents();
        SaveScreenshot(frame, QString::fromLatin1(c.shot));
    }
    // Area 31: the online filing account fills the taxpayer id up to its "-"; the media way refuses a
    // foreign project number ending in W.
    TFrameBaseInfo sh(&wizard, BaseInfoVariant::Area31);
    sh.InitFrame();
    sh.show();
    TBaseInfoPanel* panel = sh.Panel();
    // In this variant the number's edit carries another object name, though the panel's pointer to
    // it stays the same. The checks report a refused field by object name, so the two have to
    // agree.
    EXPECT_EQ(panel->edtNSRSBH->objectName(), QStringLiteral("edtKJYWRBM"));
    // Everything before the dash becomes the number: 310101000000000-1 gives 310101000000000. The
    // edit is read-only because its text is derived, until the media way has the clerk type it.
    TypeInto(*panel->edtDZBSZHH, QStringLiteral("310101000000000-1"));
    EXPECT_EQ(panel->edtNSRSBH->text(), QStringLiteral("310101000000000"));
    EXPECT_TRUE(panel->edtNSRSBH->isReadOnly());
    QTest::mouseClick(panel->rbMedia, Qt::LeftButton);
    EXPECT_FALSE(panel->edtNSRSBH->isReadOnly());
    EXPECT_FALSE(panel->edtDZBSZHH->isVisible());
    TypeInto(*panel->edtNSRSBH, QStringLiteral("31010100000000W"));
    TypeInto(*panel->edtQRNSRSBH, QStringLiteral("31010100000000W"));
    TypeInto(*panel->edtKJYWRMC, QStringLiteral("上海某外建项目"));
    // The number has 14 digits and a W, 15 characters in all. The same number ending in X is
    // accepted below, so the last letter decides. SaveInfo is called directly, without the
    // wizard's Next.
    EXPECT_FALSE(sh.SaveInfo());
    EXPECT_EQ(LastMessage(), "外建企业请输入14位项目编号即可，请重新输入。");
    TypeInto(*panel->edtNSRSBH, QStringLiteral("31010100000000X"));
    TypeInto(*panel->edtQRNSRSBH, QStringLiteral("31010100000000X"));
    EXPECT_TRUE(sh.SaveInfo()) << LastMessage();
    // Its crypt type is stored for the agent once it is the current one.
    EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRBM(), "31010100000000X");
    // The value is stored under the agent's own number. The default is empty, so a missing entry
    // cannot pass for the expected one.
    EXPECT_EQ(hub_->GetSubAppInfo()->ReadUserConfig("31010100000000X", "cryptType", ""), "0013");
    // The frame passes the agent it registered on to the wizard it belongs to, which is where the
    // wizard's caller finds it.
    EXPECT_EQ(wizard.RegisteredAgent()->GetKJYWRBM(), "31010100000000X");
}

TEST_F(RegisterWizardTest, TheAddAgentDialogAddsWithoutEnteringAndEmptiesRefusedSecrets) {
    Start();
    // The declaration-password dialog: a wrong password is refused and both edits are emptied.
    {
        Tfrm_NewCompany dialog(BaseInfoVariant::DeclarationPassword, companies_);
        AnswerNextModal([&](QWidget&) {
            TBaseInfoPanel* panel = dialog.Panel();
            TypeInto(*panel->edtNSRSBH, QStringLiteral("91310000MA1FL0AB21"));
            TypeInto(*panel->edtSBMM, QStringLiteral("654321"));
            SaveScreenshot(dialog, QStringLiteral("shell_new_company_sbmm"));
            // The first save is refused and leaves the dialog open with both edits emptied, so the
            // number has to be typed again along with the password. The second save closes the
            // dialog as accepted.
            ClickButton(dialog, QStringLiteral("保存"));
            EXPECT_EQ(LastMessage(), "申报密码错误");
            EXPECT_TRUE(panel->edtNSRSBH->text().isEmpty());
            EXPECT_TRUE(panel->edtSBMM->text().isEmpty());
            TypeInto(*panel->edtNSRSBH, QStringLiteral("91310000MA1FL0AB21"));
            TypeInto(*panel->edtSBMM, QStringLiteral("123456"));
            ClickButton(dialog, QStringLiteral("保存"));
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        ASSERT_TRUE(dialog.Added());
        // The user name is filed under the agent's id written as text, so each agent added has an
        // entry of its own.
        EXPECT_EQ(hub_->GetUserConfig()->ReadValue("NetTaxSystemUserName",
                                                   std::to_string(dialog.Added()->GetKJYWRID()), ""),
                  "91310000MA1FL0AB21");
    }
    // The area-33 dialog: the user name is kept trimmed; the current agent stays as it was.
    const int current = hub_->GetKjywrInfo() ? hub_->GetKjywrInfo()->GetKJYWRID() : 0;
    Tfrm_NewCompany zj(BaseInfoVariant::Area33, companies_);
    AnswerNextModal([&](QWidget&) {
        TypeInto(*zj.Panel()->edtName, QStringLiteral(" zjuser01 "));
        TypeInto(*zj.Panel()->edtPassWord, QStringLiteral("Zj#2026pass"));
        SaveScreenshot(zj, QStringLiteral("shell_new_company_area33"));
        ClickButton(zj, QStringLiteral("保存"));
    });
    EXPECT_EQ(zj.exec(), QDialog::Accepted) << LastMessage();
    ASSERT_TRUE(zj.Added());
    // Only a user name and a password were typed, so this number was supplied by the bureau for
    // that account.
    EXPECT_EQ(zj.Added()->GetNSRSBH(), "91330100MA1FL0GH50");
    EXPECT_EQ(hub_->GetUserConfig()->ReadValue("NetTaxSystemUserName",
                                               std::to_string(zj.Added()->GetKJYWRID()), ""),
              "zjuser01");
    EXPECT_EQ(hub_->GetKjywrInfo() ? hub_->GetKjywrInfo()->GetKJYWRID() : 0, current);
    // One agent from each of the two dialogs. The refused save in the first left no entry behind.
    EXPECT_EQ(companies_->GetCompanies().size(), 2u);
    // The standard dialog as it first shows.
    Tfrm_NewCompany standard(BaseInfoVariant::Standard, companies_);
    // show returns at once, unlike exec, so no modal answer is needed and the dialog goes away at
    // the end of the test.
    standard.show();
    QApplication::processEvents();
    SaveScreenshot(standard, QStringLiteral("shell_new_company_standard"));
    Tfrm_NewCompany sh(BaseInfoVariant::Area31, companies_);
    sh.show();
    QApplication::processEvents();
    SaveScreenshot(sh, QStringLiteral("shell_new_company_area31"));
}

// The records the bureau holds for one number, offered in the choice dialog as a clerk answers it.
class PickAdapter : public kwo::Implements<PickAdapter, kwo::ISelectQYXXView> {
  public:
    // All picks go to the one dialog kept in this object, so its rows have to be replaced at each
    // call. The second choice in the test below would otherwise show four rows and not two.
    Ref<kwo::IKjywrInfo> Pick(kwo::IKjywrInfos* records) override { return dialog.Pick(records); }
    TfrmSelectQYXX dialog;
};

// Two records under one number make the registration stop and ask through the view set on the
// manager. The dialog therefore opens inside RegisterCompany, and the record picked there decides
// which agent is registered.
TEST_F(RegisterWizardTest, SeveralRecordsOfANumberArePickedInTheChoiceDialog) {
    Start();
    AgentRecord head, branch;
    head.fields = {{"djxh", "20000000000000001"},
                   {"kjywrmc", "总公司"},
                   {"zgswjgmc", "国家税务总局上海市黄浦区税务局"},
                   {"frdb", "张三"},
                   {"djrq", "2015-03-02"}};
    branch.fields = {{"djxh", "20000000000000002"},
                     {"kjywrmc", "分公司"},
                     {"zgswjgmc", "上海市某开发区税务所"},
                     {"lxdh", "021-55555555"}};
    // Adding a second record under the same number keeps the first, which is what brings up the
    // choice.
    peer_->Accounts().AddAgent("91310000MA1FL0CD3H", head);
    peer_->Accounts().AddAgent("91310000MA1FL0CD3H", branch);
    Ref<PickAdapter> pick(new PickAdapter);
    companies_->SetSelectQYXXView(pick.get());
    AnswerNextModal([&](QWidget& dialog) {
        auto& choice = static_cast<TfrmSelectQYXX&>(dialog);
        ASSERT_EQ(choice.vstQYXX->rowCount(), 2);
        // The leading 国家税务总局 is dropped from the office's name for display. The branch's office
        // has no such beginning and is shown unchanged.
        EXPECT_EQ(choice.vstQYXX->item(0, 3)->text(), QStringLiteral("上海市黄浦区税务局"));
        EXPECT_EQ(choice.vstQYXX->item(1, 3)->text(), QStringLiteral("上海市某开发区税务所"));
        EXPECT_EQ(choice.vstQYXX->item(0, 2)->text(), QStringLiteral("2015-03-02"));
        SaveScreenshot(choice, QStringLiteral("shell_select_qyxx"));
        // The tax office's name shows in full in a balloon beside the cell under the pointer; the
        // registration date has none.
        QWidget* cells = choice.vstQYXX->viewport();
        const auto hover = [&](int row, int column) {
            const QPoint at = choice.vstQYXX->visualItemRect(choice.vstQYXX->item(row, column)).center();
            QTest::mouseMove(cells, at);
            choice.HoverCell(row, column);  // what the view reports for that move
            QApplication::processEvents();
        };
        hover(0, 3);
        QWidget* balloon = kwo::frame::ShownBalloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_TRUE(balloon->isVisible());
        EXPECT_EQ(balloon->findChild<QLabel*>(QStringLiteral("BalloonText"))->text(),
                  QStringLiteral("上海市黄浦区税务局"));
        const QPoint cell =
            cells->mapToGlobal(choice.vstQYXX->visualItemRect(choice.vstQYXX->item(0, 3)).topLeft());
        // The balloon is placed 38 pixels below the top of its cell, give or take one pixel for
        // rounding. Both positions are in screen coordinates.
        EXPECT_LE(std::abs(balloon->y() - (cell.y() + 38)), 1);
        SaveScreenshot(*balloon, QStringLiteral("shell_select_qyxx_balloon"));
        // Moving to a cell that has no balloon must also take away the one still showing.
        hover(0, 2);
        EXPECT_EQ(kwo::frame::ShownBalloon(), nullptr);
        hover(1, 9);
        ASSERT_NE(kwo::frame::ShownBalloon(), nullptr);
        ClickButton(choice, QStringLiteral("确定"));
        // No row is chosen at first, so confirming is refused with a message and the dialog stays
        // open.
        EXPECT_EQ(LastMessage(), "请选择一家企业！");
        QTest::mouseClick(choice.vstQYXX->cellWidget(1, 0), Qt::LeftButton);
        // Declining the question that names the company and its tax office returns to the list
        // with the row still chosen, so the second confirmation needs no new click on it.
        script_->PushAnswer(kwo::UIAnswer{0, false, ""});
        ClickButton(choice, QStringLiteral("确定"));
        EXPECT_EQ(LastMessage(),
                  "您选择的单位为【分公司】，主管税务机关为【上海市某开发区税务所】，是否继续？");
        EXPECT_TRUE(choice.isVisible());
        script_->PushAnswer(kwo::UIAnswer{1, false, ""});
        ClickButton(choice, QStringLiteral("确定"));
    });
    Ref<kwo::ICompanyRegInfo> request = companies_->NewCompanyRegInfo();
    request->SetNSRSBH("91310000MA1FL0CD3H");
    request->SetSBMS(1);
    Ref<kwo::IKjywrInfo> agent = companies_->RegisterCompany(request.get(), nullptr);
    ASSERT_TRUE(agent) << companies_->GetErrorText();
    // This is the registration number of the branch, the second row, so the picked record was
    // registered and not the first one found.
    EXPECT_EQ(agent->GetDJXH(), "20000000000000002");
    EXPECT_EQ(kwo::frame::ShownBalloon(), nullptr);  // gone with the dialog
    // A second choice shows only its own records.
    AgentRecord other;
    other.fields = {{"djxh", "50000000000000001"}, {"kjywrmc", "另一家甲"}};
    peer_->Accounts().AddAgent("91310000MA1FL0MN7A", other);
    other.fields = {{"djxh", "50000000000000002"}, {"kjywrmc", "另一家乙"}};
    peer_->Accounts().AddAgent("91310000MA1FL0MN7A", other);
    int rows = 0;
    AnswerNextModal([&](QWidget& dialog) {
        rows = static_cast<TfrmSelectQYXX&>(dialog).vstQYXX->rowCount();
        // Rejecting the dialog picks no record, and RegisterCompany then returns no agent.
        static_cast<TfrmSelectQYXX&>(dialog).reject();
    });
    request->SetNSRSBH("91310000MA1FL0MN7A");
    EXPECT_FALSE(companies_->RegisterCompany(request.get(), nullptr));
    EXPECT_EQ(rows, 2);
    // The adapter belongs to this test, so the manager is told to let go of it before it goes out
    // of scope.
    companies_->SetSelectQYXXView(nullptr);
}

TEST_F(RegisterWizardTest, TheManagerAddsSortsAndSelectsAll) {
    Start();
    for (const auto& [number, name] : {std::pair{"91310000MA1FL0PQ8T", "b贸易有限公司"},
                                       std::pair{"91310000MA1FL0RS9E", "A科技有限公司"}}) {
        Ref<kwo::ICompanyRegInfo> request = companies_->NewCompanyRegInfo();
        request->SetNSRSBH(number);
        request->SetNSRMC(name);
        // Mode 0 registers with the name given here, so these two agents need no record at the
        // bureau.
        request->SetSBMS(0);
        ASSERT_TRUE(companies_->RegisterCompany(request.get(), nullptr)) << companies_->GetErrorText();
    }
    ASSERT_TRUE(companies_->SwitchCompany(companies_->GetCompanies().front().id, nullptr));
    TFrmQuillonView view(companies_);
    // Two answers are queued, taken in the order the dialogs open. The first drives the manager,
    // and its click on 添加 opens the add dialog, which the second answers. That click returns once
    // the add dialog has closed, so the third row can be counted right after it.
    AnswerNextModal([&](QWidget&) {
        QApplication::processEvents();
        view.SortBy(3);
        EXPECT_EQ(view.VSTMain->item(0, 3)->text(), QStringLiteral("A科技有限公司"));
        // Sorting by the column that is already sorted turns the order round: the A name comes
        // first after the first call, the b name after the second.
        view.SortBy(3);
        EXPECT_EQ(view.VSTMain->item(0, 3)->text(), QStringLiteral("b贸易有限公司"));
        QTest::mouseClick(view.chbAll, Qt::LeftButton);
        for (int r = 0; r < view.VSTMain->rowCount(); ++r)
            EXPECT_EQ(view.VSTMain->item(r, 0)->checkState(), Qt::Checked);
        view.VSTMain->item(0, 0)->setCheckState(Qt::Unchecked);
        // Unchecking one row clears the select-all box, since not every row is checked any more.
        EXPECT_FALSE(view.chbAll->isChecked());
        ClickButton(view, QStringLiteral("添加"));
        EXPECT_EQ(view.VSTMain->rowCount(), 3);
        SaveScreenshot(view, QStringLiteral("shell_multi_company_added"));
        view.reject();
    });
    AnswerNextModal([&](QWidget& dialog) {
        auto& add = static_cast<Tfrm_NewCompany&>(dialog);
        QTest::mouseClick(add.Panel()->rbMedia, Qt::LeftButton);
        TypeInto(*add.Panel()->edtNSRSBH, QStringLiteral("91310000MA1FL0TU06"));
        TypeInto(*add.Panel()->edtQRNSRSBH, QStringLiteral("91310000MA1FL0TU06"));
        TypeInto(*add.Panel()->edtKJYWRMC, QStringLiteral("C咨询有限公司"));
        SaveScreenshot(add, QStringLiteral("shell_new_company_media"));
        ClickButton(add, QStringLiteral("保存"));
    });
    // The id is taken after the answers are queued but before Select opens the manager, so it is
    // the agent that was current before anything was added.
    const int current = hub_->GetKjywrInfo()->GetKJYWRID();
    // The manager is rejected, so nothing was selected. The agent added meanwhile stays in the
    // list, and the current agent is unchanged.
    EXPECT_FALSE(view.Select());
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(companies_->GetCompanies().size(), 3u);
    EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRID(), current);
}

// The variable exists so that the environment is registered during static initialisation, before
// the tests run. GoogleTest takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

}  // namespace
