// The family-member editor as a clerk keeps a payee's family: members added cell by cell, checked by the
// family-member service and saved, deleted, the close question, and the rent editor's hidden link.

#include "deductions/screens/ZXFJKCJTCYEdit.h"
#include "deductions/screens/tests/DeductFixture.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/manager/IdCardNumber.h"

namespace deductscreens_test {

namespace {

using kwo::ui::testing::SaveScreenshot;

// A valid resident card number of a person born on the day ("yyyymmdd").
std::string CardNumber(const std::string& born) {
    // Six digits, the eight of the birth day and "001" make 17 characters, and the check character
    // computed over them is the 18th. For "20100101" the check runs over "11010520100101001". Two
    // calls with the same day give the same number, so members who must differ need different
    // birth days.
    const std::string first = "110105" + born + "001";
    return first + kwo::IdCardCheckChar(first);
}

}  // namespace

// Opens the family editor on a payee for a set of steps, and reads back as text what the database
// then holds, so a test can compare the grid with the stored rows before and after a save.
class DeductFamilyTest : public DeductScreenTest {
  protected:
    // The editor runs its own modal loop, so the steps run inside the Show call, through RunModal.
    // An ASSERT that fails in the steps leaves just that lambda: the dialog is still closed by
    // RunModal and the test goes on after Family.
    void Family(const std::string& nsrid, const std::function<void(Editor&)>& steps) {
        RunModal([&] { kwo::ui::ShowZXFJKCJTCYEdit(nsrid); },
                 [&](QWidget& dialog) {
                     Editor e{dialog};
                     steps(e);
                 });
    }
    // Gives one line per member of agent 7, the agent SetUp starts, with the fields in SELECT
    // order and "|" between them. The ORDER BY keeps the text the same from run to run. No members
    // give "".
    std::string Stored() {
        Ref<kwo::IDBQuery> q = kwo::GetDBMechanism()->NewQuery();
        q->SetSQL(
            "SELECT NSRID, XH, GX, XM, ZZLX, ZZHM, GJDQ, CSRQ FROM KWO_ZXFJKC_JTCYXXB WHERE KJYWRID = 7 "
            "ORDER BY "
            "NSRID, XH");
        std::string rows;
        // A query that fails returns its error in angle brackets, so it can't be mistaken for an
        // empty table where a test expects "".
        if (!q->Open())
            return "<" + q->GetLastErrorText() + ">";
        for (; !q->IsEof(); q->Next()) {
            for (int i = 0; i < q->GetFieldCount(); ++i)
                rows += (i ? "|" : "") + q->GetFields()->GetField(i)->AsString();
            rows += "\n";
        }
        return rows;
    }
    // The combo entries are chosen by their text, so the tests take that text from the dictionary
    // by its code and compare the stored row with the code.
    static std::string Name(kwo::IBaseCodeDict* dict, const char* code) { return dict->GetNameByCode(code); }
};

TEST_F(DeductFamilyTest, MembersAddedCellByCellCheckedAndSaved) {
    Payee("P001", "赵一");
    const std::string child = CardNumber("20100101");
    const QString passport = QString::fromStdString(Name(kwo::GetZZLXCodeDict().get(), "208"));
    const QString usa = QString::fromStdString(Name(kwo::GetGJDQCodeDict().get(), "840"));
    const QString china = QString::fromStdString(Name(kwo::GetGJDQCodeDict().get(), "156"));
    Family("P001", [&](Editor& e) {
        EXPECT_EQ(e.Title(), QStringLiteral("家庭成员"));
        EXPECT_EQ(e.Line("edtXM")->text(), QStringLiteral("赵一"));
        EXPECT_EQ(e.Line("edtZZLX")->text(), QStringLiteral("居民身份证"));
        EXPECT_EQ(e.Line("edtZZHM")->text(), QStringLiteral("11010519800101P001"));
        EXPECT_EQ(e.Rows(), 0);
        EXPECT_FALSE(SaveScreenshot(e.d, QStringLiteral("deduct-family-empty")).isEmpty());

        e.Click("btnAdd");
        ASSERT_EQ(e.Rows(), 1);
        // The prompt is no relationship.
        e.Choose(0, "关系", QStringLiteral("－请选择－"));
        // The prompt leaves the cell empty, which sets up the refused save further down.
        EXPECT_EQ(e.Cell(0, "关系"), QString());
        e.Type(0, "姓名", QStringLiteral("赵小一"));
        e.Choose(0, "证照类型", QStringLiteral("居民身份证"));
        e.Type(0, "证照号码", QString::fromStdString(child));
        // The card gives the birth date, which then has no editor, and China.
        EXPECT_EQ(e.Cell(0, "出生日期"), QStringLiteral("2010-01-01"));
        EXPECT_EQ(e.Cell(0, "国籍(地区)"), china);
        // Edit clicks the cell and returns null because no cell editor took the focus: the date
        // now comes from the card number.
        EXPECT_EQ(e.Edit(0, "出生日期"), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

        // Clearing first means that Messages holds just what the next click shows.
        script_->ClearScript();
        e.Click("btnSave");
        // The grid counts rows from 0 and the message from 1, so row 0 is named as row 1.
        EXPECT_EQ(Messages(), (std::vector<std::string>{"第1行家庭成员的关系不能为空，请选择。"}));
        // The refused save has written nothing, not even the fields that were filled in.
        EXPECT_EQ(Stored(), "");
        e.Choose(0, "关系", QStringLiteral("子"));

        // A spouse with a foreign passport: the birth date is typed.
        e.Click("btnAdd");
        e.Choose(1, "关系", QStringLiteral("配偶"));
        e.Type(1, "姓名", QStringLiteral("Mary Smith"));
        e.Choose(1, "证照类型", passport);
        e.Type(1, "证照号码", QStringLiteral("E1234567"));
        e.Choose(1, "国籍(地区)", usa);
        e.Type(1, "出生日期", QStringLiteral("1985-03-02"));
        EXPECT_EQ(e.Cell(1, "出生日期"), QStringLiteral("1985-03-02"));
        // A resident card number that is not valid is refused at the save.
        e.Choose(1, "证照类型", QStringLiteral("居民身份证"));
        script_->ClearScript();
        e.Click("btnSave");
        ASSERT_EQ(Messages().size(), 1u);
        // rfind with position 0 asks whether the message starts with this text. The reason after
        // the colon is left open, and printed if the check fails.
        EXPECT_EQ(Messages()[0].rfind("第2行家庭成员的证照号码不正确：", 0), 0u) << Messages()[0];
        // Going back to the passport restores a valid member. The stored row below still has
        // E1234567, 840 and 1985-03-02, so the number, country and birth date outlive both changes
        // of the card kind.
        e.Choose(1, "证照类型", passport);
        EXPECT_FALSE(SaveScreenshot(e.d, QStringLiteral("deduct-family-members")).isEmpty());

        script_->ClearScript();
        e.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！"}));
        // Read in the order of Stored's SELECT: payee, running number from 1 in grid order,
        // relationship (子 is 2, 配偶 is 1), name, card kind, number, country, birth date. The
        // child's 156 and 2010-01-01 were never typed; they came from the card.
        EXPECT_EQ(Stored(), "P001|1|2|赵小一|201|" + child +
                                "|156|2010-01-01\nP001|2|1|Mary Smith|208|E1234567|840|1985-03-02\n");
        // Nothing changed: it still checks and saves.
        script_->ClearScript();
        e.Click("btnSave");
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！"}));
    });
    // Saved: closing asks nothing.
    EXPECT_EQ(script_->PendingAnswers(), 0);
}

TEST_F(DeductFamilyTest, UnsavedChangesAreAskedAboutAndNotKept) {
    Payee("P001", "赵一");
    Payee("P002", "钱二");
    // The family as the service stores it.
    kwo::IKWO_ZXFJKC_JTCYManger* manager = kwo::ui::GetJTCYManger();
    // The family is built and saved through the service, so that the editor opens on stored data
    // and not on rows it has just made itself.
    Ref<kwo::IKWO_ZXFJKC_NsrJTCYItem> family = manager->NewNsrJTCYItem();
    family->SetNsr(payees_->FindNsrByID("P001").get());
    Ref<kwo::IKWO_ZXFJKC_JTCYItem> mother = manager->NewJTCYItem();
    mother->SetGX("5");
    mother->SetXM("赵母");
    mother->SetZZLX("201");
    mother->SetZZHM(CardNumber("19550203"));
    manager->UpdateJTCYItem(mother.get(), 0);
    family->GetJTCYItems()->Add(mother.get());
    Ref<kwo::IKWO_ZXFJKC_NsrJTCYItems> list = manager->NewNsrJTCYItems();
    list->Add(family.get());
    // Zero means saved. Any other result stops the test here and prints the service's own message,
    // since the steps below need this family.
    ASSERT_EQ(manager->SaveNsrJTCYItems(list.get()), 0) << manager->GetErrorInfo()->GetErrorMsg();
    // Kept as the baseline: the table is compared with this text after the declined save and again
    // at the end.
    const std::string stored = Stored();
    // Country and birth date were not set above. 156 and 1955-02-03 follow from the resident card,
    // whose digits 7 to 14 are 19550203.
    EXPECT_EQ(stored, "P001|1|5|赵母|201|" + CardNumber("19550203") + "|156|1955-02-03\n");

    Family("P001", [&](Editor& e) {
        ASSERT_EQ(e.Rows(), 1);
        EXPECT_EQ(e.Cell(0, "姓名"), QStringLiteral("赵母"));
        EXPECT_EQ(e.Cell(0, "关系"), QStringLiteral("父母"));
        // The click makes the mother's row the current one before the delete, and Escape leaves
        // the cell editor without a change to the name.
        e.Edit(0, "姓名");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        e.Click("btnDelete");
        EXPECT_EQ(e.Rows(), 0);
        // "取消" keeps the dialog open with its changes.
        script_->ClearScript();
        // Buttons count from 1 in the order of the request's list, so in "保存;不保存;取消" 3 is "取消" and
        // 2 is "不保存". The answer has to be pushed before the click, because the question comes up
        // while the click is handled.
        script_->PushAnswer(Answer(3));
        e.Click("btnCancel");
        EXPECT_TRUE(e.d.isVisible());
        ASSERT_EQ(script_->Shown().size(), 1u);
        EXPECT_EQ(script_->Shown()[0].text, "您的数据尚未保存,是否保存?");
        EXPECT_EQ(script_->Shown()[0].buttons, "保存;不保存;取消");
        // No members left: the service asks first; "否" saves nothing.
        script_->ClearScript();
        script_->PushAnswer(Answer(2));
        e.Click("btnSave");
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], "当前纳税人没有家庭成员信息，保存后将清除已保存的家庭成员，是否继续？");
        // The grid is empty but the table still holds the mother: deleting a row changes the
        // database at a confirmed save, not at the click.
        EXPECT_EQ(Stored(), stored);
        // "不保存" closes it.
        script_->PushAnswer(Answer(2));
        e.Click("btnCancel");
        // With the dialog closed here, RunModal finds it hidden and skips its own cancel.
        EXPECT_FALSE(e.d.isVisible());
    });
    // The deletion was not saved and is not seen again; another payee's family is its own.
    Family("P001", [&](Editor& e) {
        ASSERT_EQ(e.Rows(), 1);
        EXPECT_EQ(e.Cell(0, "出生日期"), QStringLiteral("1955-02-03"));
    });
    Family("P002", [&](Editor& e) {
        EXPECT_EQ(e.Line("edtXM")->text(), QStringLiteral("钱二"));
        EXPECT_EQ(e.Rows(), 0);
    });
    EXPECT_EQ(Stored(), stored);
}

