// The desk's own dialogs as a clerk meets them, each answered by its buttons and photographed: the
// notices and tips, the department-filing hint, the online account, the month to add and the upgrade
// offer. The global services are the real ones; the outside managers are the test's answers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <filesystem>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "shell/olddesk/AddWSB.h"
#include "shell/olddesk/AppNotice.h"
#include "shell/olddesk/EditWSBS.h"
#include "shell/olddesk/FBMBACancelHint.h"
#include "shell/olddesk/FrmNotice.h"
#include "shell/olddesk/OnlineTips.h"
#include "shell/olddesk/UpgradeYKYJ.h"
#include "shell/olddesk/tests/RepairFixture.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

namespace fs = std::filesystem;
using namespace kwo::olddesk;
using kwo::ui::testing::AnswerNextModal;
using kwo::ui::testing::ClickButton;
using kwo::ui::testing::ModalAnswersDone;
using kwo::ui::testing::SaveScreenshot;

// Message boxes go to the scripted UI service and are only recorded, while the dialogs themselves
// really open. The call that shows a dialog blocks until it closes, so a test registers its
// handler with AnswerNextModal beforehand, and the handler checks, photographs and clicks from
// inside that call. Business answers are lambdas in a context object; they capture local variables
// by reference, so a handler can change an answer while the dialog is open.
class DeskDialogsTest : public ::testing::Test {
  protected:
    // The folder and environment are prepared before the service library starts, and corehub.so is
    // loaded before any global service is used. A failed ASSERT ends SetUp and the test body is
    // skipped.
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("olddesk-dialogs");
        ASSERT_FALSE(dir_.empty());
        const auto resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
        kwo_test::SetHubEnvironment(dir_, "olddesk", resources);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_TRUE(ServiceFactory()->LoadModule(std::string(KWO_STAGE_DIR) + "/corehub.so", ""))
            << ServiceFactory()->GetLastErrorText();
        ui_ = kwo::GetUIService();
        script_ = kwo::Query<kwo::IUIScript>(ui_.get());
        ASSERT_TRUE(script_);
        config_ = new olddesk_test::FileUserConfig(dir_ / "UserConfig.ini");
    }
    // First checks that no registered dialog answer was left over, then drops every reference
    // before the library goes, and clears the environment and folder last.
    void TearDown() override {
        EXPECT_TRUE(ModalAnswersDone());
        config_ = nullptr;
        script_ = nullptr;
        ui_ = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir_);
    }
    // The texts of the message boxes and questions since the last call.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const kwo::UIRequest& r : script_->Shown())
            texts.push_back(r.kind == kwo::UIKind::ResultText ? r.caption + ":" + r.text : r.text);
        script_->ClearScript();
        return texts;
    }
    // Has to be called before the click that raises the question, because the scripted service
    // answers at once from what was pushed. In these tests 1 agrees and 2 declines.
    static void Answer(int button) {
        kwo::Query<kwo::IUIScript>(kwo::GetUIService().get())->PushAnswer({button, false, ""});
    }

    fs::path dir_;
    kwo::Ref<kwo::IUIService> ui_;
    kwo::Ref<kwo::IUIScript> script_;
    kwo::Ref<olddesk_test::FileUserConfig> config_;
};

