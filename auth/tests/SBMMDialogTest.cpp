// The declaration-password dialogs as a filer uses them, against the local bureau peer: the locks,
// the check code, the change face, the first setting, and the route that shows them.

#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>
#include <fstream>

#include "auth/filepass/FilePassRoute.h"
#include "auth/filepass/FrmSBMMNew.h"
#include "auth/filepass/FrmSZSBMM.h"
#include "auth/tests/AuthScreens.h"
#include "auth/tests/CryptDriver.h"
#include "framework/core/TextCodec.h"
#include "framework/services/UIServiceIntf.h"
#include "hub/netmanagers/tests/NetTestFixture.h"
#include "transport/BureauScheme.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

namespace fs = std::filesystem;
using kwo::auth::TfrmSBMMNew;
using kwo::auth::TfrmSZSBMM;
using namespace kwo::ui::testing;

constexpr const char* kPassword = "Abcdefg1";
constexpr const char* kTaxNumber = "91310000MA1K654321";

using kwo::bureau::Md5Hex;

class SbmmDialogTest : public NetTest {
  protected:
    void BeforeStart() override {
        fs::create_directories(dir_ / "data" / "KWOKHD");
        std::ofstream(dir_ / "data" / "KWOKHD" / "SysConfig.ini") << sysConfig_;
    }
    void SetUp() override {
        NetTest::SetUp();
        kwo::Ref<kwo::IKjywrInfo> agent = hub_->GetKjywrInfo();
        agent->SetSWDJZH(kTaxNumber);
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
        peer_->SetDeclarationPassword(kDjxh, Md5Hex(kPassword));
        // The agent's settings table, which the schema upgrade makes in the program.
        kwo::Ref<kwo::IDBMechanism> db = hub_->GetDBMechanism();
        ASSERT_TRUE(
            db->NewCommand()->ExecSQL("CREATE TABLE IF NOT EXISTS USERPZB (KJYWRID INTEGER, PZMC TEXT, "
                                      "PZMS TEXT, PZLX TEXT, PZVALUE TEXT)"))
            << db->GetLastErrorText();
        ui_ = kwo::Query<kwo::IUIScript>(hub_->GetUIService().get());
        ui_->ClearScript();
    }
    // The texts of the message boxes shown since the last call.
    std::vector<std::string> Said() {
        std::vector<std::string> out;
        for (const auto& r : ui_->Shown())
            if (r.kind == kwo::UIKind::Info)
                out.push_back(r.text);
        ui_->ClearScript();
        return out;
    }
    std::string LastSaid() {
        auto said = Said();
        return said.empty() ? std::string() : said.back();
    }
    // Types the password and the check code the dialog shows, and clicks "确认".
    static void Confirm(TfrmSBMMNew& dialog, const QString& password) {
        TypeInto(*dialog.edtPassword, password);
        TypeInto(*dialog.edtCode, dialog.Dtyzm().toLower());
        ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    }
    std::string sysConfig_ = "[SysConfig]\nCheckSBMM=0\nCheckSBDtyzm=1\nSaveSBMM=1\n";
    kwo::Ref<kwo::IUIScript> ui_;
    QDateTime now_ = QDateTime(QDate(2026, 3, 10), QTime(9, 30, 0));
    kwo::auth::WallClock clock_ = [this] { return now_; };
};

