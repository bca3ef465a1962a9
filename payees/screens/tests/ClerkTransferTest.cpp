// "同步人员": payees of an old-rules database that the test builds copied into the current one, with the
// confirmation answered by its buttons.

#include <gmock/gmock.h>

#include <QTest>

#include "declaring/testing/HubEnvironment.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "payees/manager/TaxNsrManager.h"
#include "payees/screens/ClerkIncrementalTrans.h"
#include "payees/screens/FrmClerkTransConfirm.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/tests/ScreenFixture.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/ViewServices.h"

namespace payeescreens_test {
namespace {

using kwo::Ref;
using kwo::payeescreens::TClerkIncrementalTrans;
using kwo::payeescreens::TfrmNsrMgrView;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr int kOldAgent = 3;

class ClerkTransferTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        std::string error;
        old_ = kwo::OpenDBMechanism((dir_ / "old.db").string(), "old-key", error);
        ASSERT_TRUE(old_) << error;
        ASSERT_EQ(kwo_test::LiftSchema(old_.get(), ""), "");
        Exec(db_.get(), "DELETE FROM KJYWRXXBMFB");
        Exec(db_.get(),
             "INSERT INTO KJYWRXXBMFB (KJYWRID, KJYWRBM, FBMSBSFQY, BMBH, YXBZ) VALUES (7, "
             "'91310000MA1K000001', 0, '', 1)");
        Exec(old_.get(),
             "INSERT INTO KJYWRXXBMFB (KJYWRID, KJYWRBM, FBMSBSFQY, BMBH, YXBZ) VALUES (3, "
             "'91310000MA1K000001', 0, '', 1)");
        // An agent of the old client that the current one does not have.
        Exec(old_.get(),
             "INSERT INTO KJYWRXXBMFB (KJYWRID, KJYWRBM, FBMSBSFQY, BMBH, YXBZ) VALUES (4, "
             "'91310000MA1K000099', 0, '', 1)");
    }
    void TearDown() override {
        kwo::frame::RegisterDBConnection("GRSDSMainCon", nullptr);
        old_ = nullptr;
        ScreenTest::TearDown();
    }
    static void Exec(kwo::IDBMechanism* db, const std::string& sql) {
        Ref<kwo::IDBCommand> c = db->NewCommand();
        ASSERT_TRUE(c->ExecSQL(sql)) << sql << c->GetLastErrorText();
    }
    // One old payee: main record, change record and secondary record.
    void OldPayee(int agent, const std::string& id, const std::string& name, const std::string& kind,
                  const std::string& number, int sfjwry = 0, const std::string& county = "310101") {
        Ref<kwo::IDBCommand> c = old_->NewCommand();
        c->SetSQL(
            "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM, GJ, SFJWRY, NSRZT, RZZT, SBZT, NSRSBH, "
            "ZZRDAH, ZZRDZDAH, ZZRDJXH, SFGY, RZSGRQ, LXDZ_SHENG, LXDZ_SHI, LXDZ_QX, LXDZ, HJSZD_SHENG, "
            "HJSZD_SHI, HJSZD_QX, HJSZD_XXDZ) VALUES (:A, :ID, :XM, :ZZLX, :ZZHM, '156', :J, 0, 2, 2, "
            "'NSRSBH1', 'DAH', 'ZDAH', 'JXH', 1, '2020-01-01', '310000', '310100', :QX, '某路1号', "
            "'310000', '310100', '310101', '某路2号')");
        auto p = c->GetParams();
        p->ParamByName("A")->SetAsInteger(agent);
        p->ParamByName("ID")->SetAsString(id);
        p->ParamByName("XM")->SetAsString(name);
        p->ParamByName("ZZLX")->SetAsString(kind);
        p->ParamByName("ZZHM")->SetAsString(number);
        p->ParamByName("J")->SetAsInteger(sfjwry);
        p->ParamByName("QX")->SetAsString(county);
        ASSERT_TRUE(c->Execute()) << c->GetLastErrorText();
        Ref<kwo::IDBCommand> b = old_->NewCommand();
        b->SetSQL(
            "INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, SDYF, BDYF, NSRZT, SFGY, SFCJLSGL, SFGD, GXSJ) "
            "VALUES (:A, :ID, '201901', '999999', 0, 1, 0, 0, '2019-01-01')");
        b->GetParams()->ParamByName("A")->SetAsInteger(agent);
        b->GetParams()->ParamByName("ID")->SetAsString(id);
        ASSERT_TRUE(b->Execute()) << b->GetLastErrorText();
        Ref<kwo::IDBCommand> f = old_->NewCommand();
        f->SetSQL("INSERT INTO NSRJCXXFB (KJYWRID, NSRID) VALUES (:A, :ID)");
        f->GetParams()->ParamByName("A")->SetAsInteger(agent);
        f->GetParams()->ParamByName("ID")->SetAsString(id);
        ASSERT_TRUE(f->Execute()) << f->GetLastErrorText();
    }
    std::string Current(const std::string& sql) {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText();
        std::string out;
        for (q->First(); !q->IsEof(); q->Next()) {
            for (int i = 0; i < q->GetFieldCount(); ++i)
                out += (i ? "|" : "") + q->GetFields()->GetField(i)->AsString();
            out += ";";
        }
        return out;
    }
    Ref<kwo::IDBMechanism> old_;
};