TEST_F(DeskDialogsTest, TheAppNoticeCountsDownFromFiveAtEveryShowing) {
    // No handler is registered for these two calls, since neither may open a dialog.
    ShowAppNotice(*config_, false);  // no verification: marked read, no dialog
    EXPECT_EQ(config_->ReadValue("AppNotice", "NewApp", ""), "1");
    ShowAppNotice(*config_, true);  // read already
    // Put back to unread so the showings below start from the same state as a first start.
    config_->WriteValue("AppNotice", "NewApp", "0");

    // One object serves both showings, so the second passes only if the countdown is reset each
    // time and not just in the constructor.
    Tfrm_AppNotice notice(config_.get());
    for (int showing = 1; showing <= 2; ++showing) {
        std::vector<QString> captions;
        AnswerNextModal([&](QWidget& dialog) {
            EXPECT_FALSE(notice.btnClose->isEnabled());
            EXPECT_EQ(notice.btnClose->text(), QStringLiteral("我已知道（5秒）"));
            if (showing == 1)
                SaveScreenshot(dialog, QStringLiteral("olddesk_app_notice_counting"));
            // Qt calls slots in the order they were connected. The dialog's own slot was connected
            // earlier, so the caption read here is the one already counted down.
            const QMetaObject::Connection seen = QObject::connect(
                notice.tmr1, &QTimer::timeout, &dialog, [&] { captions.push_back(notice.btnClose->text()); });
            // Shortens each tick to five milliseconds; changing the interval of a running timer
            // restarts it.
            notice.tmr1->setInterval(5);
            // Runs the event loop while waiting, without which the timer would never fire.
            EXPECT_TRUE(QTest::qWaitFor([&] { return notice.btnClose->isEnabled(); }, 3000));
            if (showing == 1)
                SaveScreenshot(dialog, QStringLiteral("olddesk_app_notice_read"));
            // The dialog lives on into the next showing while captions belongs to this round, so
            // the connection must not survive it.
            QObject::disconnect(seen);
            EXPECT_TRUE(ClickButton(dialog, QStringLiteral("我已知道（0秒）")));
        });
        EXPECT_EQ(notice.exec(), QDialog::Accepted);
        // Five ticks, from 4 down to 0; the starting caption with 5 was checked before the first
        // tick and is not in the list.
        EXPECT_EQ(captions,
                  (std::vector<QString>{QStringLiteral("我已知道（4秒）"), QStringLiteral("我已知道（3秒）"),
                                        QStringLiteral("我已知道（2秒）"), QStringLiteral("我已知道（1秒）"),
                                        QStringLiteral("我已知道（0秒）")}))
            << "showing " << showing;
        EXPECT_EQ(config_->ReadValue("AppNotice", "NewApp", ""), "1");
        config_->WriteValue("AppNotice", "NewApp", "0");
    }
}

