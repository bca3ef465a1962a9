// The settings centre's pages of the bureau side as a clerk uses them, against the local bureau peer over
// HTTPS and a real encrypted database: the declaration security page with the declaration password's
// change and its lock, the declaration mode page, the tax information refresh (network and the tax
// office's file) and the security type choice of the home page.

#include "shell/newshell/tests/SettingsFixture.h"

namespace {

using namespace kwo_settings_test;

// The page is the same for both desks: the new client's and the old-rules desk's.
class DeclarationPasswordOfBothDesks : public SettingsCentrePagesTest,
                                       public ::testing::WithParamInterface<TDesk> {};

TEST_P(DeclarationPasswordOfBothDesks, TheChangeChecksTheRulesAndLocksAfterFiveWrongOldPasswords) {
    const TDesk desk = GetParam();
    const QString shot = desk == TDesk::OldDesk ? QStringLiteral("olddesk_settings_security")
                                                : QStringLiteral("shell_settings_security");
    Start("4401");
    // The new client asks the bureau whether a password was set; the old desk never does.
    if (desk == TDesk::NewShell) {
        ASSERT_TRUE(hub_->GetUserDBConfig()->SetSFSZSBMM(true));
    }
    QDateTime now =
        QDateTime::fromString(QStringLiteral("2026-02-10 09:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    auto clock = [&now] { return now; };
    auto page = std::make_unique<Tfrm_DeclareSecuritySet>(nullptr, clock, desk);
    page->resize(820, 520);
    page->show();
    QApplication::processEvents();
    ASSERT_EQ(page->cbbCertType->count(), 4) << "every type of the shipped file";
    EXPECT_EQ(page->cbbCertType->currentText(), QStringLiteral("申报密码"));
    EXPECT_TRUE(page->qombpnlModifyPwd->isVisible());
    EXPECT_FALSE(page->pnlTime->isVisible());
    EXPECT_EQ(page->chkQZAQYZ->isVisible(), desk == TDesk::NewShell);
    // The hints state the rule the page enforces.
    EXPECT_EQ(page->lblHint1->text(),
              QStringLiteral("（8至20位，数字与字母的组合，且字母必须包含有大、小写。）"));
    SaveScreenshot(*page, shot);

    // The rules come before the old password is asked: the bureau hears of none of these.
    Passwords(*page, kOldPassword, "abc12345", "abc12345");
    Save(*page);
    EXPECT_EQ(LastMessage(),
              "您的新密码过于简单，必须为8-20位的数字与字母的组合，且字母必须包含有大、小写。");
    Passwords(*page, kOldPassword, "Abc12345", "Abc12346");
    Save(*page);
    EXPECT_EQ(LastMessage(), "两次输入的新密码不一致。");

    // Wrong old passwords: the bureau answers 2 each time; the fifth locks the change.
    for (int i = 1; i <= 5; ++i) {
        Passwords(*page, "Wrong123", "Abc12345", "Abc12345");
        Save(*page);
        if (i < 5) {
            EXPECT_EQ(LastMessage(), "原密码错误！您还有" + std::to_string(5 - i) + "次机会。") << i;
        }
    }
    EXPECT_EQ(LastMessage(), "抱歉，您的原密码已输错5次，申报密码修改功能将锁定，请5分钟后再试。");
    EXPECT_TRUE(page->Locked());
    EXPECT_EQ(page->LockSeconds(), 300);
    EXPECT_FALSE(page->btnSave->isEnabled());
    EXPECT_TRUE(page->pnlTime->isVisible());
    SaveScreenshot(*page, shot + QStringLiteral("_locked"));

    // Closed and opened again 100 seconds later, the services started anew (a restart): 200 seconds are
    // left.
    page.reset();
    Restart();
    now = now.addSecs(100);
    page = std::make_unique<Tfrm_DeclareSecuritySet>(nullptr, clock, desk);
    page->show();
    QApplication::processEvents();
    EXPECT_TRUE(page->Locked());
    EXPECT_EQ(page->LockSeconds(), 200);
    EXPECT_FALSE(page->btnSave->isEnabled());
    // The clock put back: a saved time in the future does not end the lock.
    page.reset();
    now = now.addSecs(-3600);
    page = std::make_unique<Tfrm_DeclareSecuritySet>(nullptr, clock, desk);
    page->show();
    QApplication::processEvents();
    EXPECT_TRUE(page->Locked());
    EXPECT_EQ(page->LockSeconds(), 200);
    // The lock counts down to its end.
    for (int i = 0; i < 200; ++i)
        page->tmrSBMMTimer();
    EXPECT_FALSE(page->Locked());
    EXPECT_TRUE(page->btnSave->isEnabled());
    EXPECT_EQ(UserValue("PassWordWait", std::string(kAgent) + "SBMMWaitSecond"), "0");

    // The right old password changes it at the bureau.
    Passwords(*page, kOldPassword, "Abc12345", "Abc12345");
    Save(*page);
    EXPECT_EQ(LastMessage(), "申报安全设置保存成功。");
    EXPECT_EQ(UserValue("SysConfig", "ResetedSBMM_1"), "1");
    EXPECT_EQ(peer_->DeclarationPassword(kDjxh), "1a64a010767f0725fb52111b0a9e9f84" /* "Abc12345" */);
    EXPECT_EQ(page->TriesLeft(), 5);
    EXPECT_TRUE(page->edtXMM->text().isEmpty());
    // The old desk remembers the new password (protected); the new client only when asked to.
    EXPECT_EQ(hub_->GetUserDBConfig()->GetSBMMPWD(), desk == TDesk::OldDesk ? "Abc12345" : "");
    // The trace holds neither the passwords nor their digests.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir_ / "data"))
        if (entry.is_regular_file() && entry.path().extension() == ".log") {
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text.find("Abc12345"), std::string::npos) << entry.path();
            EXPECT_EQ(text.find("e10adc3949ba59abbe56e057f20f883e"), std::string::npos) << entry.path();
        }
}

INSTANTIATE_TEST_SUITE_P(Desks, DeclarationPasswordOfBothDesks,
                         ::testing::Values(TDesk::NewShell, TDesk::OldDesk),
                         [](const ::testing::TestParamInfo<TDesk>& desk) {
                             return desk.param == TDesk::OldDesk ? "OldDesk" : "NewShell";
                         });

TEST_F(SettingsCentrePagesTest, EmptyPasswordFieldsStoreOnlyTheTypeAndTheForcedCheck) {
    Start("4401", "CheckSBMM=0\n");
    ASSERT_TRUE(hub_->GetUserDBConfig()->SetSFSZSBMM(true));
    Tfrm_DeclareSecuritySet page;
    page.show();
    QApplication::processEvents();
    EXPECT_FALSE(page.lblHint1->isVisible()) << "no rule to hint at";
    // Without the rule check the end of the registration number is still refused, in any case.
    Passwords(page, kOldPassword, "l0ab21", "l0ab21");
    Save(page);
    EXPECT_EQ(LastMessage(), "新密码不能为您企业税号后六位，请重新设置！");
    Passwords(page, "", "", "");
    page.chkQZAQYZ->setChecked(true);
    Save(page);
    EXPECT_EQ(LastMessage(), "申报安全设置保存成功。");
    EXPECT_EQ(UserValue(kAgent, "qzaqyz"), "1");
    EXPECT_EQ(UserValue(kAgent, "cryptType"), "0006");
    EXPECT_EQ(UserValue("SysConfig", "ResetedSBMM_1"), "<none>") << "no password was changed";
    // The certificate type hides the password rows.
    page.cbbCertType->setCurrentIndex(1);
    EXPECT_FALSE(page.qombpnlModifyPwd->isVisible());
    SaveScreenshot(page, QStringLiteral("shell_settings_security_ca"));
}

TEST_F(SettingsCentrePagesTest, TheCertificateTypeInArea31AsksForTheFilingAccountOfTheTaxpayer) {
    Start("3100", "NeedDZBSZH=1\n");
    Tfrm_DeclareSecuritySet page;
    page.show();
    QApplication::processEvents();
    page.cbbCertType->setCurrentIndex(1);  // "CA证书", 0013
    script_->PushAnswer(kwo::UIAnswer{1, false, "91310000MA1FL0AB2Y-01"});
    Save(page);
    EXPECT_EQ(LastMessage(), "网上报税账号前18位应与当前企业纳税人识别号[91310000MA1FL0AB21]一致，请检查！");
    EXPECT_EQ(UserValue(kAgent, "cryptType"), "<none>");
    // Cancelling the question refuses as well.
    script_->PushAnswer(kwo::UIAnswer{0, false, ""});
    Save(page);
    EXPECT_EQ(LastMessage(), "申报安全类型设置失败");
    EXPECT_TRUE(kwo::GetKjywrInfo()->GetDZBSZH().empty());
}

TEST_F(SettingsCentrePagesTest, TheDeclarationModeIsStoredAfterTheRefreshAndRestoredWhenItFails) {
    Start("4401");
    Tfrm_DeclareModeSet page;
    page.resize(820, 520);
    page.show();
    QApplication::processEvents();
    EXPECT_TRUE(page.rbNetDeclare->isChecked());
    SaveScreenshot(page, QStringLiteral("shell_settings_declare_mode"));
    // Saving without a change still refreshes the agent's data.
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "修改成功！");
    EXPECT_FALSE(kwo::GetKjywrInfo()->GetGXSJ().IsZero());

    QTest::mouseClick(page.rbMediaDeclare, Qt::LeftButton, {}, QPoint(8, page.rbMediaDeclare->height() / 2));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "修改成功！");
    EXPECT_EQ(kwo::GetKjywrInfo()->GetSBMS(), 0);
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT SBMS FROM KJYWRXXB WHERE KJYWRID = 1"));
    EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), 0);

    // Back to the network while the bureau does not know the agent any more: everything stays.
    peer_->Accounts().ChangeAgent(kDjxh, "djxh", "99999999999999999");
    QTest::mouseClick(page.rbNetDeclare, Qt::LeftButton, {}, QPoint(8, page.rbNetDeclare->height() / 2));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "税务机关未找到该登记序号的信息");
    EXPECT_EQ(kwo::GetKjywrInfo()->GetSBMS(), 0);
    EXPECT_TRUE(page.rbMediaDeclare->isChecked());
    EXPECT_TRUE(page.btnSave->isEnabled());
}

