// The download of chosen payees (J127) over the local bureau peer: the request and its limits, each
// payee's deductions replaced kind by kind in a transaction of its own, the kinds the answer no longer
// carries cleared, and the report of what failed.

#include "deductions/exchange/ZXFJKCDownLoad.h"
#include "deductions/exchange/testing/ExchangeFixture.h"

namespace exchange_test {

namespace {

json Rent(const std::string& cjxh) {
    return PersonRecord(RentBody("租房" + cjxh, Ms(2019, 1, 1), Ms(2019, 12, 31)), cjxh);
}

json Child(const std::string& cjxh) {
    return PersonRecord(ChildBody("小" + cjxh, "11010520120501" + cjxh), cjxh);
}

std::string Element(const std::string& zrrdah, const json& lists) {
    json element = lists;
    element["zrrdah"] = zrrdah;
    return element.dump();
}

}  // namespace

class PersonDownloadTest : public ExchangeTest {
  protected:
    Ref<kwo::INsrItems> Chosen(const std::vector<std::string>& nsrids) {
        Ref<kwo::INsrItems> payees = nsr_->NewNsrItems();
        for (const std::string& nsrid : nsrids)
            payees->AddNsrItem(AddPayee(nsrid).get());
        return payees;
    }
    void Answer(const std::string& nsrid, const json& lists) {
        peer_->Deductions().SetPersonAnswer("DA" + nsrid, Element("DA" + nsrid, lists));
    }
    int Rows(const std::string& table, const std::string& nsrid) {
        return Count(table, "NSRID = '" + nsrid + "' AND BSND = '2019'");
    }
    int Amounts(const std::string& nsrid, const std::string& kclx) {
        return Count("KWO_ZXFJKC_KCJEB", "NSRID = '" + nsrid + "' AND KCLX = '" + kclx + "'");
    }
};

TEST_F(PersonDownloadTest, EachPayeesKindsAreReplacedAndWhatFailsIsReported) {
    Ref<kwo::INsrItems> payees = Chosen({"01", "02", "03"});
    Answer("01", {{"sbZxfjkcZnjyfyDTOS", json::array({Child("C1")})},
                  {"sbZxfjkcZfzjfyDTOS", json::array({Rent("R1")})}});
    Answer("02", {{"sbZxfjkcZfzjfyDTOS", json::array({Rent("R2")})}});
    ASSERT_EQ(Service()->DownLoadZXFJKXInfoByNsrItems(payees.get(), "", nullptr), 0) << Message();
    // The third payee brought nothing: stored, and reported so that the clerk checks it.
    EXPECT_EQ(Service()->GetErrorInfo()->GetErrorCode(), 2);
    const std::string first = ReadReport(Message());
    EXPECT_NE(first.find("下载成功，该人员[张03]可能还未采集信息"), std::string::npos) << first;
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZNJYMXB", "01"), 1);
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZFZJZCMXB", "01"), 1);
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZFZJZCMXB", "02"), 1);
    EXPECT_GT(Amounts("01", "0201"), 0);
    EXPECT_GT(Amounts("01", "0205"), 0);

    const auto requests = peer_->Deductions().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].persons, (std::vector<std::string>{"DA01", "DA02", "DA03"}));
    EXPECT_EQ(json::parse(requests[0].person), json({{"zrrdah", "DA01"},
                                                     {"zxfjkclxDms", "0201,0202,0204,0205,0206"},
                                                     {"skssqq", "2019-01-01"},
                                                     {"skssqz", "2019-12-31"}}));
    EXPECT_FALSE(requests[0].yblsh.empty());
    EXPECT_EQ(requests[0].gxsj.size(), 19u);  // jysj: the moment of the request

    // Next time the first payee has two children and no rent: the rent goes with its amounts. The
    // second payee's rent lacks its period: that payee keeps what it had. A payee the answer names but
    // nobody asked for is reported.
    json child2 = Child("C2");
    Answer("01", {{"sbZxfjkcZnjyfyDTOS", json::array({Child("C1"), child2})}});
    json broken = Rent("R3");
    broken.erase("kcyxqz");
    Answer("02", {{"sbZxfjkcZnjyfyDTOS", json::array({Child("C3")})},
                  {"sbZxfjkcZfzjfyDTOS", json::array({broken})}});
    Answer("03", {});
    ASSERT_EQ(Service()->DownLoadZXFJKXInfoByNsrItems(payees.get(), "", nullptr), 0) << Message();
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZNJYMXB", "01"), 2);
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZFZJZCMXB", "01"), 0);
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZFZJZCZB", "01"), 0);
    EXPECT_EQ(Amounts("01", "0205"), 0);
    EXPECT_GT(Amounts("01", "0201"), 0);
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZFZJZCMXB", "02"), 1);
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZNJYMXB", "02"), 0);
    EXPECT_GT(Amounts("02", "0205"), 0);
    ASSERT_EQ(Service()->GetErrorInfo()->GetErrorCode(), 2);
    const std::string second = ReadReport(Message());
    EXPECT_NE(second.find("纳税人[张02]租房信息出错：住房租金的扣除有效期字段为空或者不存在。"),
              std::string::npos)
        << second;
}

