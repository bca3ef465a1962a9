// The registration wizard of a first start in Shanghai (its first step asks the most: three ways, the
// online account with its red hint, the key's password) on each screen the reach walk checks, through
// every step as a new user takes it: every field, choice, button and caption of the wizard lies whole on
// the screen and inside the wizard, or inside the part of it that scrolls up and down where the screen is
// too low for it; nothing scrolls sideways. Each step is saved as a screenshot.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "shell/newshell/BaseInfoFrames.h"
#include "shell/newshell/RegisterSteps.h"
#include "shell/newshell/RegisterWizard.h"
#include "shell/newshell/tests/WizardWorld.h"
#include "tests/reach/PageFit.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using namespace kwo::shell;
using namespace kwo::ui::testing;

[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

using WizardFitTest = wizard_test::WizardWorld;

// Fails the running test where the clerk cannot see or reach a part of the wizard at `step`.
void ExpectWhole(TFrmRegisteCompany& wizard, const std::string& step) {
    SCOPED_TRACE(step);
    QApplication::processEvents();
    SaveScreenshot(wizard, QString::fromStdString("wizard_fit_" + step));
    const QRect available = wizard.screen()->availableGeometry();
    const QRect frame = wizard.frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << "the wizard at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " lies outside the screen's " << available.width() << "x" << available.height();
    EXPECT_LE(wizard.imgProcedure->width(), wizard.width()) << "the step flow";
    reach::ExpectPageFits(wizard, step);
    for (const std::string& cut : CutCaptions(wizard))
        ADD_FAILURE() << "cut: " << cut;
    for (QAbstractScrollArea* area : wizard.findChildren<QAbstractScrollArea*>())
        EXPECT_FALSE(area->isVisible() && area->horizontalScrollBar()->isVisible())
            << area->objectName().toStdString() << " scrolls sideways";
}

TEST_F(WizardFitTest, EveryStepOfTheWizardInShanghaiIsWholeOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(StartInShanghai());
    TFrmRegisteCompany wizard(companies_);
    kwo::Ref<kwo::IKjywrInfo> registered;
    AnswerNextModal([&](QWidget&) {
        auto* base = Current<TFrameBaseInfo>(wizard);
        ASSERT_NE(base, nullptr);
        TBaseInfoPanel* panel = base->Panel();
        ASSERT_NE(panel->lblHint, nullptr);
        EXPECT_TRUE(panel->lblHint->isVisible()) << "the certificate way opens with the account's hint";
        TypeInto(*panel->edtDZBSZHH, QStringLiteral("91310000MA1FL0AB21"));
        TypeInto(*panel->edtPrivateKey, QStringLiteral("Secret#2026"));
        ExpectWhole(wizard, "1_certificate");
        QTest::mouseClick(panel->rbMedia, Qt::LeftButton);
        ExpectWhole(wizard, "1_media");
        QTest::mouseClick(panel->rbSBMM, Qt::LeftButton);
        TypeInto(*panel->edtNSRSBH, QStringLiteral("91310000MA1FL0AB21"));
        TypeInto(*panel->edtQRNSRSBH, QStringLiteral("91310000MA1FL0AB21"));
        ExpectWhole(wizard, "1_declaration_password");
        Next(wizard);
        ASSERT_NE(Current<TframeTaxInfo>(wizard), nullptr) << LastMessage();
        ExpectWhole(wizard, "2_tax_info");
        Next(wizard);
        auto* officer = Current<TframeTaxorCollect>(wizard);
        ASSERT_NE(officer, nullptr) << LastMessage();
        TypeInto(*officer->Fields()->edt_XM, QStringLiteral("王会计"));
        TypeInto(*officer->Fields()->edt_SJ, QStringLiteral("13812345678"));
        ExpectWhole(wizard, "3_officer");
        Next(wizard);
        auto* password = Current<TframePWDSet>(wizard);
        ASSERT_NE(password, nullptr) << LastMessage();
        TypeInto(*password->edt_PassWord, QStringLiteral("Secret#2026"));
        TypeInto(*password->edt_QRPassWord, QStringLiteral("Secret#2026"));
        ExpectWhole(wizard, "4_password");
        Next(wizard);
        ASSERT_NE(Current<TframeDBBackup>(wizard), nullptr) << LastMessage();
        ExpectWhole(wizard, "5_backup");
        Next(wizard);
    });
    EXPECT_EQ(wizard.ShowRegiste(registered), 0);
    EXPECT_TRUE(ModalAnswersDone());
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->GetDJXH(), "10113100000000001");
}

}  // namespace