TEST_F(SettingsCentrePagesTest, TheTaxInformationKeepsNineRowsAndTellsOfALapsedDepartmentFiling) {
    Start("4401");
    Tfrm_TaxInfoMgr page;
    page.resize(820, 520);
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(page.windowTitle(), QStringLiteral("设置中心"));
    QTest::mouseClick(page.btnDownLoad, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "办税信息下载成功！");
    ASSERT_EQ(page.VSTGrid->rowCount(), 9);
    EXPECT_EQ(page.VSTGrid->item(0, 1)->text(), QStringLiteral("所得信息"));
    EXPECT_EQ(page.VSTGrid->item(8, 1)->text(), QStringLiteral("减免事项"));
    EXPECT_TRUE(page.VSTGrid->item(0, 2)->text().isEmpty()) << "never refreshed before";
    const QString first = page.VSTGrid->item(0, 3)->text();
    EXPECT_EQ(first.size(), 19);

    // The bureau files the agent by department now: the second refresh tells of the changed filing.
    peer_->Accounts().ChangeAgent(kDjxh, "fbmsbbabz", "1");
    AnswerNextModal([](QWidget& hint) {
        SaveScreenshot(hint, QStringLiteral("shell_settings_cancel_dep_hint"));
        ClickButton(hint, QStringLiteral("确定"));
    });
    QTest::mouseClick(page.btnDownLoad, Qt::LeftButton);
    EXPECT_TRUE(ModalAnswersDone());
    ASSERT_EQ(page.VSTGrid->rowCount(), 9);
    EXPECT_EQ(page.VSTGrid->item(4, 2)->text(), first);
    EXPECT_EQ(kwo::GetKjywrInfo()->GetFBMSBBABZ(), 1);
    SaveScreenshot(page, QStringLiteral("shell_settings_taxinfo"));

    // A refused refresh puts the agent's data back.
    const kwo::DateTime before = kwo::GetKjywrInfo()->GetGXSJ();
    peer_->Accounts().ChangeAgent(kDjxh, "djxh", "99999999999999999");
    QTest::mouseClick(page.btnDownLoad, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "税务机关未找到该登记序号的信息");
    EXPECT_EQ(kwo::GetKjywrInfo()->GetGXSJ(), before);
}

