// The record editors as a clerk uses them from the lists: opened by "新增" and by a double click, cells
// committed one by one and checked, rows added and deleted, saved, stepped through and closed.

#include <QComboBox>
#include <QRadioButton>

#include "deductions/screens/GJDQMgr.h"
#include "deductions/screens/tests/DeductFixture.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/IntelligentSearchPop.h"

namespace deductscreens_test {

namespace {

using kwo::ui::testing::ClickButton;
using kwo::ui::testing::SaveScreenshot;
using kwo::ui::testing::TypeInto;
}  // namespace

class DeductEditorTest : public DeductScreenTest {
  protected:
    void Run(const std::function<void()>& open, const std::function<void(Editor&)>& steps) {
        RunModal(open, [&](QWidget& dialog) {
            Editor e{dialog};
            steps(e);
        });
    }
    void OpenRow(QWidget* list, int row, const std::function<void(Editor&)>& steps) {
        RunOnRow(list, row, [&](QWidget& dialog) {
            Editor e{dialog};
            steps(e);
        });
    }
    void OpenNew(QWidget* list, const std::function<void(Editor&)>& steps) {
        Run([&] { Click(list, "btn_Add"); }, steps);
    }
    void Shot(Editor& e, const char* name) {
        EXPECT_FALSE(SaveScreenshot(e.d, QString::fromLatin1(name)).isEmpty());
    }
};

TEST_F(DeductEditorTest, ChildrenRecordEditedCellByCellAndSaved) {
    Child("P001", "赵一", 0);
    QWidget* s = Open(kChildrenList);
    ASSERT_NE(s, nullptr);
    OpenRow(s, 0, [&](Editor& e) {
        EXPECT_EQ(e.Title(), QStringLiteral("编辑 2019年 子女教育支出信息"));
        EXPECT_TRUE(e.Shown("btnPrev"));
        EXPECT_FALSE(e.Enabled("edtXM"));
        ASSERT_EQ(e.Rows(), 1);
        EXPECT_EQ(e.Cell(0, "子女姓名"), QStringLiteral("赵一之子"));
        EXPECT_EQ(e.Cell(0, "国籍(地区)"), QStringLiteral("中国"));
        EXPECT_EQ(e.Cell(0, "本人扣除比例(%)"), QStringLiteral("100"));
        EXPECT_EQ(e.Cell(0, "采集来源"), QStringLiteral("扣缴义务人"));
        Shot(e, "deduct-editor-children");

        // Nothing changed: nothing to save.
        script_->ClearScript();
        e.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"未修改，无需保存。"}));

        // The prompt stores no relationship, not its own text.
        EXPECT_EQ(e.Cell(0, "关系"), QStringLiteral("子"));
        e.Choose(0, "关系", QStringLiteral("－请选择－"));
        EXPECT_EQ(e.Cell(0, "关系"), QString());
        e.Choose(0, "关系", QStringLiteral("女"));
        EXPECT_EQ(e.Cell(0, "关系"), QStringLiteral("女"));

        // An emptied name changes nothing; the share list offers 50 and 100.
        e.Type(0, "子女姓名", QString());
        EXPECT_EQ(e.Cell(0, "子女姓名"), QStringLiteral("赵一之子"));
        e.Choose(0, "本人扣除比例(%)", QStringLiteral("50"));
        EXPECT_EQ(e.Cell(0, "本人扣除比例(%)"), QStringLiteral("50"));

        script_->ClearScript();
        e.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！"}));
    });
    EXPECT_EQ(Scalar("SELECT CAST(FPBL AS INTEGER) FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = 'P001'"), "50");
    EXPECT_EQ(Scalar("SELECT GX FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = 'P001'"), "3");
}

