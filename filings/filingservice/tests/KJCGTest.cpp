// The technology-achievement conversion filings in the agent's database and at the bureau peer: the
// equity-reward filing with both row lists, the cash-reward filing with its blank row and totals, the
// declared state that freezes a record, and each family sent and followed up over HTTPS.

#include <fstream>
#include <map>
#include <sstream>

#include "FilingFixture.h"
#include "filings/filingservice/KJCGManagers.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/ExcelServiceIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace filing_test {
namespace {

using kwo::localbureau::FilingAnswer;

// Takes the two conversion-filing managers through check, save, load, export, send and feedback.
// Equity and Cash build complete records that are not yet stored; the tests hand them to a
// manager, then judge the result by its return code, its error record, a fresh load or plain SQL.
// The managers share the base fixture's database, payee list and bureau peer. Order matters: rows
// take the filing's WYID before the save, the peer's answer is set under that same WYID before the
// send, and feedback is asked on the list that Declare has already trimmed.
class KJCGTest : public FilingTest {
  protected:
    void SetUp() override {
        // The base runs first because the managers are made on top of the database and services it
        // prepares; TearDown goes the opposite way.
        FilingTest::SetUp();
        equity_ = Ref<kwo::IKWO_YHBA_KJCGBAManager>(new kwo::TKWO_YHBA_KJCGBAManager);
        cash_ = Ref<kwo::IKWO_YHBA_KJCGZHXJJLBAManager>(new kwo::TKWO_YHBA_KJCGZHXJJLBAManager);
    }
    void TearDown() override {
        // Drops the fixture's references while the services still stand, before the base takes
        // them down.
        equity_ = nullptr;
        cash_ = nullptr;
        FilingTest::TearDown();
    }

    // An equity-reward filing that passes its check: one recipient per payee, one achievement.
    Ref<kwo::IKWO_YHBA_KJCGBASBInfo> Equity(const std::vector<Ref<kwo::INsrItem>>& payees) {
        Ref<kwo::IKWO_YHBA_KJCGBASBInfo> info = equity_->NewSBInfo();
        // A new record has no lists at all, not empty ones, so a caller must attach both before
        // adding rows or reading them back.
        EXPECT_FALSE(info->GetHJRYItems());
        EXPECT_FALSE(info->GetJBQKItems());
        info->SetLXR("王主任");
        info->SetLXDH("010-62780000");
        info->SetLXDZ("北京市海淀区科研路1号");
        Ref<kwo::IKWO_YHBA_KJCGBAHJRYItems> recipients = equity_->NewHJRYItems();
        Ref<kwo::IKWO_YHBA_KJCGBAJBQKItems> situations = equity_->NewJBQKItems();
        // The lists are attached while still empty and filled afterwards through the local
        // references. The tests rely on the record seeing those later rows, so both must refer to
        // the same list.
        info->SetHJRYItems(recipients.get());
        info->SetJBQKItems(situations.get());
        for (const auto& payee : payees) {
            Ref<kwo::IKWO_YHBA_KJCGBAHJRYItem> row = equity_->NewHJRYItem();
            EXPECT_TRUE(row->IsBlank());
            // The row is tied to its filing by hand. The WYID exists as soon as NewSBInfo returns,
            // so this works before anything is stored.
            row->SetSBWYID(info->GetWYID());
            row->SetNsrItem(payee.get());
            row->SetZW("研究员");
            row->SetSJDWMC("示例转化公司");
            // The ratio is held as a fraction: 12.5 / 100 is 0.125. That is exactly one eighth, so
            // it has no rounding error and the later comparison with the text "0.125" holds.
            row->SetCZBL(12.5 / 100);
            row->SetHJJE(A("200000"));
            row->SetHJSJ(*kwo::DateTime::Parse("2024-01-15"));
            recipients->Add(row.get());
        }
        // One achievement is added however many payees are passed; the check refuses a filing
        // without one.
        Ref<kwo::IKWO_YHBA_KJCGBAJBQKItem> situation = equity_->NewJBQKItem();
        situation->SetSBWYID(info->GetWYID());
        situation->SetKJCGMC("一种电池材料");
        situation->SetJBQKSM("以专利作价入股");
        situations->Add(situation.get());
        return info;
    }

