// The bureau road of the earlier periods: J078 against the local peer over HTTPS.

#include <nlohmann/json.hpp>

#include <optional>

#include "outside/ravelin/ArchiveEntry.h"
#include "transport/NetUtils.h"
#include "withholding/calc/previous/EarlierPeriodExchange.h"
#include "withholding/calc/previous/tests/PreviousFixture.h"

namespace ykyj_previous_test {
namespace {

using kwo::localbureau::EarlierPeriodAnswer;
using kwo::localbureau::EarlierPeriodFile;
using kwo::localbureau::ZipEntries;

constexpr const char* kZzhm1 = "110105198001010011";
constexpr const char* kZzhm2 = "110105198001010022";

// A zip whose headers claim another uncompressed size for its one entry.
std::string WithClaimedSize(std::string zip, uint32_t size) {
    auto patch = [&](const char* signature, size_t offset) {
        for (size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 4))
            for (int b = 0; b < 4; ++b)
                zip[at + offset + static_cast<size_t>(b)] = static_cast<char>((size >> (8 * b)) & 0xFF);
    };
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    return zip;
}

class J078Test : public PreviousTest {
  protected:
    void SetUp() override {
        PreviousTest::SetUp();
        AddPayee("P1", kZzhm1);
        AddPayee("P2", kZzhm2);
    }
    void Answer(const std::vector<J078Fields>& records) {
        EarlierPeriodAnswer a;
        a.businessFile = EarlierPeriodFile(records);
        peer_->SetEarlierPeriods(kDjxh, "2024-03", a);
    }
    int Download(Ref<kwo::IYKYJPreviousTaxItems>& items) {
        return manager_->Download("tbsOnline", items, nullptr);
    }
    std::string Message() { return manager_->GetErrorInfo()->GetErrorMsg(); }
};

TEST_F(J078Test, RecordsOfKnownPayeesAreStoredInPlaceOfTheAgentsEarlierOnes) {
    Exec(
        "INSERT INTO KWO_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE) VALUES (7, '202402', 'P1', '0101', 1)");
    Answer({J078Element(kZzhm1, "0101", "30000.00", "90.00"), J078Element(kZzhm1, "0104", "2000.00"),
            J078Element(kZzhm2, "0101", "10000.5"), J078Element("999999199901010000", "0101", "5000.00")});
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Message();
    EXPECT_EQ(Message(), "");
    ASSERT_EQ(items->GetCount(), 3);  // the unknown document is dropped
    EXPECT_EQ(Stored("P1", "0101"), "30000.00/0.00/90.00/1");
    EXPECT_EQ(Stored("P1", "0104"), "2000.00/0.00/0.00/1");
    EXPECT_EQ(Stored("P2", "0101"), "10000.50/0.00/0.00/1");
    EXPECT_EQ(Count("KWO_YKYJ_WYLJB"), 3);  // the other month's record is gone
    EXPECT_TRUE(manager_->HasCurrentDataDownloaded());
    EXPECT_TRUE(SameObject(items->FindItem("P1", "0104")->GetNsrItem().get(),
                           nsr_->GetAllNsrItems()->GetNsrItem(0).get()));

    // What went out: the request document of the agent and month, wrapped by the certificate manager.
    const auto seen = peer_->Seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.back().path.find("J078"), std::string::npos);
    EXPECT_TRUE(seen.back().signatureValid);
    nlohmann::json body = nlohmann::json::parse(seen.back().plainJson);
    EXPECT_EQ(body["djxh"], kDjxh);
    EXPECT_EQ(body["rzfs"], "9999");
    EXPECT_FALSE(body["yblsh"].get<std::string>().empty());
    const std::string document = kwo::DecodeBase64(body["data"].get<std::string>());
    EXPECT_NE(
        document.find("<kjywrdjxh>DJ007</kjywrdjxh>\r\n<skssyf>2024-03</skssyf>\r\n<bmbh></bmbh></taxML>"),
        std::string::npos)
        << document;
    EXPECT_EQ(
        document.find(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<taxML xsi:type=\"cxZhsdYkyjWqsbsjRequest\""),
        0u);

    // The sums per income item; "0100" is the whole wage family.
    Amount sum;
    for (auto [code, field, expected] : {std::tuple{"0100", "SRE", "42000.50"},
                                         {"0104", "SRE", "2000.00"},
                                         {"0101", "MSSR", "0.00"},
                                         {"0400", "SRE", "0.00"}}) {
        ASSERT_TRUE(manager_->Summary(code, field, sum)) << code;
        EXPECT_EQ(sum.Format(2), expected) << code << " " << field;
    }
    EXPECT_FALSE(manager_->Summary("0101", "YKJSE", sum));
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorCode(), 1000001);
}

