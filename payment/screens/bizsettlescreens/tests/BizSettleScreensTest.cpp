// The business-income payment screens as a clerk uses them, offscreen, against the local bureau peer:
// the view entry, the payment screen paying one investor under the agreement chosen in its row, the
// wait dialog, and the notice a closing screen sends.

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "BizPayFixture.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/UIServiceIntf.h"
#include "payment/screens/bizsettlescreens/BizSettleAccess.h"
#include "payment/screens/bizsettlescreens/FrmLSCX.h"
#include "payment/screens/bizsettlescreens/FrmSKJN.h"
#include "payment/screens/bizsettlescreens/FrmYHDJK.h"
#include "payment/screens/bizsettlescreens/FrmYLJK.h"
#include "payment/screens/bizsettlescreens/SCJYPayViews.h"
#include "payment/screens/bizsettlescreens/YLJKDialogs.h"
#include "payment/settlescreens/PayTaxDialogs.h"
#include "testing/ShownTexts.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/kit/testing/UrlCatcher.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/VSTFrame.h"

namespace bizpay_test {
namespace {

[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

using kwo::ui::testing::AnswerNextModal;
using kwo::ui::testing::ClickButton;
using kwo::ui::testing::SaveScreenshot;
using kwo::ui::testing::UrlCatcher;

// The business-income main view: counts the notices it receives.
class MainView : public QWidget {
  public:
    int notices = 0;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == kwo::ui::kScjyPayScreenClosed)
            ++notices;
        return QWidget::event(e);
    }
};

class BizSettleScreensTest : public BizPayTest {
  protected:
    void SetUp() override {
        BizPayTest::SetUp();
        if (HasFatalFailure())
            return;
        script_ = kwo::Query<kwo::IUIScript>(hub_->GetUIService().get());
        ASSERT_TRUE(script_);
        script_->ClearScript();
        hub_->GetSCJYAppInfo()->SetMainViewHandle(kwo::ui::ViewHandle(&main_));
        kwo::RegisterServiceClass(kwo::ISCJYTaxPayManager::IID, kwo::CreatorOf<kwo::TSCJYTaxPayManager>());
        const std::string key = kwo::ISCJYTaxPayManager::IID.ToString();
        ASSERT_TRUE(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)));
    }
    void TearDown() override {
        script_ = nullptr;
        if (hub_)
            hub_->GetSCJYAppInfo()->SetMainViewHandle(0);
        kwo::UnregisterServiceClass(kwo::ISCJYTaxPayManager::IID);
        BizPayTest::TearDown();
    }
    std::vector<std::string> Shown() { return kwo_test::ShownTexts(script_.get(), true); }
    template <class Screen>
    bool WaitLoaded(Screen& screen) {
        screen.resize(1400, 560);
        screen.show();
        return QTest::qWaitFor([&] { return screen.Loaded(); }, 20000);
    }
    std::string GetUserConfig(const char* key) {
        return hub_->GetUserConfig()->ReadValue("SCJY", key + std::to_string(kAgent), "");
    }
    int Notices() {
        QApplication::processEvents();
        return main_.notices;
    }

    Ref<kwo::IUIScript> script_;
    MainView main_;
};

TEST_F(BizSettleScreensTest, TheEntryOpensOnlyItsCodesAfterTheAssessmentDownload) {
    for (const char* code : {"", "15-09-00-00", "07-01-00-00"})
        EXPECT_EQ(ShowScjyPayTaxReceiptsView(0, code, ""), -1) << code;
    EXPECT_EQ(ShowScjyPayTaxReceiptsView(0, nullptr, nullptr), -1);

    const intptr_t handle = ShowScjyPayTaxReceiptsView(0, "15-01-00-00", "");
    QWidget* screen = kwo::ui::ViewFromHandle(handle);
    ASSERT_TRUE(qobject_cast<kwo::ui::TfrmSKJN*>(screen));
    EXPECT_EQ(Notices(), 0);
    delete screen;
    EXPECT_EQ(Notices(), 1) << "closing the payment screen tells the main view once";

    // A failed download opens nothing and says why.
    peer_->SetJsonRefusal("J950", "核定信息服务暂停");
    Shown();
    EXPECT_EQ(ShowScjyPayTaxReceiptsView(0, "15-01-00-00", ""), -1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"下载核定信息失败：核定信息服务暂停"});
}

