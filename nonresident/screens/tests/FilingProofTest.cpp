// The proof of the filer as the installed client is configured: the authentication kinds of the
// shipped cryptConfig.xml, with the plug-in modules the shipped ServiceConfig.app loads, against the
// local bureau peer. A package the certificate manager encrypts for the bureau (the shipped Action.ini
// has it so for a declaration and the real-time debit) asks for the declaration password, or for the
// one-time code the bureau sent with the online-filing password, before the non-resident month is
// declared from its view; an area-certificate agent types the pin of its certificate, and the bureau
// checks that the certificate is the agent's.

#include <QLineEdit>
#include <fstream>
#include <functional>
#include <set>

#include "declaring/testing/HubEnvironment.h"
#include "nonresident/screens/tests/ScreensFixture.h"
#include "outside/certdevice/tests/DeviceCertificates.h"
#include "transport/BureauScheme.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace fjm_screens_test {
namespace {

using kwo::ui::TFrmDeclareMgr;
using kwo::ui::testing::AnswerNextModal;
using kwo::ui::testing::ClickButton;
using kwo::ui::testing::ModalAnswersDone;
using kwo::ui::testing::SaveScreenshot;
using kwo::ui::testing::TypeInto;

constexpr const char* kDjxh = "10113100000012345";
constexpr const char* kDeclarationPassword = "Decl#2024";
constexpr const char* kOnlinePassword = "Online#2024";
constexpr const char* kPin = "Pin#2024";
// The serial of the software certificates the device tests make.
constexpr const char* kCertificateSerial = "1A2B3C";

// The modules of the installation's ServiceConfig.app.
std::set<std::string> ShippedModules() {
    std::ifstream in(fs::path(KWO_STAGE_DIR) / "ServiceConfig.app");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (line.ends_with(".so"))
            names.insert(line);
    return names;
}

constexpr const char* kProofModules[] = {"filepass.so", "otpguard.so", "CertDevice.so"};

class FilingProofTest : public ScreensTest {
  protected:
    FilingProofTest() {
        const std::set<std::string> shipped = ShippedModules();
        for (const char* name : kProofModules)
            if (shipped.count(name))
                modules_.modules.push_back(name);
    }
    void SetUp() override {
        const std::set<std::string> shipped = ShippedModules();
        for (const char* name : kProofModules)
            ASSERT_TRUE(shipped.count(name)) << "the installation does not load " << name;
        ScreensTest::SetUp();
        if (HasFatalFailure())
            return;
        // The test reads the installation's cryptConfig.xml, whatever the other screen tests use.
        const fs::path configs = dir_ / "resources" / "Configs";
        fs::remove(configs / "cryptConfig.xml");
        fs::create_symlink(kwo_test::StagedResources() / "Configs" / "cryptConfig.xml",
                           configs / "cryptConfig.xml");
        // The bureau knows the agent's declaration password; the client does not remember it.
        peer_->SetDeclarationPassword(kDjxh, kwo::bureau::Md5Hex(kDeclarationPassword));
        AddPayee("PA", "Smith PA");
        AddRow("LWBC", "PA", "5000");
    }
    void UseKind(const char* kind) {
        ASSERT_TRUE(hub_->GetUserConfig()->WriteValue(kAgentCode, "cryptType", kind));
    }
    // The declaration step of the view, with its send button.
    QPushButton* SendButton(TFrmDeclareMgr*& view) {
        view = OpenDeclareView();
        if (!view)
            return nullptr;
        view->btnSBBBSClick();
        Settle();
        const std::vector<QPushButton*> buttons = view->ActionButtons();
        return buttons.size() == 1 && buttons[0]->text() == QStringLiteral("发送申报") ? buttons[0] : nullptr;
    }
    // Clicks it and waits until every dialog the test expects was answered.
    void Send(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([] { return ModalAnswersDone(); }, 20000)) << "a dialog did not come up";
        Settle();
    }
    size_t Sent() { return peer_->Declarations().Received().size(); }
    // The month sent from the declaration view, the dialog of the agent's kind answered by `prove`,
    // accepted by the bureau with tax to pay and its feedback fetched; the package went sealed with the
    // kind.
    void DeclareAccepted(const char* kind, const std::function<void(QWidget&)>& prove) {
        kwo::localbureau::DeclarationVerdict verdict;
        verdict.ykkhj = "190.00";
        peer_->Declarations().SetVerdict(verdict);
        TFrmDeclareMgr* view = nullptr;
        QPushButton* send = SendButton(view);
        ASSERT_TRUE(send);
        AnswerNextModal(prove);
        Send(send);
        std::string seen;
        for (const kwo::localbureau::SeenRequest& r : peer_->Seen())
            seen += r.path + " ";
        ASSERT_EQ(Sent(), 1u) << testing::PrintToString(Messages()) << seen;
        EXPECT_EQ(Messages().back(), "已成功发送申报，请稍候获取反馈结果。");
        std::string seal;
        for (const kwo::localbureau::SeenRequest& r : peer_->Seen())
            if (r.path.ends_with("/6012"))
                seal = r.fields.at("SJJMFS");
        EXPECT_EQ(seal, kind);
        ASSERT_FALSE(view->ActionButtons().empty());
        ASSERT_EQ(view->ActionButtons()[0]->text(), QStringLiteral("获取反馈"));
        QTest::mouseClick(view->ActionButtons()[0], Qt::LeftButton);
        Settle();
        EXPECT_TRUE(view->mmoInfo->toPlainText().contains(QStringLiteral("申报成功")))
            << view->mmoInfo->toPlainText().toStdString();
        SaveScreenshot(*view, QStringLiteral("fjm-filing-declared-") + QString::fromLatin1(kind));
    }
    // The declaration password dialog: a wrong password first, which the dialog says and stays open
    // for, then the right one.
    void TypeDeclarationPassword(QWidget& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
        ASSERT_NE(edit, nullptr) << dialog.metaObject()->className();
        TypeInto(*edit, QStringLiteral("Wrong#999"));
        ASSERT_TRUE(ClickButton(dialog, QStringLiteral("确认")));
        EXPECT_TRUE(dialog.isVisible()) << "a wrong password closed the dialog";
        TypeInto(*edit, QString::fromLatin1(kDeclarationPassword));
        SaveScreenshot(dialog, QStringLiteral("fjm-filing-password"));
        ASSERT_TRUE(ClickButton(dialog, QStringLiteral("确认")));
    }
    // The one-time code dialog: the code asked for, then typed as the bureau sent it, with the
    // online-filing password.
    void TypeOneTimeCode(QWidget& dialog) {
        ASSERT_TRUE(ClickButton(dialog, QStringLiteral("获取动态密码"))) << dialog.metaObject()->className();
        const std::string code = peer_->SentCode(kDjxh);
        ASSERT_FALSE(code.empty()) << "no code was sent";
        auto* codeEdit = dialog.findChild<QLineEdit*>(QStringLiteral("edtCode"));
        auto* online = dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
        ASSERT_TRUE(codeEdit && online);
        TypeInto(*codeEdit, QString::fromStdString(code));
        TypeInto(*online, QString::fromLatin1(kOnlinePassword));
        SaveScreenshot(dialog, QStringLiteral("fjm-filing-one-time-code"));
        ASSERT_TRUE(ClickButton(dialog, QStringLiteral("确认")));
    }
    // The posts of a bureau service the peer received.
    size_t Posted(const std::string& service) {
        size_t n = 0;
        for (const kwo::localbureau::SeenRequest& r : peer_->Seen())
            n += r.path.ends_with("/" + service) ? 1 : 0;
        return n;
    }
};