TEST_F(SbmmDialogTest, FiveWrongPasswordsLockConfirmAcrossReopeningUntilAChangeEndsIt) {
    std::string source = WriteFile("package.zip", "declaration"), target = (dir_ / "sealed.bin").string();
    {
        TfrmSBMMNew dialog(nullptr, clock_);
        dialog.SetFiles(source, target);
        dialog.show();
        SaveScreenshot(dialog, "sbmm_verify");
        for (int tries = 4; tries >= 1; --tries) {
            Confirm(dialog, QStringLiteral("Wrong123"));
            EXPECT_EQ(LastSaid(), "密码错误！您还有" + std::to_string(tries) + "次机会。");
        }
        Confirm(dialog, QStringLiteral("Wrong123"));
        EXPECT_EQ(LastSaid(), "抱歉，您的申报密码已输错5次，申报功能将锁定，请5分钟后再试。");
        EXPECT_FALSE(dialog.btnOK->isEnabled());
        EXPECT_EQ(dialog.btnOK->Caption(), QStringLiteral("5分0秒"));
        dialog.PasswordTimerTick();
        EXPECT_EQ(dialog.btnOK->Caption(), QStringLiteral("4分59秒"));
        SaveScreenshot(dialog, "sbmm_locked");
        EXPECT_FALSE(fs::exists(target));
        dialog.reject();
    }
    // Reopened 61 seconds later: the lock runs on with what is left.
    now_ = now_.addSecs(61);
    {
        TfrmSBMMNew dialog(nullptr, clock_);
        EXPECT_FALSE(dialog.btnOK->isEnabled());
        EXPECT_EQ(dialog.btnOK->Caption(), QStringLiteral("3分58秒"));
    }
    // A clock turned back before the stored time: no time counts as elapsed, the lock runs on.
    now_ = now_.addSecs(-3600);
    {
        TfrmSBMMNew dialog(nullptr, clock_);
        EXPECT_EQ(dialog.btnOK->Caption(), QStringLiteral("3分58秒"));
        // A successful change at the bureau ends the lock.
        ASSERT_TRUE(dialog.DoChangePsw(kPassword, "Newpass9")) << dialog.Message();
        EXPECT_TRUE(dialog.btnOK->isEnabled());
        EXPECT_EQ(dialog.btnOK->Caption(), QStringLiteral("确认"));
    }
    EXPECT_EQ(peer_->DeclarationPassword(kDjxh), Md5Hex("Newpass9"));
    TfrmSBMMNew fresh(nullptr, clock_);
    EXPECT_TRUE(fresh.btnOK->isEnabled());
    EXPECT_EQ(fresh.PasswordLock().Tries(), 5);
}

TEST_F(SbmmDialogTest, TheCheckCodeUsesItsThirtyTwoCharactersTakesLowerCaseAndRenewsWhenWrong) {
    TfrmSBMMNew dialog(nullptr, clock_);
    dialog.show();
    ASSERT_TRUE(dialog.edtCode->isVisible());
    for (int i = 0; i < 200; ++i) {
        dialog.GenerateDtyzm();
        ASSERT_EQ(dialog.Dtyzm().size(), 4);
        for (QChar c : dialog.Dtyzm())
            ASSERT_TRUE(QStringLiteral("123456789ABCDEFGHJKMNPQRSTUVWXY").contains(c)) << c.toLatin1();
    }
    std::string source = WriteFile("package.zip", "declaration"), target = (dir_ / "sealed.bin").string();
    dialog.SetFiles(source, target);
    TypeInto(*dialog.edtPassword, QString::fromLatin1(kPassword));
    TypeInto(*dialog.edtCode, QStringLiteral("0000"));
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_EQ(LastSaid(), "动态验证码错误！您还有4次机会。");
    EXPECT_TRUE(dialog.edtCode->text().isEmpty());
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj/api/J032"), 0u);
    // The right code in lower case verifies, and the file is sealed.
    TypeInto(*dialog.edtCode, dialog.Dtyzm().toLower());
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(dialog.Message(), "");
}

