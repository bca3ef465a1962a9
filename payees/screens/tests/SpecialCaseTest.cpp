// The special-case dialog: the local rules, the bureau's answer on collected persons over HTTPS, and the
// name update.

#include <gmock/gmock.h>

#include <QTest>

#include "payees/screens/FrmAddSFZYCRYView.h"
#include "payees/screens/tests/ScreenFixture.h"
#include "ui/kit/testing/ScreenTest.h"

namespace payeescreens_test {
namespace {

using kwo::payeescreens::TfrmAddSFZYCRYView;
using kwo::payeescreens::TSpecialCaseSections;
using ::testing::Contains;

// The base class opens the list before the test body runs, so the screens' manager has already
// been at work when a test seeds payees. That is why such tests call Reload before opening the
// dialog.
class SpecialCaseTest : public ListOpenTest {
  protected:
    // Shown with show() and not run as a modal loop, so the test keeps control and can press
    // buttons and read fields in turn. The caller owns the dialog.
    std::unique_ptr<TfrmAddSFZYCRYView> Dialog() {
        auto d = std::make_unique<TfrmAddSFZYCRYView>();
        d->show();
        Settle();
        return d;
    }
};

TEST_F(SpecialCaseTest, TheRulesRunInTheirOrderOnWhatTheDialogShows) {
    // Builds a fresh record that passes every rule. Each case below changes one field of it, so
    // the message that comes back belongs to that change and not to something left over from an
    // earlier case.
    auto valid = [this] {
        kwo::Ref<kwo::INsrItem> r = Manager()->NewNsrItem();
        r->SetNSRSBH("91110000NSR0001");
        r->SetXM("甲");
        r->SetZZHM("110105199003070011");
        r->SetSFGY(10);
        r->SetLXDH("13800138000");
        r->SetRZSGRQ(*kwo::DateTime::FromParts(2020, 1, 1));
        r->SetGJ("840");
        r->SetSFJWRY(1);
        r->SetXB("1");
        r->SetCSNY(*kwo::DateTime::FromParts(1980, 1, 1));
        r->SetCSD("840");
        r->SetSCRJSJ(*kwo::DateTime::FromParts(2020, 1, 1));
        r->SetYJLJSJ(*kwo::DateTime::FromParts(2022, 1, 1));
        return r;
    };
    const TSpecialCaseSections all{true, true, true, true};
    using Change = std::function<void(kwo::INsrItem&)>;
    struct Case {
        Change change;
        // Null means that only the beginning of the message is compared, as is done for the
        // special character.
        const char* message;
    };
    // An unfilled date and an invalid one are different cases: NoDate gives a "not filled"
    // message, or for entry and departure one that says the field is required, while Zero gives
    // "not correct". The last case sets departure to 2019, before the entry in 2020.
    const Case cases[] = {
        {[](kwo::INsrItem& r) { r.SetNSRSBH(""); }, "请正确填写人员的纳税人识别号。"},
        {[](kwo::INsrItem& r) { r.SetXM(""); }, "人员[姓名]未填写。"},
        {[](kwo::INsrItem& r) { r.SetZZHM(""); }, "人员[证照号码]未填写。"},
        // 31 bytes in GBK (two a Chinese character).
        {[](kwo::INsrItem& r) { r.SetZZHM(std::string(15, 'A') + "证照号码证照号码"); },
         "人员[证照号码]长度不能超过30位。"},
        {[](kwo::INsrItem& r) { r.SetZZHM("1101~05"); }, nullptr},
        {[](kwo::INsrItem& r) { r.SetLXDH("23800138000"); }, "请填写人员正确的11位电话号码。"},
        {[](kwo::INsrItem& r) { r.SetLXDH(""); }, "请填写人员正确的11位电话号码。"},
        {[](kwo::INsrItem& r) { r.SetRZSGRQ(kwo::DateTime::Zero()); }, "人员[任职受雇从业日期]不正确。"},
        {[](kwo::INsrItem& r) { r.SetRZSGRQ(kwo::DateTime::NoDate()); }, "人员[任职受雇从业日期]未填写。"},
        {[](kwo::INsrItem& r) { r.SetGJ("-1"); }, "人员[国籍(地区)]未正确填写。"},
        {[](kwo::INsrItem& r) { r.SetXB("-1"); }, "人员[性别]未填写。"},
        {[](kwo::INsrItem& r) { r.SetCSNY(kwo::DateTime::Today()); }, "人员[出生日期]不能大于等于今天。"},
        {[](kwo::INsrItem& r) { r.SetCSNY(*kwo::DateTime::FromParts(1899, 1, 1)); },
         "人员[出生日期]不正确。"},
        {[](kwo::INsrItem& r) { r.SetCSNY(kwo::DateTime::NoDate()); }, "人员[出生日期]未填写。"},
        {[](kwo::INsrItem& r) { r.SetSCRJSJ(kwo::DateTime::Zero()); }, "人员[首次入境时间]不正确。"},
        {[](kwo::INsrItem& r) { r.SetYJLJSJ(kwo::DateTime::Zero()); }, "人员[预计离境时间]不正确。"},
        {[](kwo::INsrItem& r) { r.SetCSD(""); }, "人员[出生国家(地区)]未正确选择，请修改！"},
        {[](kwo::INsrItem& r) { r.SetSCRJSJ(kwo::DateTime::NoDate()); },
         "境外雇员的[首次入境时间]不能为空。"},
        {[](kwo::INsrItem& r) { r.SetYJLJSJ(kwo::DateTime::NoDate()); },
         "境外雇员的[预计离境时间]不能为空。"},
        {[](kwo::INsrItem& r) { r.SetYJLJSJ(*kwo::DateTime::FromParts(2019, 1, 1)); },
         "人员[预计离境时间]必须大于[首次入境时间]。"},
    };
    // The unchanged record has to pass first; otherwise the failures below would prove nothing
    // about the single change.
    EXPECT_EQ(kwo::payeescreens::VerifySpecialCase(*valid(), all), 0);
    for (const Case& c : cases) {
        auto r = valid();
        c.change(*r);
        SCOPED_TRACE(c.message ? c.message : "special character");
        // A broken rule returns -1 and leaves its text, with code 1, in the record's own error
        // info, so each record can be asked about its failure.
        ASSERT_EQ(kwo::payeescreens::VerifySpecialCase(*r, all), -1);
        if (c.message)
            EXPECT_EQ(r->GetErrorInfo()->GetErrorMsg(), c.message);
        else
            EXPECT_EQ(r->GetErrorInfo()->GetErrorMsg().rfind("人员[证照号码]不能包含特殊字符", 0), 0u);
        EXPECT_EQ(r->GetErrorInfo()->GetErrorCode(), 1);
    }
    // 28 bytes in GBK, though 37 in UTF-8.
    auto gbk = valid();
    // Ten letters and nine Chinese characters make 10 + 18 = 28 bytes in GBK, under the limit of
    // 30. Counted in UTF-8 they would be 10 + 27 = 37 and be refused.
    gbk->SetZZHM(std::string(10, 'A') + "证照号码证照号码证");
    EXPECT_EQ(kwo::payeescreens::VerifySpecialCase(*gbk, all), 0) << gbk->GetErrorInfo()->GetErrorMsg();
    // A hidden section is not checked; an empty phone passes for non-employees.
    auto r = valid();
    // The first flag covers the tax number, so its being empty no longer matters once that section
    // is off. The phone section stays on: an empty phone fails in the table above with SFGY 10 and
    // passes here with 29.
    r->SetNSRSBH("");
    r->SetLXDH("");
    r->SetSFGY(29);
    EXPECT_EQ(kwo::payeescreens::VerifySpecialCase(*r, {false, true, true, true}), 0);
}

TEST_F(SpecialCaseTest, AResidentIsAddedOnlyOnceTheBureauConfirmsItCollectedThePerson) {
    // Only the first number is registered with the peer. The two attempts differ in nothing else,
    // so the different outcomes come from the bureau's answer.
    const std::string known = "110105198001019999", unknown = "110105198001018888";
    kwo::localbureau::PersonAnswer collected;
    collected.collected = true;
    collected.name = "特殊甲";
    peer_->SetPerson(known, collected);
    auto d = Dialog();
    kwo::ui::testing::SaveScreenshot(*d, QStringLiteral("payees_special_resident"));
    // Fills in the form afresh for each attempt, using the same name and employment choice.
    auto fill = [&](const std::string& number) {
        d->edtXM->setText(QStringLiteral("特殊甲"));
        d->edtSFZ->setText(QString::fromStdString(number));
        d->cbbEdtSFGY->setCurrentIndex(d->cbbEdtSFGY->findText(QStringLiteral("其他")));
    };
    // The refused attempt comes first, because Saved stays true after a success and could not show
    // a refusal any more.
    fill(unknown);
    Clear();
    QTest::mouseClick(d->btnSave, Qt::LeftButton);
    EXPECT_THAT(Messages(),
                Contains("该人员未在税务局采集过人员信息，请通知其本人先前往办税服务厅进行信息采集，"
                         "办理完毕后再通过该功能进行添加。"));
    EXPECT_FALSE(d->Saved());
    fill(known);
    Clear();
    QTest::mouseClick(d->btnSave, Qt::LeftButton);
    EXPECT_THAT(Messages(), Contains("保存成功，请及时【报送】和【获取反馈】。"));
    EXPECT_TRUE(d->Saved());
    // After saving, the form is emptied and returns to the identity card case, ready for the next
    // person, while Saved still reports that something was stored.
    EXPECT_TRUE(d->edtXM->text().isEmpty());
    EXPECT_TRUE(d->rbSFZ->isChecked());
    // The result is a position in the list, where 0 is a valid hit, so the check is for zero or
    // more.
    EXPECT_GE(Manager()->GetAllNsrItems()->FindByDocument("201", known), 0);
}

TEST_F(SpecialCaseTest, TheTaxNumberCaseNeedsTheBureauBeforeItsSecondStep) {
    auto d = Dialog();
    // The click is placed near the left edge, on the radio button itself, since the middle of a
    // wide one can lie beyond its caption. The handler is then called directly as well, so that
    // reaching step 1 does not hang on the click alone.
    QTest::mouseClick(d->rbNSRSBH, Qt::LeftButton, {}, QPoint(5, 5));
    d->rbNSRSBHClick();
    EXPECT_EQ(d->Step(), 1);
    EXPECT_FALSE(d->btnSave->isVisible());
    d->edtEdtNSRSBH->setText(QStringLiteral("91110000NSR0002"));
    d->edtXM->setText(QStringLiteral("Tom"));
    d->cbbEdtGJ->SetText(QStringLiteral("美国"));
    d->cbbEdtSFGY->setCurrentIndex(d->cbbEdtSFGY->findText(QStringLiteral("其他")));
    Clear();
    // The peer does not know this number yet, so the first press gives the message and the dialog
    // does not move on.
    QTest::mouseClick(d->btnStep, Qt::LeftButton);
    EXPECT_THAT(Messages(),
                Contains("未查询到该人员的采集信息，请核对纳税人识别号、姓名和国籍是否填写正确。"));
    // The answer agrees with what was entered: the name Tom, and 840 for the 美国 chosen above. The
    // same button pressed again now leads to step 2, where the name is locked because the bureau
    // has confirmed it.
    kwo::localbureau::PersonAnswer collected;
    collected.collected = true;
    collected.name = "Tom";
    collected.gj = "840";
    peer_->SetPerson("91110000NSR0002", collected);
    QTest::mouseClick(d->btnStep, Qt::LeftButton);
    EXPECT_EQ(d->Step(), 2);
    EXPECT_FALSE(d->edtXM->isEnabled());
    kwo::ui::testing::SaveScreenshot(*d, QStringLiteral("payees_special_taxnumber"));
    Clear();
    // In step 2 the button leads back and asks first. The queued 1 means yes; the dialog then
    // returns to step 1 with the name unlocked and its text kept.
    Answer(1);
    QTest::mouseClick(d->btnStep, Qt::LeftButton);
    EXPECT_THAT(Messages(), Contains("是否放弃当前操作？"));
    EXPECT_EQ(d->Step(), 1);
    EXPECT_TRUE(d->edtXM->isEnabled());
    EXPECT_EQ(d->edtXM->text(), QStringLiteral("Tom"));
}

TEST_F(SpecialCaseTest, TheNameUpdateListsAtMostFiftyMatchesAndRefusesWhatItMayNotChange) {
    std::vector<std::string> names;
    // Sixty names from Wang0 to Wang59 match the text typed below, ten more than the list shows.
    // The typed text is in lower case, so the search has to ignore case as well.
    for (int i = 0; i < 60; ++i)
        names.push_back("Wang" + std::to_string(i));
    Seed(names, [](kwo::INsrItem& p, int i) {
        // The index counts from 1, so the payee awaiting feedback is Wang0.
        if (i == 1)
            p.SetSBZT(1);
    });
    ASSERT_EQ(Manager()->Reload(), 0);
    auto d = Dialog();
    d->pgControl->setCurrentIndex(1);
    Settle();
    d->edtEdtXM->setFocus();
    QTest::keyClicks(d->edtEdtXM, QStringLiteral("wang"));
    EXPECT_EQ(d->lstNsr->count(), 50);
    EXPECT_TRUE(d->lstNsr->isVisible());
    kwo::ui::testing::SaveScreenshot(*d, QStringLiteral("payees_special_rename"));
    // Return takes a line from the list, but the test does not fix which payee that is. The
    // expected message is therefore chosen by the selected payee's own status.
    QTest::keyClick(d->edtEdtXM, Qt::Key_Return);
    ASSERT_NE(d->SelectedPayee(), nullptr);
    Clear();
    d->btnUpdateClick();
    EXPECT_THAT(Messages(), Contains(d->SelectedPayee()->GetSBZT() == 1
                                         ? "该人员当前为报送状态为待反馈，不允许更新，请先获取反馈。"
                                         : "该人员当前姓名可直接修改，无需更新。"));
    Clear();
    // Picks another line, where a payee without a pending report is expected, so the answer is
    // that the name can be edited directly.
    d->PickLine(5);
    d->btnUpdateClick();
    EXPECT_THAT(Messages(), Contains("该人员当前姓名可直接修改，无需更新。"));
}

TEST_F(SpecialCaseTest, TheBureausNameOfAVerifiedPayeeIsTakenOverAndSexAndBirthFollowTheNumber) {
    const std::string old15 = "110105900307021";  // the 15-digit form of a man born 1990-03-07
    Seed({"旧名字"}, [&old15](kwo::INsrItem& p, int) {
        p.SetZZHM(old15);
        // Seed derived the fields from its own 18-digit number before this callback ran, so they
        // are derived again from the 15-digit one.
        p.DeriveFromProp("ZZHM");
        p.SetRZZT(2);
    });
    // Wrong on purpose: the update derives sex and birth date again from the number.
    auto cmd = db_->NewCommand();
    // Written straight to the table, past the manager, so the wrong values are not corrected on
    // the way. Reload has to follow, or the dialog would work with the values read earlier.
    ASSERT_TRUE(cmd->ExecSQL("UPDATE NSRJCXXZB SET XB = '2', CSNY = '1991-01-01'"));
    ASSERT_EQ(Manager()->Reload(), 0);
    kwo::localbureau::PersonAnswer renamed;
    renamed.name = "新名字";
    // The answer is registered under the 15-digit number, so the update must ask the bureau with
    // the number as stored and not with a converted one.
    peer_->SetPerson(old15, renamed);
    auto d = Dialog();
    d->pgControl->setCurrentIndex(1);
    Settle();
    // 900307 stands in the middle of 110105900307021, so the search has to match inside the number
    // and not just at its start.
    Type(d->edtEdtZZHM, QStringLiteral("900307"));
    ASSERT_EQ(d->lstNsr->count(), 1);
    QTest::keyClick(d->edtEdtZZHM, Qt::Key_Return);
    ASSERT_NE(d->SelectedPayee(), nullptr);
    EXPECT_EQ(d->edtEdtZZLX->text(), QStringLiteral("居民身份证"));
    Clear();
    QTest::mouseClick(d->btnUpdate, Qt::LeftButton);
    EXPECT_THAT(Messages(), Contains("更新成功。"));
    EXPECT_EQ(d->edtEdtXM->text(), QStringLiteral("新名字"));
    EXPECT_TRUE(d->Saved());
    auto q = db_->NewQuery();
    // The table is read directly, so the checks see what was saved and not just what the dialog
    // shows.
    ASSERT_TRUE(q->OpenSQL("SELECT XM, ZZHM, XB, CSNY FROM NSRJCXXZB"));
    auto f = q->GetFields();
    EXPECT_EQ(f->GetField(0)->AsString(), "新名字");
    EXPECT_EQ(f->GetField(1)->AsString(), old15);  // the stored number stays as it was
    // The number ends in an odd digit, which stands for a man, so the wrong 2 has become 1.
    EXPECT_EQ(f->GetField(2)->AsString(), "1");
    // Only the date part is compared, because the stored text may carry a time after it. The
    // digits 900307 give 1990-03-07 in place of the wrong 1991-01-01.
    EXPECT_EQ(f->GetField(3)->AsString().substr(0, 10), "1990-03-07");
}

}  // namespace
}  // namespace payeescreens_test