TEST_F(BizSettleScreensTest, AClerkPaysOneInvestorUnderTheAgreementChosenInItsRow) {
    peer_->BizPayments().SetArrears("SBXH-ND-1", {});  // Li owes nothing
    kwo::ui::TfrmSKJN screen;
    ASSERT_TRUE(WaitLoaded(screen));
    QApplication::processEvents();
    const std::vector<std::string> told = Shown();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "王五[居民身份证：" + std::string(kWang) +
                           "]还未签订《委托银行代缴税款三方协议书》，请先签订再缴税。\r\n"
                           "李四[居民身份证：" +
                           kLi + "]还未签订《委托银行代缴税款三方协议书》，请先签订再缴税。\r\n");
    EXPECT_NE(told[1].find("[王五]获取欠税信息失败"), std::string::npos) << told[1];
    EXPECT_EQ(GetUserConfig("DownloadXY"), "1");

    kwo::ui::TVSTGridModel& grid = screen.Grid()->Model();
    ASSERT_EQ(grid.rowCount(), 1) << "only Zhang has an amount due";
    EXPECT_TRUE(grid.Checked(0)) << "a single payable row comes ticked";
    EXPECT_EQ(grid.CellText(0, 1).toStdString(), "张三");
    EXPECT_EQ(grid.CellText(0, 2).toStdString(), "居民身份证");
    EXPECT_EQ(grid.CellText(0, 5).toStdString(), LastMonthEnd());
    EXPECT_EQ(grid.CellText(0, 6).toStdString(), "预缴纳税申报");
    EXPECT_EQ(grid.CellText(0, 7).toStdString(), "正常申报");
    EXPECT_EQ(grid.CellText(0, 8).toStdString(), "待缴款");
    EXPECT_EQ(grid.CellText(0, 9).toStdString(), "345.60");
    EXPECT_EQ(grid.CellText(0, 10).toStdString(), "1.20");
    EXPECT_EQ(grid.CellText(0, 11).toStdString(), "") << "two agreements: none chosen yet";
    EXPECT_FALSE(SaveScreenshot(screen, "bizpay_payment_screen").isEmpty());

    // Paying without a choice is refused with the note.
    ASSERT_TRUE(ClickButton(screen, "立即缴款"));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Calls("J100"), 0u);

    // The second agreement chosen in column 11.
    QTableView* view = screen.Grid()->Frame()->vstMain;
    const QModelIndex cell = view->model()->index(0, 11);
    view->setCurrentIndex(cell);
    view->edit(cell);
    QApplication::processEvents();
    auto* combo = view->findChild<QComboBox*>();
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1).toStdString(), "测试银行-6222002");
    combo->setCurrentIndex(1);
    EXPECT_FALSE(SaveScreenshot(screen, "bizpay_payment_agreement_choice").isEmpty());
    screen.Grid()->EndEdit();
    QApplication::processEvents();
    EXPECT_EQ(grid.CellText(0, 11).toStdString(), "测试银行-6222002");

    int ticks = 0;
    AnswerNextModal([&](QWidget& dialog) {
        auto* wait = qobject_cast<kwo::ui::Tfrm_AutoFeedback*>(&dialog);
        ASSERT_TRUE(wait);
        wait->tmr1->stop();
        wait->Tick();
        EXPECT_FALSE(SaveScreenshot(dialog, "bizpay_wait_dialog").isEmpty());
        while (wait->isVisible() && ticks < 100) {
            wait->Tick();
            ++ticks;
        }
    });
    ASSERT_TRUE(ClickButton(screen, "立即缴款"));
    ASSERT_TRUE(QTest::qWaitFor([] { return kwo::ui::testing::ModalAnswersDone(); }, 20000));
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(Calls("J100"), 1u);
    EXPECT_EQ(nlohmann::json::parse(peer_->BizPayments().Received("J100").at(0))["sfxyInfoDTO"]["jkzh"],
              "6222002");
    const std::vector<std::string> result = Shown();
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result.back(), "\n\r张三-" + std::string(kZhang) + " 缴款成功。");
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1"), "1|" + kwo::DateTime::Today().DateText() + " 00:00:00");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !screen.tmrLoadData->isActive() && grid.rowCount() == 0; }, 20000));
    EXPECT_FALSE(SaveScreenshot(screen, "bizpay_payment_screen_paid").isEmpty());
}