TEST_F(SbmmDialogTest, TheChangeFaceChecksLocallyBeforeAnyRequest) {
    TfrmSBMMNew dialog(nullptr, clock_);
    dialog.show();
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("修改密码")));
    ASSERT_EQ(dialog.faces->currentWidget(), dialog.changeFace);
    SaveScreenshot(dialog, "sbmm_change");
    // "取消" in the change face goes back without closing.
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("取消")));
    EXPECT_EQ(dialog.faces->currentWidget(), dialog.verifyFace);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("修改密码")));
    const struct {
        const char *oldText, *newText, *confirm, *message;
    } cases[] = {
        {"", "abc", "abc", "请输入原申报密码！"},
        {kPassword, "", "abc", "请输入新申报密码！"},
        {kPassword, "abc", "", "请确认新申报密码！"},
        {kPassword, "abc", "abd", "两次输入的新申报密码不一致！\r\n请重新输入。"},
        {kPassword, "654321", "654321", "新密码不能为您企业税号后六位，请重新设置！"},
    };
    for (const auto& c : cases) {
        TypeInto(*dialog.edtOld, QString::fromUtf8(c.oldText));
        TypeInto(*dialog.edtNew, QString::fromUtf8(c.newText));
        TypeInto(*dialog.edtConfirm, QString::fromUtf8(c.confirm));
        ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
        EXPECT_EQ(LastSaid(), c.message);
    }
    EXPECT_EQ(peer_->CountSeen("POST", "/sbzs/"), 0u);
    // With the strength check off, three letters go to the bureau; a wrong old one costs a try.
    TypeInto(*dialog.edtOld, QStringLiteral("Wrong123"));
    TypeInto(*dialog.edtNew, QStringLiteral("abc"));
    TypeInto(*dialog.edtConfirm, QStringLiteral("abc"));
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_EQ(LastSaid(), "原密码错误！您还有4次机会。");
    TypeInto(*dialog.edtOld, QString::fromLatin1(kPassword));
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_EQ(LastSaid(), "密码修改成功，请牢记您的密码，若遗忘请至税局大厅修改。");
    EXPECT_EQ(dialog.faces->currentWidget(), dialog.verifyFace);
    EXPECT_EQ(peer_->DeclarationPassword(kDjxh), Md5Hex("abc"));
    EXPECT_EQ(peer_->CountSeen("POST", "/sbzs/"), 2u);
}

// What the filer types is taken without the blanks around it, in both faces; blanks alone are no
// password. "取消" on the verification face closes the dialog having asked the bureau nothing and
// sealed nothing, and tells the route the filer cancelled.
TEST_F(SbmmDialogTest, TheTypedPasswordsLoseTheirBlanksAndCancelSealsNothing) {
    const std::string source = WriteFile("package.zip", "declaration");
    const std::string target = (dir_ / "sealed.bin").string();
    {
        TfrmSBMMNew dialog(nullptr, clock_);
        dialog.SetFiles(source, target);
        dialog.show();
        const size_t asked = peer_->Seen().size();
        Confirm(dialog, QStringLiteral("   "));
        EXPECT_EQ(LastSaid(), "请输入申报密码！");
        EXPECT_TRUE(dialog.isVisible());
        TypeInto(*dialog.edtPassword, QString::fromLatin1(kPassword));
        ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("取消")));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.Message(), "NoErrorMsg");
        EXPECT_EQ(peer_->Seen().size(), asked);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(dialog.PasswordLock().Tries(), 5);
    }
    {
        TfrmSBMMNew dialog(nullptr, clock_);
        dialog.SetFiles(source, target);
        dialog.show();
        Confirm(dialog, QStringLiteral("  ") + QString::fromLatin1(kPassword) + QStringLiteral("  "));
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << LastSaid();
        EXPECT_TRUE(fs::exists(target));
        EXPECT_EQ(dialog.PasswordLock().Tries(), 5);
    }
    {
        TfrmSBMMNew dialog(nullptr, clock_);
        dialog.show();
        ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("修改密码")));
        TypeInto(*dialog.edtOld, QStringLiteral(" ") + QString::fromLatin1(kPassword) + QStringLiteral(" "));
        TypeInto(*dialog.edtNew, QStringLiteral("  Newpass9"));
        TypeInto(*dialog.edtConfirm, QStringLiteral("Newpass9  "));
        ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
        EXPECT_EQ(LastSaid(), "密码修改成功，请牢记您的密码，若遗忘请至税局大厅修改。");
    }
    EXPECT_EQ(peer_->DeclarationPassword(kDjxh), Md5Hex("Newpass9"));
}

