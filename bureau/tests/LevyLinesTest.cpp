// The amounts payable the local bureau answers for an accepted withholding declaration (6043) and the
// levy details of its debit's reply (6044): the tax due split by the rates at which the declaration's
// rows declare it, as a clerk's payment list shows them, against the bureau over real HTTPS.

#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bureau/BureauProgram.h"
#include "bureau/PackageZip.h"
#include "bureau/testing/BureauClient.h"
#include "bureau/tests/BureauFolderTest.h"
#include "framework/core/Amount.h"

namespace kwo::localbureau {
namespace {

constexpr const char* kAgent = "91310000MA1KC00003";

// A payee's row of the month: the rate as the client writes it ("sl1", a fraction), the tax due and
// the income item.
struct Row {
    const char* rate;
    std::string tax;
    const char* sdxm = "0101";
};

// The main form of a month of those rows, their tax due summed in its totals as the client sums it.
std::string MonthForms(const std::vector<Row>& rows, const std::string& total) {
    std::string form = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><body><zhsdykyjbgbLjMxLb>";
    int serial = 0;
    for (const Row& row : rows) {
        ++serial;
        form += "<zhsdykyjbgbLjMx><xh>" + std::to_string(serial) +
                "</xh><sfzjlxdm>201</sfzjlxdm><sfzjhm>11010119900307" + std::to_string(1000 + serial) +
                "</sfzjhm><sdxmdm>" + row.sdxm + "</sdxmdm><sl1>" + row.rate + "</sl1><ybtse>" + row.tax +
                "</ybtse></zhsdykyjbgbLjMx>";
    }
    form += "</zhsdykyjbgbLjMxLb><zhsdykyjbgbLjMxHj><hjBqsre>1.00</hjBqsre><hjYbtse>" + total +
            "</hjYbtse></zhsdykyjbgbLjMxHj></body></taxML>";
    return ZipEntries({{"TaxMLBd_A061005019.xml", form}});
}

// "rate=amount" per levy detail of an answer file, in its order (the rate element named `rate`).
std::vector<std::string> Lines(const std::string& file, const char* detail, const char* rate) {
    pugi::xml_document doc;
    std::vector<std::string> lines;
    if (!doc.load_string(file.c_str()))
        return {"unreadable: " + file};
    for (pugi::xpath_node d : doc.select_nodes((std::string("//") + detail).c_str()))
        lines.push_back(std::string(d.node().child("yzpzmxxh").text().get()) + ":" +
                        d.node().child(rate).text().get() + "=" + d.node().child("ybtse").text().get());
    return lines;
}

std::string Money(double yuan) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", yuan);
    return text;
}

// The tax of June's cumulative wages of a payee hired in January, after the standard deduction of six
// months, by the withholding table (rate, quick deduction) of the cumulative taxable income.
double JuneWageTax(double wages) {
    const double taxable = wages - 5000.0 * 6;
    return taxable <= 36000    ? taxable * 0.03
           : taxable <= 144000 ? taxable * 0.10 - 2520
                               : taxable * 0.20 - 16920;
}

using LevyLinesTest = BureauFolderTest;

TEST_F(LevyLinesTest, TheTaxDueIsAnsweredAndDebitedRateByRate) {
    // Payees hired in January with their June wages: 36,000 and 33,000 at 3 %, 80,000 at 10 %,
    // 200,000 at 20 %; a row that refunds (a negative tax due) at 3 %.
    const double low = JuneWageTax(36000), low2 = JuneWageTax(33000), ten = JuneWageTax(80000),
                 twenty = JuneWageTax(200000);
    ASSERT_EQ(Money(low), "180.00");
    ASSERT_EQ(Money(ten), "2480.00");
    ASSERT_EQ(Money(twenty), "17080.00");
    struct Case {
        const char* what;
        std::vector<Row> rows;
        double total;
        std::vector<std::string> answered;  // "detail:rate=amount" of 6043
    } cases[] = {
        {"two rates",
         {{"0.03", Money(low)}, {"0.1", Money(ten)}},
         low + ten,
         {"1:0.03=" + Money(low), "2:0.1=" + Money(ten)}},
        {"three rates, two rows at one",
         {{"0.2", Money(twenty)}, {"0.03", Money(low)}, {"0.1", Money(ten)}, {"0.03", Money(low2)}},
         twenty + low + ten + low2,
         {"1:0.03=" + Money(low + low2), "2:0.1=" + Money(ten), "3:0.2=" + Money(twenty)}},
        {"one rate written as 0.10", {{"0.10", Money(ten)}}, ten, {"1:0.1=" + Money(ten)}},
        // A refund lowers the tax of its rate; one larger than its rate's tax lowers what is due
        // further, and the highest rate gives way, so that the lines still add up to what is due.
        {"a refund at 3 %",
         {{"0.03", Money(low)}, {"0.1", Money(ten)}, {"0.03", "-100.00"}},
         low + ten - 100,
         {"1:0.03=" + Money(low - 100), "2:0.1=" + Money(ten)}},
        {"a refund larger than its rate's tax",
         {{"0.03", Money(low)}, {"0.1", Money(ten)}, {"0.03", "-300.00"}},
         low + ten - 300,
         {"1:0.1=" + Money(ten + low - 300)}},
        {"no rate on the rows", {{"", "50.00"}}, 50, {"1:0.03=50.00"}},
    };
    LocalBureau bureau(InDataFolder());
    BureauClient client(bureau.Port(), bureau.Certificates().caCert);
    const std::string djxh = client.Register(kAgent);
    ASSERT_FALSE(djxh.empty());
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++serial;
        const std::string wysbh = BureauClient::DeclarationNumber(kAgent, serial);
        const std::string period = "2026" + std::string(serial < 10 ? "0" : "") + std::to_string(serial);
        const std::string total = Money(c.total);
        ASSERT_EQ(client
                      .Post(BureauClient::DeclarationForm(djxh, wysbh, period, "0", total,
                                                          MonthForms(c.rows, total)))
                      .result,
                  "0");
        ASSERT_EQ(client.Feedback(djxh, wysbh).sfcg, "1");
        const BureauClient::Answer due =
            client.Post({{"ACTION_CODE", "6043", "", ""}, {"DJXH", djxh, "", ""}, {"WYSBH", wysbh, "", ""}});
        ASSERT_EQ(due.result, "0") << due.message;
        ASSERT_EQ(due.files.count("yzxx.xml"), 1u);
        EXPECT_EQ(Lines(due.files.at("yzxx.xml"), "yzxxGridlb", "sl1"), c.answered);

        // The debit's reply gives the same details, the rate in percent, as the client keeps it.
        const BureauClient::Answer paid =
            client.Post({{"ACTION_CODE", "6044", "", ""},
                         {"DJXH", djxh, "", ""},
                         {"FILE",
                          ZipEntries({{"kk.xml", "<taxML><yzpzxhGrid><yzpzxhGridlb><yzpzxh>YZ" + wysbh +
                                                     "</yzpzxh></yzpzxhGridlb></yzpzxhGrid></taxML>"}}),
                          "kk.zip", "application/octet-stream"}});
        ASSERT_EQ(paid.result, "0") << paid.message;
        ASSERT_EQ(paid.files.count("kkfk.xml"), 1u);
        std::vector<std::string> inPercent;
        for (std::string line : c.answered) {
            const size_t colon = line.find(':'), equals = line.find('=');
            const std::string rate = line.substr(colon + 1, equals - colon - 1);
            const std::string percent = rate == "0.03"  ? "3"
                                        : rate == "0.1" ? "10"
                                        : rate == "0.2" ? "20"
                                                        : rate;
            inPercent.push_back(line.substr(0, colon + 1) + percent + line.substr(equals));
        }
        EXPECT_EQ(Lines(paid.files.at("kkfk.xml"), "szmxGridlb", "sl"), inPercent);
    }
}

