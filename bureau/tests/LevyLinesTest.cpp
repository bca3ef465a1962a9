// The amounts payable the local bureau answers for an accepted withholding declaration (6043) and the
// levy details of its debit's reply (6044): the tax due split by the rates at which the declaration's
// rows declare it, as a clerk's payment list shows them, against the bureau over real HTTPS.

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bureau/BureauProgram.h"
#include "bureau/PackageZip.h"
#include "bureau/testing/BureauClient.h"
#include "bureau/tests/BureauFolderTest.h"

namespace kwo::localbureau {
namespace {

constexpr const char* kAgent = "91310000MA1KC00003";

// A payee's row of the month: the rate as the client writes it ("sl1", a fraction) and the tax due.
struct Row {
    const char* rate;
    std::string tax;
};

// The main form of a month of those rows, their tax due summed in its totals as the client sums it.
std::string MonthForms(const std::vector<Row>& rows, const std::string& total) {
    std::string form = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><body><zhsdykyjbgbLjMxLb>";
    int serial = 0;
    for (const Row& row : rows) {
        ++serial;
        form += "<zhsdykyjbgbLjMx><xh>" + std::to_string(serial) +
                "</xh><sfzjlxdm>201</sfzjlxdm><sfzjhm>11010119900307" + std::to_string(1000 + serial) +
                "</sfzjhm><sdxmdm>0101</sdxmdm><sl1>" + row.rate + "</sl1><ybtse>" + row.tax +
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

}  // namespace
}  // namespace kwo::localbureau
