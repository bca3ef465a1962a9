// Writes the import templates of the item managers from their column layouts: one workbook per kind,
// named "综合所得预扣预缴-<caption>.xlsx" (the non-resident and restricted-stock kinds: "<caption>.xlsx";
// flsd_kinds_gen writes the classified kinds'), whose first row holds the captions of the columns an import
// reads ("*" before the required ones). Run when a layout changes:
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
    // The non-resident and restricted-stock kinds' templates carry the kind's caption alone.
    static const std::pair<const char*, const char*> fjmKinds[] = {
        {"KWO_FJM_WJRZCGZXJ", "非居民正常工资薪金所得"},
        {"KWO_FJM_WJRYSYJJMXB", "外籍人员数月奖金"},
        {"KWO_FJM_JCLDHTYCXBC", "非居民解除劳动合同一次性补偿金"},
        {"KWO_FJM_GPQQXQSR", "非居民个人股权激励收入"},
        {"KWO_FJM_LWBCMXB", "非居民劳务报酬所得"},
        {"KWO_FJM_GCSD", "非居民稿酬所得"},
        {"KWO_FJM_TXQSYF", "非居民特许权使用费所得"},
        {"KWO_FJM_QNJ", "非居民全年一次性奖金收入"},
        {"KWO_FJM_LGH", "非居民利息股息红利所得"},
        {"KWO_FJM_QTCCZL", "非居民其他财产租赁所得"},
        {"KWO_FJM_CCPMSDHLWWPMSD", "非居民财产拍卖所得及回流文物拍卖所得"},
        {"KWO_FJM_GQZRSD", "非居民股权转让所得"},
        {"KWO_FJM_QTCCZRSD", "非居民其他财产转让所得"},
        {"KWO_FJM_ORSD", "非居民偶然所得"},
        {"XSGZRSDB", "限售股转让所得"},
    };
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& [layout, caption] : kinds)
        all.emplace_back(layout, kPrefix + caption);
    for (const auto& [layout, caption] : fjmKinds)
        all.emplace_back(layout, caption);
    int failures = 0;
    for (const auto& [layout, name] : all)
        if (!kwo::templet::SaveLayoutWorkbook(layouts + layout + ".dat", out + name + ".xlsx"))
            ++failures;
    return failures == 0 ? 0 : 1;
}