// Calls the service without the editor, so its verdicts are checked apart from what the grid would
// fill in or prevent.
TEST_F(DeductFamilyTest, TheServiceChecksEachMemberAndTheFamily) {
    Payee("P001", "赵一");
    kwo::IKWO_ZXFJKC_JTCYManger* manager = kwo::ui::GetJTCYManger();
    struct Member {
        const char *gx, *xm, *zzlx;
        std::string zzhm;
    };
    const Member good{"2", "赵小一", "201", CardNumber("20100101")};
    // Sets the four fields the checks below are about and leaves country and birth date unset. The
    // valid case shows that the check accepts a member in that state.
    auto add = [manager](kwo::IKWO_ZXFJKC_NsrJTCYItem& family, const Member& m) {
        Ref<kwo::IKWO_ZXFJKC_JTCYItem> member = manager->NewJTCYItem();
        member->SetGX(m.gx);
        member->SetXM(m.xm);
        member->SetZZLX(m.zzlx);
        member->SetZZHM(m.zzhm);
        family.GetJTCYItems()->Add(member.get());
    };
    // The verdict is 0 for accepted, -1 for refused and 1 for a question the user must confirm. In
    // "twice" the name and relationship differ, and the equal card kind and number alone make the
    // second member a duplicate of the first.
    const struct {
        const char* what;
        bool payee;
        std::vector<Member> members;
        int verdict;
        std::string message;
    } cases[] = {
        {"valid", true, {good, {"1", "Mary", "208", "E1"}}, 0, ""},
        {"no payee", false, {good}, -1, "纳税人信息不全，请先选择人员。"},
        {"no members", true, {}, 1, "当前纳税人没有家庭成员信息，保存后将清除已保存的家庭成员，是否继续？"},
        {"no name", true, {good, {"1", "", "208", "E1"}}, -1, "第2行家庭成员的姓名不能为空，请填写。"},
        {"no kind", true, {{"1", "Mary", "", "E1"}}, -1, "第1行家庭成员的证照类型不能为空，请选择。"},
        {"no number", true, {{"1", "Mary", "208", ""}}, -1, "第1行家庭成员的证照号码不能为空，请填写。"},
        {"twice",
         true,
         {good, {"3", "赵小二", "201", good.zzhm}},
         -1,
         "第2行家庭成员与第1行家庭成员的证照类型和证照号码相同，请修改。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new family for each case keeps members of an earlier case from being counted in the
        // row numbers or the duplicate check.
        Ref<kwo::IKWO_ZXFJKC_NsrJTCYItem> family = manager->NewNsrJTCYItem();
        if (c.payee)
            family->SetNsr(payees_->FindNsrByID("P001").get());
        for (const Member& m : c.members)
            add(*family, m);
        EXPECT_EQ(manager->CheckNsrJTCYItem(family.get()), c.verdict);
        EXPECT_EQ(manager->GetErrorInfo()->GetErrorMsg(), c.message);
    }
    // A list whose second family cannot be stored leaves the first unsaved too.
    Ref<kwo::IKWO_ZXFJKC_NsrJTCYItems> list = manager->NewNsrJTCYItems();
    // The order matters: the family that could be stored comes first. Were the families written
    // one by one, P001 would already be in the table when the second one fails, and the empty
    // result below would not hold.
    for (bool payee : {true, false}) {
        Ref<kwo::IKWO_ZXFJKC_NsrJTCYItem> family = manager->NewNsrJTCYItem();
        if (payee)
            family->SetNsr(payees_->FindNsrByID("P001").get());
        add(*family, good);
        list->Add(family.get());
    }
    EXPECT_EQ(manager->SaveNsrJTCYItems(list.get()), -1);
    EXPECT_EQ(manager->GetErrorInfo()->GetErrorMsg(), "保存家庭成员信息失败：纳税人信息不全。");
    EXPECT_EQ(Stored(), "");
}

TEST_F(DeductFamilyTest, TheRentEditorsHiddenLinkOpensTheFamilyOfItsPayee) {
    Payee("P001", "赵一");
    QWidget* s = Open("08-02-00-00");
    ASSERT_NE(s, nullptr);
    // Set inside the nested dialog's steps. If the link opened nothing, those steps would not run,
    // and this flag would show it after the rent editor has closed.
    bool opened = false;
    RunModal([&] { Click(s, "btn_Add"); },
             [&](QWidget& dialog) {
                 auto* link = dialog.findChild<QLabel*>(QStringLiteral("lbl1"));
                 ASSERT_NE(link, nullptr);
                 EXPECT_FALSE(link->isVisible());
                 EXPECT_EQ(link->text().contains(QStringLiteral("(家庭成员信息)")), true);
                 script_->ClearScript();
                 // A hidden label can't be clicked, so its signal is emitted directly. No payee is
                 // chosen yet, and the link answers with a message.
                 emit link->linkActivated(QStringLiteral("JTCY"));
                 EXPECT_EQ(Messages(), (std::vector<std::string>{"纳税人信息不全，请先选择人员。"}));
                 PickPayeeIn(dialog, QStringLiteral("赵一"));
                 // The steps for the family dialog are registered before the link is activated,
                 // because that dialog blocks inside the emit while the rent editor is still open
                 // beneath it.
                 kwo::ui::testing::AnswerNextModal([&](QWidget& family) {
                     SettleDialog();
                     Editor e{family};
                     EXPECT_EQ(e.Title(), QStringLiteral("家庭成员"));
                     EXPECT_EQ(e.Line("edtXM")->text(), QStringLiteral("赵一"));
                     opened = true;
                     e.Click("btnCancel");
                 });
                 emit link->linkActivated(QStringLiteral("JTCY"));
                 SettleDialog();
             });
    EXPECT_TRUE(opened);
}

}  // namespace deductscreens_test