TEST_F(DeductEditorTest, ADeclaredRowDeletedStaysMarkedUntilItIsEditedAgain) {
    Child("P001", "赵一", 2);
    Exec("UPDATE KWO_ZXFJKC_ZNJYMXB SET SBBZ = 2, CZZT = 0 WHERE NSRID = 'P001'");
    QWidget* s = Open(kChildrenList);
    ASSERT_NE(s, nullptr);
    OpenRow(s, 0, [&](Editor& e) {
        ASSERT_EQ(e.Rows(), 1);
        EXPECT_EQ(e.Cell(0, "状态"), QStringLiteral("报送成功"));
        e.Grid()->setCurrentIndex(e.Grid()->model()->index(0, 1));
        script_->ClearScript();
        script_->PushAnswer(Answer(2));
        e.Click("btnDelete");
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{"该信息已报送成功，删除后需要重新报送方能真正删除。"}));
        EXPECT_EQ(e.Cell(0, "状态"), QStringLiteral("报送成功"));
        script_->PushAnswer(Answer(1));
        e.Click("btnDelete");
        ASSERT_EQ(e.Rows(), 1);
        EXPECT_EQ(e.Cell(0, "状态"), QStringLiteral("已删除待报送"));
        Shot(e, "deduct-editor-deleted-row");

        script_->ClearScript();
        e.Type(0, "就读学校名称", QStringLiteral("第二实验小学"));
        EXPECT_EQ(Messages(), (std::vector<std::string>{
                                  "本次修改了已删除的记录，保存后将自动撤销该记录的删除操作，如确需删除，请"
                                  "重新进行删除操作。"}));
        EXPECT_EQ(e.Cell(0, "状态"), QStringLiteral("待报送"));

        // Closing asks; "取消" keeps the dialog, "不保存" closes it.
        script_->ClearScript();
        script_->PushAnswer(Answer(3));
        e.Click("btnCancel");
        EXPECT_TRUE(e.d.isVisible());
        ASSERT_FALSE(script_->Shown().empty());
        EXPECT_EQ(script_->Shown().back().text, "您的数据尚未保存,是否保存?");
        script_->PushAnswer(Answer(2));
        e.Click("btnCancel");
        EXPECT_FALSE(e.d.isVisible());
    });
    EXPECT_EQ(Scalar("SELECT JDXX FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = 'P001'"), "实验小学");
}

