// The instalment filing screen opened through the frame as a clerk uses it: the month's filings listed,
// ticked by clicks, deleted with the refusals of declared filings reported.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/filingservice/FQBADeclareInfoMgr.h"
#include "outside/filingservice/FQBAManager.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "tests/bureau/BureauPeer.h"
#include "ui/kit/testing/ScreenTest.h"
#include "withholding/testing/HubEnvironment.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;

constexpr const char* kCode = "10-01-00-00";

class FQBADeclareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("filingscreens");
        ASSERT_FALSE(dir_.empty());
        const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
        kwo_test::SetHubEnvironment(dir_, "filingscreens", resources);
        peer_ = std::make_unique<kwo::bureau_test::BureauPeer>(kwo::bureau_test::ProgramCertificates());
        kwo_test::WritePeerCommunications(resources / "Configs", peer_->Port(),
                                          kwo::bureau_test::ProgramCertificates().caCert);
        const fs::path modules = dir_ / "modules";
        fs::create_directories(modules);
        for (const char* name : {"corehub.so", "WireLink.so", "FilingService.so", "filingscreens.so"})
            fs::create_symlink(fs::path(KWO_STAGE_DIR) / name, modules / name);
        std::ofstream(modules / "ServiceConfig.app")
            << "[Modules]\ncorehub.so\nWireLink.so\nFilingService.so\nfilingscreens.so\n";
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        ASSERT_TRUE(frame_->StartServices((modules / "ServiceConfig.app").string(), error)) << error;
        ASSERT_EQ(kwo_test::StartAgentMonth(7, "91310000MA1K000007", "202401", payees_), "");
        frame_->resize(1100, 620);
        frame_->show();
        Settle();
        script_ = kwo::Query<kwo::IUIScript>(ServiceFactory()->FindNamed<kwo::IUIService>("Default"));
        ASSERT_TRUE(script_);
        store_ = Ref<kwo::IKWO_YHBA_FQBADeclareInfoMgr>(new kwo::TKWO_YHBA_FQBADeclareInfoMgr);
    }
    void TearDown() override {
        store_ = nullptr;
        script_ = nullptr;
        frame_.reset();
        payees_ = nullptr;
        peer_.reset();
        kwo_test::ClearHubEnvironment(dir_);
    }
    static kwo::UIAnswer Yes() {
        kwo::UIAnswer a;
        a.button = 1;
        return a;
    }
    static void Settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The screen lives in its module: the test knows it by its widgets' names only.
    QWidget* Open() {
        const intptr_t handle = frame_->OpenView(kCode, "");
        Settle();
        QWidget* s = kwo::ui::ViewFromHandle(handle);
        return s && s->objectName() == QStringLiteral("frm_FQBADeclare") ? s : nullptr;
    }
    static QTreeWidget* Grid(QWidget* s) { return s->findChild<QTreeWidget*>(QStringLiteral("vstData")); }
    static int Rows(QWidget* s) { return Grid(s)->topLevelItemCount(); }
    static QString Cell(QWidget* s, int row, int column) { return Grid(s)->topLevelItem(row)->text(column); }
    // A filing of the kind stored in the month; declared ones as the bureau accepted them.
    std::string AddFiling(int kind, bool declared) {
        Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = kwo::NewFQBADeclareInfo(kind);
        head->SetLXR("李会计");
        head->SetDH("021-55550000");
        Ref<kwo::IKWO_YHBA_FQBADeclareInfos> list = store_->NewDeclareInfos();
        list->Add(head.get());
        EXPECT_EQ(store_->SaveDeclareInfos(list.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << store_->GetErrorInfo()->GetErrorMsg();
        if (declared) {
            Ref<kwo::IDBCommand> cmd = kwo::GetDBMechanism()->NewCommand();
            EXPECT_TRUE(
                cmd->ExecSQL("UPDATE KWO_YHBA_FQBAXX SET SBZT = 2, FKZT = 3, BABH = 'BA2024010001' "
                             "WHERE UniqueDeclareID = '" +
                             head->GetUniqueDeclareID() + "'"));
        }
        return head->GetUniqueDeclareID();
    }
    static QPoint CellCentre(QWidget* s, int row, int column) {
        QTreeWidget* grid = Grid(s);
        const QRect r = grid->visualItemRect(grid->topLevelItem(row));
        return {grid->columnViewportPosition(column) + grid->columnWidth(column) / 2, r.center().y()};
    }
    // The tick box is the check indicator at the left of the first cell.
    static QPoint TickBox(QWidget* s, int row) {
        QTreeWidget* grid = Grid(s);
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.rect = grid->visualRect(grid->model()->index(row, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid).center();
    }
    static void Click(QWidget* s, QPoint at) {
        QTest::mouseClick(Grid(s)->viewport(), Qt::LeftButton, {}, at);
        Settle();
    }
    static std::vector<int> Ticked(QWidget* s) {
        std::vector<int> rows;
        for (int i = 0; i < Rows(s); ++i)
            if (Grid(s)->topLevelItem(i)->checkState(0) == Qt::Checked)
                rows.push_back(i);
        return rows;
    }
    template <class W>
    static W* Child(QWidget* s, const char* name) {
        return s->findChild<W*>(QString::fromLatin1(name));
    }

    // A row of the filing for a new payee in the payee list (state 0 normal, else abnormal).
    void AddRow(const std::string& id, int kind, const std::string& nsrid, const std::string& name,
                int state) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM(name);
        p->SetZZLX("201");
        p->SetZZHM("11010519800101" + nsrid);
        p->SetNSRZT(state);
        payees_->GetAllNsrItems()->AddNsrItem(p.get());
        kwo::TKWO_YHBA_FQBAManager rows;
        Ref<kwo::IKWO_YHBA_FQBAItem> row = rows.NewItem(kind);
        row->SetUniqueDeclareID(id);
        row->SetSDYF("202401");
        row->SetNsrItem(p.get());
        for (const char* prop : {"YJZQMC", "XQRGSL", "FQYS", "GQJLSJ", "CGBL"})
            if (row->PropExists(prop)) {
                row->SetPropTextByName(prop, std::string(prop) == "GQJLSJ" ? "2024-01-15" : "5");
            }
        Ref<kwo::IKWO_YHBA_FQBAItems> list = rows.NewItems();
        list->Add(row.get());
        EXPECT_EQ(rows.SaveItems(kind, list.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << rows.GetErrorInfo()->GetErrorMsg();
    }
    void ClickButton(QWidget* s, const char* name) {
        QTest::mouseClick(Child<QWidget>(s, name), Qt::LeftButton);
        Settle();
    }

    fs::path dir_;
    std::unique_ptr<kwo::bureau_test::BureauPeer> peer_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    Ref<kwo::TTaxNsrManager> payees_;
    Ref<kwo::IUIScript> script_;
    Ref<kwo::IKWO_YHBA_FQBADeclareInfoMgr> store_;
};

TEST_F(FQBADeclareTest, OnlyTheExactCodeOpensAScreenAndEachCallANewOne) {
    QWidget* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("分期备案申报"));
    QWidget* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (const char* code : {"", "10-01-00-00 ", " 10-01-00-00", "10-01-00-01", "10-05-00-00", "10-01-00"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(frame_->OpenView(code, ""), kwo::ui::kNoView);
    }
}

TEST_F(FQBADeclareTest, AnEmptyMonthOffersNothingToWorkOn) {
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Rows(s), 0);
    EXPECT_FALSE(Child<QCheckBox>(s, "chkAll")->isVisible());
    EXPECT_FALSE(Child<QWidget>(s, "btn_Del")->isEnabled());
    EXPECT_EQ(Child<QLabel>(s, "lblPageRecCount")->text(), QStringLiteral("共0条记录"));
    EXPECT_EQ(Child<QLabel>(s, "lblSDYF")->text(), QStringLiteral("2024年01月"));
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "fqba-declare-empty").isEmpty());
}

