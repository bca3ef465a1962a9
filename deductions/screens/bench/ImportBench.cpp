// Importing filled template workbooks beside reading the same workbooks with the spreadsheet service in
// as many threads as the import reads them with (once in one thread, once with the import's workers,
// each on workbooks of payees of its own), and a list of children's heads loaded and filtered into the
// list's grid beside the kind manager's load alone, in the same run.
// Run by hand: deductscreens_bench [workbooks] [heads]

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/screens/ZXFJKCImport.h"
#include "deductions/testing/DeductBenchMonth.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "testing/BenchSupport.h"
#include "ui/views/VSTGridView.h"

namespace {

using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

// The payee of workbook `i`.
Ref<kwo::TNsrItem> AddPayee(kwo_bench::DeductBenchMonth& month, int i) {
    char number[32];
    std::snprintf(number, sizeof number, "110105198001%06d", i);
    return month.AddPayee(i, number);
}

// One workbook a payee, of the payees from `first` on: the home sheet and one child.
QStringList Workbooks(kwo_bench::DeductBenchMonth& month, const std::filesystem::path& folder, int first,
                      int count) {
    std::filesystem::create_directories(folder);
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    QStringList files;
    for (int i = first; i < first + count; ++i) {
        Ref<kwo::TNsrItem> p = AddPayee(month, i);
        Check(excel->LoadFromFile(KWO_SOURCE_DIR "/resources/Help/zy/专项附加扣除信息导入模版.xlsx"),
              "template");
        Ref<kwo::IExcelSheet> home = excel->GetSheets()->GetSheet(1);
        home->SetCellText(3, 0, "2019");
        home->SetCellText(3, 1, "居民身份证");
        home->SetCellText(9, 1, p->GetZZHM());
        Ref<kwo::IExcelSheet> child = excel->GetSheets()->GetSheet(2);
        const std::pair<int, const char*> cells[] = {
            {2, "小明"},    {3, "居民身份证"}, {4, "110105201205010012"}, {7, "义务教育"},
            {8, "2018-09"}, {11, "中国"},      {12, "实验小学"},          {13, "100"}};
        for (const auto& [col, text] : cells)
            child->SetCellText(col, 2, text);
        const std::string file = (folder / ("w" + std::to_string(i) + ".xlsx")).string();
        Check(excel->SaveToFile(file), "workbook");
        files << QString::fromStdString(file);
    }
    return files;
}

// The raw side: the workbooks read by `threads` threads taking the next unread one, as the import's
// workers do.
double ReadBooks(const QStringList& files, int threads) {
    std::vector<std::string> names;
    for (const QString& f : files)
        names.push_back(f.toStdString());
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    const auto start = Clock::now();
    std::vector<std::thread> readers;
    for (int t = 0; t < threads; ++t)
        readers.emplace_back([&] {
            for (size_t i = next++; i < names.size(); i = next++)
                if (!kwo::ui::ReadZXFJKCBook(names[i]).read)
                    ok = false;
        });
    for (std::thread& r : readers)
        r.join();
    const double seconds = Seconds(start);
    Check(ok, "read");
    return seconds;
}

// The import of `files` by `workers` threads, beside the same reading alone, as one row.
void ImportRow(const QStringList& files, int workers, const std::string& path) {
    kwo_bench::PeakSince rawPeak;
    const double read = ReadBooks(files, workers);
    const long rawKiB = rawPeak.KiB();

    kwo_bench::PeakSince oursPeak;
    kwo::ui::TZXFJKCImport run;
    const auto start = Clock::now();
    run.Start(files, false, workers);
    while (run.Running())
        QTest::qWait(1);
    const double imported = Seconds(start);
    Check(run.Summary().find("[" + std::to_string(files.size()) + "]个文件导入成功") != std::string::npos,
          [&] { return run.Summary(); });
    kwo_bench::Report(path, imported, read, oursPeak.KiB(), rawKiB);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int books = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int heads = argc > 2 ? std::atoi(argv[2]) : 20000;
    kwo_bench::DeductBenchMonth month(
        "deductscreens-bench",
        {kwo_bench::KindOf<kwo::IKWO_ZXFJKC_ZNJYManager, kwo::TKWO_ZXFJKC_ZNJYManager>()});

    const QStringList alone = Workbooks(month, month.dir / "import-1", 0, books);
    const QStringList shared = Workbooks(month, month.dir / "import-n", books, books);
    const int workers = kwo::ui::TZXFJKCImport::kWorkers;
    ImportRow(alone, 1, "deduction import " + std::to_string(books) + " workbooks (one thread)");
    ImportRow(
        shared, workers,
        "deduction import " + std::to_string(books) + " workbooks (" + std::to_string(workers) + " threads)");

    // The list: heads of the year stored in one transaction, then loaded.
    Ref<kwo::IDBMechanism> db = kwo::GetDBMechanism();
    Ref<kwo::IDBCommand> cmd = db->NewCommand();
    db->BeginTrans();
    for (int i = 2 * books; i < heads; ++i) {
        AddPayee(month, i);
        cmd->ExecSQL("INSERT INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, 'N" +
                     std::to_string(i) + "', '2019', 0)");
    }
    Check(db->CommitTrans(), "heads");
    kwo::IKWO_ZXFJKC_ZNJYManager* manager = kwo::GetKWO_ZXFJKC_ZNJYManager();
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> loaded, invalid;
    kwo_bench::PeakSince rawPeak;
    auto start = Clock::now();
    Check(manager->LoadData("2019", loaded, invalid, nullptr), "load");
    const double load = Seconds(start);
    const long rawKiB = rawPeak.KiB();

    kwo_bench::PeakSince oursPeak;
    QWidget holder;
    kwo::ui::TVSTGridViewer grid(&holder);
    grid.Columns().Add()->PropName = QStringLiteral("XM");
    grid.BuildGrid();
    Ref<kwo::IKWO_ZXFJKC_Query> query = manager->NewQuery();
    start = Clock::now();
    Check(manager->LoadData("2019", loaded, invalid, nullptr), "load");
    query->Reset();
    query->SetSBZTFlag(1, false);
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> shown = loaded->Query(query.get());
    grid.DataList().clear();
    for (int i = 0; i < shown->GetCount(); ++i)
        grid.DataList().push_back(Ref<kwo::IInterface>(shown->GetSBZB(i).get()));
    grid.LoadData();
    const double listed = Seconds(start);
    Check(shown->GetCount() == heads, "every head listed");
    kwo_bench::Report("deduction list " + std::to_string(heads) + " heads loaded and filtered", listed, load,
                      oursPeak.KiB(), rawKiB);
    return 0;
}