TEST_F(DeductEditorTest, SteppingThroughTheListAsksBeforeLeavingChanges) {
    Child("P001", "赵一", 0);
    Child("P002", "钱二", 0);
    Child("P003", "孙三", 1);
    QWidget* s = Open(kChildrenList);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Rows(s), 3);
    const QString first = Cell(s, 0, "姓名");
    const QString second = Cell(s, 1, "姓名");
    const QString third = Cell(s, 2, "姓名");
    OpenRow(s, 0, [&](Editor& e) {
        auto* name =
            static_cast<kwo::ui::TIntelligentSearch*>(e.d.findChild<QWidget*>(QStringLiteral("edtXM")));
        EXPECT_EQ(name->Text(), first);
        e.Type(0, "就读学校名称", QStringLiteral("新学校"));
        script_->ClearScript();
        script_->PushAnswer(Answer(3));
        e.Click("btnNext");
        EXPECT_EQ(name->Text(), first);
        script_->PushAnswer(Answer(2));
        e.Click("btnNext");
        EXPECT_EQ(name->Text(), second);
        EXPECT_TRUE(e.Title().startsWith(QStringLiteral("编辑")));
        // The last row awaits feedback: browsed, nothing to edit, no next.
        e.Click("btnNext");
        EXPECT_EQ(name->Text(), third);
        EXPECT_TRUE(e.Title().startsWith(QStringLiteral("浏览")));
        EXPECT_FALSE(e.Enabled("btnNext"));
        EXPECT_FALSE(e.Enabled("btnSave"));
        EXPECT_FALSE(e.Enabled("btnAdd"));
        EXPECT_EQ(e.Edit(0, "就读学校名称"), nullptr);
        Shot(e, "deduct-editor-browse");
        e.Click("btnPrev");
        EXPECT_EQ(name->Text(), second);
        EXPECT_TRUE(e.Enabled("btnNext"));
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_ZNJYMXB WHERE JDXX = '新学校'"), "0");
}

TEST_F(DeductEditorTest, NewIllnessRecordForAPickedPayee) {
    Payee("P001", "赵一");
    QWidget* s = Open(kIllnessList);
    ASSERT_NE(s, nullptr);
    OpenNew(s, [&](Editor& e) {
        EXPECT_EQ(e.Title(), QStringLiteral("新增 2019年 大病医疗支出信息"));
        EXPECT_FALSE(e.Shown("btnPrev"));
        script_->ClearScript();
        e.Click("btnAdd");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"纳税人信息不完整，不能增加明细"}));
        e.PickPayee(QStringLiteral("赵一"));
        EXPECT_EQ(e.Line("edtZZLX")->text(), QStringLiteral("居民身份证"));
        e.Click("btnAdd");
        ASSERT_EQ(e.Rows(), 1);

        // The payee himself: his data fill the row, the resident card fixes the nationality.
        e.Choose(0, "关系", QStringLiteral("本人或户主"));
        EXPECT_EQ(e.Cell(0, "患者姓名"), QStringLiteral("赵一"));
        EXPECT_EQ(e.Cell(0, "证照类型"), QStringLiteral("居民身份证"));
        EXPECT_EQ(e.Cell(0, "国籍(地区)"), QStringLiteral("中国"));
        EXPECT_EQ(e.Edit(0, "国籍(地区)"), nullptr);
        e.Choose(0, "证照类型", QString::fromStdString(kwo::GetZZLXCodeDict()->GetNameByCode("213")));
        EXPECT_EQ(e.Cell(0, "国籍(地区)"), QStringLiteral("中国台湾"));
        e.Choose(0, "证照类型", QStringLiteral("居民身份证"));
        EXPECT_EQ(e.Cell(0, "国籍(地区)"), QStringLiteral("中国"));

        // The threshold of the personal burden.
        script_->ClearScript();
        e.Type(0, "个人负担金额", QStringLiteral("14999.99"));
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{"【赵一】的个人负担金额小于标准起扣额度15000，无需采集。"}));
        EXPECT_EQ(e.Cell(0, "个人负担金额"), QStringLiteral("0.00"));
        e.Type(0, "个人负担金额", QStringLiteral("15000"));
        EXPECT_EQ(e.Cell(0, "个人负担金额"), QStringLiteral("15000.00"));
        e.Type(0, "医疗支出总金额", QStringLiteral("30000"));
        Shot(e, "deduct-editor-illness");
        script_->ClearScript();
        e.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！"}));
    });
    Reloaded();
    EXPECT_EQ(Scalar("SELECT CAST(GRFDJE AS INTEGER) FROM KWO_ZXFJKC_DBYLMXB WHERE NSRID = 'P001'"), "15000");
    EXPECT_EQ(Rows(s), 1);
}

