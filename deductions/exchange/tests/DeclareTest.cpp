// Declaring the deductions the agent entered (J111) and applying the feedback (J112), over the local
// bureau peer: requests and envelopes, the flags of heads and rows, a refused and an unanswered post,
// and the feedback per kind with its stops.

#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/exchange/testing/ExchangeFixture.h"
#include "outside/ravelin/ArchiveEntry.h"
#include "transport/NetUtils.h"

namespace exchange_test {

namespace {

using Verdict = kwo::localbureau::DeductionDesk::DeclareVerdict;

// Sets the state and the reason only and leaves the record text at its default; AsItStands
// supplies the record itself.
Verdict Says(const std::string& clzt, const std::string& cljgms = "") {
    Verdict v;
    v.clzt = clzt;
    v.cljgms = cljgms;
    return v;
}

// The peer is given this record as text, so a test can answer under a wrong number or with fewer
// children than were sent.
Verdict AsItStands(const json& record) {
    Verdict v;
    v.record = record.dump();
    return v;
}

// The parts must form a real date, as the result is dereferenced unchecked.
kwo::DateTime D(int y, int m, int d) {
    return *kwo::DateTime::FromParts(y, m, d);
}

}  // namespace

class DeclareTest : public ExchangeTest {
  protected:
    kwo::IKWO_ZXFJKC_ZNJYManager* Children() { return kwo::GetKWO_ZXFJKC_ZNJYManager(); }

    // A children's head saved as the editor saves it, with one child per name.
    Ref<kwo::IKWO_ZXFJKC_SBZB> SavedChild(const std::string& nsrid, const std::vector<std::string>& names) {
        // Goes through the manager rather than SQL, so the head passes the same save path as an
        // edited one. The payee is created here too, so an nsrid is used once per test.
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = Children()->NewSBZB();
        head->SetNsr(AddPayee(nsrid).get());
        head->SetBSND("2019");
        int n = 0;
        for (const std::string& name : names) {
            EXPECT_TRUE(head->AddChildItem());
            Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
            // AddChildItem returns only success, so the new row is fetched as the last of the
            // list.
            Ref<kwo::IKWO_ZXFJKC_ZNJYMXB> row =
                kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(rows->GetSBMXB(rows->GetCount() - 1));
            row->SetBSND("2019");
            row->SetZNXM(name);
            row->SetZNZZLX("201");
            // Seventeen fixed digits and a counter from 1 make an 18-digit number: the first child
            // gets 110105201001010011, which feedback records can name. More than nine children
            // would make it longer.
            row->SetZNZZHM("11010520100101001" + std::to_string(++n));
            row->SetZNCSNY(D(2010, 1, 1));
            row->SetZNGJDQ("156");
            row->SetSJYJD("20");
            row->SetSJYRQQ(D(2016, 9, 1));
            row->SetJDGJDQ("156");
            row->SetJDXX("实验小学");
            row->SetFPBL(*kwo::Amount::Parse("50"));
            row->SetCJLY("1");
            // Called once the row is filled and before the save, because the validity dates are
            // not set by hand here.
            Children()->CalcMXItemKCYXQQZ("2019", row.get());
        }
        EXPECT_TRUE(Children()->SaveObject(head.get(), "", nullptr, true))
            << Children()->GetErrorInfo()->GetErrorMsg();
        return head;
    }
    std::string HeadState(const std::string& table, const std::string& nsrid) {
        // Gives "SBBZ|FKXX", such as "3|reason". A null reason reads as empty; without IFNULL it
        // would turn the whole text null.
        return Scalar("SELECT SBBZ || '|' || IFNULL(FKXX, '') FROM " + table + " WHERE NSRID = '" + nsrid +
                      "'");
    }
    std::vector<std::string> RowFlags(const std::string& table, const std::string& nsrid) {
        // One "SBBZ/CZZT" per row, sorted by WYID so that the expected lists do not depend on
        // storage order. "1/2" would be a deletion that waits for feedback.
        std::vector<std::string> flags;
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        q->SetSQL("SELECT SBBZ, CZZT FROM " + table + " WHERE NSRID = :N ORDER BY WYID");
        q->GetParams()->ParamByName("N")->SetAsString(nsrid);
        EXPECT_TRUE(q->Open());
        for (; !q->IsEof(); q->Next())
            flags.push_back(q->GetFields()->FieldByName("SBBZ")->AsString() + "/" +
                            q->GetFields()->FieldByName("CZZT")->AsString());
        return flags;
    }
    // The person objects a business message carried.
    static json Persons(const std::string& envelopeText) {
        // Unpacks three layers: the envelope's JSON, the base64 text in the first mxlb entry, and
        // the archive entry inside it, whose content is a JSON array of persons.
        const json envelope = json::parse(envelopeText);
        const kwo::ArchiveEntry entry = kwo::ReadArchiveEntry(
            kwo::DecodeBase64(envelope["mxlb"][0]["data"].get<std::string>()), "", 1 << 24);
        return json::parse(entry.content);
    }
};

// 12000 heads split into requests of 5000, 5000 and 2000. At 50 persons an envelope that makes
// 100, 100 and 40 envelopes.
TEST_F(DeclareTest, HeadsGoOutFiveThousandARequestAndFiftyAnEnvelope) {
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = StoredChildren(12000);
    ASSERT_TRUE(Children()->Declare(heads.get(), nullptr)) << Children()->GetErrorInfo()->GetErrorMsg();
    std::vector<std::string> counts;
    for (const auto& d : peer_->Deductions().Declarations())
        counts.push_back(d.bcbsrys + "/" + d.bsryzs + "/" + std::to_string(d.envelopes.size()));
    // Each text is persons in the request, the request's second count, and its envelopes.
    EXPECT_EQ(counts, (std::vector<std::string>{"5000/5000/100", "5000/5000/100", "2000/2000/40"}));
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYZB", "SBBZ = 1"), 12000);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB", "SBBZ = 1"), 12000);
    // Each request under its own serial, every head of it under that one.
    const auto declarations = peer_->Deductions().Declarations();
    // The last request holds the remaining 2000 heads, so its serial must be found on exactly that
    // many.
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYZB", "YBLSH = '" + declarations[2].yblsh + "'"), 2000);
}

