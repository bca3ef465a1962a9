// What every kind's manager shares: batch saves all or nothing, the declaration filter and the
// hand-over to the exchange, the checks before a declaration, deleting sent heads, and the lists.

#include <stdexcept>

#include "DeductFixture.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/records/RecordCreators.h"
#include "framework/services/BaseFuncsIntf.h"

namespace deduct_test {
namespace {

// Records what the manager hands over and answers with a set result.
class RecordingExchange : public kwo::ZXFJKCExchange {
  public:
    // Keeps only a reference, so the log must outlive the exchange.
    explicit RecordingExchange(std::vector<std::string>& log) : log_(log) {}
    // Logs the payee ids it was given, each followed by a blank, then fails with a text of its
    // own. The test can thus see which heads came through and whether the manager passes on both
    // the failure and its text.
    int Declare(kwo::IKWO_ZXFJKC_SBZBItems* heads, kwo::IProgressView*, kwo::IErrorInfo* error) override {
        std::string names;
        for (int i = 0; i < heads->GetCount(); ++i)
            names += heads->GetSBZB(i)->GetNSRID() + " ";
        log_.push_back("declare " + names);
        error->SetError(1, "bureau says no");
        return -1;
    }
    // Logs the number of heads only, enough to show that no filter was applied before the call.
    int FeedBack(kwo::IKWO_ZXFJKC_SBZBItems* heads, kwo::IProgressView*, kwo::IErrorInfo*) override {
        log_.push_back("feedback " + std::to_string(heads->GetCount()));
        return 0;
    }
    // Hands its result text back through the reference; the manager is expected to show it in its
    // error info even though the export succeeded.
    int Export(kwo::IKWO_ZXFJKC_SBZBItems*, const std::string& folder, kwo::IProgressView*,
               std::string& text) override {
        log_.push_back("export " + folder);
        text = "导出2人";
        return 0;
    }

  private:
    std::vector<std::string>& log_;
};

// Saves three heads of which the middle one is invalid, then repairs that one and saves the same
// list again.
TEST_F(DeductTest, BatchSaveStoresAllOrNoneWithAReportLinePerHead) {
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Children()->NewSBZBItems();
    heads->AddSBZB(ChildrenHead(AddPayee("S1").get(), {{"张一", "110105201001010011"}}).get());
    // The empty child's name makes this head's only row fail its check.
    heads->AddSBZB(ChildrenHead(AddPayee("S2").get(), {{"", "110105201001010022"}}).get());
    heads->AddSBZB(ChildrenHead(AddPayee("S3").get(), {{"张三", "110105201001010033"}}).get());
    // The report gives each head's own result, so S1 and S3 read as saved, while the empty tables
    // below show that the batch was undone as a whole. The code 1000000 differs from the 1000002
    // of a database error.
    EXPECT_FALSE(Children()->SaveObjects(heads.get(), "", nullptr));
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorCode(), 1000000);
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(),
              "张S1[11010519800101S1]数据保存成功。\r\n"
              "张S2[11010519800101S2]数据保存失败：【明细行1】:[子女姓名]不能为空。\r\n\r\n"
              "张S3[11010519800101S3]数据保存成功。\r\n");
    // Heads and periods are both counted: undoing the heads alone would leave amounts without a
    // head.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_ZNJYZB"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_KCJEB"), "0");

    // The row is corrected inside the same list, so the second save also shows that the undone
    // attempt left the heads fit to be saved again.
    kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(heads->GetSBZB(1)->GetChildrenItems()->GetSBMXB(0))->SetZNXM("张二");
    EXPECT_TRUE(Children()->SaveObjects(heads.get(), "", nullptr))
        << Children()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_ZNJYZB"), "3");
}