    // A cash-reward filing that passes its check, with one recipient and a blank row behind it.
    Ref<kwo::IKWO_YHBA_KJCGZHXJJLBASBInfo> Cash(kwo::INsrItem* payee) {
        Ref<kwo::IKWO_YHBA_KJCGZHXJJLBASBInfo> info = cash_->NewSBInfo();
        EXPECT_FALSE(info->GetXJJLItems());
        info->SetKJYWRLX("20");
        info->SetKJCGMC("高效催化剂");
        // The code is looked up from the first name the manager offers, so the builder stays valid
        // without a literal code here. The next line does the same from a name.
        info->SetKJCGLX(cash_->GetKJCGLXDM(cash_->GetKJCGLXList().front()));
        info->SetZHFS(cash_->GetZHFSDM("许可"));
        info->SetZHSRE(A("1000000"));
        info->SetZHSRSJ("2024-01-10");
        Ref<kwo::IKWO_YHBA_KJCGZHXJJLBAItems> rows = cash_->NewXJJLItems();
        info->SetXJJLItems(rows.get());
        Ref<kwo::IKWO_YHBA_KJCGZHXJJLBAItem> row = cash_->NewXJJLItem();
        row->SetSBWYID(info->GetWYID());
        row->SetNsrItem(payee);
        // Dates in this family are texts, whereas the equity rows take a DateTime.
        row->SetXJJLHQSJ("2024-01-20");
        row->SetXJJLJE(A("50000"));
        rows->Add(row.get());
        Ref<kwo::IKWO_YHBA_KJCGZHXJJLBAItem> blank = cash_->NewXJJLItem();
        // The blank row carries the filing's id but no person data or amount. The id alone must
        // not make it count as filled: the total stays 50000 and one row is stored.
        blank->SetSBWYID(info->GetWYID());
        rows->Add(blank.get());
        return info;
    }