// A housing-rent record as the clerk enters it: a lease that ends before it starts is refused as its end
// is left and not kept; a row without its lessor's kind is refused at the save with its row named; an
// organisation lessor has its credit code and no personal document (the kind chosen before is emptied
// and cannot be chosen); the whole record is saved with its lessor and its lease's months.
TEST_F(DeductEditorTest, ARentRecordIsCheckedForItsLessorAndItsLease) {
    Payee("P001", "赵一");
    QWidget* s = Open("08-02-00-00");
    ASSERT_NE(s, nullptr);
    Ref<kwo::ICZFLXCodeDict> lessors = kwo::GetCZFLXCodeDict();
    const std::string organisation = lessors->GetOrganisationCode();
    std::string person;
    for (int i = 0; i < lessors->GetCount() && person.empty(); ++i)
        if (lessors->GetCodeAt(i) != organisation)
            person = lessors->GetCodeAt(i);
    ASSERT_FALSE(person.empty());
    OpenNew(s, [&](Editor& e) {
        EXPECT_EQ(e.Title(), QStringLiteral("新增 2019年 住房租金支出信息"));
        e.PickPayee(QStringLiteral("赵一"));
        e.Click("btnAdd");
        ASSERT_EQ(e.Rows(), 1);

        e.Type(0, "租赁日期起", QStringLiteral("2019-06"));
        EXPECT_EQ(e.Cell(0, "租赁日期起"), QStringLiteral("2019-06"));
        script_->ClearScript();
        e.Type(0, "租赁日期止", QStringLiteral("2019-03"));
        EXPECT_EQ(Messages(), (std::vector<std::string>{"[租赁日期止]必须大于[租赁日期起]。"}));
        EXPECT_EQ(e.Cell(0, "租赁日期止"), QString());
        e.Type(0, "租赁日期止", QStringLiteral("2019-12"));
        EXPECT_EQ(e.Cell(0, "租赁日期止"), QStringLiteral("2019-12"));
        e.Type(0, "出租方姓名（单位名称）", QStringLiteral("安居物业有限公司"));
        e.Type(0, "证照号码（统一社会信用代码）", QStringLiteral("91110105MA01ABCD2X"));
        e.Type(0, "房屋坐落楼牌号", QStringLiteral("1号楼101"));
        e.Type(0, "租金费用", QStringLiteral("3000"));

        script_->ClearScript();
        e.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"【明细行1】:[出租方类型]未填写，请修改！\r\n"}));

        e.Choose(0, "出租方类型", QString::fromStdString(lessors->GetNameByCode(person)));
        e.Choose(0, "证照类型", QStringLiteral("居民身份证"));
        EXPECT_EQ(e.Cell(0, "证照类型"), QStringLiteral("居民身份证"));
        e.Choose(0, "出租方类型", QString::fromStdString(lessors->GetNameByCode(organisation)));
        EXPECT_EQ(e.Cell(0, "出租方类型"), QString::fromStdString(lessors->GetNameByCode(organisation)));
        EXPECT_EQ(e.Cell(0, "证照类型"), QString());
        EXPECT_EQ(e.Edit(0, "证照类型"), nullptr);
        Shot(e, "deduct-editor-rent");

        script_->ClearScript();
        e.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！"}));
    });
    EXPECT_EQ(
        Scalar("SELECT CZFLX || '|' || CZFMC || '|' || IFNULL(CZFZZLX, '') || '|' || CZFTYSHXYDM || '|' || "
               "substr(ZLRQQ, 1, 10) || '|' || substr(ZLRQZ, 1, 10) FROM KWO_ZXFJKC_ZFZJZCMXB WHERE NSRID = "
               "'P001'"),
        organisation + "|安居物业有限公司||91110105MA01ABCD2X|2019-06-01|2019-12-31");
}

