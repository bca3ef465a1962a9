// The technology-achievement filing screens opened through the frame as a clerk uses them: 10-03 lists the
// equity-reward filings, deletes the open ones and sends, waits and follows up; 10-04 fetches the feedback
// of its waiting cash-reward filings as it opens.

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTimer>
#include <nlohmann/json.hpp>

#include "FilingScreenFixture.h"
#include "outside/filingservice/KJCGManagers.h"

namespace filingscreens_test {
namespace {

constexpr const char* kEquityCode = "10-03-00-00";
constexpr const char* kCashCode = "10-04-00-00";
constexpr const char* kScreen = "frm_KJCGDeclare";

class KJCGDeclareTest : public FilingScreenTest {
  protected:
    void BeforeServices() override {
        const fs::path own = dir_ / "data" / "KWOKHD";
        fs::create_directories(own);
        std::ofstream(own / "SysConfig.ini") << "[SysConfig]\nAutoFeedbackTime=5\n";
    }

    // A stored equity-reward filing with `persons` recipients, then given the status.
    std::string Equity(int persons, int sbzt) {
        kwo::TKWO_YHBA_KJCGBAManager m;
        Ref<kwo::IKWO_YHBA_KJCGBASBInfo> info = m.NewSBInfo();
        info->SetLXR("王主任");
        info->SetLXDH("010-62780000");
        Ref<kwo::IKWO_YHBA_KJCGBAHJRYItems> rows = m.NewHJRYItems();
        Ref<kwo::IKWO_YHBA_KJCGBAJBQKItems> situations = m.NewJBQKItems();
        info->SetHJRYItems(rows.get());
        info->SetJBQKItems(situations.get());
        for (int i = 0; i < persons; ++i) {
            const std::string nsrid = "E" + std::to_string(++payees);
            Ref<kwo::IKWO_YHBA_KJCGBAHJRYItem> row = m.NewHJRYItem();
            row->SetNsrItem(AddPayee(nsrid, "钱" + nsrid, 0).get());
            row->SetHJJE(kwo::Amount::FromYuan(1000));
            row->SetHJSJ(*kwo::DateTime::Parse("2024-01-15"));
            rows->Add(row.get());
        }
        Ref<kwo::IKWO_YHBA_KJCGBAJBQKItem> s = m.NewJBQKItem();
        s->SetKJCGMC("一种电池材料");
        situations->Add(s.get());
        EXPECT_EQ(m.SaveSBInfo(info.get(), ""), 0) << m.GetErrorInfo()->GetErrorMsg();
        SetStatus("KWO_YHBA_KJCGBAXX", info->GetWYID(), sbzt);
        return info->GetWYID();
    }
    std::string Cash(int sbzt) {
        kwo::TKWO_YHBA_KJCGZHXJJLBAManager m;
        Ref<kwo::IKWO_YHBA_KJCGZHXJJLBASBInfo> info = m.NewSBInfo();
        info->SetKJYWRLX("10");
        info->SetKJCGMC("高效催化剂");
        info->SetKJCGLX("1");
        info->SetZHFS("2");
        info->SetZHSRE(kwo::Amount::FromYuan(800000));
        info->SetZHSRSJ("2024-01-10");
        Ref<kwo::IKWO_YHBA_KJCGZHXJJLBAItems> rows = m.NewXJJLItems();
        info->SetXJJLItems(rows.get());
        Ref<kwo::IKWO_YHBA_KJCGZHXJJLBAItem> row = m.NewXJJLItem();
        const std::string nsrid = "C" + std::to_string(++payees);
        row->SetNsrItem(AddPayee(nsrid, "孙" + nsrid, 0).get());
        row->SetXJJLHQSJ("2024-01-20");
        row->SetXJJLJE(kwo::Amount::FromYuan(60000));
        rows->Add(row.get());
        EXPECT_EQ(m.SaveSBInfo(info.get(), ""), 0) << m.GetErrorInfo()->GetErrorMsg();
        SetStatus("KWO_YHBA_KJCGZHXJJLBAXX", info->GetWYID(), sbzt);
        return info->GetWYID();
    }
    void SetStatus(const char* table, const std::string& id, int sbzt) {
        Ref<kwo::IDBCommand> cmd = kwo::GetDBMechanism()->NewCommand();
        cmd->SetSQL(std::string("UPDATE ") + table + " SET SBZT = :S WHERE WYID = :ID");
        cmd->GetParams()->ParamByName("S")->SetAsInteger(sbzt);
        cmd->GetParams()->ParamByName("ID")->SetAsString(id);
        ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
    }
    // Tells the peer that these filings arrived, so that it answers their feedback.
    void Arrived(const std::vector<std::string>& ids) {
        // The peer knows a filing once it was sent; a status-1 filing made by the test was never sent,
        // so the test sends it through the peer's own desk.
        nlohmann::json filings = nlohmann::json::array();
        for (const std::string& id : ids)
            filings.push_back({{"id", id},
                               {"head", {{"KJCGMC", "高效催化剂"}, {"KJYWRLX", "10"}}},
                               {"rows", {{{"XM", "孙"}, {"ZZLX", "201"}, {"ZZHM", "110"}}}}});
        std::string error, data;
        peer_->Filings().Answer(
            "YHBA01",
            nlohmann::json(
                {{"family", "KJCGZHXJJLBA"}, {"nsrsbh", "x"}, {"sdyf", "202401"}, {"filings", filings}})
                .dump(),
            error, data);
        ASSERT_EQ(error, "");
    }
    int FeedbackRequests() {
        int n = 0;
        for (const auto& r : peer_->Seen())
            n += r.plainJson.find("\"ids\"") != std::string::npos ? 1 : 0;
        return n;
    }
    // Watches for the wait dialog; once it is up, ticks it as its timer would and keeps the percentages
    // it shows, until it closes.
    void DriveWait(std::vector<QString>& shown, bool& seen) {
        watcher_ = std::make_unique<QTimer>();
        watcher_->setInterval(0);
        QObject::connect(watcher_.get(), &QTimer::timeout, [this, &shown, &seen] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QStringLiteral("frm_AutoFeedback"))
                return;
            watcher_->stop();
            seen = true;
            EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*dialog, "kjcg-auto-feedback").isEmpty());
            for (int tick = 0; tick < 10 && dialog->isVisible(); ++tick) {
                QMetaObject::invokeMethod(dialog, "Tick");
                shown.push_back(dialog->findChild<QLabel*>(QStringLiteral("lbl3"))->text());
            }
        });
        watcher_->start();
    }
    void TearDown() override {
        watcher_.reset();
        FilingScreenTest::TearDown();
    }

    std::unique_ptr<QTimer> watcher_;
    int payees = 0;
};