TEST_F(FQBADeclareTest, ARowsTextTicksItAloneItsBoxAddsItAndBelowTheRowsClearsAll) {
    AddFiling(1, false);
    AddFiling(2, true);
    AddFiling(3, false);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Rows(s), 3);
    EXPECT_EQ(Cell(s, 1, 6), QStringLiteral("申报成功"));
    EXPECT_EQ(Cell(s, 0, 6), QStringLiteral("未申报"));
    EXPECT_EQ(Cell(s, 1, 3), QStringLiteral("BA2024010001"));
    EXPECT_EQ(Child<QLabel>(s, "lblPageRecCount")->text(), QStringLiteral("共3条记录"));
    EXPECT_TRUE(Child<QCheckBox>(s, "chkAll")->isVisible());

    Click(s, CellCentre(s, 0, 2));
    EXPECT_EQ(Ticked(s), (std::vector<int>{0}));
    Click(s, CellCentre(s, 2, 4));
    EXPECT_EQ(Ticked(s), (std::vector<int>{2}));
    Click(s, TickBox(s, 0));
    EXPECT_EQ(Ticked(s), (std::vector<int>{0, 2}));
    Click(s, TickBox(s, 1));
    EXPECT_EQ(Ticked(s), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Child<QCheckBox>(s, "chkAll")->isChecked());
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "fqba-declare-ticked").isEmpty());

    const QRect last = Grid(s)->visualItemRect(Grid(s)->topLevelItem(2));
    Click(s, QPoint(200, last.bottom() + 40));
    EXPECT_TRUE(Ticked(s).empty());
    EXPECT_FALSE(Child<QCheckBox>(s, "chkAll")->isChecked());

    QTest::mouseClick(Child<QCheckBox>(s, "chkAll"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Ticked(s), (std::vector<int>{0, 1, 2}));
}