TEST_F(DeductTest, AFailedPeriodWriteUndoesTheHeadAndReportsADatabaseError) {
    // Makes the write of the periods fail on data that is itself valid.
    Exec("DROP TABLE KWO_ZXFJKC_KCJEB");
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = ChildrenHead(AddPayee("F1").get(), {{"张一", "110105201001010011"}});
    EXPECT_FALSE(Children()->SaveObject(head.get(), "", nullptr, true));
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorCode(), 1000002);
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(), "执行数据库操作失败，请联系服务商。");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_ZNJYZB"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_ZNJYMXB"), "0");
    // The failed save must close its transaction too, or the next one would start inside it.
    EXPECT_FALSE(db_->InTransaction());
}

// Three stages with one list: nothing to declare, something to declare but no exchange, and
// finally an exchange that records the calls.
TEST_F(DeductTest, DeclareChoosesUnsentHeadsAndHandsThemToTheExchange) {
    auto headOf = [&](const std::string& id, int sbbz) {
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = ChildrenHead(AddPayee(id).get(), {{"张一", "110105201001010011"}});
        head->SetSBBZ(sbbz);
        return head;
    };
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> sent = Children()->NewSBZBItems();
    // Heads with SBBZ 1, 2 or 4 are not chosen for declaring, so the manager stops before it looks
    // for an exchange.
    for (int s : {1, 2, 4})
        sent->AddSBZB(headOf("D" + std::to_string(s), s).get());
    EXPECT_FALSE(Children()->Declare(sent.get(), nullptr));
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(), "未选择可报送的记录！");

    // D3 passes the filter. The message changes from no record to no exchange, which shows that
    // the choice of heads comes first.
    sent->AddSBZB(headOf("D3", 3).get());
    EXPECT_FALSE(Children()->Declare(sent.get(), nullptr));
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(),
              "专项附加扣除的报送组件未加载，暂不能报送、获取反馈或导出。");

    // Declared before the manager, the log is destroyed after it and so outlives an exchange the
    // manager may still hold.
    std::vector<std::string> log;
    kwo::SetZXFJKCExchangeFactory([&log](const std::string& kind, kwo::IKWO_ZXFJKC_Manager*) {
        log.push_back("made " + kind);
        return std::make_unique<RecordingExchange>(log);
    });
    // A manager of its own, made once the factory is set, and used for all three calls below.
    Ref<kwo::IKWO_ZXFJKC_Manager> manager(new kwo::TKWO_ZXFJKC_ZNJYManager);
    EXPECT_FALSE(manager->Declare(sent.get(), nullptr));
    EXPECT_EQ(manager->GetErrorInfo()->GetErrorMsg(), "bureau says no");
    // Feedback and export are not limited to unsent heads: the log shows 4 here, where declaring
    // passed on D3 alone.
    EXPECT_TRUE(manager->FeedBack(sent.get(), nullptr));
    EXPECT_TRUE(manager->ExportToExcel(sent.get(), "/tmp/out", nullptr));
    EXPECT_EQ(manager->GetErrorInfo()->GetErrorMsg(), "导出2人");
    // The factory refers to the local log, so it has to be removed before the test ends and
    // another test asks for an exchange.
    kwo::SetZXFJKCExchangeFactory(nullptr);
    // "made 0201" stands once before three calls: the manager creates its exchange on first use
    // and keeps it.
    EXPECT_EQ(log, (std::vector<std::string>{"made 0201", "declare D3 ", "feedback 4", "export /tmp/out"}));
}