// The kinds of the shipped cryptConfig.xml reach their plug-ins through the certificate manager: a
// package it encrypts for the bureau asks the declaration password, or the one-time code the bureau
// sent with the online-filing password, and the bureau checks what the clerk typed.
TEST_F(FilingProofTest, TheShippedKindsProveTheFilerThroughTheirPlugins) {
    peer_->SetOnlinePassword(kDjxh, kOnlinePassword);
    peer_->SetJsonAnswer("J076", "\"Y\"");
    const auto password = [this](QWidget& dialog) { TypeDeclarationPassword(dialog); };
    const auto oneTimeCode = [this](QWidget& dialog) { TypeOneTimeCode(dialog); };
    struct Case {
        const char* kind;
        std::function<void(QWidget&)> answer;
        const char* checked;  // the bureau service that checked what was typed
        size_t checks;
    };
    const fs::path source = dir_ / "package.zip";
    std::ofstream(source) << "PK-package";
    for (const Case& c : {Case{"0006", password, "J032", 2}, Case{"0009", oneTimeCode, "J041", 1}}) {
        SCOPED_TRACE(c.kind);
        UseKind(c.kind);
        Ref<kwo::ICAManager> ca = hub_->GetCAManager();
        ASSERT_EQ(ca->GetCurrentCrypt(), c.kind);
        AnswerNextModal(c.answer);
        const fs::path target = dir_ / (std::string("sealed-") + c.kind);
        std::string message;
        EXPECT_TRUE(ca->Encrypt(source.string(), target.string(), message)) << message;
        EXPECT_TRUE(ModalAnswersDone()) << "no dialog came up";
        EXPECT_TRUE(fs::exists(target));
        EXPECT_EQ(Posted(c.checked), c.checks);
    }
}