TEST_F(KJCGDeclareTest, TheEquityFilingsAreListedAndTheirPersonsSortAsNumbers) {
    Equity(10, 0);
    Equity(2, 2);
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("科技成果转化备案表"));
    EXPECT_EQ(Child<QLabel>(s, "lblSDYF")->text(), QStringLiteral("2024年01月"));
    ASSERT_EQ(Rows(s), 2);
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("10"));
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("未申报"));
    EXPECT_EQ(Cell(s, 1, 5), QStringLiteral("申报成功"));
    EXPECT_FALSE(Cell(s, 0, 4).isEmpty());
    for (const char* name : {"btnDel", "btnFSSB", "btnHQFK"})
        EXPECT_TRUE(Child<QWidget>(s, name)->isEnabled()) << name;

    // A click on the persons' header: 2 before 10.
    QHeaderView* header = Grid(s)->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 20, header->height() / 2));
    Settle();
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("2"));
    EXPECT_EQ(Cell(s, 1, 3), QStringLiteral("10"));
    EXPECT_EQ(Cell(s, 0, 1), QStringLiteral("1"));  // the numbers count the rows as they stand
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "kjcg-equity-list").isEmpty());
}

TEST_F(KJCGDeclareTest, DeletingRemovesTheOpenFilingsAndReportsTheDeclaredOnes) {
    Equity(1, 0);
    Equity(1, 2);
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    script_->ClearScript();
    ClickButton(s, "btnDel");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"请选择需删除数据。"}));

    Click(s, CellCentre(s, 0, 2));
    Click(s, CellCentre(s, 1, 2));
    EXPECT_EQ(Ticked(s), (std::vector<int>{0, 1}));
    script_->ClearScript();
    script_->PushAnswer(Yes());
    ClickButton(s, "btnDel");
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "确认要删除这【2】条记录？");
    EXPECT_NE(shown[1].find("共需删除【2】条记录，成功【1】条，失败【1】条："), std::string::npos)
        << shown[1];
    EXPECT_NE(shown[1].find("删除失败，已申报记录不可删除。"), std::string::npos) << shown[1];
    ASSERT_EQ(Rows(s), 1);
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("申报成功"));
}