// Changes the stored record id of one head behind the limit and then of one before it.
TEST_F(DeductTest, RecordIdsOfTheFirstFiftyHeadsAreChecked) {
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Children()->NewSBZBItems();
    for (int i = 1; i <= 60; ++i)
        heads->AddSBZB(
            ChildrenHead(AddPayee("V" + std::to_string(i)).get(), {{"张一", "110105201001010011"}}).get());
    ASSERT_TRUE(Children()->SaveObjects(heads.get(), "", nullptr));
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> valid;
    // V55 is the 55th of the list, past the checked fifty, so the changed id goes unnoticed and
    // all 60 heads count as valid.
    Exec("UPDATE KWO_ZXFJKC_ZNJYMXB SET WYID = 'foreign' WHERE NSRID = 'V55'");
    EXPECT_EQ(Children()->VerifyBeforeDeclare(heads.get(), valid, nullptr), 0)
        << Children()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(valid->GetCount(), 60);
    // V5 lies within the first fifty, and one foreign id there refuses the whole declaration, not
    // just that head.
    Exec("UPDATE KWO_ZXFJKC_ZNJYMXB SET WYID = 'foreign' WHERE NSRID = 'V5'");
    EXPECT_EQ(Children()->VerifyBeforeDeclare(heads.get(), valid, nullptr), -1);
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(), "数据非法修改，不能申报！");
}

TEST_F(DeductTest, ResidentCardNumbersAreCheckedForARealBirthDay) {
    // Digits 7 to 14 are the birth date. 29 February fails for 1900, no leap year, and passes for
    // 2000; month 13 and 31 April fail. 1 January 1700 is a real day but still refused. Ten digits
    // are too few, while the old form of 15 digits, with a two-digit year, is accepted.
    const std::vector<std::pair<std::string, int>> cases = {
        {"110105190002290011", -1}, {"110105200002290011", 0},  {"110105170001010011", -1},
        {"110105200013010011", -1}, {"110105200004310011", -1}, {"1101052000", -1},
        {"110105800101001", 0},
    };
    for (const auto& [number, result] : cases)
        EXPECT_EQ(Children()->VerifyZZHM("201", number), result) << number;
    // The rule holds for document type "201"; for "208" even a single letter passes.
    EXPECT_EQ(Children()->VerifyZZHM("208", "X"), 0);
}

// Two heads marked alike as sent part ways on deletion, because only one has a row that reached
// the bureau.
TEST_F(DeductTest, DeletingSentHeadsKeepsSentRowsUntilTheDeletionIsDeclared) {
    Ref<kwo::INsrItem> sentPayee = AddPayee("X1"), neverPayee = AddPayee("X2");
    Ref<kwo::IKWO_ZXFJKC_SBZB> sent = ChildrenHead(sentPayee.get(), {{"张一", "110105201001010011"}});
    Ref<kwo::IKWO_ZXFJKC_SBZB> unsentRows = ChildrenHead(neverPayee.get(), {{"张二", "110105201001010022"}});
    for (auto* head : {sent.get(), unsentRows.get()}) {
        head->SetSFYBS(1);
        head->SetSBBZ(2);
        ASSERT_TRUE(Children()->SaveObject(head, "", nullptr, true));
    }
    // Marks the row in the table only. The two heads were set up alike in memory, so the different
    // outcome comes from this stored state.
    Exec("UPDATE KWO_ZXFJKC_ZNJYMXB SET SBBZ = 2 WHERE NSRID = 'X1'");
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Children()->NewSBZBItems();
    heads->AddSBZB(sent.get());
    heads->AddSBZB(unsentRows.get());
    ASSERT_TRUE(Children()->DeleteObjects(heads.get(), nullptr)) << Children()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(), "删除成功，请及时【报送】和【获取反馈】。");
    // The sent row stays with CZZT 2 and its head returns to 0, so the deletion can still be
    // declared. The periods go at once and do not wait for that.
    EXPECT_EQ(Scalar("SELECT CZZT FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = 'X1'"), "2");
    EXPECT_EQ(Scalar("SELECT SBBZ FROM KWO_ZXFJKC_ZNJYZB WHERE NSRID = 'X1'"), "0");
    EXPECT_EQ(Periods("X1"), "");
    // The head whose rows never reached the bureau is gone, as an unsent head would be.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_ZNJYZB WHERE NSRID = 'X2'"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = 'X2'"), "0");
}