TEST_F(DeclareTest, EnvelopesCarryTheRecordsInTheirOrder) {
    // 120 heads fit one request and fill envelopes of 50, 50 and 20. They were loaded before the
    // updates below, so Declare has to take the rows' state from the database, not from this list.
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = StoredChildren(120);
    // The first payee's child was sent and is unchanged, a second one changed since; neither is new.
    Exec("UPDATE KWO_ZXFJKC_ZNJYMXB SET SBBZ = 2, CZZT = 0, CJXH = 'C1' WHERE NSRID = '00001'");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, BSND, WYID, SBBZ, CZZT, CJLY, CJXH, ZNXM, ZNZZLX) "
        "VALUES "
        "(7, '00001', '2019', 'W00001b', 2, 1, '1', 'C2', '小二', '201')");
    // The second payee's child was sent before and is now marked deleted, so it must go out as a
    // deletion.
    Exec("UPDATE KWO_ZXFJKC_ZNJYMXB SET SBBZ = 2, CZZT = 2, CJXH = 'C3' WHERE NSRID = '00002'");
    ASSERT_TRUE(Children()->Declare(heads.get(), nullptr)) << Children()->GetErrorInfo()->GetErrorMsg();
    const auto declarations = peer_->Deductions().Declarations();
    ASSERT_EQ(declarations.size(), 1u);
    const auto& d = declarations[0];
    EXPECT_EQ(d.bcbsrys, "120");
    EXPECT_EQ(d.bsryzs, "120");
    EXPECT_EQ(d.djxh, kDjxh);
    ASSERT_EQ(d.envelopes.size(), 3u);
    std::vector<size_t> sizes;
    // The envelope number counts from 1 and is a text, not a number.
    for (size_t i = 0; i < 3; ++i) {
        const json envelope = json::parse(d.envelopes[i]);
        EXPECT_EQ(envelope["xh"], std::to_string(i + 1));
        sizes.push_back(Persons(d.envelopes[i]).size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{50, 50, 20}));
    // The declaration form: its keys in the bureau's order, dated at midnight, under the batch's WYSBH.
    const std::string wysbh = Scalar("SELECT WYSBH FROM KWO_ZXFJKC_ZNJYZB WHERE NSRID = '00003'");
    const std::string today = kwo::DateTime::Now().DateText();
    // Compared as text, because parsing into nlohmann's default json sorts the keys and would lose
    // the order being checked.
    EXPECT_EQ(d.envelopes[0].substr(0, d.envelopes[0].find("\"data\"")),
              "{\"xh\":\"1\",\"mxlb\":[{\"kjywrlbDm\":\"1\",\"kjywrdah\":\"DJ007\",\"jylsh\":\"" + wysbh +
                  "\",\"slswjgDm\":\"\",\"zgswjgDm\":\"\",\"jysj\":\"" + today + " 00:00:00\",");
    // The change code follows the row: C2 was changed and goes as "1", the deleted child of 00002
    // as "2", and the untouched new child of 00003 as "0".
    const json first = Persons(d.envelopes[0]);
    EXPECT_EQ(first[0]["zrrdah"], "DA00001");
    ASSERT_EQ(first[0]["sbZxfjkcZnjyfyDTOS"].size(), 1u);  // the confirmed child stays home
    EXPECT_EQ(first[0]["sbZxfjkcZnjyfyDTOS"][0]["cjxh"], "C2");
    EXPECT_EQ(first[0]["sbZxfjkcZnjyfyDTOS"][0]["mxbglxDm"], "1");
    EXPECT_EQ(first[1]["sbZxfjkcZnjyfyDTOS"][0]["mxbglxDm"], "2");
    EXPECT_EQ(first[2]["sbZxfjkcZnjyfyDTOS"][0]["mxbglxDm"], "0");
    EXPECT_EQ(first[2]["sbZxfjkcZnjyfyDTOS"][0]["sfzjlxDm"], "201");
    // The confirmed row keeps 2/0, while the changed one moves to 1/1: sending resets SBBZ to
    // waiting but leaves CZZT as it was. The head waits as a whole.
    EXPECT_EQ(RowFlags("KWO_ZXFJKC_ZNJYMXB", "00001"), (std::vector<std::string>{"2/0", "1/1"}));
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "00001"), "1|");
}