TEST_F(ClerkTransferTest, TheMissingInServicePayeesAreCopiedFromTheConfirmedScreen) {
    Seed({"已有"});  // IdNumber("19900307", 1)
    OldPayee(kOldAgent, "N1", "O'Brien 张", "10", IdNumber("19800101", 1));
    OldPayee(kOldAgent, "N2", "护照境外", "227", "E1234567", 1);
    OldPayee(kOldAgent, "N3", "已有同证", "10", IdNumber("19900307", 1));
    OldPayee(4, "N4", "无对应单位", "10", IdNumber("19800101", 4));
    OldPayee(kOldAgent, "N5", "缺区县", "10", IdNumber("19800101", 5), 0, "");
    OldPayee(kOldAgent, "N6", "其他证件", "299", "X1");
    // An old id the current database already uses for another person.
    const std::string taken =
        Current("SELECT NSRID FROM NSRJCXXZB").substr(0, Current("SELECT NSRID FROM NSRJCXXZB").size() - 1);
    OldPayee(kOldAgent, taken, "撞号", "10", IdNumber("19800101", 7));
    kwo::frame::RegisterDBConnection("GRSDSMainCon", old_);

    auto* view = qobject_cast<TfrmNsrMgrView*>(OpenList());
    ASSERT_NE(view, nullptr);
    // "取消" first: nothing happens.
    WhenModal([](QWidget* modal) {
        auto* d = qobject_cast<kwo::payeescreens::Tfrm_ClerkTransConfirm*>(modal);
        ASSERT_NE(d, nullptr);
        d->btnCancel->click();
    });
    QTest::mouseClick(view->btnSync, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Current("SELECT COUNT(1) FROM NSRJCXXZB"), "1;");
    EXPECT_TRUE(view->btnSync->isEnabled());

    Clear();
    WhenModal([this](QWidget* modal) {
        auto* d = qobject_cast<kwo::payeescreens::Tfrm_ClerkTransConfirm*>(modal);
        ASSERT_NE(d, nullptr);
        kwo::ui::testing::SaveScreenshot(*d, QStringLiteral("payees_transfer_confirm"));
        d->btnOK->click();
    });
    QTest::mouseClick(view->btnSync, Qt::LeftButton);
    Settle();
    EXPECT_THAT(Messages(),
                Contains("同步成功，本次共同步3位人员，请及时完善信息并进行【报送】和【获取反馈】 。"));
    EXPECT_EQ(
        Current("SELECT XM, ZZLX, NSRSBH, ZZRDAH, ZZRDZDAH, ZZRDJXH, RZZT, SBZT, KJYWRID FROM NSRJCXXZB "
                "WHERE NSRID = 'N1'"),
        "O'Brien 张|201|||||0|0|7;");
    EXPECT_EQ(Current("SELECT SDYF, BDYF, NSRZT, SFGY FROM NSRJCXXBDB WHERE NSRID = 'N1'"),
              "201901|999999|0|10;");
    EXPECT_EQ(
        Current("SELECT LXDZ_SHENG, LXDZ_SHI, LXDZ_QX, LXDZ, HJSZD_QX FROM NSRJCXXZB WHERE NSRID = 'N5'"),
        "||||310101;");
    EXPECT_EQ(Current("SELECT COUNT(1) FROM NSRJCXXZB WHERE NSRID IN ('N2', 'N3', 'N4', 'N6')"), "0;");
    // The taken id got a new one, the same in all three tables.
    EXPECT_EQ(Current("SELECT COUNT(1) FROM NSRJCXXZB WHERE XM = '撞号' AND NSRID <> '" + taken + "'"), "1;");
    EXPECT_EQ(
        Current("SELECT COUNT(1) FROM NSRJCXXZB Z JOIN NSRJCXXBDB B ON B.NSRID = Z.NSRID JOIN NSRJCXXFB F "
                "ON F.NSRID = Z.NSRID WHERE Z.XM = '撞号'"),
        "1;");
    EXPECT_EQ(view->lblRecords->text(), QStringLiteral("共4条记录"));
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_transfer_done"));
}