TEST_F(DeductTest, HeadListsFindByDocumentAndFilterByStatus) {
    Ref<kwo::INsrItem> payee = AddPayee("Q1");
    // Ends in a capital X, while the search below uses a small one: the case of the letter makes
    // no difference.
    payee->SetZZHM("11010519800101001X");
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Children()->NewSBZBItems();
    heads->AddSBZB(ChildrenHead(payee.get(), {}).get());
    Ref<kwo::IKWO_ZXFJKC_SBZB> invalid = ChildrenHead(AddPayee("Q2").get(), {});
    // SXBZ 1 puts this head under the status -1 of the query, apart from the ordinary one under 0.
    invalid->SetSXBZ(1);
    heads->AddSBZB(invalid.get());
    EXPECT_EQ(heads->IndexByZzlxZzhm("201", "11010519800101001x"), 0);

    Ref<kwo::IKWO_ZXFJKC_Query> query = Children()->NewQuery();
    EXPECT_EQ(heads->Query(query.get())->GetCount(), 2);
    // Switching off status 0 removes Q1 and leaves Q2; switching off -1 as well leaves nothing.
    // The flags add up until Reset.
    query->SetSBZTFlag(0, false);
    EXPECT_EQ(heads->Query(query.get())->GetSBZB(0)->GetNSRID(), "Q2");
    query->SetSBZTFlag(-1, false);
    EXPECT_EQ(heads->Query(query.get())->GetCount(), 0);
    query->Reset();
    // The trailing blank is part of the value: "201 " selects neither head, though Q1 was found
    // under "201".
    query->SetZZLX("201 ");
    EXPECT_EQ(heads->Query(query.get())->GetCount(), 0);
    try {
        query->GetSBZTFlag(5);
        // Reached only if the call returned normally; without this line a missing exception would
        // pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "获取报送状态异常：没有对应的报送状态！");
    }
}

// A set outside a list is refused and leaves the keys; a set inside keys the new entry.
TEST_F(DeductTest, HeadAndRowListsAnswerWhetherASetTookAndKeyTheNewEntry) {
    Ref<kwo::INsrItem> first = AddPayee("K1");
    Ref<kwo::INsrItem> second = AddPayee("K2");
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Children()->NewSBZBItems();
    heads->AddSBZB(ChildrenHead(first.get(), {{"张一", "110105201001010011"}}).get());
    Ref<kwo::IKWO_ZXFJKC_SBZB> other = ChildrenHead(second.get(), {{"张二", "110105201001010022"}});

    // Index 1 equals the count, and setting there does not append. The count and the old key must
    // be as before.
    EXPECT_FALSE(heads->SetSBZB(1, other.get()));
    EXPECT_FALSE(heads->SetSBZB(-1, other.get()));
    EXPECT_EQ(heads->GetCount(), 1);
    EXPECT_EQ(heads->IndexByZzlxZzhm(first->GetZZLX(), first->GetZZHM()), 0);
    EXPECT_TRUE(heads->SetSBZB(0, other.get()));
    // Replacing an entry must drop its old key as well, or a search by document would lead to the
    // wrong head.
    EXPECT_EQ(heads->IndexByZzlxZzhm(first->GetZZLX(), first->GetZZHM()), -1);
    EXPECT_EQ(heads->IndexByZzlxZzhm(second->GetZZLX(), second->GetZZHM()), 0);
    // Reading past the end gives an empty reference and throws nothing.
    EXPECT_FALSE(heads->GetSBZB(1));

    Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = heads->GetSBZB(0)->GetChildrenItems();
    Ref<kwo::IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(0);
    // The new id is set on a clone, so the row in the list keeps its own and W-NEW can be found
    // only once the set has succeeded.
    Ref<kwo::IKWO_ZXFJKC_SBMXB> moved = kwo::Query<kwo::IKWO_ZXFJKC_SBMXB>(row->Clone());
    ASSERT_TRUE(moved);
    moved->SetWYID("W-NEW");
    EXPECT_FALSE(rows->SetSBMXB(1, moved.get()));
    EXPECT_EQ(rows->IndexOfWYID("W-NEW"), -1);
    EXPECT_TRUE(rows->SetSBMXB(0, moved.get()));
    EXPECT_EQ(rows->IndexOfWYID("W-NEW"), 0);
    // The list holds the very object it was given, not a copy of it.
    EXPECT_EQ(rows->GetSBMXB(0).get(), moved.get());
    EXPECT_FALSE(rows->GetSBMXB(1));
}

}  // namespace
}  // namespace deduct_test