TEST_F(BizSettleScreensTest, TheBankVoucherModeShowsItsOwnButton) {
    kwo::ui::TfrmSKJN screen;
    ASSERT_TRUE(WaitLoaded(screen));
    Shown();
    screen.ApplyMode(1);
    QApplication::processEvents();
    EXPECT_TRUE(screen.btnDYJSPZ->isVisible());
    EXPECT_FALSE(screen.btnLJJK->isVisible());
    EXPECT_TRUE(screen.Grid()->Frame()->vstMain->isColumnHidden(11));
    EXPECT_EQ(GetUserConfig("SKJNPayTaxModel"), "YHD");
    EXPECT_FALSE(SaveScreenshot(screen, "bizpay_payment_screen_vouchers").isEmpty());
}

TEST_F(BizSettleScreensTest, TheHistoryOpenedInMarchShowsTheYearSoFarAndExportsIt) {
    Exec("UPDATE SCJY_NDSB_CZZS_TZZXX SET KKZT = 1, KKSJ = '2024-03-05 10:00:00'");
    Exec(
        "INSERT INTO SCJY_YJSB_TZZXX (KJYWRID, ID, TZZXM, ZZLX, ZZHM, SBZT, SBCS, WYSBH, KKZT, KKSJ) VALUES "
        "(7, 1, '钱七', 201, '110101198005050055', 4, 1, 'W-YJ-5', 1, '2024-04-01 00:00:00')");
    {
        kwo::ui::TfrmLSCX history;
        history.SetPeriodOf(*kwo::DateTime::FromParts(2024, 3, 15));
        ASSERT_TRUE(WaitLoaded(history));
        QApplication::processEvents();
        EXPECT_EQ(history.dpkKK_Begin->date(), QDate(2024, 1, 1));
        EXPECT_EQ(history.dpkKK_End->date(), QDate(2024, 3, 31));
        kwo::ui::TVSTGridModel& grid = history.Grid()->Model();
        ASSERT_EQ(grid.rowCount(), 3)
            << "never-paid declarations, and Li paid in March; not Qian paid in April";
        EXPECT_EQ(grid.CellText(0, 0).toStdString(), "1");
        EXPECT_EQ(grid.CellText(0, 1).toStdString(), "张三");
        EXPECT_EQ(grid.CellText(0, 7).toStdString(), "");
        EXPECT_EQ(grid.CellText(0, 9).toStdString(), "-") << "a row never paid shows no amounts";
        EXPECT_EQ(grid.CellText(0, 10).toStdString(), "-");
        EXPECT_EQ(grid.CellText(0, 11).toStdString(), "待缴款");
        EXPECT_EQ(grid.CellText(2, 1).toStdString(), "李四");
        EXPECT_EQ(grid.CellText(2, 6).toStdString(), "网上缴款");
        EXPECT_EQ(grid.CellText(2, 7).toStdString(), "2024-03-05");
        EXPECT_EQ(grid.CellText(2, 8).toStdString(), "年度汇算清缴");
        EXPECT_EQ(grid.CellText(2, 11).toStdString(), "缴款成功");
        EXPECT_FALSE(SaveScreenshot(history, "bizpay_history").isEmpty());

        Shown();
        script_->PushAnswer({1, false, (dir_ / "缴款记录").string()});
        ASSERT_TRUE(ClickButton(history, "导出"));
        EXPECT_EQ(Shown().back(), "导出成功。");
        Ref<kwo::IExcelService> book = kwo::NewExcelService();
        ASSERT_TRUE(book->LoadFromFile((dir_ / "缴款记录.xlsx").string())) << book->GetLastErrorText();
        EXPECT_EQ(book->GetSheets()->GetSheet(0)->GetCellText(11, 0), "缴款状态");
        EXPECT_EQ(book->GetSheets()->GetSheet(0)->GetCellText(1, 3), "李四");

        // A state chosen that no row has: said, and the export is refused.
        history.CBBKKZT->setCurrentIndex(5);
        ASSERT_TRUE(ClickButton(history, "查询"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.rowCount() == 0; }, 5000));
        EXPECT_EQ(Shown().back(), "没有符合查询条件的缴款记录！");
        EXPECT_FALSE(history.btn_Export->isEnabled());
    }
    EXPECT_EQ(Notices(), 0) << "closing the history tells nobody";
}

