// Companies and tax officers through the bridge and the company manager, over the client's database,
// as the global services see them.

#include <gmock/gmock.h>

#include "framework/core/ParamText.h"
#include "platform/tests/PlatformFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds the two steps that these tests repeat, creating a company and reading the list back. The
// tests expect the ids "1" and "2" in order of creation, which holds because PlatformTest gives
// each test a new folder and so a database without companies.
class CompanyTest : public PlatformTest {
  protected:
    // The area travels inside the in/out parameter text, by default as "XZQHDM=3502". The check is
    // an EXPECT because ASSERT cannot be used in a function that returns a value, so after a
    // refusal the caller goes on with whatever qyid holds. The password literal is the one
    // TheCommunicationPasswordIsNeitherLoggedNorKept searches for; change both together.
    std::string Add(const std::string& nsrsbh, const std::string& name, const std::string& area = "3502") {
        std::string qyid, params = "XZQHDM=" + area;
        EXPECT_EQ(bridge_->AddCompany("", "", nsrsbh, name, "Txmm#secret", qyid, params), 1) << params;
        return qyid;
    }
    // Reads into a new list on each call, so entries of an earlier call cannot mix in. The callers
    // compare with ElementsAre, which makes the order of the entries part of the expectation.
    std::vector<std::string> Lines() {
        auto list = NewList();
        EXPECT_TRUE(bridge_->GetCompanyInfoList(list.get()));
        std::vector<std::string> lines;
        for (int i = 0; i < list->GetCount(); ++i)
            lines.push_back(list->Get(i));
        return lines;
    }
};

TEST_F(CompanyTest, CompaniesAreListedSwitchedAndDeleted) {
    const std::string first = Add("91350200MA0000001A", "厦门甲公司");
    const std::string second = Add("91110000MA0000002B", "北京乙公司", "1100");
    EXPECT_EQ(first, "1");
    EXPECT_EQ(second, "2");
    EXPECT_THAT(Lines(), ElementsAre("QYID=1;QYSBH=91350200MA0000001A;QYMC=厦门甲公司;",
                                     "QYID=2;QYSBH=91110000MA0000002B;QYMC=北京乙公司;"));
    EXPECT_EQ(bridge_->GetQyidByNsrsbh("91110000MA0000002B"), "2");
    EXPECT_EQ(bridge_->GetQyidByNsrsbh("91110000ma0000002b"), "");  // exact comparison

    // Switching opens the company in the frame and makes it the client's current agent.
    EXPECT_EQ(bridge_->GetQYID(), "");
    EXPECT_EQ(bridge_->SwitchCompanyContext("91110000MA0000002B"), 0);
    EXPECT_EQ(bridge_->GetQYID(), "2");
    EXPECT_EQ(bridge_->GetQYSBH(), "91110000MA0000002B");
    EXPECT_EQ(bridge_->GetQYMC(), "北京乙公司");
    EXPECT_EQ(bridge_->GetKJYWRBM(), "91110000MA0000002B");
    EXPECT_EQ(bridge_->GetXZQHDM(), "1100");
    // This reference is kept across the next switch, so the later id check reads the same object
    // and not a newly fetched one.
    kwo::Ref<kwo::IKjywrInfo> agent = hub_->GetKjywrInfo();
    EXPECT_EQ(agent->GetKJYWRID(), 2);
    EXPECT_EQ(agent->GetKJYWRMC(), "北京乙公司");
    EXPECT_EQ(agent->GetNSRSBH(), "91110000MA0000002B");
    std::string value;
    EXPECT_TRUE(bridge_->GetCompanyParam("QYMC", value));
    EXPECT_EQ(value, "北京乙公司");

    EXPECT_EQ(bridge_->SwitchCompanyContext("91350200MA0000001A"), 0);
    EXPECT_EQ(agent->GetKJYWRID(), 1);  // the same record, with the new agent's values
    EXPECT_TRUE(bridge_->GetCompanyParam("QYMC", value));
    EXPECT_EQ(value, "厦门甲公司");  // the cached view follows the frame's new company

    // An unknown company is not opened; the open one stays.
    EXPECT_EQ(bridge_->SwitchCompanyContext("NOSUCHNUMBER"), 1);
    EXPECT_EQ(bridge_->GetQYID(), "1");

    std::string params;
    EXPECT_EQ(bridge_->DeleteCompany("1", "", "", params), 1) << params;
    EXPECT_THAT(Lines(), ElementsAre("QYID=2;QYSBH=91110000MA0000002B;QYMC=北京乙公司;"));
    EXPECT_EQ(bridge_->GetQYID(), "");  // the removed company was open: it is closed
    EXPECT_FALSE(bridge_->GetCompanyParam("QYMC", value));
    // On failure the out parameter carries the error text, so the company name read before is
    // overwritten.
    EXPECT_EQ(value, "获取企业参数VO异常。");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM KJYWRXXB WHERE KJYWRID=1"), std::vector<std::string>{"0"});
}