TEST_F(J078Test, AnotherAgentsRecordsStayWhenTheAgentsAreReplaced) {
    Exec(
        "INSERT INTO KWO_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE) VALUES (7, '202402', 'P1', '0101', 1), "
        "(8, '202403', 'Q1', '0101', 2)");
    Ref<kwo::IYKYJPreviousTaxItems> items;
    for (const char* sre : {"30000.00", "31000.00"}) {
        Answer({J078Element(kZzhm1, "0101", sre)});
        ASSERT_EQ(Download(items), 0) << Message();
        EXPECT_EQ(Stored("P1", "0101"), std::string(sre) + "/0.00/0.00/1");
        EXPECT_EQ(Count("KWO_YKYJ_WYLJB"), 2);  // this agent's answer and the other agent's record
    }
    Exec("DELETE FROM KWO_YKYJ_WYLJB WHERE KJYWRID = 8");
    Answer({J078Element(kZzhm1, "0101", "32000.00"), J078Element(kZzhm2, "0101", "100.00")});
    ASSERT_EQ(Download(items), 0) << Message();
    EXPECT_EQ(Stored("P1", "0101"), "32000.00/0.00/0.00/1");
    EXPECT_EQ(Count("KWO_YKYJ_WYLJB"), 2);
}

TEST_F(J078Test, ARepeatedRecordIsStoredAsItsLastAndEveryAmountToTheCent) {
    Answer({J078Element(kZzhm1, "0101", "30000.00"), J078Element(kZzhm2, "0101", "10000.005", "1.2345"),
            J078Element(kZzhm1, "0101", "31000.00", "90.00")});
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Message();
    EXPECT_EQ(Count("KWO_YKYJ_WYLJB"), 2);
    EXPECT_EQ(Stored("P1", "0101"), "31000.00/0.00/90.00/1");
    Ref<kwo::IDBQuery> q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT SRE || '/' || YKJSE FROM KWO_YKYJ_WYLJB WHERE NSRID = 'P2'"));
    ASSERT_FALSE(q->IsEof());
    EXPECT_EQ(q->GetFields()->GetField(0)->AsString(), "10000.01/1.23");
}

TEST_F(J078Test, TheFlagsTellWhatChangedSinceTheLastFetch) {
    Answer({J078Element(kZzhm1, "0101", "30000.00"), J078Element(kZzhm2, "0101", "10000.00")});
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Message();
    Exec("UPDATE KWO_YKYJ_WYLJB SET GXBZ = 0");  // the calculation took them in

    bool changed = true;
    ASSERT_EQ(manager_->HasTaxBaseChanged("tbsOnline", changed, nullptr), 0) << Message();
    EXPECT_FALSE(changed);
    EXPECT_EQ(Stored("P1", "0101"), "30000.00/0.00/0.00/0");

    Answer({J078Element(kZzhm1, "0101", "30000.00"), J078Element(kZzhm2, "0101", "10000.01")});
    ASSERT_EQ(manager_->HasTaxBaseChanged("tbsOnline", changed, nullptr), 0) << Message();
    EXPECT_TRUE(changed);
    EXPECT_EQ(Stored("P1", "0101"), "30000.00/0.00/0.00/0");
    EXPECT_EQ(Stored("P2", "0101"), "10000.01/0.00/0.00/1");

    // A record the bureau no longer reports comes back empty and flagged.
    Exec("UPDATE KWO_YKYJ_WYLJB SET GXBZ = 0");
    Answer({J078Element(kZzhm1, "0101", "30000.00")});
    ASSERT_EQ(Download(items), 0) << Message();
    EXPECT_EQ(Stored("P1", "0101"), "30000.00/0.00/0.00/0");
    EXPECT_EQ(Stored("P2", "0101"), "0.00/0.00/0.00/1");
}

