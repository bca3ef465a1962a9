// Writes the template of the month export, "综合所得预扣预缴.xlsx": row 0 holds the captions of the 37
// sheet columns the export fills from row 1 on. Run when the columns change:
//   ykyj_month_template_gen resources/Templates

#include <cstdio>
#include <string>

#include "framework/services/ExcelServiceIntf.h"
#include "withholding/calc/results/MonthExportColumns.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <template folder>\n", argv[0]);
        return 2;
    }
    kwo::Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    excel->NewWorkbook();
    kwo::Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    for (int c = 0; c < kwo::kMonthExportColumns; ++c) {
        sheet->SetCellText(c, 0, kwo::kMonthExportCaptions[c]);
        sheet->FitColumn(c);
    }
    const std::string file = std::string(argv[1]) + "/" + kwo::kMonthExportTemplate;
    if (!excel->SaveToFile(file)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), excel->GetLastErrorText().c_str());
        return 1;
    }
    return 0;
}