// A refusal is answered with 0 and its reason is put into the parameter text under ResultMsgStr.
// Since params goes in and out, it is cleared between calls; a reason left from the call before
// could otherwise satisfy the next check.
TEST_F(CompanyTest, RefusalsComeBackAsFailuresWithTheReason) {
    Add("91350200MA0000001A", "厦门甲公司");
    std::string qyid, params;
    EXPECT_EQ(bridge_->AddCompany("", "", "91350200MA0000001A", "重复", "", qyid, params), 0);
    EXPECT_THAT(kwo::GetParamValue(params, "ResultMsgStr"), HasSubstr("已存在"));
    EXPECT_EQ(qyid, "");
    params.clear();
    // A number of one blank counts as empty, although the name is given.
    EXPECT_EQ(bridge_->AddCompany("", "", " ", "无号", "", qyid, params), 0);
    EXPECT_EQ(kwo::GetParamValue(params, "ResultMsgStr"), "纳税人识别号和纳税人名称不能为空。");
    params.clear();
    EXPECT_EQ(bridge_->DeleteCompany("9", "", "", params), 0);
    EXPECT_THAT(kwo::GetParamValue(params, "ResultMsgStr"), HasSubstr("不存在"));
    params.clear();
    // Put unquoted into an SQL condition, this id would match every row. The count of 1 afterwards
    // shows that the company is still there.
    EXPECT_EQ(bridge_->DeleteCompany("1 OR 1=1", "", "", params), 0);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM KJYWRXXB"), std::vector<std::string>{"1"});
}

// Joins all regular files below the data folder into one text and searches it. The second check
// gives the first its worth: the masked aTxmm=****** proves that the call's parameters were
// written to these files, so the missing password is not just a missing log. The search sees plain
// bytes only.
TEST_F(CompanyTest, TheCommunicationPasswordIsNeitherLoggedNorKept) {
    Add("91350200MA0000001A", "厦门甲公司");
    std::string all;
    for (auto& entry : std::filesystem::recursive_directory_iterator(data_))
        if (entry.is_regular_file())
            all += ReadFile(entry.path());
    EXPECT_THAT(all, Not(HasSubstr("Txmm#secret")));
    EXPECT_THAT(all, HasSubstr("aTxmm=******"));
}

TEST_F(CompanyTest, TaxNumberChangeAndCompanyInformationReachTheAgent) {
    Add("91350200MA0000001A", "厦门甲公司");
    ASSERT_EQ(bridge_->SwitchCompanyContext("91350200MA0000001A"), 0);
    std::string params;
    // The row keeps its id under the new number, so the lookup that follows still gives "1".
    EXPECT_EQ(bridge_->ChangeNsrsbh("91350200MA0000001A", "91350200MA0000009Z", params), 1) << params;
    EXPECT_EQ(bridge_->GetQyidByNsrsbh("91350200MA0000009Z"), "1");

    // Each array element is one name=value text, split at its first '=': "BZ=a=b" gives BZ the
    // value "a=b". The element without a name is passed over and does not make the call fail.
    std::string json = R"(["LXDH=0592-1234567", "FRDB=张三", "=skipped", "BZ=a=b"])";
    EXPECT_EQ(bridge_->WriteCompanyInfo("", 2, json), 1);
    kwo::Ref<kwo::IKjywrInfo> agent = hub_->GetKjywrInfo();
    EXPECT_EQ(agent->GetLXDH(), "0592-1234567");
    EXPECT_EQ(agent->GetFRDB(), "张三");
    EXPECT_EQ(agent->GetBZ(), "a=b");

    // In an object the pair stands in the member's value; the key "a" plays no part in the result.
    // The new name must reach both the open company in the bridge and the table row.
    json = R"({"a": "QYMC=厦门甲有限公司"})";
    EXPECT_EQ(bridge_->WriteCompanyInfo("", 1, json), 1);
    EXPECT_EQ(bridge_->GetQYMC(), "厦门甲有限公司");
    EXPECT_EQ(Column("SELECT KJYWRMC FROM KJYWRXXB WHERE KJYWRID=1"),
              std::vector<std::string>{"厦门甲有限公司"});

    struct Case {
        uint8_t kind;
        std::string json;
        std::string answer;
    };
    // Each case has one cause of refusal: kind 3 comes with valid JSON, and the bad JSON comes
    // with the accepted kind 1. The JSON argument is also the way back for the message, so the
    // call gets a copy that it can overwrite.
    for (const Case& c :
         {Case{3, "[]", "无效的类型参数。"}, Case{1, "not json", "参数列表异常，不是标准的JSon格式。"}}) {
        std::string text = c.json;
        EXPECT_EQ(bridge_->WriteCompanyInfo("", c.kind, text), 0);
        EXPECT_EQ(text, c.answer);
    }
}