TEST_F(SbmmDialogTest, TheSettingDialogSendsWhatTheFilerTyped) {
    peer_->SetDeclarationPassword(kDjxh, "");
    TfrmSZSBMM dialog;
    dialog.show();
    SaveScreenshot(dialog, "szsbmm");
    EXPECT_TRUE(dialog.lblOldHint->isVisible());
    EXPECT_FALSE(dialog.lblRule->isVisible()) << "no rule is checked";
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_EQ(LastSaid(), "原密码不能为空。");
    // "显示密码" before anything was typed changes nothing.
    dialog.chkShow->click();
    EXPECT_EQ(dialog.edtNew->echoMode(), QLineEdit::Password);
    TypeInto(*dialog.edtOld, QStringLiteral("654321"));
    TypeInto(*dialog.edtNew, QStringLiteral("abc"));
    TypeInto(*dialog.edtConfirm, QStringLiteral("abd"));
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_EQ(LastSaid(), "两次输入的新申报密码不一致！\r\n请修改。");
    TypeInto(*dialog.edtConfirm, QStringLiteral("abc"));
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_EQ(LastSaid(), "申报密码设置成功。");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(peer_->DeclarationPassword(kDjxh), Md5Hex("abc"));
    EXPECT_TRUE(hub_->GetUserDBConfig()->GetSFSZSBMM());
}

// What a new agent reads before typing: where the old password comes from, under its field; the three
// fields of one width; with the strength rule checked, the rule whole under the new password's field.
// The filer who follows the hint sets the password.
class SbmmRuleTest : public SbmmDialogTest {
  protected:
    SbmmRuleTest() { sysConfig_ = "[SysConfig]\nCheckSBMM=1\nCheckSBDtyzm=1\nSaveSBMM=1\n"; }
};

TEST_F(SbmmRuleTest, TheFirstSettingTellsTheDefaultAndTheRuleWhole) {
    peer_->SetDeclarationPassword(kDjxh, Md5Hex("654321"));
    TfrmSZSBMM dialog;
    dialog.show();
    QApplication::processEvents();
    SaveScreenshot(dialog, "szsbmm_rule");
    EXPECT_TRUE(dialog.lblOldHint->isVisible());
    EXPECT_EQ(dialog.lblOldHint->text(), QStringLiteral("默认密码为税号后六位"));
    EXPECT_TRUE(dialog.lblRule->isVisible());
    EXPECT_EQ(dialog.lblRule->text(), QStringLiteral("8至20位，数字与字母的组合，且字母必须包含有大、小写"));
    EXPECT_EQ(dialog.edtNew->width(), dialog.edtOld->width());
    EXPECT_EQ(dialog.edtConfirm->width(), dialog.edtOld->width());
    // Each hint under its own field, and nothing of the dialog cut.
    const auto below = [&](QWidget& hint, QWidget& field) {
        const QRect h(hint.mapTo(&dialog, QPoint()), hint.size()),
            f(field.mapTo(&dialog, QPoint()), field.size());
        return h.top() >= f.bottom() && h.left() == f.left();
    };
    EXPECT_TRUE(below(*dialog.lblOldHint, *dialog.edtOld));
    EXPECT_TRUE(below(*dialog.lblRule, *dialog.edtNew));
    EXPECT_LE(dialog.lblRule->mapTo(&dialog, QPoint(0, dialog.lblRule->height())).y(),
              dialog.edtConfirm->mapTo(&dialog, QPoint()).y());
    EXPECT_THAT(CutCaptions(dialog), ::testing::IsEmpty());
    // The default is the tax number's last six; the new password follows the rule.
    TypeInto(*dialog.edtOld, QString::fromLatin1(kTaxNumber).right(6));
    TypeInto(*dialog.edtNew, QString::fromLatin1(kPassword));
    TypeInto(*dialog.edtConfirm, QString::fromLatin1(kPassword));
    ASSERT_TRUE(ClickKitButton(dialog, QStringLiteral("确认")));
    EXPECT_EQ(LastSaid(), "申报密码设置成功。");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(peer_->DeclarationPassword(kDjxh), Md5Hex(kPassword));
}