// "levy item=amount" of each item of each voucher of a bank-side voucher file (6060).
std::vector<std::string> VoucherItems(const std::string& file) {
    pugi::xml_document doc;
    if (!doc.load_string(file.c_str()))
        return {"unreadable: " + file};
    std::vector<std::string> items;
    for (pugi::xpath_node v : doc.select_nodes("//szxxGridlb"))
        items.push_back(std::string(v.node().child("zspmMc").text().get()) + "=" +
                        v.node().child("sjje").text().get());
    return items;
}

class PaidMonthTest : public LevyLinesTest {
  protected:
    void SetUp() override {
        LevyLinesTest::SetUp();
        bureau_ = std::make_unique<LocalBureau>(InDataFolder());
        client_ = std::make_unique<BureauClient>(bureau_->Port(), bureau_->Certificates().caCert);
        djxh_ = client_->Register(kAgent);
        ASSERT_FALSE(djxh_.empty());
    }
    // The month declared (first "0" or amending "1") with `rows` and taken.
    std::string Declare(int serial, const char* sblx, const std::vector<Row>& rows) {
        const std::string wysbh = BureauClient::DeclarationNumber(kAgent, serial);
        Amount total;
        for (const Row& row : rows)
            total += *Amount::Parse(row.tax);
        const std::string due = total.Format(2);
        EXPECT_EQ(client_
                      ->Post(BureauClient::DeclarationForm(djxh_, wysbh, "202606", sblx, due,
                                                           MonthForms(rows, due)))
                      .result,
                  "0");
        EXPECT_EQ(client_->Feedback(djxh_, wysbh).sfcg, "1");
        return wysbh;
    }
    BureauClient::Answer Due(const std::string& wysbh) {
        return client_->Post(
            {{"ACTION_CODE", "6043", "", ""}, {"DJXH", djxh_, "", ""}, {"WYSBH", wysbh, "", ""}});
    }
    BureauClient::Answer Pay(const std::string& wysbh) {
        return client_->Post({{"ACTION_CODE", "6044", "", ""},
                              {"DJXH", djxh_, "", ""},
                              {"FILE",
                               ZipEntries({{"kk.xml", "<taxML><yzpzxhGrid><yzpzxhGridlb><yzpzxh>YZ" + wysbh +
                                                          "</yzpzxh></yzpzxhGridlb></yzpzxhGrid></taxML>"}}),
                               "kk.zip", "application/octet-stream"}});
    }
    BureauClient::Answer Voucher(const std::string& wysbh) {
        return client_->Post(
            {{"ACTION_CODE", "6060", "", ""},
             {"DJXH", djxh_, "", ""},
             {"FILE", ZipEntries({{"pz.xml", "<taxML><wysbh>" + wysbh + "</wysbh></taxML>"}}), "pz.zip",
              "application/octet-stream"}});
    }