TEST_F(BizSettleScreensTest, AVoucherIsPrintedAndCancelledFromTheVoucherScreen) {
    {
        kwo::ui::TfrmYHDJK screen;
        ASSERT_TRUE(WaitLoaded(screen));
        QApplication::processEvents();
        std::vector<std::string> told = Shown();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("[王五]获取欠税信息失败"), std::string::npos);
        kwo::ui::TVSTGridModel& grid = screen.Grid()->Model();
        ASSERT_EQ(grid.rowCount(), 2);
        const auto zhangRow = [&] { return grid.CellText(0, 1).toStdString() == "张三" ? 0 : 1; };
        EXPECT_EQ(grid.CellText(zhangRow(), 10).toStdString(), "未打印");

        ASSERT_TRUE(ClickButton(screen, "作废"));
        EXPECT_EQ(Shown(), std::vector<std::string>{"请选择列表中需要作废的记录。\n\r"});
        grid.SetChecked(zhangRow(), true);
        ASSERT_TRUE(ClickButton(screen, "打印"));
        EXPECT_TRUE(Shown().empty()) << "printed without a word";
        EXPECT_EQ(Calls("J104"), 1u);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.tmrLoadData->isActive(); }, 5000));
        QApplication::processEvents();
        const int row = zhangRow();
        EXPECT_EQ(grid.CellText(row, 10).toStdString(), "已打印");
        EXPECT_FALSE(SaveScreenshot(screen, "bizpay_voucher_screen").isEmpty());

        Shown();
        grid.SetChecked(row, true);
        ASSERT_TRUE(ClickButton(screen, "作废"));
        EXPECT_EQ(Shown(), std::vector<std::string>{"\n\r张三-" + std::string(kZhang) + " 作废成功。"});
        EXPECT_TRUE(peer_->BizPayments().ValidVouchers().empty());
        EXPECT_EQ(Notices(), 0);
    }
    EXPECT_EQ(Notices(), 1) << "closing the voucher screen tells the main view once";
}

TEST(PaymentPageUrl, OnlyAnHttpsServerGetsTheEncodedOrder) {
    const struct {
        const char* server;
        int port;
        const char* url;
    } cases[] = {
        {"https://bureau.test", 8443,
         "https://bureau.test:8443/dkdj/api/scjy/yljk?content=a%3D1%26b%3Dc%2Bd%2Fe%20f%23g"},
        {"https://bureau.test/", 443,
         "https://bureau.test:443/dkdj/api/scjy/yljk?content=a%3D1%26b%3Dc%2Bd%2Fe%20f%23g"},
        {"http://bureau.test", 80, nullptr},
        {"https://", 443, nullptr},
        {"bureau.test", 443, nullptr},
        {"javascript:alert(1)", 443, nullptr},
        {"https://user@bureau.test", 443, nullptr},
        {"https://bureau.test/other?x=1", 443, nullptr},
        {"https://bureau.test", 0, nullptr},
    };
    for (const auto& c : cases) {
        QUrl url;
        std::string reason;
        const bool built = kwo::ui::PaymentPageUrl(c.server, c.port, "a=1&b=c+d/e f#g", url, reason);
        EXPECT_EQ(built, c.url != nullptr) << c.server;
        if (c.url)
            EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), c.url);
        else
            EXPECT_EQ(reason, "银联缴款服务器地址配置不正确，不能打开缴款页面。");
    }
}