TEST_F(SbmmDialogTest, TheRouteSetsAsksAndUsesTheRememberedPasswordSilently) {
    std::string source = WriteFile("package.zip", "declaration"), message;
    kwo::Ref<kwo::ICryptPlugin> plugin(new kwo::auth::TFilePassCrypt);
    peer_->SetDeclarationPassword(kDjxh, "");

    // J030 answers "not set" and the setting dialog is cancelled.
    AnswerNextModal([](QWidget& d) { ASSERT_TRUE(ClickKitButton(d, QStringLiteral("取消"))); });
    EXPECT_FALSE(plugin->Encrypt(source, (dir_ / "a.bin").string(), 0, message));
    EXPECT_EQ(message, "NoErrorMsg");

    // Set now; the filer ticks "保存申报密码" and the file is sealed.
    peer_->SetDeclarationPassword(kDjxh, Md5Hex(kPassword));
    AnswerNextModal([](QWidget& d) {
        auto& dialog = dynamic_cast<TfrmSBMMNew&>(d);
        dialog.chkSave->setChecked(true);
        Confirm(dialog, QString::fromLatin1(kPassword));
    });
    ASSERT_TRUE(plugin->Encrypt(source, (dir_ / "b.bin").string(), 0, message)) << message;
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_TRUE(fs::exists(dir_ / "b.bin"));
    EXPECT_EQ(hub_->GetUserDBConfig()->GetSBMMPWD(), kPassword) << hub_->GetUserDBConfig()->GetErrorMsg();

    // Remembered: used silently, and never put into the edit.
    ASSERT_TRUE(plugin->Encrypt(source, (dir_ / "c.bin").string(), 0, message)) << message;
    EXPECT_TRUE(fs::exists(dir_ / "c.bin"));
    {
        TfrmSBMMNew dialog;
        EXPECT_EQ(dialog.SavedPassword(), kPassword);
        EXPECT_TRUE(dialog.edtPassword->text().isEmpty());
    }

    // Changed elsewhere: the remembered one is rejected, the dialog opens with one try fewer.
    peer_->SetDeclarationPassword(kDjxh, Md5Hex("Other999"));
    Said();
    int triesShown = 0;
    AnswerNextModal([&](QWidget& d) {
        triesShown = dynamic_cast<TfrmSBMMNew&>(d).PasswordLock().Tries();
        ASSERT_TRUE(ClickKitButton(d, QStringLiteral("取消")));
    });
    EXPECT_FALSE(plugin->Encrypt(source, (dir_ / "d.bin").string(), 0, message));
    EXPECT_EQ(triesShown, 4);
    EXPECT_THAT(Said(), testing::Contains("密码错误！您还有4次机会。"));
    EXPECT_EQ(message, "NoErrorMsg");
    EXPECT_FALSE(fs::exists(dir_ / "d.bin"));
    // The bureau never sees the password itself.
    for (const auto& seen : peer_->Seen())
        EXPECT_EQ(seen.plainJson.find(kPassword), std::string::npos);
}