TEST_F(DeductEditorTest, ElderlySupportOnlyChildAndSharedAmounts) {
    Payee("P001", "赵一");
    QWidget* s = Open(kElderlyList);
    ASSERT_NE(s, nullptr);
    OpenNew(s, [&](Editor& e) {
        e.PickPayee(QStringLiteral("赵一"));
        e.Click("btnAdd");
        ASSERT_EQ(e.Rows(), 1);
        e.Type(0, "姓名", QStringLiteral("赵老"));
        e.Choose(0, "身份证件类型", QStringLiteral("居民身份证"));
        e.Type(0, "身份证件号码", QStringLiteral("110105195805200014"));
        // The card gives the birth date, the relationship and the 60th birthday as the start.
        EXPECT_EQ(e.Cell(0, "出生日期"), QStringLiteral("1958-05-20"));
        EXPECT_EQ(e.Cell(0, "关系"), QStringLiteral("父母"));
        EXPECT_EQ(e.Cell(0, "国籍(地区)"), QStringLiteral("中国"));
        EXPECT_EQ(e.Cell(0, "扣除有效期起"), QStringLiteral("2019-01"));

        auto* yes = e.d.findChild<QRadioButton*>(QStringLiteral("RBtnYes"));
        auto* no = e.d.findChild<QRadioButton*>(QStringLiteral("RBtnNo"));
        ASSERT_TRUE(yes && no);
        QTest::mouseClick(yes, Qt::LeftButton, {}, QPoint(6, yes->height() / 2));
        e.Settle();
        EXPECT_EQ(e.Line("edtBNDYKCJE")->text(), QStringLiteral("2000.00"));
        EXPECT_FALSE(e.Enabled("cbxFTFS"));
        QTest::mouseClick(no, Qt::LeftButton, {}, QPoint(6, no->height() / 2));
        e.Settle();
        EXPECT_EQ(e.Line("edtBNDYKCJE")->text(), QString());
        script_->ClearScript();
        e.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"分摊方式不能为空。"}));

        auto* ways = e.d.findChild<QComboBox*>(QStringLiteral("cbxFTFS"));
        ways->setCurrentIndex(0);
        TypeInto(*e.Line("edtBNDYKCJE"), QStringLiteral("1000.01"));
        script_->ClearScript();
        e.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"本年度月扣除金额必须大于0且小于1000。"}));
        TypeInto(*e.Line("edtBNDYKCJE"), QStringLiteral("1000.00"));

        // A co-supporter with a resident card: the relationship of a sibling.
        e.Click("btnAdd1");
        ASSERT_EQ(e.Rows(1), 1);
        e.Type(0, "姓名", QStringLiteral("赵二"), 1);
        e.Choose(0, "身份证件类型", QStringLiteral("居民身份证"), 1);
        e.Type(0, "身份证件号码", QStringLiteral("110105198001010032"), 1);
        EXPECT_EQ(e.Cell(0, "国籍(地区)", 1), QStringLiteral("中国"));
        Shot(e, "deduct-editor-elderly");
        script_->ClearScript();
        e.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！"}));
    });
    EXPECT_EQ(
        Scalar("SELECT FTFS || '/' || CAST(BNDYKCJE AS INTEGER) FROM KWO_ZXFJKC_SYLRZB WHERE NSRID = 'P001'"),
        "1/1000");
    EXPECT_EQ(Scalar("SELECT YNSRGX FROM KWO_ZXFJKC_SYLRMXB WHERE NSRID = 'P001'"), "5");
    EXPECT_EQ(Scalar("SELECT YNSRGX FROM KWO_ZXFJKC_SYLRFB WHERE NSRID = 'P001'"), "7");
}

// The tips and an only child's amount follow the record's year, as its check does: the shared support's
// limit and the whole support rose with the standards of 2023.
TEST_F(DeductEditorTest, TheElderlySupportTipAndWholeAmountFollowTheRecordsYear) {
    struct Case {
        const char* month;  // the income month the list is opened in
        const char* tip;
        const char* whole;
        const char* overShared;  // one cent over the shared limit, and its refusal
        const char* refusal;
    };
    const Case cases[] = {
        {"201903", "2.非独生子女的，本年度月扣除金额不得超过1000元。", "2000.00", "1000.01",
         "本年度月扣除金额必须大于0且小于1000。"},
        {"202403", "2.非独生子女的，本年度月扣除金额不得超过1500元。", "3000.00", "1500.01",
         "本年度月扣除金额必须大于0且小于1500。"},
    };
    Payee("P001", "赵一");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        Exec("DELETE FROM KWO_ZXFJKC_SYLRZB");
        Exec("DELETE FROM KWO_ZXFJKC_SYLRMXB");
        ASSERT_TRUE(kwo::GetGlobalVars()->GetSystemBusinessInfo()->SwitchSDYF(c.month, 0, nullptr));
        QWidget* s = Open(kElderlyList);
        ASSERT_NE(s, nullptr);
        OpenNew(s, [&](Editor& e) {
            QStringList tips;
            if (QWidget* panel = e.d.findChild<QWidget*>(QStringLiteral("pnlWXTS")))
                for (QLabel* l : panel->findChildren<QLabel*>())
                    tips << l->text();
            EXPECT_TRUE(tips.contains(QString::fromUtf8(c.tip))) << tips.join(u'|').toStdString();
            e.PickPayee(QStringLiteral("赵一"));
            e.Click("btnAdd");
            e.Type(0, "姓名", QStringLiteral("赵老"));
            e.Choose(0, "身份证件类型", QStringLiteral("居民身份证"));
            e.Type(0, "身份证件号码", QStringLiteral("110105195805200014"));

            auto* no = e.d.findChild<QRadioButton*>(QStringLiteral("RBtnNo"));
            auto* yes = e.d.findChild<QRadioButton*>(QStringLiteral("RBtnYes"));
            ASSERT_TRUE(yes && no);
            QTest::mouseClick(no, Qt::LeftButton, {}, QPoint(6, no->height() / 2));
            e.Settle();
            e.d.findChild<QComboBox*>(QStringLiteral("cbxFTFS"))->setCurrentIndex(0);
            TypeInto(*e.Line("edtBNDYKCJE"), QString::fromUtf8(c.overShared));
            script_->ClearScript();
            e.Click("btnSave");
            EXPECT_EQ(Messages(), (std::vector<std::string>{c.refusal}));

            QTest::mouseClick(yes, Qt::LeftButton, {}, QPoint(6, yes->height() / 2));
            e.Settle();
            EXPECT_EQ(e.Line("edtBNDYKCJE")->text(), QString::fromUtf8(c.whole));
            Shot(e, c.month[3] == '9' ? "deduct-editor-elderly-2019" : "deduct-editor-elderly-2024");
            script_->ClearScript();
            e.Click("btnSave");
            EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！"}));
        });
        EXPECT_EQ(Scalar("SELECT printf('%.2f', BNDYKCJE) FROM KWO_ZXFJKC_SYLRZB WHERE NSRID = 'P001'"),
                  c.whole);
    }
}