TEST_F(DeskDialogsTest, ThePictureNoticeShowsOnlyInItsAreaAndTimeWindow) {
    const fs::path app = dir_ / "93";
    // The two bounds are written differently: the start has a time of day, the end has none and a
    // one-digit month. Both forms must be understood for the cases below to hold.
    olddesk_test::WriteText(
        app / "Startup/Notice/Notice.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Notice><StartTime>2018-12-01 08:00:00</StartTime>"
        "<EndTime>2019-1-15</EndTime></Notice>");
    QImage picture(480, 260, QImage::Format_ARGB32);
    picture.fill(QColor(0xFF, 0xF7, 0xE6));
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&picture);
        QFont face(kwo::ui::testing::CjkFontFamily());
        face.setPixelSize(22);
        p.setFont(face);
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("2018年度个人所得税汇算清缴通知"));
    }
    ASSERT_TRUE(picture.save(QString::fromStdString((app / "Startup/Notice/Notice.png").string())));
    // The base case, inside the window and with everything allowed. The cases below each change
    // one field, so a wrong result points at one condition.
    TNoticeContext c{app, "61010000", true, "93", *kwo::DateTime::FromParts(2018, 12, 20)};
    // The opening is exact to the hour: 07:00 on 1 December comes before the 08:00 start and is
    // not due. At the other end 16 January lies past the end date of the 15th.
    struct Case {
        const char* name;
        TNoticeContext context;
        bool due;
    } cases[] = {
        {"inside the window", c, true},
        {"the window has ended",
         {app, "61010000", true, "93", *kwo::DateTime::FromParts(2019, 1, 16)},
         false},
        {"before it opens", {app, "61010000", true, "93", *kwo::DateTime::FromParts(2018, 12, 1, 7)}, false},
        {"sub-application 13", {app, "61010000", true, "13", c.now}, false},
        {"another area", {app, "44030000", true, "93", c.now}, false},
        {"the platform refuses", {app, "61010000", false, "93", c.now}, false},
        {"no notice file", {dir_ / "none", "61010000", true, "93", c.now}, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(NoticeDue(k.context), k.due) << k.name;
    AnswerNextModal([](QWidget& dialog) {
        auto* notice = qobject_cast<TfrmNotice*>(&dialog);
        ASSERT_NE(notice, nullptr);
        // The picture is 480 pixels wide, so it must be shown without scaling.
        EXPECT_EQ(notice->imgMain->pixmap().width(), 480);
        SaveScreenshot(dialog, QStringLiteral("olddesk_picture_notice"));
        notice->btn_CloseClick();
    });
    // Returns only after the handler above has closed the dialog.
    ShowNotice(c);
}

TEST_F(DeskDialogsTest, TheJiangsuTipsShowUntilTheOfficesGoLiveDate) {
    // The lookup goes by the start of the code: "23206" alone is enough, but "2321" is too short
    // although 23210000000 is known. A state of 0 stands for no entry.
    struct Case {
        const char* code;
        int state;
    } offices[] = {{"23210000000", 1}, {"23201990000", 2}, {"23206", 2},
                   {"23202000000", 3}, {"23299000000", 0}, {"2321", 0}};
    for (const Case& o : offices) {
        const auto goLive = GoLiveOf(o.code);
        EXPECT_EQ(goLive ? goLive->pictureState : 0, o.state) << o.code;
    }
    // The first call has an office without an entry, the second one whose date has been reached.
    // Both return 0 and open nothing, so no handler is registered yet.
    EXPECT_EQ(ShowOnlineTips(nullptr, "23299000000", *kwo::DateTime::FromParts(2016, 9, 1)), 0);
    EXPECT_EQ(ShowOnlineTips(nullptr, "23210000000", *kwo::DateTime::FromParts(2016, 10, 1)), 0);
    AnswerNextModal([](QWidget& dialog) {
        auto* tips = qobject_cast<Tfrm_OnlineTips*>(&dialog);
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->imgNotice->StateIndex(), 3);
        EXPECT_EQ(tips->TaxOfficeCode(), "23207000000");
        // Translates the button's corner into dialog coordinates; its middle may lie at most 30
        // pixels from the dialog's middle.
        const int left = tips->btnOk->mapTo(&dialog, QPoint(0, 0)).x();
        EXPECT_NEAR(left + tips->btnOk->width() / 2, dialog.width() / 2, 30);
        SaveScreenshot(dialog, QStringLiteral("olddesk_online_tips"));
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("我知道了")));
    });
    // One minute before December the tips are still shown, and the result is 1 once they were.
    EXPECT_EQ(ShowOnlineTips(nullptr, "23207000000", *kwo::DateTime::FromParts(2016, 11, 30, 23, 59)), 1);
}

TEST_F(DeskDialogsTest, TheDepartmentFilingHintIsConfirmed) {
    // Registered before the hint is shown, because ShowFBMBACancelHint does not return until the
    // button has closed it.
    AnswerNextModal([](QWidget& dialog) {
        SaveScreenshot(dialog, QStringLiteral("olddesk_department_filing_hint"));
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("确定")));
    });
    ShowFBMBACancelHint();
}

