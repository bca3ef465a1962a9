// "批量修改" of the payee list as a clerk uses it: the rows selected, the property and the value chosen
// in the dialog, the checks answered, and the payees changed together or not at all.

#include <gmock/gmock.h>

#include <QTest>

#include <algorithm>

#include "declaring/testing/HubEnvironment.h"
#include "payees/manager/TaxNsrManager.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/FrmNsrPlxg.h"
#include "payees/screens/tests/ScreenFixture.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/ViewServices.h"

namespace payeescreens_test {
namespace {

using kwo::Ref;
using kwo::payeescreens::TfrmNsrMgrView;
using kwo::payeescreens::TfrmNsrPlxg;
using ::testing::Contains;
using ::testing::HasSubstr;

class BatchModifyTest : public ScreenTest {
  public:
    TfrmNsrMgrView* Open() {
        auto* view = qobject_cast<TfrmNsrMgrView*>(OpenList());
        EXPECT_NE(view, nullptr);
        if (view)
            view->Grid().Frame()->vstMain->selectAll();
        return view;
    }
    // Opens the dialog from "批量修改" and runs `act` in it; the dialog is cancelled afterwards if still up.
    void Batch(TfrmNsrMgrView& view, const std::function<void(TfrmNsrPlxg&)>& act) {
        bool ran = false;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmNsrPlxg*>(modal);
            ran = true;
            if (!dialog)
                return;
            act(*dialog);
            if (dialog->isVisible())
                dialog->btnCancel->click();
        });
        view.actBatch->trigger();
        Settle();
        EXPECT_TRUE(ran);
    }
    static void ChooseProp(TfrmNsrPlxg& d, const QString& caption) {
        const int at = d.cbxEditProp->findText(caption);
        ASSERT_GE(at, 0) << caption.toStdString();
        d.cbxEditProp->setCurrentIndex(at);
        Settle();
    }
    static void ChooseValue(TfrmNsrPlxg& d, const QString& name) {
        const int at = d.cbxProp->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        d.cbxProp->setCurrentIndex(at);
        Settle();
    }
    static void TypeDate(kwo::ui::TWendrixDateEdit* edit, const QString& text) {
        Type(edit, text);
        edit->CommitText();
        Settle();
    }
    // The property of every stored payee, read by a manager of the test's own, sorted.
    std::vector<std::string> Stored(const char* prop) {
        std::vector<std::string> out;
        Ref<kwo::TTaxNsrManager> fresh;
        EXPECT_EQ(kwo_test::StartPayees(db_.get(), kAgent, fresh), "");
        Ref<kwo::INsrItems> all = fresh->GetAllNsrItems();
        for (int i = 0; i < all->GetCount(); ++i)
            out.push_back(all->GetNsrItem(i)->GetPropTextByName(prop));
        std::sort(out.begin(), out.end());
        return out;
    }
    using ScreenTest::Clear;
    using ScreenTest::Messages;
    using ScreenTest::Seed;
};