TEST_F(CompanyTest, TaxOfficersAreAddedAndChanged) {
    const std::string qyid = Add("91350200MA0000001A", "厦门甲公司");
    std::string bsyId, params;
    EXPECT_EQ(bridge_->AddBsyUser("13800000000", "123456", "李四", "lisi", "厦门", qyid, bsyId, params), 1)
        << params;
    ASSERT_FALSE(bsyId.empty());
    EXPECT_EQ(bridge_->ModifyBsyUser(bsyId, "13900000000", "", "李四", "admin", "福州", params), 1) << params;
    // Column reads only the first field of a row, so the three values are joined into one text. In
    // SQL a NULL in one of them would make the whole text NULL.
    EXPECT_EQ(Column("SELECT SJHM || '|' || ZH || '|' || DZ FROM BSYXXB WHERE BSYID='" + bsyId + "'"),
              std::vector<std::string>{"13900000000|admin|福州"});
    EXPECT_EQ(bridge_->ModifyBsyUser("BSY-NONE", "1", "", "", "", "", params), 0);
}

// The single-company form of a frame whose application version type is "10".
class SingleCompanyTest : public CompanyTest {
  protected:
    // Replaces the whole default Frame.ini. SetUp calls this after writing the default and before
    // Start loads the configuration, so the changed type is in force from the first load.
    void BeforeStart() override { WriteFrameConfig(FrameIni("AppVerTypeCode=10\n")); }
};

TEST_F(SingleCompanyTest, DeletionMarksThePortalRowAndReportsFailureAsFailure) {
    EXPECT_FALSE(bridge_->IsAppVerTypeNot10());
    bridge_->GetCryptType();  // settles the single-company form
    const std::string qyid = Add("91350200MA0000001A", "厦门甲公司");
    ASSERT_EQ(bridge_->SwitchCompanyContext("91350200MA0000001A"), 0);
    // The list is the open company alone.
    EXPECT_THAT(Lines(), ElementsAre("QYID=1;QYSBH=91350200MA0000001A;QYMC=厦门甲公司"));

    std::string bsyId, params;
    EXPECT_EQ(bridge_->AddBsyUser("13800000000", "", "王五", "wangwu", "", qyid, bsyId, params), 1) << params;
    EXPECT_EQ(Column("SELECT QYID FROM BSYXXB"), std::vector<std::string>{"1"});

    // The result reads the other way round than in the form with several companies, where 1 means
    // deleted. Callers have to know the form before they judge the number.
    EXPECT_EQ(bridge_->DeleteCompany(qyid, "", "", params), 0);  // 0: removed
    // The row stays in the table and only its STATUS becomes 2, so a count of rows would not show
    // the deletion.
    EXPECT_EQ(Column("SELECT STATUS FROM UC_GROUP WHERE G_ID=1"), std::vector<std::string>{"2"});

    // Without the frame's account connection the deletion fails, and says so.
    kwo::frame::RegisterDBConnection("KxAccountMainCon", nullptr);
    EXPECT_EQ(bridge_->DeleteCompany(qyid, "", "", params), 1);
    EXPECT_EQ(bridge_->GetLastErrorText(), "[KxAccountMainCon]数据库连接未初始化！");
}

}  // namespace