// One payee has a head in three kinds, written by SQL so that each row starts with chosen flags.
TEST_F(DeclareTest, LoanAndRentSendTheChangeAsANumberAndAllCoSupportersWait) {
    AddPayee("L1");
    Exec("INSERT INTO KWO_ZXFJKC_ZFDKZCZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, 'L1', '2019', 0)");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZFDKZCMXB (KJYWRID, NSRID, BSND, WYID, SBBZ, CZZT, CJLY, CJXH, FWZLDZ_QX) "
        "VALUES "
        "(7, 'L1', '2019', 'WL1', 2, 1, '1', 'CL', '110105')");
    Exec("INSERT INTO KWO_ZXFJKC_ZFZJZCZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, 'L1', '2019', 0)");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZFZJZCMXB (KJYWRID, NSRID, BSND, WYID, SBBZ, CZZT, CJLY, ZLRQQ, ZLRQZ) "
        "VALUES "
        "(7, 'L1', '2019', 'WR1', 0, 0, '1', '2019-01-01', '2019-12-31')");
    Exec(
        "INSERT INTO KWO_ZXFJKC_SYLRZB (KJYWRID, NSRID, BSND, SBBZ, SFDSZN) VALUES (7, 'L1', '2019', 0, "
        "'20')");
    Exec(
        "INSERT INTO KWO_ZXFJKC_SYLRMXB (KJYWRID, NSRID, BSND, WYID, SBBZ, CZZT, CJLY, XM) VALUES "
        "(7, 'L1', '2019', 'WS1', 2, 0, '1', '王母')");
    // Dropping the leading parenthesis lets the agent, payee and year go in front, so the first
    // becomes (7, 'L1', '2019', 'WG1', 2, 0, '王兄'). WG1 starts as confirmed and WG2 as new.
    for (const char* s : {"('WG1', 2, 0, '王兄')", "('WG2', 0, 0, '王姐')"})
        Exec(std::string(
                 "INSERT INTO KWO_ZXFJKC_SYLRFB (KJYWRID, NSRID, BSND, WYID, SBBZ, CZZT, XM) VALUES ") +
             "(7, 'L1', '2019', " + std::string(s).substr(1));
    // The order matters: the checks below take declaration 0 as the loan, 1 as the rent and 2 as
    // the elderly support.
    for (kwo::IKWO_ZXFJKC_Manager* manager : std::vector<kwo::IKWO_ZXFJKC_Manager*>{
             kwo::GetKWO_ZXFJKC_ZFDKZCManager(), kwo::GetKWO_ZXFJKC_ZFZJZCManager(),
             kwo::GetKWO_ZXFJKC_SYLRManager()})
        ASSERT_TRUE(manager->Declare(Load(manager).get(), nullptr)) << manager->GetErrorInfo()->GetErrorMsg();
    const auto d = peer_->Deductions().Declarations();
    ASSERT_EQ(d.size(), 3u);
    const json loan = Persons(d[0].envelopes[0])[0]["sbZxfjkcFcxxDTOS"][0];
    // Compared with a number on purpose: to nlohmann 1 and "1" are unequal, and the children's
    // records carry the text form.
    EXPECT_EQ(loan["mxbglxDm"], 1);
    EXPECT_EQ(loan["fwszdDm"], "110105");
    EXPECT_EQ(loan["kcyxqq"], "2019-01-01");  // no loan filled: the year's bounds
    EXPECT_EQ(loan["kcyxqz"], "2019-12-31");
    EXPECT_EQ(Persons(d[0].envelopes[0])[0]["sfypo"], "N");
    EXPECT_EQ(Persons(d[1].envelopes[0])[0]["sbZxfjkcZfzjfyDTOS"][0]["mxbglxDm"], 0);
    // The elderly head's only person is confirmed: nothing of it goes, but every co-supporter waits.
    EXPECT_TRUE(Persons(d[2].envelopes[0])[0]["sbZxfjkcSylrxxDTOS"].empty());
    // WG1 was confirmed before and still goes back to waiting, unlike the parent's row, which
    // stays at 2/0.
    EXPECT_EQ(RowFlags("KWO_ZXFJKC_SYLRFB", "L1"), (std::vector<std::string>{"1/0", "1/0"}));
    EXPECT_EQ(RowFlags("KWO_ZXFJKC_SYLRMXB", "L1"), (std::vector<std::string>{"2/0"}));
    EXPECT_EQ(RowFlags("KWO_ZXFJKC_ZFDKZCMXB", "L1"), (std::vector<std::string>{"1/1"}));
}