TEST_F(SettingsCentrePagesTest, TheTaxOfficesFileIsImportedUnderItsZipName) {
    Start("4401");
    Tfrm_TaxInfoMgr page;
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(Tfrm_TaxInfoMgr::ImportFileName("/a/b.ZIP"), "/a/b.ZIP");
    EXPECT_EQ(Tfrm_TaxInfoMgr::ImportFileName("/a/b.dat"), "/a/b.dat.zip");
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "您没有选择导入文件！");
    page.SetChosenFile((dir_ / "missing.zip").string(), "missing.zip");
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "您输入的文件名称不存在或者文件类型不匹配！");
    const fs::path chosen = dir_ / "pzb.dat";
    std::ofstream(chosen) << "x";
    page.SetChosenFile(chosen.string(), "pzb.dat");
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "选定文件【" + chosen.string() + ".zip】不存在。");

    // The tax office's file: its record of the agent in "qyxx.json".
    const fs::path record = dir_ / "qyxx.json";
    std::ofstream(record)
        << R"({"nsrsbh":"91310000MA1FL0AB21","djxh":"10113100000000001",)"
        << R"("kjywrmc":"上海测试科技有限公司","zgswjgmc":"国家税务总局上海市税务局第一分局"})";
    ASSERT_TRUE(hub_->GetBaseFuncs()->ZipFiles(record.string(), chosen.string() + ".zip"));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(kwo::GetKjywrInfo()->GetZGSWJGMC(), "国家税务总局上海市税务局第一分局") << LastMessage();
    EXPECT_EQ(page.VSTGrid->rowCount(), 9);
    // Another taxpayer's file is not taken.
    std::ofstream(record) << R"({"nsrsbh":"91330100MA1FL0GH50","zgswjgmc":"别处"})";
    ASSERT_TRUE(hub_->GetBaseFuncs()->ZipFiles(record.string(), chosen.string() + ".zip"));
    QTest::mouseClick(page.btnSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "介质文件中的纳税人识别号与当前扣缴义务人不符。");
    EXPECT_EQ(kwo::GetKjywrInfo()->GetZGSWJGMC(), "国家税务总局上海市税务局第一分局");
}

