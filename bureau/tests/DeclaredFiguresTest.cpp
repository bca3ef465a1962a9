// The earlier months' business file the bureau answers from what the agent declared: the amounts in
// the one form the client reads, whatever form the declaration wrote them in.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bureau/DeclaredFigures.h"
#include "bureau/StandingFigures.h"

namespace {

using kwo::localbureau::DeclaredFigures;
using kwo::localbureau::EarlierPeriodBusinessFile;
using kwo::localbureau::Figure;
using kwo::localbureau::FormElement;
using kwo::localbureau::FormElementOf;
using kwo::localbureau::StandingFigures;

// The text of the first element `name` of a document.
std::string ElementText(const std::string& document, const std::string& name) {
    const std::string open = "<" + name + ">";
    const size_t from = document.find(open);
    if (from == std::string::npos)
        return "(missing)";
    const size_t start = from + open.size();
    return document.substr(start, document.find("</" + name + ">", start) - start);
}

// "A=100.00 B=400.00 ": each record's one-letter document number and income, in the file's order.
std::string PayeesAnswered(const std::string& file) {
    std::string order;
    for (size_t at = file.find("<sfzjhm>"); at != std::string::npos; at = file.find("<sfzjhm>", at + 1))
        order += file.substr(at + 8, 1) + "=" + ElementText(file.substr(at), "ljsre") + " ";
    return order;
}

// A month that declares the wages of each (payee, income) and nothing else.
std::shared_ptr<const DeclaredFigures> WageMonth(
    std::initializer_list<std::pair<const char*, const char*>> rows) {
    auto figures = std::make_shared<DeclaredFigures>();
    for (const auto& [payee, income] : rows)
        figures->rows += std::string("201\t") + payee + "\t0100\t" + income + "\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";
    return figures;
}

// The forms' elements are told by their names: each name the bureau reads is its element, and a name
// that only begins or ends like one, differs in its case or is longer is none of them.
TEST(EarlierPeriodFigures, EachElementOfTheFormsIsToldByItsWholeName) {
    using kwo::localbureau::ElementOf;
    const std::pair<const char*, FormElement> cases[] = {
        {"zhsdykyjbgbLjHzMx", FormElement::SummaryRow},
        {"zhsdykyjbgbLjMx", FormElement::DetailRow},
        {"hjBqsre", FormElement::IncomeTotal},
        {"hjYbtse", FormElement::TaxDueTotal},
        {"sl1", FormElement::Rate},
        {"sfzjlxdm", ElementOf(Figure::Sfzjlxdm)},
        {"sfzjhm", ElementOf(Figure::Sfzjhm)},
        {"sdxmdm", ElementOf(Figure::Sdxmdm)},
        {"ljsre", ElementOf(Figure::Ljsre)},
        {"ljmssr", ElementOf(Figure::Ljmssr)},
        {"ljzxkcHj", ElementOf(Figure::Ljzxkc)},
        {"ljqtkcHj", ElementOf(Figure::Ljqtkc)},
        {"ljzxfjkcHj", ElementOf(Figure::Ljzxfjkc)},
        {"ljzykcdjze", ElementOf(Figure::Ljzykcdjze)},
        {"ljjmse", ElementOf(Figure::Ljjmse)},
        {"ljyiyujse", ElementOf(Figure::Ljyiyujse)},
        {"ybtse", ElementOf(Figure::Ybtse)},
        {"ljfy", ElementOf(Figure::Ljfy)},
        {"", FormElement::Other},
        {"sl", FormElement::Other},
        {"sl2", FormElement::Other},
        {"SL1", FormElement::Other},
        {"ybtse1", FormElement::Other},
        {"hjybtse", FormElement::Other},
        {"ljzxkc", FormElement::Other},
        {"zhsdykyjbgbLjHzMx1", FormElement::Other},
        {"zhsdykyjbgbLjHzMxzhsdykyjbgbLjHzMx", FormElement::Other},
        {"zhsdykyjbgbLjHz", FormElement::Other},
        {"sfzjlxdn", FormElement::Other},
    };
    for (const auto& [name, element] : cases)
        EXPECT_EQ(FormElementOf(name), element) << name;
}

TEST(EarlierPeriodFigures, EveryDeclaredAmountIsAnsweredAsAPlainNumberOfTwoOrFourDecimals) {
    struct Case {
        const char* declared;
        const char* answered;
    };
    for (const Case& c : {
             Case{"8311", "8311.00"},
             Case{"0", "0.00"},
             Case{"99.5", "99.50"},
             Case{"99.33", "99.33"},
             Case{"-12.30", "-12.30"},
             Case{"-0", "0.00"},
             Case{"-0.00", "0.00"},
             Case{"007", "7.00"},
             Case{"5.", "5.00"},
             Case{"1.230", "1.23"},
             Case{"1.234", "1.2340"},
             Case{"1.23456", "1.2346"},
             Case{"1,234.5", "1234.50"},
             Case{"12345678901234", "12345678901234.00"},
             Case{"123456789012345", "0.00"},
             Case{"", "0.00"},
             Case{"abc", "0.00"},
         }) {
        // A summary row of the wages: document type and number, item, then the figures in their order,
        // the withheld tax 100 with 0.50 still due after it.
        auto month = std::make_shared<DeclaredFigures>();
        month->rows = std::string("201\t110000199001010005\t0100\t") + c.declared +
                      "\t0\t0\t0\t0\t0\t0\t100\t0.5\t" + c.declared + "\n";
        const std::string file = EarlierPeriodBusinessFile({month});
        EXPECT_EQ(ElementText(file, "ljsre"), c.answered) << c.declared;
        EXPECT_EQ(ElementText(file, "ljfy"), c.answered) << c.declared;
        EXPECT_EQ(ElementText(file, "ljmssr"), "0.00");
        EXPECT_EQ(ElementText(file, "ljyiyujse"), "100.50");
        EXPECT_EQ(ElementText(file, "sdxmDm"), "0101");
    }
}

TEST(EarlierPeriodFigures, EachPayeeAndItemIsAnsweredOnceWithItsLatestMonthInTheOrderFirstDeclared) {
    auto january = std::make_shared<DeclaredFigures>();
    january->rows =
        "201\tA\t0100\t100\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "201\tB\t0100\t200\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "201\tB\t0400\t50\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";
    auto february = std::make_shared<DeclaredFigures>();
    february->rows =
        "201\tC\t0100\t300\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "201\tB\t0100\t400\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
        "201\tA\t0101\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";  // taxed on its own: not carried on
    EXPECT_EQ(PayeesAnswered(EarlierPeriodBusinessFile({january, february})),
              "A=100.00 B=400.00 B=50.00 C=300.00 ");
}

// Months mostly declare the payees of the month before in their order; the answer is the same when a
// month leaves one out, adds one in between, turns the order round or declares a payee twice.
TEST(EarlierPeriodFigures, MonthsInTheirOrderOrOutOfItAnswerEachPayeeOnceWithItsLatestFigures) {
    const auto month = WageMonth;
    const std::string file = EarlierPeriodBusinessFile({
        month({{"A", "1"}, {"B", "2"}, {"C", "3"}}),
        month({{"A", "10"}, {"B", "20"}, {"C", "30"}}),
        month({{"A", "100"}, {"C", "300"}, {"D", "400"}}),
        month({{"D", "4000"}, {"C", "3000"}, {"A", "1000"}, {"A", "1001"}}),
        month({{"A", "5"}, {"B", "6"}}),
    });
    EXPECT_EQ(PayeesAnswered(file), "A=5.00 B=6.00 C=3000.00 D=4000.00 ");
}

// The bureau keeps each agent's year as its declarations arrive: whatever months were declared, amended
// and invalidated, in whatever order, the answer from what it kept is the answer built anew from every
// declaration that stands.
TEST(EarlierPeriodFigures, TheKeptYearAnswersAsTheDeclarationsThatStandAfterAmendmentsAndInvalidations) {
    const auto month = WageMonth;
    const auto january = month({{"A", "1"}, {"B", "2"}});
    const auto february = month({{"A", "10"}, {"B", "20"}, {"C", "30"}});
    const auto februaryAmended = month({{"A", "11"}, {"C", "31"}});
    const auto march = month({{"B", "200"}, {"A", "100"}});
    const auto marchAgain = month({{"D", "400"}});
    using Months = StandingFigures::Months;
    // What stands after each arrival: a month declared, a month amended (its new declaration stands in
    // its place), a month invalidated, a month declared again, and one declared out of its order.
    const std::vector<std::pair<const char*, Months>> arrivals = {
        {"January declared", {january}},
        {"February declared", {january, february}},
        {"March declared", {january, february, march}},
        {"February amended", {january, februaryAmended, march}},
        {"March invalidated", {january, februaryAmended}},
        {"March declared again", {january, februaryAmended, marchAgain}},
        {"January invalidated", {februaryAmended, marchAgain}},
        {"January declared late", {january, februaryAmended, marchAgain}},
    };
    StandingFigures kept;
    const Months otherAgent = {month({{"A", "7"}})};
    kept.Update("OTHER/2024", otherAgent);
    for (const auto& [what, standing] : arrivals) {
        kept.Update("DJ1/2024", standing);
        EXPECT_EQ(kept.BusinessFile("DJ1/2024", standing), EarlierPeriodBusinessFile(standing)) << what;
        // A month asked for before the last one declared: the months before it alone.
        for (size_t before = 0; before < standing.size(); ++before) {
            const Months earlier(standing.begin(), standing.begin() + static_cast<long>(before));
            EXPECT_EQ(kept.BusinessFile("DJ1/2024", earlier), EarlierPeriodBusinessFile(earlier))
                << what << ", the " << before << " months before";
        }
        EXPECT_EQ(kept.BusinessFile("OTHER/2024", otherAgent), EarlierPeriodBusinessFile(otherAgent)) << what;
    }
    EXPECT_EQ(PayeesAnswered(kept.BusinessFile("DJ1/2024", arrivals.back().second)),
              "A=11.00 B=2.00 C=31.00 D=400.00 ");
}

}  // namespace