namespace deduct_test {
namespace {

// Many heads' rows read in one batch come from one statement once many heads were read one by one;
// they are the stored rows, and a write in between sends the next heads back to the table.
TEST_F(DeductTest, AnAbnormalPayeesRecordsAreLoadedApartAsInvalid) {
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Children()->NewSBZBItems();
    Ref<kwo::INsrItem> normal = AddPayee("N1"), left = AddPayee("N2");
    heads->AddSBZB(ChildrenHead(normal.get(), {{"子一", "110105201001011001"}}).get());
    heads->AddSBZB(ChildrenHead(left.get(), {{"子二", "110105201001011002"}}).get());
    ASSERT_TRUE(Children()->SaveObjects(heads.get(), "Verifyed=1", nullptr));
    // Set after the heads were stored: the split follows the payee's state at loading, not
    // something saved with the head.
    left->SetNSRZT(1);
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> loaded, invalid;
    // Fills two lists, the usable heads and those of abnormal payees; a head appears in one of
    // them only.
    ASSERT_TRUE(Children()->LoadData("2019", loaded, invalid, nullptr));
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetSBZB(0)->GetNSRID(), "N1");
    ASSERT_EQ(invalid->GetCount(), 1);
    EXPECT_EQ(invalid->GetSBZB(0)->GetNSRID(), "N2");
}

TEST_F(DeductTest, RowsHeldInAReadOnlySpanAreTheStoredOnesAndAChangeAfterItIsSeen) {
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Children()->NewSBZBItems();
    // With 66 heads read inside the span, the last two come from the read of the whole table, and
    // the rows of the remaining four are already held when the change is made.
    const int count = 70, inSpan = 66;  // the batch reads all rows at once from the 65th head on
    for (int i = 0; i < count; ++i) {
        const std::string id = "R" + std::to_string(i);
        heads->AddSBZB(
            ChildrenHead(AddPayee(id).get(), {{"子" + id, "11010520100101" + std::to_string(3000 + i)}})
                .get());
    }
    ASSERT_TRUE(Children()->SaveObjects(heads.get(), "Verifyed=1", nullptr));
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> loaded, invalid;
    ASSERT_TRUE(Children()->LoadData("2019", loaded, invalid, nullptr));
    ASSERT_EQ(loaded->GetCount(), count);
    // Gives the child's name, or the number of rows when it is not one, so that a failed
    // comparison shows what was loaded instead.
    auto name = [](kwo::IKWO_ZXFJKC_SBZB* head) {
        Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        return rows->GetCount() == 1 ? kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(rows->GetSBMXB(0))->GetZNXM()
                                     : std::to_string(rows->GetCount()) + " rows";
    };
    // Opened outside the span and living longer, so the batch still holds rows after the span has
    // closed.
    kwo::ZXFJKCBatch batch;
    {
        kwo::ZXFJKCReadOnlySpan span;
        for (int i = 0; i < inSpan; ++i) {
            Ref<kwo::IKWO_ZXFJKC_SBZB> head = loaded->GetSBZB(i);
            ASSERT_TRUE(head->LoadChildItems());
            EXPECT_EQ(name(head.get()), "子" + head->GetNSRID());
        }
    }
    // The span is closed: the rows still held are checked against the change, and read again.
    Exec("UPDATE KWO_ZXFJKC_ZNJYMXB SET ZNXM = '新' || ZNXM");
    // These heads must show the new names: rows held from before the write must not be given out.
    for (int i = inSpan; i < count; ++i) {
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = loaded->GetSBZB(i);
        ASSERT_TRUE(head->LoadChildItems());
        EXPECT_EQ(name(head.get()), "新子" + head->GetNSRID());
    }
}

TEST_F(DeductTest, RowsOfManyHeadsReadInOneBatchAreTheStoredOnes) {
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Children()->NewSBZBItems();
    // Enough heads to pass the point where the batch turns to one read of the table, with some
    // left to follow the change made after index 70.
    const int count = 79;
    for (int i = 0; i < count; ++i) {
        const std::string id = "B" + std::to_string(i);
        heads->AddSBZB(
            ChildrenHead(AddPayee(id).get(), {{"子" + id, "11010520100101" + std::to_string(1000 + i)},
                                              {"女" + id, "11010520100101" + std::to_string(2000 + i)}})
                .get());
    }
    // One payee without rows of the year: its head reads none from what the batch holds.
    Exec("INSERT INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND) VALUES (7, 'E1', '2019')");
    AddPayee("E1");
    ASSERT_TRUE(Children()->SaveObjects(heads.get(), "Verifyed=1", nullptr));

    Ref<kwo::IKWO_ZXFJKC_SBZBItems> loaded, invalid;
    ASSERT_TRUE(Children()->LoadData("2019", loaded, invalid, nullptr));
    ASSERT_EQ(loaded->GetCount(), count + 1);
    // Joins names and years in row order, so a missing, foreign, repeated or misplaced row changes
    // the text.
    auto names = [](kwo::IKWO_ZXFJKC_SBZB* head) {
        std::string text;
        Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        for (int r = 0; r < rows->GetCount(); ++r)
            text += kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(rows->GetSBMXB(r))->GetZNXM() + "/" +
                    rows->GetSBMXB(r)->GetBSND() + " ";
        return text;
    };
    kwo::ZXFJKCBatch batch;
    for (int i = 0; i < loaded->GetCount(); ++i) {
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = loaded->GetSBZB(i);
        ASSERT_TRUE(head->LoadChildItems());
        // The update runs after head 70 has been compared, so heads from 71 on are expected with
        // the new mark and the earlier ones without it.
        const std::string id = head->GetNSRID(), mark = i > 70 ? "新" : "";
        EXPECT_EQ(names(head.get()),
                  id == "E1" ? "" : mark + "子" + id + "/2019 " + mark + "女" + id + "/2019 ")
            << id;
        // A head read again while the batch holds the rows reads them again.
        if (i == 68) {
            // Index 68 is past the 65th head, so this second load is made while the rows are held;
            // it must neither lose nor double them.
            const std::string first = names(head.get());
            ASSERT_TRUE(head->LoadChildItems());
            EXPECT_EQ(names(head.get()), first) << id;
        }
        // Then the rows change: the heads after it see the change.
        if (i == 70)
            Exec("UPDATE KWO_ZXFJKC_ZNJYMXB SET ZNXM = '新' || ZNXM");
    }
    // Asked again, a head reads its rows again, and after a deletion none.
    Ref<kwo::IKWO_ZXFJKC_SBZB> again = loaded->GetSBZB(loaded->GetCount() - 1);
    ASSERT_TRUE(again->LoadChildItems());
    // The test does not presume where E1 is loaded, so the last head may be the one without rows.
    EXPECT_EQ(again->GetChildrenItems()->GetCount(), again->GetNSRID() == "E1" ? 0 : 2);
    // Still within the batch, the deletion must be noticed too: the next load gives an empty list,
    // not the rows held.
    Exec("DELETE FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = '" + again->GetNSRID() + "'");
    ASSERT_TRUE(again->LoadChildItems());
    EXPECT_EQ(again->GetChildrenItems()->GetCount(), 0);
}

}  // namespace
}  // namespace deduct_test