TEST_F(PersonDownloadTest, TheStoredPayeesAndAQuietSuccess) {
    Ref<kwo::INsrItems> payees = Chosen({"01", "02"});
    Answer("01", {{"sbZxfjkcZnjyfyDTOS", json::array({Child("C1")})}});
    Answer("02", {{"sbZxfjkcZfzjfyDTOS", json::array({Rent("R2")})}});
    kwo::TKWO_ZXFJKC_DownLoad download;
    download.SetNsrItems(payees.get());
    ASSERT_EQ(download.DownLoadZXFJKCInfo("", nullptr), 0);
    EXPECT_EQ(download.GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(download.GetLastError()->GetErrorMsg(), "下载成功.");
    EXPECT_EQ(download.GetNsrItemsWithXiaZCG()->GetCount(), 2);

    // An answer element for a payee not asked for fails alone.
    ASSERT_EQ(download.DealFKBaoWen(json::array({json::parse(Element("DA99", json::object())),
                                                 json::parse(Element("DA01", json::object()))})
                                        .dump(),
                                    nullptr),
              0);
    const std::string report = ReadReport(download.GetLastError()->GetErrorMsg());
    EXPECT_NE(report.find("自然人下载无此纳税人[DA99]"), std::string::npos) << report;
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZNJYMXB", "01"), 0);  // nothing in the answer: the kind is cleared
    EXPECT_EQ(download.DealFKBaoWen("null", nullptr), -1);
    EXPECT_EQ(download.GetLastError()->GetErrorMsg(), "下载报文中没有数据。");
}

TEST_F(PersonDownloadTest, ClearingTakesOnlyTheKindsFlaggedAbsent) {
    Ref<kwo::INsrItems> payees = Chosen({"01"});
    const json degree = PersonRecord(DegreeBody("本科"), "X1");
    Answer("01", {{"sbZxfjkcZnjyfyDTOS", json::array({Child("C1")})},
                  {"sbZxfjkcZfzjfyDTOS", json::array({Rent("R1")})},
                  {"sbZxfjkcXljxjyDTOS", json::array({degree})}});
    ASSERT_EQ(Service()->DownLoadZXFJKXInfoByNsrItems(payees.get(), "", nullptr), 0) << Message();
    ASSERT_EQ(Rows("KWO_ZXFJKC_XLJYMXB", "01"), 1);
    ASSERT_EQ(Rows("KWO_ZXFJKC_JXJYZB", "01"), 1);

    kwo::TKWO_ZXFJKC_DownLoad download;
    download.SetNsrItems(payees.get());
    std::string error;
    Ref<kwo::INsrItem> payee = payees->GetNsrItem(0);
    // Only the degree flag false: its rows go, the head and its amounts stay.
    ASSERT_EQ(download.DealClearInfo(payee.get(), true, false, true, true, true, true, error), 0) << error;
    EXPECT_EQ(Rows("KWO_ZXFJKC_XLJYMXB", "01"), 0);
    EXPECT_EQ(Rows("KWO_ZXFJKC_JXJYZB", "01"), 1);
    EXPECT_GT(Amounts("01", "0202"), 0);
    // Only rent false: the rent rows and their amounts, nothing else.
    ASSERT_EQ(download.DealClearInfo(payee.get(), true, true, true, true, false, true, error), 0) << error;
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZFZJZCMXB", "01"), 0);
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZFZJZCZB", "01"), 0);
    EXPECT_EQ(Amounts("01", "0205"), 0);
    EXPECT_EQ(Rows("KWO_ZXFJKC_ZNJYMXB", "01"), 1);
    EXPECT_GT(Amounts("01", "0201"), 0);
    // Everything present: nothing to do, and that is a success.
    EXPECT_EQ(download.DealClearInfo(payee.get(), true, true, true, true, true, true, error), 0);
}

TEST_F(PersonDownloadTest, RequestsThatAreNotSent) {
    std::vector<std::string> many;
    for (int i = 0; i < 51; ++i)
        many.push_back((i < 10 ? "0" : "") + std::to_string(i));
    Ref<kwo::INsrItems> payees = Chosen(many);
    EXPECT_EQ(Service()->DownLoadZXFJKXInfoByNsrItems(payees.get(), "", nullptr), -1);
    EXPECT_EQ(Message(), "指定自然人下载人数超过阀值。");

    // A payee never reported stops the whole download and is named with the kind of document.
    Ref<kwo::INsrItems> few = Chosen({"60"});
    Ref<kwo::INsrItem> unreported = AddPayee("61");
    unreported->SetZZRDZDAH("");
    few->AddNsrItem(unreported.get());
    EXPECT_EQ(Service()->DownLoadZXFJKXInfoByNsrItems(few.get(), "", nullptr), -1);
    ASSERT_EQ(Service()->GetErrorInfo()->GetErrorCode(), 2);
    EXPECT_EQ(ReadReport(Message()),
              "【人员信息采集】中，以下人员未报送成功过，请先报送并获取反馈\r\n姓名:张61 证照类型:居民身份证 "
              "证照号码:1101051980010161\r\n");
    EXPECT_TRUE(peer_->Deductions().Requests().empty());

    // The bureau's refusal is shown with its own words.
    Ref<kwo::INsrItems> one = Chosen({"70"});
    peer_->Deductions().RefusePersonDownload("10042", "数据正在生成");
    EXPECT_EQ(Service()->DownLoadZXFJKXInfoByNsrItems(one.get(), "", nullptr), -1);
    EXPECT_EQ(Message(), "反馈请求错误：数据正在生成");
}

}  // namespace exchange_test
