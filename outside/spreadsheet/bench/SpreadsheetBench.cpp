// Reading and writing a 50,000-row, 30-column workbook, beside what the libraries underneath cost
// alone: libxlsxwriter writing the same rows, and libzip with expat unpacking the sheet and parsing it
// into events;
// and the same sheet read from .xls beside .xlsx.

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/services/ExcelServiceIntf.h"
#include "outside/spreadsheet/tests/BiffFixture.h"
#include "outside/spreadsheet/tests/RawSheetEvents.h"
#include "tests/bench/BenchSupport.h"

namespace {

const int kRows = kwo_bench::Scaled(50'000);
constexpr int kCols = 30;
// Columns 0-9 texts, 10-24 amounts, 25-29 dates: the shape of an income import.
constexpr int kTextCols = 10;
constexpr int kDateCols = 5;

std::string TextAt(int row, int col) {
    // Names repeat, ids do not: about half of the texts are distinct.
    return col % 2 == 0 ? "部门" + std::to_string(col * 7 + row % 50)
                        : "1101011990" + std::to_string(row * 10 + col);
}
double AmountAt(int row, int col) {
    return (row * 31 + col * 17) % 100000 / 100.0;
}
double SerialAt(int row, int col) {
    return 43831 + (row + col) % 1500;
}  // 2020 onwards

std::string Folder() {
    static std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kwo-xl-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return dir;
}

void WriteWithLibxlsxwriter(const std::string& path) {
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format_index(date, 14);
    for (int r = 0; r < kRows; ++r) {
        auto row = static_cast<lxw_row_t>(r);
        for (int c = 0; c < kCols; ++c) {
            auto col = static_cast<lxw_col_t>(c);
            if (c < kTextCols)
                worksheet_write_string(ws, row, col, TextAt(r, c).c_str(), nullptr);
            else if (c < kCols - kDateCols)
                worksheet_write_number(ws, row, col, AmountAt(r, c), nullptr);
            else
                worksheet_write_number(ws, row, col, SerialAt(r, c), date);
        }
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        std::abort();
}

const std::string& InputFile() {
    static std::string path = [] {
        std::string p = Folder() + "/input.xlsx";
        WriteWithLibxlsxwriter(p);
        return p;
    }();
    return path;
}

// The same cells as an .xls file.
const std::string& InputXls() {
    static std::string path = [] {
        kwo::test::BiffSheet sheet{"Sheet1",
                                   std::vector<kwo::test::BiffCell>(static_cast<size_t>(kRows) * kCols,
                                                                    kwo::test::BiffCell{0, 0, 0.0})};
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                auto& cell = sheet.cells[static_cast<size_t>(r) * kCols + static_cast<size_t>(c)];
                cell.row = r;
                cell.col = c;
                if (c < kTextCols)
                    cell.value.emplace<std::string>(TextAt(r, c));
                else if (c < kCols - kDateCols)
                    cell.value.emplace<double>(AmountAt(r, c));
                else
                    cell.value.emplace<kwo::test::BiffDate>(kwo::test::BiffDate{SerialAt(r, c)});
            }
        }
        std::string p = Folder() + "/input.xls";
        std::ofstream(p, std::ios::binary) << kwo::test::MakeXls({sheet});
        return p;
    }();
    return path;
}

void BM_LibxlsxwriterWrite(benchmark::State& state) {
    std::string path = Folder() + "/libxlsxwriter.xlsx";
    for (auto _ : state)
        WriteWithLibxlsxwriter(path);
}

void BM_ServiceWrite(benchmark::State& state) {
    std::string path = Folder() + "/service.xlsx";
    auto service = kwo::NewExcelService();
    for (auto _ : state) {
        service->NewWorkbook();
        auto sheet = service->GetActiveSheet();
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                if (c < kTextCols)
                    sheet->SetCellText(c, r, TextAt(r, c));
                else if (c < kCols - kDateCols)
                    sheet->SetCellValue(c, r, AmountAt(r, c));
                else
                    sheet->SetCellDate(c, r, kwo::DateTime::FromDayNumber(SerialAt(r, c)));
            }
        }
        if (!service->SaveToFile(path))
            state.SkipWithError(service->GetLastErrorText().c_str());
    }
}

void BM_UnzipAndParseSheet(benchmark::State& state) {
    const std::string& path = InputFile();
    for (auto _ : state) {
        // The events alone, counted: what the reader's stream is built on.
        const long elements = kwo::test::RawSheetEvents(path);
        if (elements < 0)
            state.SkipWithError("the workbook does not read");
        benchmark::DoNotOptimize(elements);
    }
}

void BM_ServiceRead(benchmark::State& state) {
    const std::string& path = InputFile();
    auto service = kwo::NewExcelService();
    for (auto _ : state) {
        if (!service->LoadFromFile(path))
            state.SkipWithError(service->GetLastErrorText().c_str());
        benchmark::DoNotOptimize(service->GetActiveSheet()->GetRowCount());
    }
}

// The .xls read, timed beside the .xlsx read of the same sheet: `xls_per_xlsx` is the ratio.
void BM_ServiceReadXlsBesideXlsx(benchmark::State& state) {
    const std::string& xls = InputXls();
    const std::string& xlsx = InputFile();
    auto service = kwo::NewExcelService();
    using Clock = std::chrono::steady_clock;
    double xlsTime = 0;
    double xlsxTime = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (!service->LoadFromFile(xls))
            state.SkipWithError(service->GetLastErrorText().c_str());
        benchmark::DoNotOptimize(service->GetActiveSheet()->GetRowCount());
        auto t1 = Clock::now();
        if (!service->LoadFromFile(xlsx))
            state.SkipWithError(service->GetLastErrorText().c_str());
        benchmark::DoNotOptimize(service->GetActiveSheet()->GetRowCount());
        auto t2 = Clock::now();
        double once = std::chrono::duration<double>(t1 - t0).count();
        xlsTime += once;
        xlsxTime += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(once);
    }
    state.counters["xls_per_xlsx"] = xlsxTime > 0 ? xlsTime / xlsxTime : 0;
}

// What an import does after loading: every cell's text.
void BM_ServiceReadAllTexts(benchmark::State& state) {
    const std::string& path = InputFile();
    auto service = kwo::NewExcelService();
    for (auto _ : state) {
        service->LoadFromFile(path);
        auto sheet = service->GetActiveSheet();
        size_t bytes = 0;
        for (int r = 0; r < sheet->GetRowCount(); ++r) {
            for (int c = 0; c < kCols; ++c)
                bytes += sheet->GetCellText(c, r).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(BM_UnzipAndParseSheet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ServiceRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ServiceReadXlsBesideXlsx)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_ServiceReadAllTexts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibxlsxwriterWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ServiceWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    return 0;
}