TEST_F(ClerkTransferTest, AHundredChangeRowsReadASecondPageAndAFailureLeavesNothing) {
    for (int i = 0; i < 100; ++i)
        OldPayee(kOldAgent, "P" + std::to_string(1000 + i), "人" + std::to_string(i), "10",
                 IdNumber("19800101", i));
    {
        TClerkIncrementalTrans transfer(db_.get(), old_.get(), nullptr);
        Ref<kwo::IProgressView> progress = kwo::ui::GetUIService()->GetProgressView();
        ASSERT_TRUE(transfer.Transfer(progress.get())) << transfer.Message();
        EXPECT_EQ(transfer.Copied(), 100u);
        EXPECT_EQ(transfer.PagesRead(), 2);  // the second one empty
    }
    EXPECT_EQ(Current("SELECT COUNT(1) FROM NSRJCXXBDB"), "100;");
    // A failure in the secondary step: nothing of the run stays.
    Exec(db_.get(), "DELETE FROM NSRJCXXBDB");
    Exec(db_.get(), "DELETE FROM NSRJCXXZB");
    Exec(db_.get(), "DELETE FROM NSRJCXXFB");
    Exec(db_.get(),
         "CREATE TRIGGER refuse BEFORE INSERT ON NSRJCXXFB BEGIN SELECT RAISE(ABORT, '拒绝'); END");
    TClerkIncrementalTrans failing(db_.get(), old_.get(), nullptr);
    Ref<kwo::IProgressView> progress = kwo::ui::GetUIService()->GetProgressView();
    EXPECT_FALSE(failing.Transfer(progress.get()));
    EXPECT_EQ(failing.Message(), "数据库执行失败，请联系服务提供商。");
    EXPECT_EQ(Current("SELECT (SELECT COUNT(1) FROM NSRJCXXBDB) + (SELECT COUNT(1) FROM NSRJCXXZB)"), "0;");
}

TEST_F(ClerkTransferTest, WithoutAnOldDatabaseNothingIsCopied) {
    std::string message;
    EXPECT_FALSE(kwo::payeescreens::RunClerkTransfer(nullptr, message));
    EXPECT_EQ(message, "同步失败，");
    // The current database offered as the old one is refused.
    kwo::frame::RegisterDBConnection("GRSDSMainCon", db_);
    EXPECT_FALSE(kwo::payeescreens::RunClerkTransfer(nullptr, message));
    EXPECT_THAT(message, HasSubstr("请重新启动软件后重试"));
}

}  // namespace
}  // namespace payeescreens_test