// The batch is marked and given its serial before the post. A refusal must therefore put the old
// values back, while a missing answer must leave the new ones.
TEST_F(DeclareTest, ARefusedPostRestoresTheBatchAndAnUnansweredOneWaits) {
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = StoredChildren(3);
    // The second head starts with a failed state and old serials, so a restore that merely reset
    // heads to 0 would be noticed. The list is loaded again to carry these values.
    Exec("UPDATE KWO_ZXFJKC_ZNJYZB SET SBBZ = 3, YBLSH = 'OLD', WYSBH = 'OLDW' WHERE NSRID = '00002'");
    heads = Load(Children());
    peer_->Deductions().RefuseDeclaration("J111-09", "报送数据校验不通过");
    EXPECT_FALSE(Children()->Declare(heads.get(), nullptr));
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(), "报送数据校验不通过");
    // State 3, serial OLD and WYSBH OLDW run together, which shows that the three came back as
    // they were.
    EXPECT_EQ(Scalar("SELECT SBBZ || YBLSH || WYSBH FROM KWO_ZXFJKC_ZNJYZB WHERE NSRID = '00002'"),
              "3OLDOLDW");
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "00001"), "0|");
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB", "SBBZ = 0"), 3);

    // Without an answer the bureau may hold the request: the heads wait for its feedback.
    peer_.reset();
    // With the peer gone the post gets no answer. Declare reports failure, yet the heads stay
    // marked as sent.
    EXPECT_FALSE(Children()->Declare(Load(Children()).get(), nullptr));
    EXPECT_FALSE(Children()->GetErrorInfo()->GetErrorMsg().empty());
    // The new serial is kept in place of OLD, because later feedback is asked for by that serial.
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYZB", "SBBZ = 1 AND YBLSH <> 'OLD'"), 3);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB", "SBBZ = 1"), 3);
}

