// The detail view of one declared report with 100,000 payees: the bureau's answer read through the
// kind's layout and shown with its footer sums, beside nlohmann-json parsing the same answer; then the
// lines sorted by their income, beside std::sort of the same keys. Run by hand: reportlookup_bench [lines]

#include <QApplication>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "declaring/testing/HubEnvironment.h"
#include "framework/module/ServiceRegistry.h"
#include "testing/BenchSupport.h"
#include "views/reportlookup/ReportViews.h"

namespace {

using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;
using nlohmann::json;

// The answer of a detail query: one line a payee, incomes spread so that the sort has work to do.
std::string Answer(int count) {
    json lines = json::array();
    for (int i = 0; i < count; ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "310101199001%06d", i);
        const long income = 5000 + (static_cast<long>(i) * 7919) % 45000;
        lines.push_back({{"gh", std::to_string(i)},
                         {"xm", "张" + std::to_string(i)},
                         {"zzlx", "居民身份证"},
                         {"zzhm", number},
                         {"sdxm", "正常工资薪金"},
                         {"sdxmdm", "0101"},
                         {"sl", "3"},
                         {"bqsre", std::to_string(income)},
                         {"ljsre", std::to_string(income * 3)},
                         {"jbylaobxf", "800"},
                         {"jbylbxf", "200"},
                         {"ybtse", std::to_string(income * 3 / 100)}});
    }
    return json{{"mxdata", lines}}.dump();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const auto dir = kwo_test::NewTestFolder("reportlookup-bench");
    kwo_test::SetHubEnvironment(dir, "bench");
    Check(InitServiceFactory("KWOKHD"), "factory");
    Check(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""), "corehub");
    const std::string reply = Answer(count);
    {
        kwo::reportlookup::TFrm_QueryReportMXInfo view("SB0701", "2026-01-01", "SB0701-202601", nullptr);
        view.resize(1144, 563);
        view.show();
        QApplication::processEvents();
        kwo::ui::TVSTGridViewer& grid = *view.Grid();
        int income = -1;
        for (int c = 0; c < grid.Columns().Count(); ++c)
            if (grid.Columns().GetItem(c)->PropName == QStringLiteral("BQSRE"))
                income = c;
        Check(income >= 0, "income column");

        kwo_bench::PeakSince peak;
        auto start = Clock::now();
        const json parsed = json::parse(reply);
        const double parse = Seconds(start);
        const long parseKiB = peak.KiB();
        Check(parsed.at("mxdata").size() == static_cast<size_t>(count), "parsed");

        peak.Restart();
        start = Clock::now();
        Check(view.ShowAnswer(reply) == 0, "answer");
        const QStringList footer = grid.FooterTexts();
        const double shown = Seconds(start);
        const long shownKiB = peak.KiB();
        Check(grid.Model().rowCount() == count && !footer.value(income).isEmpty(), "shown with sums");

        // Both sides read the sort keys out of the rows they hold and then order them: the grid takes
        // its keys from its cells as it sorts, so the plain side's reading of the parsed lines is timed
        // with its sort.
        peak.Restart();
        start = Clock::now();
        std::vector<double> keys;
        keys.reserve(static_cast<size_t>(count));
        for (const json& line : parsed.at("mxdata"))
            keys.push_back(std::stod(line.at("bqsre").get<std::string>()));
        std::sort(keys.begin(), keys.end());
        const double rawSort = Seconds(start);
        const long rawSortKiB = peak.KiB();

        peak.Restart();
        start = Clock::now();
        const bool done = grid.Model().SortBy(income, true);
        const double sorted = Seconds(start);
        const long sortedKiB = peak.KiB();
        const kwo::PropValue first = grid.Model().CellValue(grid.Model().SourceRow(0), income);
        Check(done && std::holds_alternative<kwo::Amount>(first) &&
                  std::get<kwo::Amount>(first).ToDouble() == keys.front(),
              "sorted");

        const std::string lines = std::to_string(count);
        kwo_bench::Report("unit report detail (" + lines + " payees read and shown)", shown, parse, shownKiB,
                          parseKiB);
        kwo_bench::Report("unit report detail (" + lines + " payees sorted by income)", sorted, rawSort,
                          sortedKiB, rawSortKiB);
    }
    UnServiceFactory();
    kwo_test::ClearHubEnvironment(dir);
    return 0;
}