TEST_F(DeskDialogsTest, TheOnlineAccountIsCheckedVerifiedAndOtherwisePutBack) {
    // An empty result means the account is acceptable; otherwise the result is the message itself.
    // Digits, letters and the hyphen pass, an underscore or a Chinese character does not, and an
    // empty account has its own text.
    EXPECT_EQ(CheckOnlineAccount("9132-01-ab"), "");
    EXPECT_EQ(CheckOnlineAccount(""), "网上报税账号不能为空");
    EXPECT_EQ(CheckOnlineAccount("9132_01"), "网上报税账号只允许填写数字和字母和\"-\"");
    EXPECT_EQ(CheckOnlineAccount("9132账号"), "网上报税账号只允许填写数字和字母和\"-\"");

    // Record and context start with the same old account, which is the value the record must hold
    // again after a refusal.
    kwo::Ref<kwo::IKjywrInfo> record = kwo::GetGlobalVars()->NewKjywrInfo();
    record->SetNSRSBH("91320100MA1NEW0001");
    record->SetDZBSZH("320100OLD-01");
    int verifyAnswer = 1;
    std::vector<std::string> verified;
    bool identity = false;
    // The verifier returns 0 for success and otherwise fills in a reason. It reads the account
    // from the record, so the dialog must store the new one there before asking. The last callback
    // only notes that it was reached.
    TEditWSBSContext context{"320100OLD-01", ui_.get(),
                             [&](kwo::IKjywrInfo* r, std::string& reason) {
                                 verified.push_back(r->GetDZBSZH());
                                 reason = verifyAnswer ? "网上报税账号与税务机关登记信息不一致。" : "";
                                 return verifyAnswer;
                             },
                             [&] { identity = true; }};
    AnswerNextModal([&](QWidget& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtWSBSZH"));
        ASSERT_NE(edit, nullptr);
        // The proposal is the taxpayer number followed by "-01", with just the suffix selected so
        // that typing replaces it.
        EXPECT_EQ(edit->text(), QStringLiteral("91320100MA1NEW0001-01"));
        EXPECT_EQ(edit->selectedText(), QStringLiteral("-01"));
        SaveScreenshot(dialog, QStringLiteral("olddesk_edit_online_account"));
        kwo::ui::testing::TypeInto(*edit, QStringLiteral("9132_01"));
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("修改")));
        // Stopped by the format check before the verifier is asked, which is why the list of
        // verified accounts ends up with two entries and not three.
        EXPECT_EQ(Shown(), std::vector<std::string>{"网上报税账号只允许填写数字和字母和\"-\""});
        kwo::ui::testing::TypeInto(*edit, QStringLiteral("91320100MA1NEW0001-01"));
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("修改")));  // refused by the manager
        EXPECT_EQ(Shown(), std::vector<std::string>{"验证失败:网上报税账号与税务机关登记信息不一致。"});
        // The new account was in the record during verification; after the refusal the old one is
        // back.
        EXPECT_EQ(record->GetDZBSZH(), "320100OLD-01");
        Answer(2);  // "continue without updating?" no: the dialog stays
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("关闭")));
        EXPECT_TRUE(dialog.isVisible());
        // Drains the question about closing, so the check after the dialog finds only the success
        // text.
        Shown();
        // Read through the captured reference, so the next click on the same dialog succeeds.
        verifyAnswer = 0;
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("修改")));
    });
    // 0 means the account was changed; leaving through the close button, as in the second showing,
    // gives -1.
    EXPECT_EQ(ShowFrmEditWSBS(record.get(), context), 0);
    EXPECT_EQ(verified, (std::vector<std::string>{"91320100MA1NEW0001-01", "91320100MA1NEW0001-01"}));
    EXPECT_EQ(record->GetDZBSZH(), "91320100MA1NEW0001-01");
    EXPECT_TRUE(identity);
    EXPECT_EQ(Shown(), std::vector<std::string>{"修改成功"});

    AnswerNextModal([&](QWidget& dialog) {
        // This time the question is answered with yes, so the dialog closes without a change.
        Answer(1);
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("关闭")));
    });
    EXPECT_EQ(ShowFrmEditWSBS(record.get(), context), -1);
}

