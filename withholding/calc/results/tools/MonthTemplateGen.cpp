// Writes the template of the month export, "综合所得预扣预缴.xlsx": row 0 holds the captions of the 37
// sheet columns the export fills from row 1 on. Run when the columns change:
//   ykyj_month_template_gen resources/Templates

#include <string>

#include "tools/SheetTemplets.h"
#include "withholding/calc/results/MonthExportColumns.h"

int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 1, "<template folder>"))
        return 2;
    const std::string file = std::string(argv[1]) + "/" + kwo::kMonthExportTemplate;
    return kwo::templet::SaveCaptionsWorkbook(kwo::kMonthExportCaptions, file) ? 0 : 1;
}
