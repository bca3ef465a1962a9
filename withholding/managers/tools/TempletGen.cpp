// Writes the import templates of the item managers from their column layouts: one workbook per kind,
// named "综合所得预扣预缴-<caption>.xlsx", whose first row holds the captions of the columns an import
// reads ("*" before the required ones). Run when a layout changes:
//   ykyj_templet_gen resources/Configs/ColumnInfos resources/Help/zy

#include <cstdio>
#include <string>

#include "framework/records/ColumnInfos.h"
#include "outside/spreadsheet/ExcelServiceIntf.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <layout folder> <template folder>\n", argv[0]);
        return 2;
    }
    const std::string layouts = std::string(argv[1]) + "/";
    const std::string out = std::string(argv[2]) + "/";
    static const std::pair<const char*, const char*> kinds[] = {
        {"KWO_YKYJ_GZXJMXB", "正常工资薪金所得"},
        {"KWO_YKYJ_LWBCMXB", "劳务报酬所得"},
        {"KWO_YKYJ_LWBCAccumulateMXB", "劳务报酬(非一般劳务)"},
        {"KWO_YKYJ_GCSDMXB", "稿酬所得"},
        {"KWO_YKYJ_TXQSYFMXB", "特许权使用费所得"},
        {"KWO_YKYJ_QNJMXB", "全年一次性奖金收入"},
        {"KWO_YKYJ_NJLQMXB", "年金领取"},
        {"KWO_YKYJ_GRGQJLSRMXB", "个人股权激励收入"},
        {"KWO_YKYJ_JCLDHTYCXBC", "解除劳动合同一次性补偿金"},
        {"KWO_YKYJ_TQTXMXB", "提前退休一次性补贴"},
        {"KWO_YKYJ_HZSBMXB", "汇总申报"},
    };
    int failures = 0;
    for (const auto& [layout, caption] : kinds) {
        kwo::Ref<kwo::IColumnInfos> columns(new kwo::TColumnInfos);
        std::string reason;
        if (!columns->Init(layouts + layout + ".dat", &reason)) {
            std::fprintf(stderr, "%s: %s\n", layout, reason.c_str());
            ++failures;
            continue;
        }
        kwo::Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        excel->NewWorkbook();
        kwo::Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        int col = 0;
        for (int i = 0; i < columns->GetCount(); ++i) {
            kwo::Ref<kwo::IColumnInfo> c = columns->GetItem(i);
            if (!c->GetIsImport())
                continue;
            sheet->SetCellText(col, 0, (c->GetIsMust() ? "*" : "") + c->GetCaption());
            sheet->FitColumn(col++);
        }
        const std::string file = out + "综合所得预扣预缴-" + caption + ".xlsx";
        if (!excel->SaveToFile(file)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), excel->GetLastErrorText().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