    Ref<kwo::IKWO_YHBA_KJCGBAManager> equity_;
    Ref<kwo::IKWO_YHBA_KJCGZHXJJLBAManager> cash_;
};

TEST_F(KJCGTest, AnEquityRewardFilingKeepsBothListsAndTheRatioAsAFraction) {
    Ref<kwo::IKWO_YHBA_KJCGBASBInfo> info = Equity({AddPayee("P201"), AddPayee("P202")});
    // A blank recipient at the end is the grid's empty line: it is neither checked nor stored.
    Ref<kwo::IKWO_YHBA_KJCGBAHJRYItem> trailing = equity_->NewHJRYItem();
    // This third row goes into the record's own list, without even a filing id, so the check and
    // the save both have to pass over it.
    info->GetHJRYItems()->Add(trailing.get());
    ASSERT_EQ(equity_->CheckSBInfo(info.get()), 0) << equity_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(equity_->SaveSBInfo(info.get(), ""), 0) << equity_->GetErrorInfo()->GetErrorMsg();
    // The save writes its results back into the record passed in: the list holds three rows, but
    // the count is 2 because the blank one is left out, and the filing date is set.
    EXPECT_EQ(info->GetBARS(), 2);
    EXPECT_FALSE(info->GetBASJ().IsEmptyDate());
    EXPECT_EQ(Scalar("SELECT CZBL FROM KWO_YHBA_KJCGBAHJRY WHERE NSRID = 'P201'"), "0.125");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_KJCGBAHJRY"), "2");

    Ref<kwo::IKWO_YHBA_KJCGBASBInfos> loaded;
    ASSERT_EQ(equity_->LoadSBInfos(loaded, nullptr), 0) << equity_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(loaded->GetCount(), 1);
    // The loaded record already has its recipient and achievement lists; no separate load of the
    // rows is needed.
    Ref<kwo::IKWO_YHBA_KJCGBASBInfo> again = loaded->GetSBInfo(0);
    EXPECT_EQ(again->GetWYID(), info->GetWYID());
    EXPECT_EQ(again->GetSBZT(), 0);
    EXPECT_EQ(equity_->GetSBZTMC(again->GetSBZT()), "未申报");
    ASSERT_EQ(again->GetHJRYItems()->GetCount(), 2);
    Ref<kwo::IKWO_YHBA_KJCGBAHJRYItem> row = again->GetHJRYItems()->GetRow(1);
    EXPECT_DOUBLE_EQ(row->GetCZBL(), 0.125);
    // The stored row is joined to its payee again on loading, so the name is available from the
    // row.
    ASSERT_TRUE(row->GetNsrItem());
    EXPECT_EQ(row->GetNsrItem()->GetXM(), "张P202");
    EXPECT_EQ(row->GetPropTextByName("HJSJ"), "2024-01-15");
    ASSERT_EQ(again->GetJBQKItems()->GetCount(), 1);
    EXPECT_EQ(again->GetJBQKItems()->GetRow(0)->GetKJCGMC(), "一种电池材料");
    EXPECT_EQ(again->GetJBQKItems()->IndexOf(again->GetJBQKItems()->GetRow(0).get()), 0);

    // A copy is the same until one value or one row differs.
    Ref<kwo::IKWO_YHBA_KJCGBASBInfo> copy = equity_->NewSBInfo();
    // The target has no lists yet, so Assign has to create them as well as copy the values.
    copy->Assign(again.get());
    EXPECT_TRUE(copy->IsSame(again.get()));
    copy->GetHJRYItems()->GetRow(0)->SetZW("副研究员");
    EXPECT_FALSE(copy->IsSame(again.get()));
    // The original keeps its title after the copy's row was changed, which shows that Assign made
    // rows of its own instead of sharing them.
    EXPECT_EQ(again->GetHJRYItems()->GetRow(0)->GetZW(), "研究员");

    // Changed and stored again: the rows are the record's as it stands now.
    again->GetHJRYItems()->Delete(0);
    ASSERT_EQ(equity_->SaveSBInfo(again.get(), ""), 0) << equity_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(again->GetBARS(), 1);
    EXPECT_EQ(again->GetPropTextByName("BASJ"), info->GetPropTextByName("BASJ"));
    EXPECT_EQ(Scalar("SELECT group_concat(NSRID) FROM KWO_YHBA_KJCGBAHJRY"), "P202");

    // Deleting the filing must also clear both row tables, or orphaned rows would be left behind.
    ASSERT_EQ(equity_->SaveSBInfo(again.get(), "SAVETYPE=DELETE"), 0)
        << equity_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_KJCGBAXX"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_KJCGBAHJRY"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_KJCGBAJBQK"), "0");
}

TEST_F(KJCGTest, TheChecksNameWhatIsMissing) {
    // The lambdas capture nothing, so they convert to plain function pointers. A case spoils one
    // value of a filing that otherwise passes, which ties the message to that single rule.
    struct Case {
        const char* what;
        void (*spoil)(kwo::IKWO_YHBA_KJCGBASBInfo*);
        const char* message;
    };
    // The phone fails on its space. The ratio 1.5 means 150 %, so the message speaks of 0 to 100,
    // and it numbers rows from 1: index 0 is reported as row 1.
    const Case cases[] = {
        {"contact", [](kwo::IKWO_YHBA_KJCGBASBInfo* i) { i->SetLXR(""); }, "联系人不能为空。"},
        {"phone", [](kwo::IKWO_YHBA_KJCGBASBInfo* i) { i->SetLXDH("010 6278"); },
         "联系电话只能包含数字和“-”。"},
        {"ratio", [](kwo::IKWO_YHBA_KJCGBASBInfo* i) { i->GetHJRYItems()->GetRow(0)->SetCZBL(1.5); },
         "获奖人员第1行：出资比例应在0至100之间。"},
        {"no situation", [](kwo::IKWO_YHBA_KJCGBASBInfo* i) { i->GetJBQKItems()->Clear(); },
         "请填写科技成果基本情况。"},
    };
    Ref<kwo::INsrItem> payee = AddPayee("P210");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for every case, so that one spoiled value does not carry over into the next;
        // the payee can be shared because it is not changed.
        Ref<kwo::IKWO_YHBA_KJCGBASBInfo> info = Equity({payee});
        c.spoil(info.get());
        EXPECT_NE(equity_->CheckSBInfo(info.get()), 0);
        // Read before the save below, which runs the manager again and may replace the error
        // record.
        EXPECT_EQ(equity_->GetErrorInfo()->GetErrorMsg(), c.message);
        EXPECT_NE(equity_->SaveSBInfo(info.get(), ""), 0);
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YHBA_KJCGBAXX"), "0");
}

TEST_F(KJCGTest, ACashRewardFilingStoresItsFilledRowsAndTheirTotal) {
    EXPECT_EQ(cash_->GetKJCGLXList().front(), "专利技术（含国防专利）");
    EXPECT_EQ(cash_->GetKJCGLXMC("2"), "计算机软件著作权");
    // Goes from name to code and back, so the two lookups must agree with each other.
    EXPECT_EQ(cash_->GetZHFSMC(cash_->GetZHFSDM("作价投资")), "作价投资");
    EXPECT_EQ(cash_->GetKJYWRLXMC("90"), "其他");
    EXPECT_EQ(cash_->GetKJYWRLXMC("40"), "民办非盈利性高校");

    // A new recipient row carries a blank person with the resident identity card: blank.
    Ref<kwo::IKWO_YHBA_KJCGZHXJJLBAItem> fresh = cash_->NewXJJLItem();
    // The person is present from the start, so IsBlank cannot go by a missing payee; it has to
    // look at the person's contents. A name alone is enough to make the row filled.
    ASSERT_TRUE(fresh->GetNsrItem());
    EXPECT_EQ(fresh->GetNsrItem()->GetZZLX(), "201");
    EXPECT_TRUE(fresh->IsBlank());
    fresh->GetNsrItem()->SetXM("赵某");
    EXPECT_FALSE(fresh->IsBlank());

    Ref<kwo::IKWO_YHBA_KJCGZHXJJLBASBInfo> info = Cash(AddPayee("P301").get());
    // Type "90" needs the free text of QTLX, which the builder leaves empty; "20" does not. The
    // same record passes once the text is set.
    info->SetKJYWRLX("90");
    EXPECT_NE(cash_->CheckSBInfo(info.get()), 0);
    EXPECT_EQ(cash_->GetErrorInfo()->GetErrorMsg(), "扣缴义务人类型为其他时，请填写具体类型。");
    info->SetQTLX("新型研发机构");
    ASSERT_EQ(cash_->SaveSBInfo(info.get(), ""), 0) << cash_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(info->GetBARS(), 1);
    EXPECT_EQ(info->GetXJJLZE(), A("50000"));
    EXPECT_FALSE(info->GetBASJ().empty());

    Ref<kwo::IKWO_YHBA_KJCGZHXJJLBASBInfos> loaded;
    ASSERT_EQ(cash_->LoadSBInfos(loaded, nullptr), 0) << cash_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(loaded->GetCount(), 1);
    Ref<kwo::IKWO_YHBA_KJCGZHXJJLBASBInfo> again = loaded->GetSBInfo(0);
    EXPECT_EQ(again->GetQTLX(), "新型研发机构");
    EXPECT_EQ(again->GetXJJLZE(), A("50000"));
    ASSERT_EQ(again->GetXJJLItems()->GetCount(), 1);
    // The loaded row leads to the full document number, though the test gave the row only the
    // payee.
    EXPECT_EQ(again->GetXJJLItems()->GetRow(0)->GetNsrItem()->GetZZHM(), "11010519800101P301");
    EXPECT_EQ(again->GetXJJLItems()->GetRow(0)->GetXJJLHQSJ(), "2024-01-20");

    // Every field is in the form's workbook.
    const std::string file = (dir_ / "现金奖励备案.xlsx").string();
    // Exports the loaded record rather than the built one, so the workbook shows what went through
    // the database.
    ASSERT_EQ(cash_->ExportSBInfo(again.get(), file), 0) << cash_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IExcelService> excel = kwo::GetExcelService();
    ASSERT_TRUE(excel->LoadFromFile(file)) << excel->GetLastErrorText();
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    // Maps the label in column 0 to the value in column 1. GetCellText takes the column before the
    // row, and when a label repeats, the later row wins.
    std::map<std::string, std::string> form;
    for (int row = 0; row < 40; ++row)
        form[sheet->GetCellText(0, row)] = sheet->GetCellText(1, row);
    EXPECT_EQ(form["科技成果转化现金奖励备案表"], "");
    EXPECT_EQ(form["纳税人识别号"], "91310000MA1K000007");
    EXPECT_EQ(form["其他类型"], "新型研发机构");
    EXPECT_EQ(form["取得转化收入时间"], "2024-01-10");
    EXPECT_EQ(form["现金奖励总额"], "50000.00");
    // The recipient's line is searched for, so its position in the form may change. The document
    // kind must appear by name, not as the code "201"; column 3 is not compared.
    bool rowFound = false;
    for (int row = 0; row < 40; ++row)
        rowFound =
            rowFound ||
            (sheet->GetCellText(0, row) == "张P301" && sheet->GetCellText(1, row) == "居民身份证" &&
             sheet->GetCellText(2, row) == "11010519800101P301" && sheet->GetCellText(4, row) == "50000.00");
    EXPECT_TRUE(rowFound);
}

TEST_F(KJCGTest, EachFamilyIsSentAndFollowedUpAtTheBureau) {
    Ref<kwo::IKWO_YHBA_KJCGBASBInfo> accepted = Equity({AddPayee("P401")});
    Ref<kwo::IKWO_YHBA_KJCGBASBInfo> refused = Equity({AddPayee("P402")});
    ASSERT_EQ(equity_->SaveSBInfo(accepted.get(), ""), 0) << equity_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(equity_->SaveSBInfo(refused.get(), ""), 0) << equity_->GetErrorInfo()->GetErrorMsg();
    FilingAnswer accept;
    accept.babh = "KJ2024010001";
    // Answers are kept by filing id, so one send can have different outcomes for the two records.
    // They must be in place before Declare.
    peer_->Filings().SetAnswer(accepted->GetWYID(), accept);
    FilingAnswer refuse;
    // This kind refuses during the send itself, so Declare already returns non-zero and no
    // feedback is needed to learn the reason.
    refuse.kind = FilingAnswer::RefuseOnSend;
    refuse.reasons = {"获奖人员不属于本单位"};
    peer_->Filings().SetAnswer(refused->GetWYID(), refuse);

    Ref<kwo::IKWO_YHBA_KJCGBASBInfos> list;
    ASSERT_EQ(equity_->LoadSBInfos(list, nullptr), 0);
    EXPECT_NE(equity_->Declare(list.get(), nullptr), 0);  // one of the two was refused
    std::string report = ReadReport(equity_->GetErrorInfo().get());
    EXPECT_NE(report.find("申报失败：获奖人员不属于本单位"), std::string::npos) << report;
    // Only the filing the bureau took stays, for the wait and the feedback.
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetSBInfo(0)->GetWYID(), accepted->GetWYID());
    // The states seen here are 0 not declared, 1 sent and awaiting the result, 2 accepted and 3
    // failed.
    EXPECT_EQ(list->GetSBInfo(0)->GetSBZT(), 1);
    // Only the last request is examined, so the checks below count on the accepted filing being in
    // it; a change in how filings are grouped or ordered for sending would affect them.
    const auto seen = peer_->Seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.back().plainJson.find("\"family\":\"KJCGBA\""), std::string::npos);
    EXPECT_NE(seen.back().plainJson.find("\"XM\":\"张P401\""), std::string::npos);
    EXPECT_NE(seen.back().plainJson.find("\"KJCGMC\":\"一种电池材料\""), std::string::npos);

    // Declared: neither changed nor deleted; a second send skips it.
    Ref<kwo::IKWO_YHBA_KJCGBASBInfo> sent = list->GetSBInfo(0);
    EXPECT_NE(equity_->SaveSBInfo(sent.get(), "SAVETYPE=DELETE"), 0);
    EXPECT_NE(equity_->GetErrorInfo()->GetErrorMsg().find("不可删除"), std::string::npos);

    // The list now holds just the accepted filing, so the refused one has to keep the state that
    // Declare gave it.
    ASSERT_EQ(equity_->FeedBack(list.get(), nullptr), 0);
    report = ReadReport(equity_->GetErrorInfo().get());
    EXPECT_NE(report.find("申报成功，备案编号：KJ2024010001"), std::string::npos) << report;
    Ref<kwo::IKWO_YHBA_KJCGBASBInfos> after;
    ASSERT_EQ(equity_->LoadSBInfos(after, nullptr), 0);
    ASSERT_EQ(after->GetCount(), 2);
    // The refused filing left the list but not the database, so both come back. They are told
    // apart by id because the order of loading is not assumed.
    for (int i = 0; i < after->GetCount(); ++i) {
        Ref<kwo::IKWO_YHBA_KJCGBASBInfo> info = after->GetSBInfo(i);
        if (info->GetWYID() == accepted->GetWYID()) {
            EXPECT_EQ(info->GetSBZT(), 2);
            EXPECT_EQ(info->GetBABH(), "KJ2024010001");
            EXPECT_EQ(info->GetSBJLH(), "JL-KJ2024010001");
        } else {
            EXPECT_EQ(info->GetSBZT(), 3);
            EXPECT_EQ(equity_->GetSBZTMC(3), "申报失败");
        }
    }

    // The cash-reward family: taken, then still processing, then accepted.
    Ref<kwo::IKWO_YHBA_KJCGZHXJJLBASBInfo> cash = Cash(AddPayee("P403").get());
    ASSERT_EQ(cash_->SaveSBInfo(cash.get(), ""), 0) << cash_->GetErrorInfo()->GetErrorMsg();
    FilingAnswer wait;
    // Processing does not stop the send; it shows at feedback, which still returns 0 and leaves
    // the state at 1.
    wait.kind = FilingAnswer::Processing;
    peer_->Filings().SetAnswer(cash->GetWYID(), wait);
    Ref<kwo::IKWO_YHBA_KJCGZHXJJLBASBInfos> cashes;
    ASSERT_EQ(cash_->LoadSBInfos(cashes, nullptr), 0);
    EXPECT_EQ(cash_->Declare(cashes.get(), nullptr), 0);
    // The text is not needed here; the call is made because it also removes the result file.
    ReadReport(cash_->GetErrorInfo().get());
    EXPECT_NE(peer_->Seen().back().plainJson.find("\"family\":\"KJCGZHXJJLBA\""), std::string::npos);
    ASSERT_EQ(cash_->FeedBack(cashes.get(), nullptr), 0);
    report = ReadReport(cash_->GetErrorInfo().get());
    EXPECT_NE(report.find("正在处理"), std::string::npos) << report;
    EXPECT_EQ(Scalar("SELECT SBZT FROM KWO_YHBA_KJCGZHXJJLBAXX"), "1");
    // Replaces the waiting answer with a default one, which accepts. As it names no filing number,
    // the peer supplies its own, BA-0001.
    peer_->Filings().SetAnswer(cash->GetWYID(), FilingAnswer{});
    ASSERT_EQ(cash_->FeedBack(cashes.get(), nullptr), 0);
    ReadReport(cash_->GetErrorInfo().get());
    EXPECT_EQ(Scalar("SELECT SBZT || '/' || BABH FROM KWO_YHBA_KJCGZHXJJLBAXX"), "2/BA-0001");
}

}  // namespace
}  // namespace filing_test