TEST_F(BizSettleScreensTest, AClerkPaysOneInvestorOnTheUnionPayPage) {
    UrlCatcher browser("https");
    int remindedTicks = 0;
    bool closedEarly = true;
    AnswerNextModal([&](QWidget& dialog) {
        auto* remind = qobject_cast<kwo::ui::TfrmIERemind*>(&dialog);
        ASSERT_TRUE(remind);
        remind->tmrCount->stop();
        closedEarly = remind->btnClose->isEnabled();
        EXPECT_FALSE(SaveScreenshot(dialog, "bizpay_unionpay_browser_reminder").isEmpty());
        while (!remind->btnClose->isEnabled() && remindedTicks < 20) {
            remind->Tick();
            ++remindedTicks;
        }
        EXPECT_TRUE(ClickButton(dialog, "关闭"));
    });
    {
        kwo::ui::TfrmYLJK screen;
        screen.ServerOf = [](std::string& server, int& port) {
            server = "https://127.0.0.1";
            port = 8443;
            return true;
        };
        ASSERT_TRUE(WaitLoaded(screen));
        QApplication::processEvents();
        EXPECT_FALSE(closedEarly) << "the reminder cannot be closed before its countdown";
        EXPECT_EQ(remindedTicks, 9);
        Shown();
        kwo::ui::TVSTGridModel& grid = screen.Grid()->Model();
        ASSERT_EQ(grid.rowCount(), 2);
        EXPECT_FALSE(SaveScreenshot(screen, "bizpay_unionpay_screen").isEmpty());

        ASSERT_TRUE(ClickButton(screen, "立即缴款"));
        EXPECT_EQ(Shown(), std::vector<std::string>{"请先勾选需要缴款的记录。\n\r"});
        grid.SetChecked(0, true);
        grid.SetChecked(1, true);
        ASSERT_TRUE(ClickButton(screen, "立即缴款"));
        EXPECT_EQ(Shown(), std::vector<std::string>{"当前缴款方式不支持批量缴款，请选择一笔待缴款记录。"});
        EXPECT_EQ(Calls("J128"), 0u);

        // Zhang alone: confirmed (not again this month), paid on the page, settled.
        grid.SetChecked(1, false);
        peer_->BizPayments().SetSettlement("SBXH-YJ-1", {"Y", "00"});
        AnswerNextModal([&](QWidget& dialog) {
            auto* hint = qobject_cast<kwo::ui::Tfrm_YLJKHint*>(&dialog);
            ASSERT_TRUE(hint);
            hint->chkNoRemind->setChecked(true);
            EXPECT_FALSE(SaveScreenshot(dialog, "bizpay_unionpay_confirmation").isEmpty());
            EXPECT_TRUE(ClickButton(dialog, "确定"));
        });
        AnswerNextModal([&](QWidget& dialog) {
            ASSERT_TRUE(qobject_cast<kwo::ui::TfrmDialog*>(&dialog));
            EXPECT_FALSE(SaveScreenshot(dialog, "bizpay_unionpay_paid_question").isEmpty());
            EXPECT_TRUE(ClickButton(dialog, "支付完成"));
        });
        ASSERT_TRUE(ClickButton(screen, "立即缴款"));
        ASSERT_TRUE(QTest::qWaitFor([] { return kwo::ui::testing::ModalAnswersDone(); }, 20000));
        ASSERT_EQ(browser.opened.size(), 1u);
        EXPECT_EQ(
            browser.opened[0].toString(QUrl::FullyEncoded).toStdString(),
            "https://127.0.0.1:8443/dkdj/api/scjy/yljk?content=order%3DSBXH-YJ-1%26sign%3Da%2Bb%2Fc%20d");
        EXPECT_EQ(Shown(), std::vector<std::string>{"张三[居民身份证：" + std::string(kZhang) +
                                                    "]缴款状态为【缴款成功】。"});
        EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1").substr(0, 2), "1|");
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.rowCount() == 1; }, 20000));

        // Li in the same month: no confirmation; the page left unpaid changes nothing.
        grid.SetChecked(0, true);
        AnswerNextModal([&](QWidget& dialog) {
            ASSERT_TRUE(qobject_cast<kwo::ui::TfrmDialog*>(&dialog)) << "the confirmation is not asked again";
            EXPECT_TRUE(ClickButton(dialog, "支付未完成"));
        });
        ASSERT_TRUE(ClickButton(screen, "立即缴款"));
        ASSERT_TRUE(QTest::qWaitFor([] { return kwo::ui::testing::ModalAnswersDone(); }, 20000));
        EXPECT_EQ(browser.opened.size(), 2u);
        EXPECT_EQ(State("SCJY_NDSB_CZZS_TZZXX", "W-ND-1"), "0|");
        EXPECT_FALSE(screen.tmrLoadData->isActive()) << "no reload";

        // The bureau's lock is told; an address that is not https opens nothing.
        peer_->BizPayments().SetUnionPayRefusal("LW_WBJR_KP_UNION_PAY_LOCKED");
        Shown();
        ASSERT_TRUE(ClickButton(screen, "立即缴款"));
        EXPECT_EQ(
            Shown(),
            std::vector<std::string>{
                "因您之前在银联缴款界面未成功缴款，造成银联端锁定，需30分钟后才能解锁，请稍候再缴款。"});
        peer_->BizPayments().SetUnionPayRefusal("");
        screen.ServerOf = [](std::string& server, int& port) {
            server = "http://127.0.0.1";
            port = 80;
            return true;
        };
        ASSERT_TRUE(ClickButton(screen, "立即缴款"));
        EXPECT_EQ(Shown(), std::vector<std::string>{"银联缴款服务器地址配置不正确，不能打开缴款页面。"});
        EXPECT_EQ(browser.opened.size(), 2u);
        EXPECT_EQ(Notices(), 0);
    }
    EXPECT_EQ(Notices(), 1) << "closing the UnionPay screen tells the main view once";
}

}  // namespace
}  // namespace bizpay_test