// A declaration sent from the view as the shipped client is configured asks the agent's proof: the
// declaration password (a wrong one first), or the one-time code with the online-filing password; the
// bureau takes the declaration only after it checked what the clerk typed.
TEST_F(FilingProofTest, TheDeclarationPasswordIsAskedBeforeTheMonthIsDeclared) {
    UseKind("0006");
    DeclareAccepted("0006", [this](QWidget& dialog) { TypeDeclarationPassword(dialog); });
    EXPECT_EQ(Posted("J032"), 2u);
}

TEST_F(FilingProofTest, TheOneTimeCodeIsAskedBeforeTheMonthIsDeclared) {
    peer_->SetOnlinePassword(kDjxh, kOnlinePassword);
    peer_->SetJsonAnswer("J076", "\"Y\"");
    UseKind("0009");
    DeclareAccepted("0009", [this](QWidget& dialog) { TypeOneTimeCode(dialog); });
    EXPECT_EQ(Posted("J041"), 1u);
}

// Cancelling the declaration password dialog sends nothing and leaves the month to be declared again.
TEST_F(FilingProofTest, ACancelledPasswordSendsNothing) {
    UseKind("0006");
    TFrmDeclareMgr* view = nullptr;
    QPushButton* send = SendButton(view);
    ASSERT_TRUE(send);
    AnswerNextModal([](QWidget& dialog) { ASSERT_TRUE(ClickButton(dialog, QStringLiteral("取消"))); });
    Send(send);
    EXPECT_EQ(Sent(), 0u);
    for (const std::string& told : Messages())
        EXPECT_EQ(told.find("NoErrorMsg"), std::string::npos) << told;
    ASSERT_FALSE(view->ActionButtons().empty());
    EXPECT_EQ(view->ActionButtons()[0]->text(), QStringLiteral("发送申报"));
}

TEST_F(FilingProofTest, AnAreaCertificateAgentTypesThePinAndTheBureauKnowsItsCertificate) {
    UseKind("0013");
    ASSERT_NO_THROW(kwo::certdevice_test::InstallDeviceCertificate("agent.p12", kPin, {}));
    peer_->SetAreaCertificate(kDjxh, kCertificateSerial);
    TFrmDeclareMgr* view = nullptr;
    QPushButton* send = SendButton(view);
    ASSERT_TRUE(send);
    const auto typePin = [](QWidget& dialog) {
        auto* pin = dialog.findChild<QLineEdit*>(QStringLiteral("edtPrivateKey"));
        ASSERT_NE(pin, nullptr);
        TypeInto(*pin, QString::fromLatin1(kPin));
        SaveScreenshot(dialog, QStringLiteral("fjm-filing-area-certificate"));
        ASSERT_TRUE(ClickButton(dialog, QStringLiteral("确定")));
    };
    AnswerNextModal(typePin);
    Send(send);
    ASSERT_EQ(Sent(), 1u) << testing::PrintToString(Messages());
    EXPECT_EQ(Messages().back(), "已成功发送申报，请稍候获取反馈结果。");
    bool presented = false;
    for (const kwo::localbureau::SeenRequest& r : peer_->Seen())
        presented = presented ||
                    (r.path.ends_with("/J119") && r.plainJson.find(kCertificateSerial) != std::string::npos);
    EXPECT_TRUE(presented) << "the bureau was not shown the certificate";
}

TEST_F(FilingProofTest, AnotherAgentsAreaCertificateSendsNothing) {
    UseKind("0013");
    ASSERT_NO_THROW(kwo::certdevice_test::InstallDeviceCertificate("other.p12", kPin, {}));
    peer_->SetAreaCertificate(kDjxh, "FFEE01");
    TFrmDeclareMgr* view = nullptr;
    QPushButton* send = SendButton(view);
    ASSERT_TRUE(send);
    AnswerNextModal([](QWidget& dialog) {
        auto* pin = dialog.findChild<QLineEdit*>(QStringLiteral("edtPrivateKey"));
        ASSERT_NE(pin, nullptr);
        TypeInto(*pin, QString::fromLatin1(kPin));
        ASSERT_TRUE(ClickButton(dialog, QStringLiteral("确定")));
    });
    Send(send);
    EXPECT_EQ(Sent(), 0u);
    const std::vector<std::string> told = Messages();
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.back().find("CA证书与当前企业不符"), std::string::npos) << told.back();
}

}  // namespace
}  // namespace fjm_screens_test
