// Writes the import templates of the item managers from their column layouts: one workbook per kind,
// named "综合所得预扣预缴-<caption>.xlsx" (the restricted-stock kind: "<caption>.xlsx"; flsd_kinds_gen and
// fjm_kinds_gen write the classified and the non-resident kinds'), whose first row holds the captions of
// the columns an import reads ("*" before the required ones). Run when a layout changes:
//   ykyj_templet_gen resources/Configs/ColumnInfos resources/Help/zy

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "framework/records/ColumnInfos.h"
#include "tools/SheetTemplets.h"

int main(int argc, char** argv) {
    if (!kwo::templet::HasArguments(argc, argv, 2, "<layout folder> <template folder>"))
        return 2;
    const std::string layouts = std::string(argv[1]) + "/";
    const std::string out = std::string(argv[2]) + "/";
    constexpr const char* kPrefix = "综合所得预扣预缴-";
    static const std::pair<const char*, std::string> kinds[] = {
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
    // The restricted-stock kind's template carries the kind's caption alone.
    static const std::pair<const char*, const char*> stockKinds[] = {
        {"XSGZRSDB", "限售股转让所得"},
    };
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& [layout, caption] : kinds)
        all.emplace_back(layout, kPrefix + caption);
    for (const auto& [layout, caption] : stockKinds)
        all.emplace_back(layout, caption);
    int failures = 0;
    for (const auto& [layout, name] : all)
        if (!kwo::templet::SaveLayoutWorkbook(layouts + layout + ".dat", out + name + ".xlsx"))
            ++failures;
    return failures == 0 ? 0 : 1;
}