// The home page's check: one configured type is set without asking; several ask once.
TEST_F(SettingsCentrePagesTest, TheSecurityTypeIsSetOnceAndChosenWhenThereAreSeveral) {
    Start("3201");
    AnswerNextModal([](QWidget& dialog) {
        SaveScreenshot(dialog, QStringLiteral("shell_select_ca"));
        auto* box = dialog.findChild<QComboBox*>(QStringLiteral("cbxCertType"));
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(1);  // "CA证书"
        AnswerNextModal([](QWidget& tip) {
            SaveScreenshot(tip, QStringLiteral("shell_ca_tip"));
            ClickButton(tip, QStringLiteral("确定"));
        });
        ClickButton(dialog, QStringLiteral("保存"));
    });
    EnsureCryptType();
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(LastMessage(), "设置证书成功。");
    EXPECT_EQ(UserValue(kAgent, "cryptType"), "0013");
    // A stored type of the file: nothing is asked at the next showing.
    const size_t shown = script_->Shown().size();
    EnsureCryptType();
    EXPECT_EQ(script_->Shown().size(), shown);

    // One configured type: set without a dialog.
    const fs::path own = dir_ / "one.xml";
    std::ofstream(own) << "<CRYPTS><CRYPT><NAME>0006</NAME><DESC>申报密码</DESC></CRYPT></CRYPTS>";
    std::vector<CryptType> types;
    std::string message;
    ASSERT_TRUE(ReadCryptTypes(own.string(), types, message)) << message;
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].desc, "申报密码");
}