TEST_F(KJCGDeclareTest, ASendWaitsTheConfiguredSecondsThenFetchesTheFeedbackOfWhatWasTaken) {
    const std::string id = Equity(1, 0);
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    std::vector<QString> shown;
    bool seen = false;
    DriveWait(shown, seen);
    ClickButton(s, "btnFSSB");
    ASSERT_TRUE(seen);
    watcher_.reset();
    EXPECT_EQ(shown, (std::vector<QString>{"请稍后（0%）", "请稍后（20%）", "请稍后（40%）", "请稍后（60%）",
                                           "请稍后（80%）", "请稍后（100%）"}));
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("已发送，请稍后获取反馈。"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("申报成功，备案编号：BA-0001"), std::string::npos) << messages[1];
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("申报成功"));
    EXPECT_EQ(Cell(s, 0, 6), QStringLiteral("BA-0001"));
    EXPECT_EQ(Cell(s, 0, 2), QStringLiteral("JL-BA-0001"));
    EXPECT_TRUE(Child<QWidget>(s, "btnFSSB")->isEnabled());
    EXPECT_EQ(Scalar("SELECT SBZT FROM KWO_YHBA_KJCGBAXX WHERE WYID = '" + id + "'"), "2");
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "kjcg-equity-sent").isEmpty());
}

TEST_F(KJCGDeclareTest, ARefusedSendShowsOnlyItsReportWithoutAWait) {
    const std::string id = Equity(1, 0);
    kwo::bureau_test::FilingAnswer refuse;
    refuse.kind = kwo::bureau_test::FilingAnswer::RefuseOnSend;
    refuse.reasons = {"获奖人员不属于本单位"};
    peer_->Filings().SetAnswer(id, refuse);
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    std::vector<QString> shown;
    bool seen = false;
    DriveWait(shown, seen);
    ClickButton(s, "btnFSSB");
    Settle();
    EXPECT_FALSE(seen);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("申报失败：获奖人员不属于本单位"), std::string::npos) << messages[0];
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("申报失败"));
}

TEST_F(KJCGDeclareTest, TheCashScreenFetchesTheFeedbackOfItsWaitingFilingsOnceAsItOpens) {
    const std::string waiting = Cash(1);
    Cash(0);
    Arrived({waiting});
    std::vector<QString> shown;
    bool seen = false;
    DriveWait(shown, seen);
    script_->ClearScript();
    QWidget* s = Open(kCashCode, kScreen);
    ASSERT_NE(s, nullptr);
    Settle();
    ASSERT_TRUE(seen);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), QStringLiteral("请稍后（100%）"));
    EXPECT_EQ(FeedbackRequests(), 1);
    const auto last = peer_->Seen().back().plainJson;
    EXPECT_NE(last.find(waiting), std::string::npos);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("申报成功"), std::string::npos) << messages[0];
    ASSERT_EQ(Rows(s), 2);
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("高效催化剂"));
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("60000.00"));
    EXPECT_EQ(Cell(s, 0, 7), QStringLiteral("申报成功"));
    EXPECT_EQ(Cell(s, 1, 7), QStringLiteral("未申报"));
    for (const char* name : {"btnDel", "btnFSSB", "btnHQFK"})
        EXPECT_TRUE(Child<QWidget>(s, name)->isEnabled()) << name;
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "kjcg-cash-list").isEmpty());
}

TEST_F(KJCGDeclareTest, TheCashScreenWithNothingWaitingAsksNothing) {
    Cash(0);
    std::vector<QString> shown;
    bool seen = false;
    DriveWait(shown, seen);
    script_->ClearScript();
    QWidget* s = Open(kCashCode, kScreen);
    ASSERT_NE(s, nullptr);
    Settle();
    EXPECT_FALSE(seen);
    EXPECT_EQ(FeedbackRequests(), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Rows(s), 1);
}

}  // namespace
}  // namespace filingscreens_test