TEST_F(DeskDialogsTest, TheMonthToAddIsTheDesksAndAnExistingKindIsNotAddedAgain) {
    // The latest month that can be added is the one before the reference month, also across the
    // turn of the year: 201901 gives 201812.
    EXPECT_EQ(LatestAddMonth("201901"), "201812");
    EXPECT_EQ(LatestAddMonth("201807"), "201806");
    EXPECT_EQ(AddYears("201812", 3), (std::vector<std::string>{"2018", "2017", "2016"}));
    // The year of the latest month ends at that month, so 201806 gives 06 as the last entry of
    // 2018, while the earlier year 2017 runs to 12.
    EXPECT_EQ(AddMonths("201812", "2018").size(), 12u);
    EXPECT_EQ(AddMonths("201806", "2018").back(), "06");
    EXPECT_EQ(AddMonths("201806", "2017").back(), "12");

    std::vector<std::string> steps;
    // 2 makes createDeclaration fail and any other value lets it pass; the handler sets it to 0
    // between two clicks.
    int failAt = 2;
    TAddWSBContext context;
    context.referenceMonth = "201807";
    context.yearCount = 3;
    context.connectedBIMS = true;
    context.ui = ui_.get();
    context.hasPeriod = [](const std::string&, const std::string&) { return false; };
    // Each callback logs its arguments, so steps shows both which calls were made and in what
    // order.
    context.movePayeesMonth = [&](const std::string& m) {
        steps.push_back("payees " + m);
        return 0;
    };
    context.createDeclaration = [&](const std::string& m, const std::string& k, int type) {
        steps.push_back("declaration " + m + " " + k + " " + std::to_string(type));
        return failAt == 2 ? -1 : 0;
    };
    context.changeSystemMonth = [&](const std::string& m, const std::string& k, kwo::IProgressView*) {
        steps.push_back("month " + m + " " + k);
        return 0;
    };
    std::string kind;
    AnswerNextModal([&](QWidget& dialog) {
        auto* add = qobject_cast<Tfrm_AddWSB*>(&dialog);
        ASSERT_NE(add, nullptr);
        // The panel for the declaration type is visible because connectedBIMS is set; the plain
        // showing further down hides it.
        EXPECT_TRUE(add->pnlSBLX->isVisible());
        EXPECT_FALSE(add->pnlBBLB->isVisible());
        EXPECT_EQ(add->cbbYear->count(), 3);
        // The reference month 201807 makes 201806 the latest month, which leaves six months to
        // choose from in 2018.
        EXPECT_EQ(add->cbbMonth->count(), 6);
        SaveScreenshot(dialog, QStringLiteral("olddesk_add_declare_month"));
        // This choice reaches createDeclaration as type 3.
        add->rbBLSB->click();
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("确定")));
        EXPECT_EQ(Shown(), std::vector<std::string>{"2018年01月记录增加失败，原因：创建申报记录失败！"});
        failAt = 0;
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("确定")));
    });
    EXPECT_TRUE(ShowAddWSB("201805", context, kind));
    EXPECT_EQ(kind, "SB0603");
    // The failed try stops after the declaration, so the system month is not touched. The second
    // click runs the whole chain again, moving the payees a second time, and changes the month
    // only once the declaration exists.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"payees 201805", "declaration 201805 SB0603 3", "payees 201805",
                                        "declaration 201805 SB0603 3", "month 201805 SB0603"}));

    context.connectedBIMS = false;
    // Reports exactly the kind and month that the dialog is about to add.
    context.hasPeriod = [](const std::string& k, const std::string& m) {
        return k == "SB0603" && m == "201805";
    };
    AnswerNextModal([&](QWidget& dialog) {
        auto* add = qobject_cast<Tfrm_AddWSB*>(&dialog);
        EXPECT_FALSE(add->pnlSBLX->isVisible());
        SaveScreenshot(dialog, QStringLiteral("olddesk_add_declare_month_plain"));
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("确定")));
        EXPECT_EQ(Shown(), std::vector<std::string>{"存在新增2018年05月的数据，无需再次新增！"});
        // The refusal leaves the dialog open, so another month could still be chosen; cancelling
        // then makes ShowAddWSB return false.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("取消")));
    });
    EXPECT_FALSE(ShowAddWSB("201805", context, kind));
}