TEST_F(SbmmDialogTest, ChangePassWordGoesThroughTheExportTo6029) {
    CryptDriver filepass(std::string(KWO_STAGE_DIR) + "/filepass.so");
    ASSERT_TRUE(filepass.Loaded());
    auto params = [](const char* oldText, const char* newText) {
        return kwo::Utf8ToGbk(std::string("OldPassword=") + oldText + ";NewPassword=" + newText +
                              ";Padding=" + std::string(60, 'x') + ";")
            .value();
    };
    EXPECT_FALSE(filepass.ChangePassWord(params("Wrong123", "Newpass9")));
    EXPECT_EQ(kwo::GbkToUtf8(filepass.Answer()).value(), "ResultMsgStr=原密码错误！您还有4次机会。;");
    ASSERT_TRUE(filepass.ChangePassWord(params(kPassword, "Newpass9")))
        << kwo::GbkToUtf8(filepass.Answer()).value();
    EXPECT_EQ(filepass.Answer(), "ResultMsgStr=;");
    EXPECT_EQ(peer_->DeclarationPassword(kDjxh), Md5Hex("Newpass9"));
    const auto seen = peer_->Seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().fields.at("SBMM"), Md5Hex(kPassword));
    EXPECT_EQ(seen.back().fields.at("NEWSBMM"), Md5Hex("Newpass9"));
}

// The certificate manager with filepass as the module of kind "0006", as cryptConfig.xml names it.
class SbmmActionTest : public SbmmDialogTest {
  protected:
    SbmmActionTest() { sysConfig_ = "[SysConfig]\nCheckSBMM=0\nCheckSBDtyzm=0\nSaveSBMM=1\n"; }
};

TEST_F(SbmmActionTest, AnEncryptedActionGoesThroughFilepassAndThePeerOpensItsPackage) {
    ASSERT_TRUE(factory_->LoadModule(std::string(KWO_STAGE_DIR) + "/filepass.so", ""))
        << factory_->GetLastErrorText();
    std::ofstream(configs_ / "cryptConfig.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CRYPTS><CRYPT NAME=\"0006\" DESC=\"申报密码\" LIB=\""
        << kwo::auth::TFilePassCrypt::kClassKey.ToString() << "\"/></CRYPTS>";
    hub_->GetUserDBConfig()->SetSFSZSBMM(true);
    kwo::Ref<kwo::IWireLink> link = hub_->GetWireLink();
    kwo::Ref<kwo::INetInfo> request = link->NewNetInfo("6044");
    ASSERT_TRUE(request);
    std::string file = WriteFile("KK.xml", "<taxML><kk>1</kk></taxML>");
    kwo::Ref<kwo::INetFileItem> item = request->GetFiles()->NewItem();
    item->SetName("report.xml");
    item->SetFileName(file);
    request->GetFiles()->Add(item.get());
    request->GetHead()->SetZIPFILENAME("WY0001.zip");
    AnswerNextModal([](QWidget& d) {
        auto* password = d.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
        ASSERT_NE(password, nullptr);
        TypeInto(*password, QString::fromLatin1(kPassword));
        ASSERT_TRUE(ClickKitButton(d, QStringLiteral("确认")));
    });
    ASSERT_EQ(link->HttpPost(request.get()), 0) << link->GetErrorInfo()->GetErrorMsg();
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj/api/J032"), 1u);
    const auto seen = peer_->Seen();
    ASSERT_FALSE(seen.empty());
    const kwo::localbureau::SeenRequest& sent = seen.back();
    EXPECT_EQ(sent.fields.at("ACTION_CODE"), "6044");
    EXPECT_EQ(sent.fields.at("SJJMFS"), "0006");
    std::string zip, entry;
    ASSERT_TRUE(hub_->GetBaseFuncs()->DecryptText(sent.fields.at("FILE"), 1,
                                                  kwo::TransportSettings::Load().bodyKey, zip));
    ASSERT_TRUE(kwo::localbureau::ReadZipEntry(zip, "report.xml", entry));
    EXPECT_EQ(entry, "<taxML><kk>1</kk></taxML>");
}

}  // namespace
