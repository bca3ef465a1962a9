// Draws the spreadsheet templates of the declared-report exports: one payee's declarations in five
// sheets (title with the period placeholder, headings, column captions from the shipped layouts, sixteen
// data rows) and the agent's declared reports (captions in row 0). Run when a layout changes:
//   report_templet_gen resources

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "framework/records/ColumnInfos.h"
#include "tools/SheetTemplets.h"
#include "views/reportlookup/GRSBSheetLayout.h"

namespace {

using kwo::Ref;
using kwo::reportlookup::kGRSBSheets;

// The name serves as the sheet's name and as part of its title; the layout is a file under
// Configs/ColumnInfos.
struct SheetNames {
    const char* name;
    const char* layout;
};
// Read with the same index as kGRSBSheets, so both tables must keep the same order; otherwise a
// sheet gets another kind's captions.
constexpr SheetNames kNames[5] = {
    {"汇总", "KWO_GRSBQuery_HZ.dat"},
    {"综合所得申报表", "KWO_GRSBQuery_YKYJ.dat"},
    {"分类所得申报表", "KWO_GRSBQuery_FLSD.dat"},
    {"限售股所得申报表", "KWO_GRSBQuery_XSGZR.dat"},
    {"非居民所得申报表", "KWO_GRSBQuery_FJM.dat"},
};

// Always returns false, so a caller can report the reason and leave in one statement.
bool Fail(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), reason.c_str());
    return false;
}

// "专项扣除|住房公积金" reads "专项扣除-住房公积金" in one heading row.
std::string Heading(const std::string& caption) {
    // Going byte by byte is fine for UTF-8 text, as '|' never occurs inside a multi-byte
    // character.
    std::string out;
    for (char c : caption)
        out += c == '|' ? '-' : c;
    return out;
}

// Builds all five sheets in memory and saves once at the end, so a layout that cannot be read
// leaves before Save.
bool PersonWorkbook(const std::string& resources) {
    const std::string file = resources + "/Templates/" + kwo::reportlookup::kGRSBTemplate;
    std::vector<std::string> names;
    for (const SheetNames& s : kNames)
        names.push_back(s.name);
    Ref<kwo::IExcelService> excel = kwo::templet::NewNamedWorkbook(names, file);
    if (!excel)
        return false;
    std::string error;
    for (int k = 0; k < 5; ++k) {
        const auto& cells = kGRSBSheets[k];
        Ref<kwo::IColumnInfos> layout(new kwo::TColumnInfos);
        if (!layout->Init(resources + "/Configs/ColumnInfos/" + kNames[k].layout, &error))
            return Fail(file, error);
        std::vector<std::string> captions = {"税款所属期", "所得项目"};
        // The columns are words separated by blanks, and the field name is the part before ':'.
        // For a word without ':' find gives npos and substr keeps the whole word.
        std::istringstream words(cells.columns);
        for (std::string word; words >> word;)
            captions.push_back(Heading(layout->GetCaptionByFieldName(word.substr(0, word.find(':')))));
        Ref<kwo::IExcelSheet> s = excel->GetSheets()->GetSheet(k);
        // Index of the last caption, up to which both title rows are merged: the two fixed
        // captions and three fields make 5, so last is 4.
        const int last = static_cast<int>(captions.size()) - 1;
        s->SetCellText(0, 0, std::string("员工申报情况汇总（") + kNames[k].name + "）");
        s->MergeCells(0, 0, 0, last);
        s->SetCellText(0, 1, std::string("税款所属期：") + kwo::reportlookup::kTitlePlaceholder);
        s->MergeCells(0, 1, 1, last);
        s->SetCellText(0, 2, "扣缴义务人名称：");
        // The labels go one column to the left of the positions the sheet table gives.
        s->SetCellText(cells.agentCode - 1, 2, "扣缴义务人识别号：");
        s->SetCellText(0, 3, "姓名：");
        s->SetCellText(cells.country - 1, 3, "国籍（地区）：");
        s->SetCellText(cells.documentType - 1, 3, "身份证件类型：");
        s->SetCellText(cells.documentNo - 1, 3, "身份证件号码：");
        kwo::templet::WriteCaptions(s.get(), 4, captions);
    }
    return kwo::templet::Save(excel.get(), file);
}

bool ReportWorkbook(const std::string& resources) {
    return kwo::templet::SaveCaptionsWorkbook(
        {"税款所属期", "报表名称", "申报人数", "当期收入", "应补（退）税额", "申报类型", "申报时间"},
        resources + "/Templates/单位申报记录查询.xlsx");
}

}  // namespace

int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 1, "<resources folder>"))
        return 2;
    // The second workbook is drawn only if the first succeeded. The exit code is 0 when both were
    // saved, 1 on a failure and 2 for missing arguments.
    return PersonWorkbook(argv[1]) && ReportWorkbook(argv[1]) ? 0 : 1;
}