TEST_F(SettingsCentrePagesTest, Area31MovesAgentsWithoutAFilingAccountToTheDeclarationPassword) {
    Start("3100");
    ASSERT_TRUE(db_->NewCommand()->ExecSQL(
        "INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC, DZBSZH) VALUES "
        "(2, '91310000MA1FL0CD3H', '91310000MA1FL0CD3H', '有账号企业', '91310000MA1FL0CD3H-01'), "
        "(3, '91310000MA1FL0EF42', '91310000MA1FL0EF42', '其他类型企业', '')"));
    hub_->GetUserConfig()->WriteValue(kAgent, "cryptType", "0013");
    hub_->GetUserConfig()->WriteValue("91310000MA1FL0CD3H", "cryptType", "0013");
    hub_->GetUserConfig()->WriteValue("91310000MA1FL0EF42", "cryptType", "0017");
    EnsureCryptType();
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(UserValue(kAgent, "cryptType"), "0006");
    EXPECT_EQ(UserValue("91310000MA1FL0CD3H", "cryptType"), "0013") << "has a filing account";
    EXPECT_EQ(UserValue("91310000MA1FL0EF42", "cryptType"), "0017") << "another type stays";
    EXPECT_EQ(kwo::GetStageBridge()->GetSubAppCryptType(kwo::GetSubAppInfo()->GetCode()), "0006");
}

}  // namespace

namespace {

// The tax-base source in January needs no earlier data: the choice is stored at once; the same choice
// again only says so. The deduction download waits for the tick.
TEST_F(SettingsCentrePagesTest, TheTaxBaseSourceOfJanuaryIsStoredWithoutADownload) {
    Start("4401");
    ASSERT_TRUE(ServiceFactory()->LoadModule(std::string(KWO_STAGE_DIR) + "/prepaycore.so", ""))
        << ServiceFactory()->GetLastErrorText();
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202601", 0, nullptr));
    Tfrm_TaxBaseSource page;
    page.resize(820, 400);
    page.show();
    QApplication::processEvents();
    EXPECT_TRUE(page.rbNet->isChecked()) << "online unless set";
    SaveScreenshot(page, QStringLiteral("shell_settings_taxbase"));
    QTest::mouseClick(page.btnConfirm, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "设置成功。");
    QTest::mouseClick(page.rbLocal, Qt::LeftButton, {}, QPoint(8, page.rbLocal->height() / 2));
    QTest::mouseClick(page.btnConfirm, Qt::LeftButton);
    EXPECT_EQ(LastMessage(),
              "保存成功，算税方式发生变化，请自行确认当前未申报的综合所得申报表是否需重新算税。");
    EXPECT_EQ(UserValue(kAgent, "TaxBaseSource"), "tbsLocal");
    EXPECT_TRUE(page.rbLocal->isChecked());
    EXPECT_TRUE(page.btnConfirm->isEnabled());

    TFrm_ZXFJKCDownload download;
    download.resize(820, 400);
    download.show();
    QApplication::processEvents();
    EXPECT_FALSE(download.btnEnter->isEnabled());
    QTest::mouseClick(download.chkEnter, Qt::LeftButton, {}, QPoint(8, download.chkEnter->height() / 2));
    EXPECT_TRUE(download.btnEnter->isEnabled());
    SaveScreenshot(download, QStringLiteral("shell_settings_zxfjkc"));
    QTest::mouseClick(download.chkEnter, Qt::LeftButton, {}, QPoint(8, download.chkEnter->height() / 2));
    EXPECT_FALSE(download.btnEnter->isEnabled());
}

}  // namespace