// Four children's heads go out in one declaration, and each then gets a different kind of answer.
// The second half repeats this for the rent, the loan and the elderly support.
TEST_F(DeclareTest, FeedbackPerKind) {
    // The first payee has two children so that the answer can confirm one and leave out the other.
    SavedChild("A1", {"小甲", "小乙"});
    SavedChild("A2", {"小丙"});
    SavedChild("A3", {"小丁"});
    SavedChild("A4", {"小戊"});
    ASSERT_TRUE(Children()->Declare(Load(Children()).get(), nullptr))
        << Children()->GetErrorInfo()->GetErrorMsg();
    // A1 accepted with one of its two children; A2 refused with quotes in the reason; A3 answered
    // under a number nobody has; A4's state comes with a blank before it.
    peer_->Deductions().SetDeclareVerdict(
        "DAA1", AsItStands({{"zrrdah", "DAA1"},
                            {"clzt", "SUCCESS"},
                            {"cljgms", ""},
                            {"sbZxfjkcZnjyfyDTOS", json::array({{{"sfzjlxDm", "201"},
                                                                 {"sfzjhm", "110105201001010011"},
                                                                 {"xm", "小甲"},
                                                                 {"gjhdqszDm", "156"},
                                                                 {"sjyjdDm", "20"},
                                                                 {"cjxh", "CJ-1"},
                                                                 {"cjlsh", "LS-1"},
                                                                 {"cjrq", Ms(2019, 3, 5)}}})}}));
    // The quotes must reach the table unchanged, which text pasted into an SQL literal would not
    // manage.
    peer_->Deductions().SetDeclareVerdict("DAA2", Says("FAIL", "子女'证件'有误"));
    peer_->Deductions().SetDeclareVerdict("DAA3", AsItStands({{"zrrdah", "DA-NOBODY"}, {"clzt", "SUCCESS"}}));
    peer_->Deductions().SetDeclareVerdict("DAA4", Says(" SUCCESS"));
    // The heads are loaded again after Declare, so that the list carries the serial and the
    // waiting state written by it.
    ASSERT_TRUE(Children()->FeedBack(Load(Children()).get(), nullptr))
        << Children()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "A1"), "2|");
    EXPECT_EQ(RowFlags("KWO_ZXFJKC_ZNJYMXB", "A1"), (std::vector<std::string>{"2/0"}));  // the other is gone
    // The accepted row is matched to the child in the answer and takes over its cjxh and cjlsh.
    EXPECT_EQ(Scalar("SELECT CJXH || '|' || CJYBLSH FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = 'A1'"),
              "CJ-1|LS-1");
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "A2"), "3|子女'证件'有误");
    // A head without an answer of its own fails with a fixed message instead of waiting on; the
    // record for DA-NOBODY changes nothing here.
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "A3"), "3|无反馈信息。");
    EXPECT_EQ(RowFlags("KWO_ZXFJKC_ZNJYMXB", "A3"), (std::vector<std::string>{"3/0"}));
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "A4"), "2|");  // trimmed for this kind

    // A rent head whose only row was a deletion, accepted without records: gone; a housing-loan head
    // accepted without records: gone with its row. An elderly state with a blank before it is no
    // success for that kind.
    AddPayee("R1");
    // A new loan row, never sent before. Its removal after an acceptance that lists no records
    // shows that the bureau's list decides which rows stay.
    Exec("INSERT INTO KWO_ZXFJKC_ZFDKZCZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, 'R1', '2019', 0)");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZFDKZCMXB (KJYWRID, NSRID, BSND, WYID, SBBZ, CZZT, CJLY) VALUES "
        "(7, 'R1', '2019', 'WL', 0, 0, '1')");
    // Accepted, but the answer lists no records for this person. The verdict applies to R1's loan
    // and rent alike.
    Verdict nothingHeld = Says("SUCCESS");
    nothingHeld.holdsRecords = false;
    peer_->Deductions().SetDeclareVerdict("DAR1", nothingHeld);
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZFZJZCZB (KJYWRID, NSRID, BSND, SBBZ, SFYBS) VALUES (7, 'R1', '2019', 0, 1)");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZFZJZCMXB (KJYWRID, NSRID, BSND, WYID, SBBZ, CZZT, CJLY, CJXH) VALUES "
        "(7, 'R1', '2019', 'WR', 0, 2, '1', 'CR')");
    // The elderly head is saved through its manager, with a full parent row.
    kwo::IKWO_ZXFJKC_SYLRManager* elderly = kwo::GetKWO_ZXFJKC_SYLRManager();
    Ref<kwo::IKWO_ZXFJKC_SYLRZB> parent = kwo::Query<kwo::IKWO_ZXFJKC_SYLRZB>(elderly->NewSBZB());
    parent->SetNsr(AddPayee("S1").get());
    parent->SetBSND("2019");
    parent->SetSFDSZN("20");
    parent->SetFTFS("1");
    parent->SetBNDYKCJE(*kwo::Amount::Parse("1000"));
    ASSERT_TRUE(parent->AddChildItem());
    Ref<kwo::IKWO_ZXFJKC_SYLRMXB> mother =
        kwo::Query<kwo::IKWO_ZXFJKC_SYLRMXB>(parent->GetChildrenItems()->GetSBMXB(0));
    mother->SetBSND("2019");
    mother->SetXM("王母");
    mother->SetZZLX("201");
    mother->SetZZHM("110105195003010016");
    mother->SetGJDQ("156");
    mother->SetYNSRGX("1");
    mother->SetCSRQ(D(1950, 3, 1));
    mother->SetKCYXQQ(D(2019, 1, 1));
    mother->SetKCYXQZ(D(2019, 12, 31));
    mother->SetCJLY("1");
    ASSERT_TRUE(elderly->SaveObject(parent.get(), "", nullptr, true))
        << elderly->GetErrorInfo()->GetErrorMsg();
    // The state differs from a success only by the leading blank. The children's kind trims it,
    // this one does not, so the head must end as failed with the given reason.
    peer_->Deductions().SetDeclareVerdict("DAS1", Says(" SUCCESS", "状态有误"));
    // Each kind is declared and answered before the next starts, with a new Load in between
    // because Declare changes the flags and the serial.
    for (kwo::IKWO_ZXFJKC_Manager* manager : std::vector<kwo::IKWO_ZXFJKC_Manager*>{
             kwo::GetKWO_ZXFJKC_ZFZJZCManager(), kwo::GetKWO_ZXFJKC_ZFDKZCManager(), elderly}) {
        ASSERT_TRUE(manager->Declare(Load(manager).get(), nullptr)) << manager->GetErrorInfo()->GetErrorMsg();
        ASSERT_TRUE(manager->FeedBack(Load(manager).get(), nullptr))
            << manager->GetErrorInfo()->GetErrorMsg();
    }
    // Heads and rows go together: a head left without rows is removed, not kept as an empty one.
    EXPECT_EQ(Count("KWO_ZXFJKC_ZFZJZCZB"), 0);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZFZJZCMXB"), 0);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZFDKZCZB"), 0);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZFDKZCMXB"), 0);
    EXPECT_EQ(HeadState("KWO_ZXFJKC_SYLRZB", "S1"), "3|状态有误");
}