TEST_F(BatchModifyTest, JobNumbersAreNumberedOnFromTheStart) {
    Seed({"张三", "李四", "王五"});
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    Clear();
    Batch(*view, [&](TfrmNsrPlxg& d) {
        EXPECT_EQ(d.lblCount->text(), QStringLiteral("已选择人数      3人"));
        ChooseProp(d, QStringLiteral("工号"));
        EXPECT_TRUE(d.edtStart->isVisible());
        Type(d.edtPrefix, QStringLiteral("RD"));
        Type(d.edtStart, QStringLiteral("00x1"));
        kwo::ui::testing::SaveScreenshot(d, QStringLiteral("payees_batch_text"));
        d.btnOK->click();
        EXPECT_TRUE(d.isVisible());  // not a number
        Type(d.edtStart, QStringLiteral("0001"));
        d.btnOK->click();
    });
    EXPECT_THAT(Messages(), Contains("请输入正确的工号顺序号！"));
    EXPECT_THAT(Messages(), Contains("成功修改3条人员信息！"));
    EXPECT_EQ(Stored("GH"), (std::vector<std::string>{"RD0001", "RD0002", "RD0003"}));

    // Both boxes empty: asked, and "no" keeps the dialog open and changes nothing.
    Clear();
    Answer(0);
    Batch(*view, [&](TfrmNsrPlxg& d) {
        ChooseProp(d, QStringLiteral("工号"));
        d.btnOK->click();
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_THAT(Messages(), Contains("是否清空所有工号？"));
    EXPECT_EQ(Stored("GH"), (std::vector<std::string>{"RD0001", "RD0002", "RD0003"}));
}

TEST_F(BatchModifyTest, LeaveDatesAreCheckedAgainstTheEntryDate) {
    Seed({"张三", "李四"});  // employed since 2020-01-01
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    // A leave date equal to the entry date passes as a leave date...
    Clear();
    Batch(*view, [&](TfrmNsrPlxg& d) {
        ChooseProp(d, QStringLiteral("离职日期"));
        d.btnOK->click();
        EXPECT_TRUE(d.isVisible());
        TypeDate(d.dtpValue, QStringLiteral("2020-01-01"));
        kwo::ui::testing::SaveScreenshot(d, QStringLiteral("payees_batch_date"));
        d.btnOK->click();
    });
    EXPECT_THAT(Messages(), Contains("请填写纳税人正确的离职日期！"));
    EXPECT_THAT(Messages(), Contains("成功修改2条人员信息！"));
    EXPECT_EQ(Stored("LZRQ"), (std::vector<std::string>(2, "2020-01-01")));

    // ...but not with the abnormal status.
    Clear();
    Batch(*view, [&](TfrmNsrPlxg& d) {
        ChooseProp(d, QStringLiteral("人员状态"));
        ChooseValue(d, QStringLiteral("非正常"));
        EXPECT_TRUE(d.dtpLZRQ->isVisible());
        EXPECT_FALSE(d.chkClearLZRQ->isVisible());
        TypeDate(d.dtpLZRQ, QStringLiteral("2020-01-01"));
        kwo::ui::testing::SaveScreenshot(d, QStringLiteral("payees_batch_choice"));
        d.btnOK->click();
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_THAT(Messages(), Contains(HasSubstr("[离职日期]必须大于[任职受雇从业日期]！")));
    EXPECT_EQ(Stored("NSRZT"), (std::vector<std::string>(2, "0")));
}

TEST_F(BatchModifyTest, NormalStatusClearsTheLeaveDatesAndAFailedUpdateChangesNothing) {
    Seed({"张三", "李四"}, [](kwo::INsrItem& p, int) {
        p.SetNSRZT(1);
        p.SetLZRQ(*kwo::DateTime::FromParts(2024, 6, 30));
    });
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    auto normalAndClear = [&](TfrmNsrPlxg& d) {
        ChooseProp(d, QStringLiteral("人员状态"));
        ChooseValue(d, QStringLiteral("正常"));
        EXPECT_TRUE(d.chkClearLZRQ->isVisible());
        EXPECT_FALSE(d.dtpLZRQ->isVisible());
        d.chkClearLZRQ->click();
        d.btnOK->click();
    };
    // The database refuses the write: nothing changes, on the screen either.
    Ref<kwo::IDBCommand> c = db_->NewCommand();
    ASSERT_TRUE(
        c->ExecSQL("CREATE TRIGGER refuse BEFORE UPDATE ON NSRJCXXZB BEGIN SELECT RAISE(ABORT, '拒绝'); END"))
        << c->GetLastErrorText();
    Clear();
    Batch(*view, normalAndClear);
    EXPECT_THAT(Messages(), Contains("批量修改数据失败！"));
    EXPECT_EQ(Stored("NSRZT"), (std::vector<std::string>(2, "1")));
    EXPECT_EQ(Stored("LZRQ"), (std::vector<std::string>(2, "2024-06-30")));
    for (const auto& p : view->SelectedPayees()) {
        EXPECT_EQ(p->GetNSRZT(), 1);
        EXPECT_EQ(p->GetLZRQ().DateText(), "2024-06-30");
    }
    ASSERT_TRUE(c->ExecSQL("DROP TRIGGER refuse"));
    Clear();
    Batch(*view, normalAndClear);
    EXPECT_THAT(Messages(), Contains("成功修改2条人员信息！"));
    EXPECT_EQ(Stored("NSRZT"), (std::vector<std::string>(2, "0")));
    EXPECT_EQ(Stored("LZRQ"), (std::vector<std::string>(2, "0100-01-01")));  // no date
}

TEST_F(BatchModifyTest, TheAbnormalStatusTipIsShownUntilTheUserTicksItsBox) {
    Seed({"张三"});
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    auto pickAbnormal = [&](TfrmNsrPlxg& d) {
        ChooseProp(d, QStringLiteral("人员状态"));
        ChooseValue(d, QStringLiteral("非正常"));
    };
    for (int round = 0; round < 3; ++round) {
        Clear();
        Answer(1, round == 1);  // the second time the box is ticked
        Batch(*view, pickAbnormal);
        const auto shown = Shown();
        const bool tip = !shown.empty() && shown[0].kind == kwo::UIKind::InfoEx;
        EXPECT_EQ(tip, round < 2) << round;
        if (tip) {
            EXPECT_EQ(shown[0].text, "【非正常】人员无法填写工资、全年奖金及其他工资薪金收入信息。");
            EXPECT_EQ(shown[0].buttons, "下次不再提示。");
        }
    }
}

TEST_F(BatchModifyTest, ModifyWithSeveralRowsOpensTheBatchDialogAndNoRowIsRefused) {
    Seed({"张三", "李四"});
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    bool batch = false;
    WhenModal([&](QWidget* modal) {
        batch = qobject_cast<TfrmNsrPlxg*>(modal) != nullptr;
        if (auto* d = qobject_cast<TfrmNsrPlxg*>(modal))
            d->btnCancel->click();
    });
    view->ModifyNSR();
    Settle();
    EXPECT_TRUE(batch);
    view->Grid().Frame()->vstMain->clearSelection();
    Clear();
    view->actBatch->trigger();
    Settle();
    EXPECT_THAT(Messages(), ::testing::ElementsAre("没有选择修改的数据！"));
}

// 101 payees get a new education; the first `waiting` of them wait for the bureau's feedback and are
// left out.
void EducationOfAHundredAndOne(BatchModifyTest& t, int waiting, const char* message,
                               const char* progressText) {
    std::vector<std::string> names;
    for (int i = 0; i < 101; ++i)
        names.push_back("人员" + std::to_string(i));
    t.Seed(names, [waiting](kwo::INsrItem& p, int i) {
        if (i <= waiting)
            p.SetSBZT(1);
    });
    TfrmNsrMgrView* view = t.Open();
    ASSERT_NE(view, nullptr);
    Ref<kwo::IProgressView> progress = kwo::ui::GetUIService()->GetProgressView();
    progress->Start("", 0, "");
    t.Clear();
    t.Batch(*view, [&](TfrmNsrPlxg& d) {
        BatchModifyTest::ChooseProp(d, QStringLiteral("学历"));
        BatchModifyTest::ChooseValue(d, d.cbxProp->itemText(1));
        d.btnOK->click();
    });
    EXPECT_THAT(t.Messages(), Contains(message));
    EXPECT_EQ(progress->GetText(), progressText);
}

TEST_F(BatchModifyTest, MoreThanAHundredPayeesShowAProgressView) {
    EducationOfAHundredAndOne(*this, 0, "成功修改101条人员信息！", "正在处理");
}

TEST_F(BatchModifyTest, PayeesWaitingForFeedbackAreLeftOutAndAHundredShowNoProgress) {
    EducationOfAHundredAndOne(*this, 1, "成功修改100条人员信息！", "");
}

}  // namespace
}  // namespace payeescreens_test