    std::unique_ptr<LocalBureau> bureau_;
    std::unique_ptr<BureauClient> client_;
    std::string djxh_;
};

// A month declared and paid, then amended with 1,000.00 more tax from a payee at 10 %: what is owed is
// the amendment's difference, at the rate it is owed at, in the amounts payable, the debit's details
// and the bank-side voucher alike.
TEST_F(PaidMonthTest, AnAmendmentOwesItsDifferenceAtItsOwnRate) {
    const double low = JuneWageTax(36000), ten = JuneWageTax(80000), more = 1000;
    const std::string first = Declare(1, "0", {{"0.03", Money(low)}, {"0.1", Money(ten)}});
    ASSERT_EQ(Due(first).result, "0");
    ASSERT_EQ(Pay(first).result, "0");
    const std::string amended = Declare(2, "1", {{"0.03", Money(low)}, {"0.1", Money(ten + more)}});
    const BureauClient::Answer due = Due(amended);
    ASSERT_EQ(due.result, "0") << due.message;
    ASSERT_EQ(due.files.count("yzxx.xml"), 1u);
    EXPECT_EQ(Lines(due.files.at("yzxx.xml"), "yzxxGridlb", "sl1"),
              (std::vector<std::string>{"1:0.1=" + Money(more)}));
    const BureauClient::Answer voucher = Voucher(amended);
    ASSERT_EQ(voucher.files.count("jkpz.xml"), 1u) << voucher.message;
    EXPECT_EQ(VoucherItems(voucher.files.at("jkpz.xml")),
              (std::vector<std::string>{"工资薪金所得=" + Money(more)}));
    const BureauClient::Answer paid = Pay(amended);
    ASSERT_EQ(paid.files.count("kkfk.xml"), 1u) << paid.message;
    EXPECT_EQ(Lines(paid.files.at("kkfk.xml"), "szmxGridlb", "sl"),
              (std::vector<std::string>{"1:10=" + Money(more)}));
}

// The bank-side voucher of a month of wages and labour remuneration names each by what was declared
// of it: the wages of a payee at 10 %, one payment of labour remuneration of 10,000 (20 % of 8,000).
TEST_F(PaidMonthTest, AVoucherOfWagesAndLabourSplitsThemAsDeclared) {
    const double wages = JuneWageTax(80000), labour = (10000 - 2000) * 0.2;
    const std::string wysbh = Declare(1, "0", {{"0.1", Money(wages)}, {"0.2", Money(labour), "0401"}});
    const BureauClient::Answer voucher = Voucher(wysbh);
    ASSERT_EQ(voucher.files.count("jkpz.xml"), 1u) << voucher.message;
    EXPECT_EQ(VoucherItems(voucher.files.at("jkpz.xml")),
              (std::vector<std::string>{"工资薪金所得=" + Money(wages), "劳务报酬所得=" + Money(labour)}));
}

}  // namespace
}  // namespace kwo::localbureau
