// Draws the deferred-payment import templates from the data kinds' column layouts: one workbook per
// imported filing kind, one sheet per data kind named after it, headed by the captions of the layout's
// importable columns (the person's name, document kind and number marked required with "*").
//   dyba_templet_gen <column layouts folder> <help folder>

#include <pugixml.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "outside/spreadsheet/TemplateFormats.h"
#include "tools/ToolArguments.h"

namespace {

using namespace kwo::xl::templet;

struct Sheet {
    const char* dataKind;
    const char* name;
};

struct Templet {
    const char* file;
    std::vector<Sheet> sheets;
};

bool WriteTemplet(const std::string& layouts, const std::string& file, const std::vector<Sheet>& sheets) {
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book)
        return false;
    lxw_format* head = HeadingFormat(book, kFilled);
    lxw_format* text = TextFormat(book);
    for (const Sheet& s : sheets) {
        pugi::xml_document layout;
        const std::string path = layouts + "/KWO_YHBA_DYBAMX_" + s.dataKind + ".dat";
        if (!layout.load_file(path.c_str())) {
            std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
            workbook_close(book);
            return false;
        }
        lxw_worksheet* sheet = workbook_add_worksheet(book, s.name);
        lxw_col_t col = 0;
        for (const pugi::xml_node column : layout.child("Columns").children("Column")) {
            if (std::string(column.attribute("IsImport").value()) != "1")
                continue;
            const std::string prop = column.attribute("PropName").value();
            const bool person = prop == "XM" || prop == "ZZLX" || prop == "ZZHM";
            const std::string caption =
                (person ? "*" : "") + std::string(column.attribute("Caption").value());
            // Dates and documents are typed as texts, so that a spreadsheet program keeps them as written.
            const std::string type = column.attribute("ColumnType").value();
            worksheet_set_column(sheet, col, col, person ? 22 : 16,
                                 type == "0" || type == "6" ? text : nullptr);
            worksheet_write_string(sheet, 0, col, caption.c_str(), head);
            ++col;
        }
        worksheet_freeze_panes(sheet, 1, 0);
    }
    return CloseWorkbook(book, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 2, "<column layouts folder> <help folder>"))
        return 2;
    const Templet templets[] = {
        {"非上市公司股权激励递延纳税备案导入模板.xlsx",
         {{"DYBA0101", "股票期权"}, {"DYBA0103", "限制性股票"}, {"DYBA0102", "股权奖励"}}},
        {"上市公司股权激励延期纳税备案导入模板.xlsx",
         {{"DYBA0201", "股票期权"}, {"DYBA0203", "限制性股票"}, {"DYBA0202", "股权奖励"}}},
        {"技术成果投资入股递延纳税备案导入模板.xlsx", {{"DYBA0301", "技术成果投资入股"}}},
    };
    for (const Templet& t : templets)
        if (!WriteTemplet(argv[1], std::string(argv[2]) + "/" + t.file, t.sheets))
            return 1;
    return 0;
}
