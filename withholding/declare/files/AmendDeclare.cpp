#include "withholding/declare/files/AmendDeclare.h"

#include <stdexcept>

#include "framework/dictionaries/IncomeNames.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/CategoryManagerIntf.h"

namespace kwo {

std::vector<TAmendTable> YKYJBackupTables() {
    std::vector<TAmendTable> tables;
    Ref<IKWO_YKYJ_CategoryManager> category = GetKWO_YKYJ_CategoryManager();
    if (!category)
        throw std::runtime_error(kItemManagerUnavailableText);
    auto fromManager = [&](Ref<IKWO_YKYJ_TaxItemManager> manager, const char* kind) {
        if (!manager)
            throw std::runtime_error(std::string("未取得") + kind + "的所得项目管理接口。");
        tables.push_back({manager->GetTableName(), manager->GetBGTableName()});
    };
    auto fixed = [&](const char* table, const char* backup) { tables.push_back({table, backup}); };
    fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerGZXJ().get()), "工资薪金");
    fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerLWBC().get()), "劳务报酬");
    fixed("KWO_YKYJ_GZXJJSB", "KWO_YKYJ_GZXJJSBGB");
    fixed("KWO_YKYJ_GZXJFCB", "KWO_YKYJ_GZXJFCBGB");
    fixed("KWO_YKYJ_FGZXJJSB", "KWO_YKYJ_FGZXJJSBGB");
    fixed("KWO_YKYJ_SBCB", "KWO_YKYJ_SBCBBG");
    fixed("KWO_YKYJ_NJLQJSB", "KWO_YKYJ_NJLQJSBBG");
    fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerNJLQ().get()), "年金领取");
    fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerGQJL().get()), "股权激励");
    fixed("KWO_YKYJ_GRGQJLSRJSB", "KWO_YKYJ_GRGQJLSRJSBBG");
    fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerTQTX().get()), "提前退休");
    fixed("KWO_YKYJ_TQTXJSB", "KWO_YKYJ_TQTXJSBBG");
    fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerJCLDHTYCXBC().get()),
                kSeveranceItemName);
    fixed("KWO_YKYJ_JCLDHTYCXBCJSB", "KWO_YKYJ_JCLDHTYCXBCJSBBG");
    fixed("KWO_YKYJ_FGZXJLJJSB", "KWO_YKYJ_FGZXJLJJSBBG");
    fixed("KWO_YKYJ_HZSJMXB", "KWO_YKYJ_HZSJMXBBG");
    // The rest of the month: without them a revoked amendment would leave amended bonus, relief,
    // insurance and earlier-period rows beside the restored income.
    fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerQNJ().get()), "全年一次性奖金");
    fixed("KWO_YKYJ_QNJMXJSB", "KWO_YKYJ_QNJMXJSBBG");
    fixed("KWO_YKYJ_JMMXB", "KWO_YKYJ_JMMXBBG");
    fixed("KWO_YKYJ_SYJKBXMXB", "KWO_YKYJ_SYJKBXMXBBG");
    fixed("KWO_YKYJ_SYYLBXMXB", "KWO_YKYJ_SYYLBXMXBBG");
    fixed("KWO_YKYJ_WYLJB", "KWO_YKYJ_WYLJBBG");
    return tables;
}

TYKYJAmendDeclare::TYKYJAmendDeclare()
    : TKWO_AmendDeclare(TYKYJDeclareInfo::kBBLB, kPrepayDeclarationName, YKYJBackupTables) {}

}  // namespace kwo
