// Download and upload of the platform records against the local bureau peer over HTTPS, with the
// month's voucher in the header "sfpz" and the stored records in a real database.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/declare/platform/tests/PlatformFixture.h"

namespace ykyj_platform_test {

namespace {

using nlohmann::json;

// Runs the download and upload methods of the platform managers against a peer that serves
// prepared records and keeps the requests it saw. A case seeds payees and the month's voucher,
// sets the peer's answer or fills the schedule, calls the manager, then checks the returned list,
// the stored rows and the request. The download cases also pin what a failed or empty answer does
// to rows already stored. The voucher has to exist before a download, or the call fails.
class Exchange : public PlatformTest {};

// The premium (200.5) and its deductible part (200) differ on purpose, so a test can tell which of
// the two ends up in the deduction.
json HealthRecord(const std::string& id, const std::string& zjhm, const char* zjlx = "201") {
    return {{"sxclsjid", id},         {"gj", "156"},
            {"xm", "张" + id},        {"zjlx", zjlx},
            {"zjhm", zjhm},           {"ssyhm", "20151234567890123" + std::string("1")},
            {"ndbf", "2400"},         {"ydbf", "200.5"},
            {"ndkdkbf", "2400"},      {"ydkdkbf", "200"},
            {"bdsxrq", "2024-01-01"}, {"sjxgsj", "2024-05-20 10:00:00"}};
}

TEST_F(Exchange, HealthDownloadReplacesTheMonth) {
    AddPayee("1");
    AddPayee("9", 8);  // another agent's payee with its own document
    AddVoucher(kwo::kVoucherHealth, "PZ-HEALTH");
    // An unknown document kind does not reject the record: it is kept with an empty ZZLX and no
    // payee id.
    json unknownKind = HealthRecord("L2", "X123", "999");
    json notNumbers = HealthRecord("L3", Zzhm("9"));
    // Text in a numeric field reads as 0, and neither the record nor the rest of the answer is
    // lost.
    notNumbers["ndbf"] = "两千";
    peer_->SetPlatformRecords("J024",
                              json::array({HealthRecord("L1", Zzhm("1")), unknownKind, notNumbers}).dump());

    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> items;
    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m = Health();
    ASSERT_EQ(m->DownLoadSYJKBXXX(items, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(items->GetCount(), 3);
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItem> good = items->GetItemAt(0);
    EXPECT_EQ(good->GetNsrID(), "1");
    EXPECT_EQ(good->GetGH(), "G1");
    EXPECT_EQ(good->GetBQKCJE(), A("200"));  // the monthly deductible premium
    EXPECT_EQ(good->GetYDBF(), A("200.5"));
    EXPECT_EQ(good->GetBDZT(), "01");
    EXPECT_EQ(items->GetItemAt(1)->GetZZLX(), "");
    EXPECT_EQ(items->GetItemAt(1)->GetNsrID(), "");
    EXPECT_EQ(items->GetItemAt(2)->GetNDBF(), A("0"));
    // Another agent's payee of the same document is no payee of this agent.
    EXPECT_EQ(items->GetItemAt(2)->GetNsrID(), "");
    // Records without a matching payee are stored too, so all three rows count.
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB_ZBX", "KJYWRID = 7 AND SDYF = '202406'"), 3);

    std::vector<kwo::localbureau::SeenRequest> seen = peer_->Seen();
    // Must be an ASSERT: back() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().path, "/sxfw/api/J024");
    EXPECT_EQ(seen.back().Header("sfpz"), "PZ-HEALTH");
    EXPECT_EQ(seen.back().Header("qydjxh"), "DJ007");
    // The month 202406 is sent as its first and last day. The whole body is compared, so an
    // additional member would fail here.
    EXPECT_EQ(json::parse(seen.back().body), (json{{"skssqq", "2024-06-01"}, {"skssqz", "2024-06-30"}}));

    // An empty answer empties the month.
    peer_->SetPlatformRecords("J024", "[]");
    ASSERT_EQ(m->DownLoadSYJKBXXX(items, nullptr), 0);
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB_ZBX"), 0);
}

TEST_F(Exchange, DownloadWithoutVoucherOrAnswerKeepsTheMonth) {
    AddPayee("1");
    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m = Health();
    peer_->SetPlatformRecords("J024", json::array({HealthRecord("L1", Zzhm("1"))}).dump());
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> items;
    // No voucher: the platform refuses the request, nothing is stored.
    EXPECT_EQ(m->DownLoadSYJKBXXX(items, nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "身份凭证不能为空");
    AddVoucher(kwo::kVoucherHealth, "PZ");
    ASSERT_EQ(m->DownLoadSYJKBXXX(items, nullptr), 0);
    // Valid JSON, but an object instead of an array. It has to fail, unlike "[]": taken as an
    // empty month, it would delete the stored row.
    peer_->SetPlatformRecords("J024", R"({"rows":[]})");
    EXPECT_EQ(m->DownLoadSYJKBXXX(items, nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 1000001);
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB_ZBX"), 1);
}

TEST_F(Exchange, PensionDownloadTakesTheMonthlyPremium) {
    AddPayee("1");
    AddVoucher(kwo::kVoucherPension, "PZ-PENSION");
    // The three records share payee, account and check code and differ in id, premiums and
    // deduction month; they are still stored as three rows.
    auto record = [&](const char* id, const char* ydbf, const char* ydpjbf, const char* sbkcyf) {
        return json{{"sxclsjid", id},   {"gj", "156"},           {"xm", "张1"},
                    {"zjlx", "201"},    {"zjhm", Zzhm("1")},     {"syylzhbh", "ZH1"},
                    {"bsjym", "8064"},  {"ndbf", "12000"},       {"ydbf", ydbf},
                    {"ydpjbf", ydpjbf}, {"jfqq", "2024-01-01"},  {"jfzq", "2024-12-31"},
                    {"sbkcyf", sbkcyf}, {"sjxgsj", "2024-05-20"}};
    };
    peer_->SetPlatformRecords(
        "J060", json::array({record("P1", "0", "800", "2024-05-01"), record("P2", "700", "600", ""),
                             record("P3", "1200", "0", "")})
                    .dump());
    Ref<kwo::IKWO_YKYJ_ZBXSYYLBXItems> items;
    Ref<kwo::TKWO_YKYJ_ZBXSYYLBXManager> m = Pension();
    ASSERT_EQ(m->DownLoadSYYLBXXX(items, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(items->GetCount(), 3);
    // A ydbf of 0 falls back to ydpjbf, here 800.
    EXPECT_EQ(items->GetItemAt(0)->GetBQKCJE(), A("800"));
    // The date 2024-05-01 is cut to its year and month; an empty sbkcyf, as in P2, takes the month
    // of the download instead.
    EXPECT_EQ(items->GetItemAt(0)->GetSBKCYF(), "202405");
    EXPECT_EQ(items->GetItemAt(1)->GetBQKCJE(), A("700"));  // one month's premium, not two added up
    EXPECT_EQ(items->GetItemAt(1)->GetSBKCYF(), kMonth);
    // The premium of 1200 is cut to the monthly maximum of 1000.
    EXPECT_EQ(items->GetItemAt(2)->GetBQKCJE(), A("1000"));
    // The answer spells this member jfzq, while the property is JFQZ.
    EXPECT_EQ(items->GetItemAt(0)->GetJFQZ(), "2024-12-31");
    EXPECT_EQ(peer_->Seen().back().Header("sfpz"), "PZ-PENSION");
    EXPECT_EQ(Count("KWO_YKYJ_SYYLBXMXB_ZBX"), 3);
}

TEST_F(Exchange, HealthUploadReportsTheSchedule) {
    AddPayee("1");
    AddPayee("2");
    AddIncome("KWO_YKYJ_GZXJB", "1", "0101", "8000", "200");
    AddIncome("KWO_YKYJ_GZXJB", "2", "0101", "8000", "100");
    AddVoucher(kwo::kVoucherHealth, "PZ");
    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m = Health();
    Ref<kwo::TYKYJDeclareInfo> info(new kwo::TYKYJDeclareInfo);
    // Nothing in the schedule: nothing sent.
    ASSERT_EQ(m->UpLoadSYJKBXXX(info.get(), nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    // The income rows already carry deductions of 200 and 100, yet nothing goes out: the upload is
    // fed by the schedule table, not by the income rows.
    EXPECT_TRUE(peer_->PlatformUploads("J025").empty());

    // The second row has a positive deduction of 100, so its YDBF of -100 is what keeps it out of
    // the upload.
    Exec(
        "INSERT INTO KWO_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, NDBF, YDBF, BQKCJE, BDSXRQ, SJLY, "
        "LSID) "
        "VALUES (7, '201512345678901231', '202406', '1', 0, 200, 200, '2024-01-01', 0, 'L1'), "
        "(7, '201512345678901241', '202406', '2', 1200, -100, 100, '2024-01-01', 0, 'L2')");
    ASSERT_EQ(m->UpLoadSYJKBXXX(info.get(), nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(peer_->PlatformUploads("J025").size(), 1u);
    json body = json::parse(peer_->PlatformUploads("J025")[0]);
    EXPECT_EQ(body["pzzldm"], "BDA0610135");
    EXPECT_EQ(body["skssqz"], "2024-06-30");
    ASSERT_EQ(body["mxsjx"].size(), 1u);  // the negative premium is left out
    json row = body["mxsjx"][0];
    // An annual premium of 0 is omitted from the row rather than sent as "0".
    EXPECT_FALSE(row.contains("ndbf"));
    EXPECT_EQ(row["ydbf"], "200");
    // The schedule rows hold just the payee id, so the document number is looked up from the
    // payee.
    EXPECT_EQ(row["zjhm"], Zzhm("1"));
    EXPECT_EQ(row["bdsxrq"], "2024-01-01");
    // A successful upload marks the voucher row as sent and records a time in SCSJ.
    EXPECT_EQ(Scalar("SELECT SFSC FROM KWO_YKYJ_ZBXSFPZXXB WHERE PZLX = 0"), "1");
    EXPECT_FALSE(Scalar("SELECT SCSJ FROM KWO_YKYJ_ZBXSFPZXXB WHERE PZLX = 0").empty());
}

}  // namespace

}  // namespace ykyj_platform_test