TEST_F(FQBADeclareTest, DeletingTicksDeletesTheUndeclaredAndReportsTheRefused) {
    AddFiling(1, false);
    AddFiling(2, true);
    AddFiling(3, false);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(Child<QCheckBox>(s, "chkAll"), Qt::LeftButton);
    Settle();
    script_->ClearScript();
    script_->PushAnswer(Yes());
    QTest::mouseClick(Child<QWidget>(s, "btn_Del"), Qt::LeftButton);
    Settle();

    const std::vector<kwo::UIRequest> shown = script_->Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, kwo::UIKind::Confirm);
    EXPECT_EQ(shown[0].text, "确认要删除这3条信息？");
    EXPECT_EQ(shown[1].kind, kwo::UIKind::ShowText);
    EXPECT_EQ(shown[1].caption, "删除结果");
    const std::string line(51, '=');
    EXPECT_NE(shown[1].text.find(" 为已申报数据，不可删除。\r\n" + line +
                                 "\r\n共处理[3]条数据，可删除数据共[2]条\r\n" + line),
              std::string::npos)
        << shown[1].text;
    ASSERT_EQ(Rows(s), 1);
    EXPECT_EQ(Cell(s, 0, 6), QStringLiteral("申报成功"));
    EXPECT_EQ(Child<QLabel>(s, "lblPageRecCount")->text(), QStringLiteral("共1条记录"));
}

TEST_F(FQBADeclareTest, ADeclaredRowAloneIsAskedAboutThenRefused) {
    AddFiling(2, true);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    script_->PushAnswer(Yes());
    QTest::mouseClick(Child<QWidget>(s, "btn_Del"), Qt::LeftButton);
    Settle();
    const std::vector<kwo::UIRequest> shown = script_->Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "确认要删除这1条信息？");
    EXPECT_EQ(shown[1].text, "已申报数据不可删除。");
    EXPECT_EQ(Rows(s), 1);

    // Nothing ticked: the clerk is told to choose first.
    Click(s, QPoint(200, Grid(s)->visualItemRect(Grid(s)->topLevelItem(0)).bottom() + 40));
    script_->ClearScript();
    QTest::mouseClick(Child<QWidget>(s, "btn_Del"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_EQ(script_->Shown()[0].text, "请选择需要删除的数据。");
}

TEST_F(FQBADeclareTest, ASendWithAnAbnormalPayeeSendsNothingAndNamesThePayee) {
    const std::string first = AddFiling(1, false), second = AddFiling(2, false);
    AddRow(first, 1, "N1", "王一", 0);
    AddRow(second, 2, "N2", "赵二", 0);
    AddRow(second, 2, "N3", "钱三", 1);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(Child<QCheckBox>(s, "chkAll"), Qt::LeftButton);
    Settle();
    script_->ClearScript();
    ClickButton(s, "btnFSSB");
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_EQ(script_->Shown()[0].text,
              "姓名[钱三]证照类型[居民身份证]证照号码[11010519800101N3]，人员状态为[非正常]，请修改。");
    EXPECT_TRUE(Ticked(s).empty());
    EXPECT_TRUE(peer_->Filings().Received().empty());
}

TEST_F(FQBADeclareTest, ASentFilingWaitsThenTheFeedbackShowsItAcceptedWithItsNumber) {
    const std::string id = AddFiling(3, false);
    AddRow(id, 3, "N4", "孙四", 0);
    kwo::bureau_test::FilingAnswer accept;
    accept.babh = "BA2024010099";
    peer_->Filings().SetAnswer(id, accept);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    ClickButton(s, "btnFSSB");
    std::vector<kwo::UIRequest> shown = script_->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, kwo::UIKind::ShowFile);
    EXPECT_EQ(shown[0].caption, "发送申报");
    EXPECT_NE(shown[0].text.find("已发送，请稍后获取反馈。"), std::string::npos) << shown[0].text;
    EXPECT_FALSE(fs::exists(shown[0].value));
    EXPECT_EQ(Cell(s, 0, 6), QStringLiteral("申报处理中"));

    // Sending it again is refused before anything goes out.
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    ClickButton(s, "btnFSSB");
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_NE(script_->Shown()[0].text.find(" 为已申报数据，不可再次申报。"), std::string::npos);
    EXPECT_EQ(peer_->Filings().Received().at(id), 1);

    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    ClickButton(s, "btnHQFK");
    shown = script_->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "反馈结果");
    EXPECT_NE(shown[0].text.find("申报成功，备案号：BA2024010099"), std::string::npos) << shown[0].text;
    EXPECT_EQ(Cell(s, 0, 6), QStringLiteral("申报成功"));
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("BA2024010099"));
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("1"));
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "fqba-declare-accepted").isEmpty());
}

TEST_F(FQBADeclareTest, FeedbackIsRefusedForAFilingNeverSent) {
    AddFiling(1, false);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    ClickButton(s, "btnHQFK");
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_EQ(script_->Shown()[0].text, "报表状态为[未申报]的报表不允许获取反馈");
    EXPECT_TRUE(Ticked(s).empty());
}

}  // namespace