// The bureau's answer is recorded for a head that fails the local checks by now (its child's name
// lost after it was sent): the answer is the bureau's, whatever the checks say.
TEST_F(DeclareTest, FeedbackIsRecordedForAHeadThatFailsTheLocalChecks) {
    SavedChild("A1", {"小甲"});
    ASSERT_TRUE(Children()->Declare(Load(Children()).get(), nullptr))
        << Children()->GetErrorInfo()->GetErrorMsg();
    // The name is emptied after the declaration, so the row was complete when it was sent and is
    // incomplete when the answer arrives.
    Exec("UPDATE KWO_ZXFJKC_ZNJYMXB SET ZNXM = '' WHERE NSRID = 'A1'");
    peer_->Deductions().SetDeclareVerdict("DAA1", Says("FAIL", "子女信息有误"));
    ASSERT_TRUE(Children()->FeedBack(Load(Children()).get(), nullptr))
        << Children()->GetErrorInfo()->GetErrorMsg();
    // The reason is the bureau's text, not a message from the local checks.
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "A1"), "3|子女信息有误");
}

// FeedBack asks serial by serial in the order of the list and stops at the first one without a
// usable answer. What was recorded before the stop remains, and the later heads are not asked
// about.
TEST_F(DeclareTest, FeedbackStopsWhereTheBureauIsNotReady) {
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> none = Children()->NewSBZBItems();
    // An empty list is refused with a message of its own and does not count as success.
    EXPECT_FALSE(Children()->FeedBack(none.get(), nullptr));
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(), "没有需要获取反馈的数据。");
    // Three declarations, three serials, asked in this order.
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> all = Children()->NewSBZBItems();
    for (const char* id : {"B1", "B2", "B3"}) {
        // Each head is declared in a list of its own, because heads sent together would share one
        // serial. The same objects are then gathered in the common list for FeedBack.
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = SavedChild(id, {std::string("小") + id});
        Ref<kwo::IKWO_ZXFJKC_SBZBItems> one = Children()->NewSBZBItems();
        one->AddSBZB(head.get());
        ASSERT_TRUE(Children()->Declare(one.get(), nullptr)) << Children()->GetErrorInfo()->GetErrorMsg();
        all->AddSBZB(head.get());
    }
    const auto d = peer_->Deductions().Declarations();
    ASSERT_EQ(d.size(), 3u);
    // Only the second serial is not ready, and only for one request.
    peer_->Deductions().SetFeedbackWaits(d[1].yblsh, 1);
    EXPECT_FALSE(Children()->FeedBack(all.get(), nullptr));
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(), "申报信息正在处理中，请稍后获取反馈");
    // B1 was settled before the stop. B2 and B3 still wait, B2 because its answer is pending and
    // B3 because it was never reached.
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "B1"), "2|");
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "B2"), "1|");
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "B3"), "1|");

    // B1 is settled, so it leaves the list and B2 becomes the first to be asked about.
    all->Delete(0);
    // An answer without data is an error, but it says nothing about the heads, so B2 stays waiting
    // and can be asked about again.
    peer_->Deductions().SetFeedbackNullData(true);
    EXPECT_FALSE(Children()->FeedBack(all.get(), nullptr));
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(), "没有反馈报文");
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "B2"), "1|");

    // A serial the bureau never took: its heads fail, and only this agent's of that year.
    peer_->Deductions().SetFeedbackNullData(false);
    // The serial is changed both in the table and in the loaded head: one is what the failure is
    // written against, the other what the bureau is asked for.
    Exec("UPDATE KWO_ZXFJKC_ZNJYZB SET YBLSH = 'LOST' WHERE NSRID = 'B2'");
    all->GetSBZB(0)->SetYBLSH("LOST");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, SBBZ, YBLSH) VALUES (8, 'B2', '2019', 1, "
        "'LOST')");
    // Unlike the earlier stops this one is final for B2, since a serial the bureau does not know
    // will not get an answer later.
    EXPECT_FALSE(Children()->FeedBack(all.get(), nullptr));
    EXPECT_EQ(Children()->GetErrorInfo()->GetErrorMsg(), "申报流水号不存在");
    // State and message run together: 3 for failed, then the bureau's reason.
    EXPECT_EQ(Scalar("SELECT SBBZ || FKXX FROM KWO_ZXFJKC_ZNJYZB WHERE KJYWRID = 7 AND NSRID = 'B2'"),
              "3申报流水号不存在");
    // Agent 8 has the same payee id, year and serial, so only the agent's number keeps its head
    // out of the update.
    EXPECT_EQ(Scalar("SELECT SBBZ FROM KWO_ZXFJKC_ZNJYZB WHERE KJYWRID = 8"), "1");
    // The stop at B2 again leaves B3 unasked and waiting, although its own serial is known.
    EXPECT_EQ(HeadState("KWO_ZXFJKC_ZNJYZB", "B3"), "1|");
}

}  // namespace exchange_test
