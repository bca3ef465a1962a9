/*
 * Makes and reads the files that the spreadsheet tests work on. A TempFolder owns a directory for
 * as long as it lives, and the other helpers take paths inside it: raw bytes go out and come back
 * unchanged, zip parts come back by name, and sample workbooks are built with libxlsxwriter or
 * converted by LibreOffice through the shell. Expectations inside the helpers record a failure in
 * the running test but still return a value, so callers must cope with an empty result.
 */
#include "outside/spreadsheet/tests/TestFiles.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "outside/spreadsheet/ZipPackage.h"

namespace kwo::test {

TempFolder::TempFolder() {
    // mkdtemp overwrites the six X characters in place, so the string must be writable and holds
    // the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kwo-xl-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
}

TempFolder::~TempFolder() {
    if (std::getenv("KWO_KEEP_TEST_FILES"))  // to look at what a test wrote
        return;
    std::error_code ec;
    // Deleting entries needs write access to the folder itself, which a test may have taken away.
    // The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> ZipEntries(const std::string& path) {
    return xl::ReadZip(ReadFile(path), path);
}

bool ConvertWithOffice(const std::vector<std::string>& files, const std::string& format,
                       const std::string& outDir, const std::string& profileDir) {
    std::string office;
    for (const char* name : {"soffice", "libreoffice"}) {
        std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) {
            office = name;
            break;
        }
    }
    if (office.empty())
        return false;
    // A private profile keeps this run apart from a LibreOffice already open under the user's
    // default profile.
    std::string cmd = office + " -env:UserInstallation=file://" + profileDir + " --headless --convert-to " +
                      format + " --outdir '" + outDir + "'";
    for (const auto& f : files)
        cmd += " '" + f + "'";
    cmd += " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string MakeMixedXlsx(const TempFolder& dir) {
    std::string path = dir.Path("人员信息.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "人员");
    lxw_format* iso = workbook_add_format(wb);
    format_set_num_format(iso, "yyyy-mm-dd");
    lxw_format* cn = workbook_add_format(wb);
    format_set_num_format(cn, "yyyy\"年\"m\"月\"d\"日\"");
    lxw_format* shortDate = workbook_add_format(wb);
    // Index 14 is Excel's built-in short date, so this cell refers to a format by number and has
    // no format string of its own.
    format_set_num_format_index(shortDate, 14);
    lxw_format* stamp = workbook_add_format(wb);
    format_set_num_format(stamp, "yyyy/mm/dd hh:mm:ss");
    lxw_format* clock = workbook_add_format(wb);
    format_set_num_format(clock, "hh:mm");
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00_);[Red](#,##0.00)");
    lxw_format* border = workbook_add_format(wb);
    format_set_border(border, LXW_BORDER_THIN);

    const char* heads[] = {"姓名",     "证照号码", "收入额", "出生日期", "入职日期",
                           "离职日期", "登记时间", "班次",   "是否残疾", "合计"};
    for (int c = 0; c < 10; ++c)
        worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), heads[c], nullptr);
    worksheet_write_string(ws, 1, 0, "张三", nullptr);
    worksheet_write_string(ws, 1, 1, "110101199001011234", nullptr);
    worksheet_write_number(ws, 1, 2, 12345.67, money);
    lxw_datetime birth = {1990, 1, 1, 0, 0, 0};
    worksheet_write_datetime(ws, 1, 3, &birth, iso);
    lxw_datetime entry = {2020, 3, 15, 0, 0, 0};
    worksheet_write_datetime(ws, 1, 4, &entry, cn);
    lxw_datetime leave = {2023, 12, 31, 0, 0, 0};
    worksheet_write_datetime(ws, 1, 5, &leave, shortDate);
    lxw_datetime at = {2024, 5, 6, 7, 8, 9};
    worksheet_write_datetime(ws, 1, 6, &at, stamp);
    // 1899-12-31 is day zero for libxlsxwriter, so only the time is stored: 8:30 becomes 8.5 / 24,
    // about 0.354.
    lxw_datetime shift = {1899, 12, 31, 8, 30, 0};
    worksheet_write_datetime(ws, 1, 7, &shift, clock);
    worksheet_write_boolean(ws, 1, 8, 1, nullptr);
    // libxlsxwriter does not calculate, so the cached result is given here: 12345.67 * 2 =
    // 24691.34.
    worksheet_write_formula_num(ws, 1, 9, "=C2*2", nullptr, 24691.34);
    // Row 3 has borders but no values; row 4 holds blanks only.
    for (int c = 0; c < 10; ++c)
        worksheet_write_blank(ws, 2, static_cast<lxw_col_t>(c), border);
    worksheet_write_string(ws, 3, 0, "   ", nullptr);
    worksheet_write_string(ws, 4, 0, "李四", nullptr);
    // The sum is 0.30000000000000004 as a double, not 0.3.
    worksheet_write_number(ws, 4, 2, 0.1 + 0.2, nullptr);
    worksheet_write_string(ws, 4, 3, "1985-07-08", nullptr);  // a date typed as text
    worksheet_write_number(ws, 4, 4, 13800138000.0, nullptr);
    worksheet_write_string(ws, 4, 5, "  带空格 ", nullptr);

    lxw_worksheet* second = workbook_add_worksheet(wb, "说明");
    worksheet_write_string(second, 0, 0, "第二页", nullptr);
    // Closing writes the file and frees the workbook with its sheets and formats, so none of these
    // pointers may be used after it.
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return path;
}

Ref<IExcelSheet> SheetOf(IExcelService& service, int index) {
    auto sheets = service.GetSheets();
    EXPECT_TRUE(sheets);
    // A missing collection gives a null sheet here instead of a call through a null reference.
    auto sheet = sheets ? sheets->GetSheet(index) : Ref<IExcelSheet>();
    EXPECT_TRUE(sheet) << service.GetLastErrorText();
    return sheet;
}

}  // namespace kwo::test