TEST_F(DeskDialogsTest, TheUpgradeOfferSwitchesToTheNewClientOrTellsItFailed) {
    const fs::path root = dir_ / "root";
    std::vector<std::string> calls;
    TUpgradeContext context;
    context.subAppRootFolder = root;
    context.platformVersion = "v3.1.20";
    context.mac = "00-16-3E-01-02-03";
    context.ui = ui_.get();
    // The three callbacks write to one list, so the order between wait text, channel switches and
    // opened function can be compared.
    context.showWaitText = [&](const std::string& t) { calls.push_back("wait " + t); };
    context.clickChannel = [&](const std::string& app, const std::string& caption, const std::string& view,
                               const std::string& mode) {
        calls.push_back(app + " " + caption + " " + view + " " + mode);
    };
    context.openFunction = [&](const std::string& code) { calls.push_back("open " + code); };

    // With this version the failure text comes without any offer, so no handler is registered for
    // the call.
    context.platformVersion = "V3.0.9";
    ShowUpgradeYKYJ(context);
    EXPECT_EQ(Shown(), std::vector<std::string>{"由于异常原因，软件升级失败，请联系服务商解决。"});

    // The small v is accepted like the capital one.
    context.platformVersion = "v3.1.20";
    AnswerNextModal([&](QWidget& dialog) {
        auto* offer = qobject_cast<TfrmUpgradeYKYJ*>(&dialog);
        ASSERT_NE(offer, nullptr);
        EXPECT_FALSE(offer->btn_Close->isVisible());
        SaveScreenshot(dialog, QStringLiteral("olddesk_upgrade_offer"));
        EXPECT_TRUE(ClickButton(dialog, QStringLiteral("下载升级")));
    });
    ShowUpgradeYKYJ(context);
    // The callback installs nothing here: after the switch to M9 the new client's file is still
    // missing, so the desk switches back to 93 and reports the failure.
    EXPECT_EQ(calls, (std::vector<std::string>{"wait 正在安装Quenmoor", "M9 Quenmoor  1", "93 Quenmoor  1"}));
    EXPECT_EQ(Shown(),
              std::vector<std::string>{
                  "升级失败，系统将在重新打开时再次重试，或自行从当地税务局相关网站下载进行手工升级。"});

    // The switch installs the new client: its function opens.
    calls.clear();
    context.clickChannel = [&](const std::string& app, const std::string&, const std::string&,
                               const std::string&) {
        calls.push_back(app);
        // Creates the file that marks the new client as installed in the middle of the switch. The
        // check after M9 then finds it, and the function is opened instead of returning to 93.
        olddesk_test::WriteText(root / "AppComs/Main/KWOKHDAppComs.app", "");
    };
    AnswerNextModal([&](QWidget& dialog) { EXPECT_TRUE(ClickButton(dialog, QStringLiteral("下载升级"))); });
    ShowUpgradeYKYJ(context);
    EXPECT_EQ(calls, (std::vector<std::string>{"wait 正在安装Quenmoor", "M9", "open 93100-04-15-00-00"}));
    EXPECT_TRUE(Shown().empty());
    ShowUpgradeYKYJ(context);  // installed: nothing
    EXPECT_TRUE(Shown().empty());

    // An installation whose programs' AppComs carry the new client's file has it installed as well,
    // whatever the platform's version.
    const fs::path programs = dir_ / "programs";
    olddesk_test::WriteText(programs / "AppComs/Main/KWOKHDAppComs.app", "");
    // This folder holds no client file, so only the program folder can supply it.
    context.subAppRootFolder = dir_ / "elsewhere";
    context.programFolder = programs;
    // The version that led to the failure text above. Nothing is shown now, so the installed
    // client is checked before the version.
    context.platformVersion = "V3.0.9";
    ShowUpgradeYKYJ(context);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(NewClientInstalled(context.subAppRootFolder, programs));
    // Neither folder has the file, so the result does not rest on the folders merely being given.
    EXPECT_FALSE(NewClientInstalled(context.subAppRootFolder, dir_ / "nothing"));
}

}  // namespace

// The test program needs its own main to register the Qt environment before RUN_ALL_TESTS. gtest
// sets environments up before the first test, so the application object exists before any widget
// is made, and it takes ownership of the object passed in.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);
    return RUN_ALL_TESTS();
}