TEST_F(DeductEditorTest, NationalityBoxesFollowTheDocumentKind) {
    kwo::ui::TGJDQMgr& countries = kwo::ui::GetGJDQMgr();
    kwo::ui::TIntelligentSearch box;
    auto names = [&box] {
        QStringList out;
        for (const auto& entry : box.Popup()->Items())
            out << entry.text;
        return out;
    };
    countries.PriorityNames = QStringLiteral("中国,中国澳门,中国香港,中国台湾");
    countries.FillGJDQList(box, {});
    const QStringList all = names();
    ASSERT_GT(all.size(), 4);
    EXPECT_EQ(all.mid(0, 4), (QStringList{QStringLiteral("中国"), QStringLiteral("中国澳门"),
                                          QStringLiteral("中国香港"), QStringLiteral("中国台湾")}));
    EXPECT_EQ(all.count(QStringLiteral("中国")), 1);
    EXPECT_TRUE(countries.PriorityNames.isEmpty());

    countries.InitByZZLX(box, QString::fromStdString(kwo::GetZZLXCodeDict()->GetNameByCode("210")));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("中国香港"), QStringLiteral("中国澳门")}));
    countries.ZZLXName = QString::fromStdString(kwo::GetZZLXCodeDict()->GetNameByCode("237"));
    countries.DoInitIntelligentSearch(box, QStringLiteral("中国澳门"));
    EXPECT_EQ(box.Text(), QStringLiteral("中国澳门"));
    countries.InitByZZLX(box, QStringLiteral("居民身份证"));
    EXPECT_EQ(box.Text(), QStringLiteral("中国"));
    EXPECT_FALSE(box.isEnabled());
    EXPECT_EQ(kwo::ui::GetSelectedGJDQ(&box), "156");
    countries.InitByZZLX(box, QString::fromStdString(kwo::GetZZLXCodeDict()->GetNameByCode("208")));
    EXPECT_FALSE(names().contains(QStringLiteral("中国")));
    EXPECT_TRUE(box.Text().isEmpty());
    for (const auto& [zzlx, code] : std::vector<std::pair<std::string, std::string>>{
             {"201", "156"}, {"227", "156"}, {"213", "158"}, {"238", "158"}, {"208", ""}})
        EXPECT_EQ(kwo::ui::FixedGJDQ(zzlx), code) << zzlx;
}

}  // namespace deductscreens_test