TEST(J078Amounts, OnlyAPlainNumberReadsAndItReadsToTheUnit) {
    struct Case {
        const char* text;
        std::optional<int64_t> units;  // ten-thousandths of a yuan; nothing when refused
    };
    for (const Case& c : {
             Case{"3000", 30'000'000},
             Case{"-12.50", -125'000},
             Case{" 7.0001 ", 70'001},
             Case{"0.5", 5'000},
             Case{"-0.00", 0},
             Case{"99999999999999", 999'999'999'999'990'000},
             Case{"999999999999999", std::nullopt},
             Case{"12.34567", std::nullopt},
             Case{"1.", std::nullopt},
             Case{".5", std::nullopt},
             Case{"-", std::nullopt},
             Case{"+5", std::nullopt},
             Case{"1e3", std::nullopt},
             Case{"1 000", std::nullopt},
             Case{"", std::nullopt},
         }) {
        const std::optional<kwo::Amount> read = kwo::ParsePlainAmount(c.text);
        EXPECT_EQ(read.has_value(), c.units.has_value()) << c.text;
        if (read && c.units) {
            EXPECT_EQ(read->Units(), *c.units) << c.text;
        }
    }
}

TEST_F(J078Test, AnAnswerWithANumberThatDoesNotReadIsRefusedWhole) {
    Answer({J078Element(kZzhm1, "0101", "30000.00")});
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Message();
    const std::string before = Stored("P1", "0101");

    struct Case {
        const char* element;
        const char* text;  // nullptr: the element is missing
        const char* shown;
    };
    for (const Case& c :
         {Case{"ljsre", "1,000.00", "ljsre“1,000.00”"}, Case{"ljyiyujse", "", "ljyiyujse“”"},
          Case{"ljfy", nullptr, "ljfy（缺失）"}, Case{"ljmssr", "12.34567", "ljmssr“12.34567”"},
          Case{"ljjmse", "￥5", "ljjmse“￥5”"}}) {
        J078Fields bad;
        for (const auto& [name, value] : J078Element(kZzhm2, "0101", "8000.00")) {
            if (name != c.element)
                bad.emplace_back(name, value);
            else if (c.text)
                bad.emplace_back(name, c.text);
        }
        Answer({J078Element(kZzhm1, "0101", "31000.00"), bad});
        EXPECT_EQ(Download(items), -1) << c.element;
        EXPECT_EQ(items->GetCount(), 0);
        EXPECT_EQ(manager_->GetErrorInfo()->GetErrorCode(), 1);
        EXPECT_NE(Message().find("往期申报数据获取失败：往月累计数据中有无法识别的金额"), std::string::npos)
            << Message();
        EXPECT_NE(
            Message().find(std::string("姓名【张P2】证件号码【") + kZzhm2 + "】所得项目【0101】：" + c.shown),
            std::string::npos)
            << Message();
        // Nothing of the answer was stored, the good record neither.
        EXPECT_EQ(Stored("P1", "0101"), before);
        EXPECT_EQ(Stored("P2", "0101"), "");
    }
}

TEST_F(J078Test, AnswersThatCannotBeReadChangeNothing) {
    Answer({J078Element(kZzhm1, "0101", "30000.00")});
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Message();

    const std::string file = EarlierPeriodFile({J078Element(kZzhm1, "0101", "1.00")});
    struct Case {
        const char* name;
        EarlierPeriodAnswer answer;
        const char* message;
    };
    std::vector<Case> cases = {
        {"refused with a reason",
         {"0", "纳税人不存在", file, "", false},
         "解析数据失败：纳税人不存在，请联系服务提供商。"},
        {"a flag that is no number",
         {"成功", "", file, "", false},
         "往月累计数据报文解析失败，请联系服务提供商。"},
        {"no archive", {"1", "", file, "", true}, "往月累计数据报文解析失败，请联系服务提供商。"},
        {"a broken zip",
         {"1", "", file, "PK\x03\x04 not a zip at all", false},
         "解析反馈文件失败。原因：解压缩失败。"},
        {"a zip without the file",
         {"1", "", file, ZipEntries({{"other.xml", file}}), false},
         "下载累计数据异常：未找到正确的反馈文件。"},
        {"an entry claiming to be huge",
         {"1", "", file, WithClaimedSize(ZipEntries({{"ywbw.xml", file}}), 0x7FFFFFF0u), false},
         "解析反馈文件失败。原因：反馈文件过大。"},
        {"a business file without its list",
         {"1", "", "<taxML><other/></taxML>", "", false},
         "往月累计数据报文解析失败，请联系服务提供商。"},
        {"a business file that is no XML",
         {"1", "", "not xml <<", "", false},
         "下载累计数据异常，报文格式错误。"},
    };
    for (const Case& c : cases) {
        peer_->SetEarlierPeriods(kDjxh, "2024-03", c.answer);
        EXPECT_EQ(Download(items), -1) << c.name;
        EXPECT_EQ(Message(), std::string("往期申报数据获取失败：") + c.message) << c.name;
        EXPECT_EQ(Stored("P1", "0101"), "30000.00/0.00/0.00/1") << c.name;
    }

    peer_->SetJsonRefusal("J078", "服务暂停使用");
    EXPECT_EQ(Download(items), -1);
    EXPECT_EQ(Message(), "往期申报数据获取失败：服务暂停使用");
}

// The business file is read as it is inflated: records read before the file turns out broken, or the
// answer refused, are let go with the rest of it.
TEST_F(J078Test, AFileThatFailsAfterItsFirstRecordsStoresNoneOfThem) {
    Answer({J078Element(kZzhm1, "0101", "30000.00")});
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Message();

    const std::string file =
        EarlierPeriodFile({J078Element(kZzhm1, "0101", "1.00"), J078Element(kZzhm2, "0101", "2.00")});
    struct Case {
        const char* name;
        std::string file;
        const char* message;
    };
    const Case cases[] = {
        {"cut off after its records", file.substr(0, file.rfind("</wqsbsjLb>")),
         "下载累计数据异常，报文格式错误。"},
        {"a record past them that is no XML",
         file.substr(0, file.rfind("</wqsbsjLb>")) + "<wqsbsj><sfzjhm>1</x>",
         "下载累计数据异常，报文格式错误。"},
        {"a record past them without its item",
         file.substr(0, file.rfind("</wqsbsjLb>")) + "<wqsbsj><sfzjhm>" + kZzhm1 +
             "</sfzjhm><sfzjlxdm>201</sfzjlxdm></wqsbsj></wqsbsjLb></taxML>",
         "往月累计数据中有无法识别的金额或缺少必要项目，已拒绝接收：\r\n第3条记录缺少sdxmDm。\r\n"},
    };
    for (const Case& c : cases) {
        EarlierPeriodAnswer a;
        a.businessFile = c.file;
        peer_->SetEarlierPeriods(kDjxh, "2024-03", a);
        EXPECT_EQ(Download(items), -1) << c.name;
        EXPECT_EQ(Message(), std::string("往期申报数据获取失败：") + c.message) << c.name;
        EXPECT_EQ(items->GetCount(), 0) << c.name;
        EXPECT_EQ(Stored("P1", "0101"), "30000.00/0.00/0.00/1") << c.name;
        EXPECT_EQ(Count("KWO_YKYJ_WYLJB"), 1) << c.name;
    }
}

TEST_F(J078Test, TheBusinessFileIsFoundInAFolderAndInCapitals) {
    EarlierPeriodAnswer a;
    a.archive = ZipEntries(
        {{"readme.txt", "x"}, {"data/YWBW.XML", EarlierPeriodFile({J078Element(kZzhm1, "0101", "100.00")})}});
    peer_->SetEarlierPeriods(kDjxh, "2024-03", a);
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Message();
    EXPECT_EQ(Stored("P1", "0101"), "100.00/0.00/0.00/1");
}

TEST_F(J078Test, AMonthWithoutRecordsGivesTheNotice) {
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0);
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_EQ(
        Message(),
        "未获取到2月份的申报信息，如果是新登记注册单位，可忽略本提示；如果不是，请先确认2月申报表已申报成功，"
        "然后再点击【重新计算】按钮重新算税，或者您也可以改为【离线算税】算税");
}

TEST_F(J078Test, JanuaryHasNothingToFetch) {
    SwitchMonth("202401");
    Ref<kwo::IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_EQ(Message(), "");
    bool changed = true;
    EXPECT_EQ(manager_->HasTaxBaseChanged("tbsOnline", changed, nullptr), 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj"), 0u);
}

TEST(ArchiveEntryTest, AnEntryIsReadOnlyWithinTheCap) {
    const std::string content(1000, 'a');
    const std::string zip = ZipEntries({{"ywbw.xml", content}});
    EXPECT_EQ(kwo::ReadArchiveEntry(zip, "ywbw.xml", 1000).content, content);
    EXPECT_EQ(kwo::ReadArchiveEntry(zip, "ywbw.xml", 999).fault, kwo::ArchiveEntryFault::TooLarge);
    // A header that understates the size does not get more bytes past the cap.
    EXPECT_NE(kwo::ReadArchiveEntry(WithClaimedSize(zip, 10), "ywbw.xml", 100).fault,
              kwo::ArchiveEntryFault::None);
    EXPECT_EQ(kwo::ReadArchiveEntry(zip, "other.xml", 1000).fault, kwo::ArchiveEntryFault::Missing);
    EXPECT_EQ(kwo::ReadArchiveEntry("PK", "ywbw.xml", 1000).fault, kwo::ArchiveEntryFault::NotAnArchive);
}

}  // namespace
}  // namespace ykyj_previous_test
