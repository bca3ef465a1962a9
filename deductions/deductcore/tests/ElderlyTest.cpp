// Support of the elderly: the head's amount against the standards of its year, the supported persons'
// age and validity, periods over the covered months, and the co-supporters kept beside the rows.

#include "DeductFixture.h"

namespace deduct_test {
namespace {

// A supported person as a row takes it. The leading five values are given in order, and cjly falls
// back to "1" when left out; only the row standing for the bureau's data sets "0".
struct Person {
    std::string name, zzhm;
    DateTime born, from, to;
    std::string cjly = "1";
};

// Born in 1950 and 1955, both are past sixty before 2019 begins, so in tests that use them the age
// check cannot be the cause of a refusal.
const Person kMother{"王母", "110105195003010016", D(1950, 3, 1), D(2019, 1, 1), D(2019, 12, 31)};
const Person kFather{"王父", "110105195505050034", D(1955, 5, 5), D(2019, 1, 1), D(2019, 12, 31)};

// Adds an empty row through the head, then takes the last one of the list and fills it. The row is
// returned while still in the list, so a test can change a single field afterwards and verify
// again.
Ref<kwo::IKWO_ZXFJKC_SYLRMXB> AddPerson(kwo::IKWO_ZXFJKC_SBZB* head, const Person& p) {
    // EXPECT and not ASSERT: a fatal assertion of the test library needs a function returning
    // void.
    EXPECT_TRUE(head->AddChildItem());
    Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
    Ref<kwo::IKWO_ZXFJKC_SYLRMXB> row =
        kwo::Query<kwo::IKWO_ZXFJKC_SYLRMXB>(rows->GetSBMXB(rows->GetCount() - 1));
    // The row copies the head's year, so the head's BSND must be set before this call; Head()
    // keeps that order.
    row->SetBSND(head->GetBSND());
    row->SetXM(p.name);
    row->SetZZLX("201");
    row->SetZZHM(p.zzhm);
    row->SetGJDQ("156");
    row->SetYNSRGX("1");
    row->SetCSRQ(p.born);
    row->SetKCYXQQ(p.from);
    row->SetKCYXQZ(p.to);
    row->SetCJLY(p.cjly);
    return row;
}

// Takes the record from the manager and adds it to the head's separate co-supporter list, not to
// the rows of supported persons. YNSRGX is left alone, and the returned record can still be
// changed in place, as the sent-head test does with SetSBBZ.
Ref<kwo::IKWO_ZXFJKC_GTSYR> AddSupporter(kwo::IKWO_ZXFJKC_SYLRManager* manager, kwo::IKWO_ZXFJKC_SYLRZB* head,
                                         const std::string& name, const std::string& zzhm) {
    Ref<kwo::IKWO_ZXFJKC_GTSYR> person = manager->NewGTSYR();
    person->SetXM(name);
    person->SetZZLX("201");
    person->SetZZHM(zzhm);
    person->SetGJDQ("156");
    head->GetGTSYRItems()->AddSBMXB(person.get());
    return person;
}

class ElderlyTest : public DeductTest {
  protected:
    // Builds a filled head in memory and neither verifies nor saves it. Without a people argument
    // it gets the mother alone; an empty list gives a head without rows. The amount is passed as
    // text so that cents such as 1999.99 reach the check exactly.
    Ref<kwo::IKWO_ZXFJKC_SYLRZB> Head(const std::string& nsrid, const std::string& bsnd,
                                      const std::string& sfdszn, const std::string& ftfs, const char* amount,
                                      const std::vector<Person>& people = {kMother}) {
        Ref<kwo::IKWO_ZXFJKC_SYLRZB> head = kwo::Query<kwo::IKWO_ZXFJKC_SYLRZB>(Elderly()->NewSBZB());
        // The id is also the key by which the tests look up stored rows and periods, so heads that
        // are stored need an id of their own within a test.
        head->SetNsr(AddPayee(nsrid).get());
        head->SetBSND(bsnd);
        head->SetSFDSZN(sfdszn);
        head->SetFTFS(ftfs);
        head->SetBNDYKCJE(*Amount::Parse(amount));
        // Person is taken by value: the dates are moved below, and the shared constants must keep
        // their 2019 dates for the next head.
        for (Person p : people) {
            // The validity has to lie in the head's year. For "2024" the mother's 2019-01-01 to
            // 2019-12-31 becomes 2024-01-01 to 2024-12-31, with month and day kept.
            if (bsnd != "2019") {
                p.from = D(std::stoi(bsnd), p.from.Month(), p.from.Day());
                p.to = D(std::stoi(bsnd), p.to.Month(), p.to.Day());
            }
            AddPerson(head.get(), p);
        }
        return head;
    }
};

// Runs one table of heads through Verify. An only child ("10") must enter exactly the year's
// standard, while a sharing child ("20") may enter anything above 0 up to half of it.
TEST_F(ElderlyTest, HeadAmountFollowsTheStandardsOfItsYear) {
    struct Case {
        const char* bsnd;
        const char* sfdszn;
        const char* ftfs;
        const char* amount;
        const char* message;
    };
    // The upper limit of a share is inclusive: 1000 passes in 2019 and 1000.01 does not, as 1500
    // and 1500.01 in 2024. The lower one is not: 0.01 passes and 0 is refused. The sharing method
    // may be blank for "10" but must be a known one for "20"; those two cases use 500, a valid
    // amount, so that only the method can be refused.
    const std::vector<Case> cases = {
        {"2019", "10", "", "2000", ""},
        {"2019", "10", "1", "1999.99", "本年度月扣除金额不等于2000。"},
        {"2019", "10", "1", "2000.01", "本年度月扣除金额不等于2000。"},
        {"2019", "20", "1", "1000", ""},
        {"2019", "20", "3", "0.01", ""},
        {"2019", "20", "1", "1000.01", "本年度月扣除金额必须大于0且小于1000。"},
        {"2019", "20", "1", "0", "本年度月扣除金额必须大于0且小于1000。"},
        {"2019", "20", "", "500", "分摊方式不能为空。"},
        {"2019", "20", "9", "500", "分摊方式不正确。"},
        {"2019", "30", "1", "500", "纳税人身份选择不正确!"},
        {"2024", "10", "", "3000", ""},
        {"2024", "10", "", "2000", "本年度月扣除金额不等于3000。"},
        {"2024", "20", "2", "1500", ""},
        {"2024", "20", "2", "1500.01", "本年度月扣除金额必须大于0且小于1500。"},
    };
    int n = 0;
    // A fresh payee per case, H1 to H14, keeps one case from meeting the head of another.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bsnd) + " " + c.sfdszn + " " + c.amount);
        Ref<kwo::IKWO_ZXFJKC_SYLRZB> head =
            Head("H" + std::to_string(++n), c.bsnd, c.sfdszn, c.ftfs, c.amount);
        // An empty message stands for a passing case, so the same text decides between 0 and -1;
        // after a pass the error text must be empty as well.
        EXPECT_EQ(head->Verify(""), *c.message ? -1 : 0);
        EXPECT_EQ(head->GetErrorInfo()->GetErrorMsg(), c.message);
    }
}

// Verifies single rows first, then whole heads, because the repeated person and the missing person
// can only be seen across the list.
TEST_F(ElderlyTest, SupportedPersonsMustBeSixtyWithinTheValidityAndNamedOnce) {
    // The explicit empty list keeps the default mother out, so the row added below is the only
    // one.
    Ref<kwo::IKWO_ZXFJKC_SYLRZB> head = Head("A1", "2019", "20", "1", "1000", {});
    // Born on 15 July 1960, she turns 59 in 2019 and 60 in 2020; the same row is therefore refused
    // for the first year and can pass for the second.
    Person young{"王姨", "110105196007150029", D(1960, 7, 15), D(2019, 1, 1), D(2019, 12, 31)};
    Ref<kwo::IKWO_ZXFJKC_SYLRMXB> row = AddPerson(head.get(), young);
    EXPECT_EQ(row->Verify(""), -1);
    EXPECT_EQ(row->GetErrorInfo()->GetErrorMsg(), "当前扣除年度被赡养人[王姨]还未满60周岁，无法采集。");

    // In 2020 the deduction starts in the month of the 60th birthday.
    row->SetBSND("2020");
    row->SetKCYXQQ(D(2020, 6, 1));
    row->SetKCYXQZ(D(2020, 12, 31));
    EXPECT_EQ(row->Verify(""), -1);
    EXPECT_EQ(row->GetErrorInfo()->GetErrorMsg(), "扣除有效期起不正确。");
    // 1 July passes although the birthday is the 15th: the month counts, not the day. 1 June, one
    // month earlier, was refused above.
    row->SetKCYXQQ(D(2020, 7, 1));
    EXPECT_EQ(row->Verify(""), 0) << row->GetErrorInfo()->GetErrorMsg();

    // Nothing before January 2019, however old the person.
    Ref<kwo::IKWO_ZXFJKC_SYLRMXB> early = AddPerson(head.get(), kMother);
    // The mother turned sixty in March 2010, so the refusal can only come from the start date, one
    // month before the earliest allowed.
    early->SetKCYXQQ(D(2018, 12, 1));
    EXPECT_EQ(early->Verify(""), -1);
    EXPECT_EQ(early->GetErrorInfo()->GetErrorMsg(), "扣除有效期起不正确。");

    // The same person twice, the second line reported against the first; a deleted row is never compared.
    Ref<kwo::IKWO_ZXFJKC_SYLRZB> twice = Head("A2", "2019", "20", "1", "1000", {kMother, kMother});
    EXPECT_EQ(twice->Verify(""), -1);
    EXPECT_EQ(twice->GetErrorInfo()->GetErrorMsg(), "被赡养人信息中【行2】与【行1】证件号码相同，请确认。");
    // With the first row marked deleted through CZZT 2, one live row with this number remains and
    // the head passes without any row being removed.
    twice->GetChildrenItems()->GetSBMXB(0)->SetCZZT(2);
    EXPECT_EQ(twice->Verify(""), 0) << twice->GetErrorInfo()->GetErrorMsg();

    // A sharing method and a valid amount are not enough; a head without rows is refused.
    Ref<kwo::IKWO_ZXFJKC_SYLRZB> none = Head("A3", "2019", "20", "1", "1000", {});
    EXPECT_EQ(none->Verify(""), -1);
    EXPECT_EQ(none->GetErrorInfo()->GetErrorMsg(), "请填写被赡养人信息!");
}

// Saves heads and compares the stored periods as one text. Months covered by no person leave a
// gap, and the amount is the head's, whatever the number of persons.
TEST_F(ElderlyTest, PeriodsCarryTheHeadsAmountOverTheCoveredMonths) {
    // Copies, so the shared constants stay whole. The mother ends in June and the father starts in
    // September, which leaves July and August uncovered.
    Person spring = kMother, autumn = kFather;
    spring.to = D(2019, 6, 30);
    autumn.from = D(2019, 9, 1);
    // The same person and document number as client, but with cjly "0" and only January to June,
    // against the client's whole year.
    Person bureau = spring;
    bureau.cjly = "0";
    Person client = kMother;
    struct Case {
        const char* what;
        const char* bsnd;
        const char* sfdszn;
        const char* amount;
        std::vector<Person> people;
        const char* periods;
    };
    // In the first case both periods carry the full 1000, neither split nor added up over two
    // persons. In the second the client's row comes first and covers twelve months, yet the result
    // ends in June: the source of a row decides, not its place or its length.
    const std::vector<Case> cases = {
        {"January-June and September-December",
         "2019",
         "20",
         "1000",
         {spring, autumn},
         "2019-01-01..2019-06-30=1000/1 2019-09-01..2019-12-31=1000/1"},
        {"the bureau's row of a person wins",
         "2019",
         "20",
         "800",
         {client, bureau},
         "2019-01-01..2019-06-30=800/1"},
        {"an only child in 2024", "2024", "10", "3000", {kMother}, "2024-01-01..2024-12-31=3000/1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "E" + std::to_string(++n);
        Ref<kwo::IKWO_ZXFJKC_SYLRZB> head = Head(id, c.bsnd, c.sfdszn, "1", c.amount, c.people);
        // ASSERT ends the test here, since the periods of a head that was not stored would tell
        // nothing about the calculation.
        ASSERT_TRUE(Elderly()->SaveObject(head.get(), "", nullptr, true))
            << Elderly()->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(Periods(id, "0206"), c.periods);
    }

    // Every person deleted: the stored periods go.
    Ref<kwo::IKWO_ZXFJKC_SYLRZB> head = Head("E9", "2019", "20", "1", "1000");
    ASSERT_TRUE(Elderly()->SaveObject(head.get(), "", nullptr, true));
    // The head still has its row, now marked deleted. Saving again must replace the periods
    // written by the save before, not add to them.
    head->GetChildrenItems()->GetSBMXB(0)->SetCZZT(2);
    ASSERT_TRUE(Elderly()->SaveObject(head.get(), "", nullptr, true));
    EXPECT_EQ(Periods("E9", "0206"), "");
}

// Follows the co-supporters through verifying, storing, loading, emptying and deleting. The steps
// build on one another: the head loaded in the middle is the one later saved and deleted.
TEST_F(ElderlyTest, CoSupportersAreCheckedStoredWholeAndRemovedWithTheHead) {
    kwo::IKWO_ZXFJKC_SYLRManager* manager = Elderly();
    Ref<kwo::IKWO_ZXFJKC_SYLRZB> head = Head("G1", "2019", "20", "1", "1000");
    Ref<kwo::IKWO_ZXFJKC_GTSYR> brother = AddSupporter(manager, head.get(), "王兄", "110105198001010040");
    // AddSupporter never sets this field, so the value is supplied by the manager's new record or
    // on adding it to the list.
    EXPECT_EQ(brother->GetYNSRGX(), "7");
    // The same document number a second time; the message names the later row first and counts
    // rows from 1.
    AddSupporter(manager, head.get(), "王兄", "110105198001010040");
    EXPECT_EQ(head->Verify(""), -1);
    EXPECT_EQ(head->GetErrorInfo()->GetErrorMsg(), "共同赡养人信息中【行2】与【行1】证件号码相同，请确认。");

    Ref<kwo::IKWO_ZXFJKC_GTSYR> nameless = manager->NewGTSYR();
    EXPECT_EQ(nameless->Verify(""), -1);
    EXPECT_EQ(nameless->GetErrorInfo()->GetErrorMsg(), "【共同赡养人信息】中[姓名]不能为空。");
    // VERIFY_PROP narrows the check to one field. The name is still missing, yet the document
    // number is what gets reported.
    EXPECT_EQ(nameless->Verify("VERIFY_PROP=ZZHM"), -1);
    EXPECT_EQ(nameless->GetErrorInfo()->GetErrorMsg(), "【共同赡养人信息】中[身份证件号码]不能为空。");
    // With SBBZ 2 the still empty record passes: such a record is not checked again.
    nameless->SetSBBZ(2);
    EXPECT_EQ(nameless->Verify(""), 0);

    // Lists count from 0, so this drops the second entry, the one the message called row 2.
    head->GetGTSYRItems()->Delete(1);
    // The apostrophe in the name would end an SQL text early if it were not quoted on writing; it
    // must come back unchanged below.
    AddSupporter(manager, head.get(), "O'Neil 王妹", "110105198202020050");
    ASSERT_EQ(head->Verify(""), 0) << head->GetErrorInfo()->GetErrorMsg();
    ASSERT_TRUE(manager->SaveObject(head.get(), "", nullptr, true)) << manager->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_SYLRFB WHERE NSRID = 'G1'"), "2");

    Ref<kwo::IKWO_ZXFJKC_SBZB> stored;
    ASSERT_EQ(manager->LoadDataByNsr("2019", head->GetNsr().get(), stored, nullptr), 0);
    Ref<kwo::IKWO_ZXFJKC_SYLRZB> loaded = kwo::Query<kwo::IKWO_ZXFJKC_SYLRZB>(stored);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetBNDYKCJE(), Amount::FromYuan(1000));
    EXPECT_EQ(loaded->GetFTFS(), "1");
    // One call has to fill both lists, the supported persons and the co-supporters, from their own
    // tables.
    ASSERT_TRUE(loaded->LoadChildItems());
    ASSERT_EQ(loaded->GetChildrenItems()->GetCount(), 1);
    ASSERT_EQ(loaded->GetGTSYRItems()->GetCount(), 2);
    // Index 1 is the sister on both sides, so the order of the list survives storing and loading.
    Ref<kwo::IKWO_ZXFJKC_GTSYR> sister =
        kwo::Query<kwo::IKWO_ZXFJKC_GTSYR>(loaded->GetGTSYRItems()->GetSBMXB(1));
    EXPECT_EQ(sister->GetXM(), "O'Neil 王妹");
    // The record id must be the one given before the save; a new id on loading would make it
    // another record.
    EXPECT_EQ(sister->GetWYID(),
              kwo::Query<kwo::IKWO_ZXFJKC_GTSYR>(head->GetGTSYRItems()->GetSBMXB(1))->GetWYID());

    // An emptied list empties the table; deleting the unsent head leaves nothing of the payee.
    loaded->GetGTSYRItems()->Clear();
    ASSERT_TRUE(manager->SaveObject(loaded.get(), "", nullptr, true));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_SYLRFB WHERE NSRID = 'G1'"), "0");
    // A co-supporter is put back first, since otherwise the table would already be empty and the
    // deletion would prove nothing for it.
    AddSupporter(manager, loaded.get(), "王兄", "110105198001010040");
    ASSERT_TRUE(manager->SaveObject(loaded.get(), "", nullptr, true));
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = manager->NewSBZBItems();
    heads->AddSBZB(loaded.get());
    ASSERT_TRUE(manager->DeleteObjects(heads.get(), nullptr)) << manager->GetErrorInfo()->GetErrorMsg();
    // The head was never marked as sent, so its records are removed from the tables instead of
    // being kept with a deletion mark.
    for (const char* table : {"KWO_ZXFJKC_SYLRZB", "KWO_ZXFJKC_SYLRMXB", "KWO_ZXFJKC_SYLRFB"})
        EXPECT_EQ(Scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE NSRID = 'G1'"), "0") << table;
    EXPECT_EQ(Periods("G1", "0206"), "");
}

// Deletes a head marked as sent, with a sent person, a sent co-supporter and one never sent. The
// bureau must still be told of the deletion, so the sent records stay stored with CZZT 2.
TEST_F(ElderlyTest, ASentHeadKeepsOnlyWhatReachedTheBureau) {
    kwo::IKWO_ZXFJKC_SYLRManager* manager = Elderly();
    Ref<kwo::IKWO_ZXFJKC_SYLRZB> head = Head("S1", "2019", "20", "1", "1000");
    // The marks are set before the save because the stored values are what the deletion leaves
    // behind and the queries below read.
    head->GetChildrenItems()->GetSBMXB(0)->SetSBBZ(2);
    AddSupporter(manager, head.get(), "王兄", "110105198001010040")->SetSBBZ(2);
    AddSupporter(manager, head.get(), "王妹", "110105198202020050");
    head->SetSFYBS(1);
    head->SetSBBZ(2);
    ASSERT_TRUE(manager->SaveObject(head.get(), "", nullptr, true)) << manager->GetErrorInfo()->GetErrorMsg();

    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = manager->NewSBZBItems();
    heads->AddSBZB(head.get());
    ASSERT_TRUE(manager->DeleteObjects(heads.get(), nullptr)) << manager->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(manager->GetErrorInfo()->GetErrorMsg(), "删除成功，请及时【报送】和【获取反馈】。");
    EXPECT_EQ(Scalar("SELECT CZZT FROM KWO_ZXFJKC_SYLRMXB WHERE NSRID = 'S1'"), "2");
    EXPECT_EQ(Scalar("SELECT XM || ':' || CZZT FROM KWO_ZXFJKC_SYLRFB WHERE NSRID = 'S1'"), "王兄:2");
    // The head goes from 2 back to 0, in step with the message asking to declare the deletion.
    EXPECT_EQ(Scalar("SELECT SBBZ FROM KWO_ZXFJKC_SYLRZB WHERE NSRID = 'S1'"), "0");
}

// Head, rows and co-supporters are written as one unit, so a failure in the last of these tables
// must leave nothing in the other two.
TEST_F(ElderlyTest, AFailedCoSupporterWriteUndoesTheWholeSave) {
    Ref<kwo::IKWO_ZXFJKC_SYLRZB> head = Head("F1", "2019", "20", "1", "1000");
    AddSupporter(Elderly(), head.get(), "王兄", "110105198001010040");
    // With its table gone the co-supporter write must fail, while the data itself is valid.
    Exec("DROP TABLE KWO_ZXFJKC_SYLRFB");
    // The save is called on the head, not the manager, so the error is read from the head too.
    EXPECT_FALSE(head->SaveObject(true));
    EXPECT_EQ(head->GetErrorInfo()->GetErrorCode(), 1000002);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_SYLRZB WHERE NSRID = 'F1'"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_SYLRMXB WHERE NSRID = 'F1'"), "0");
}

}  // namespace
}  // namespace deduct_test
