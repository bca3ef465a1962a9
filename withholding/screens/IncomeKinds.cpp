#include "withholding/screens/IncomeKinds.h"

#include "framework/dictionaries/IncomeNames.h"
#include "withholding/items/CategoryManager.h"

namespace kwo::ykyjscreens {

namespace {

template <auto Getter>
Ref<IKWO_YKYJ_TaxItemManagerEx> ManagerOf(IKWO_YKYJ_CategoryManager& category) {
    return Query<IKWO_YKYJ_TaxItemManagerEx>((category.*Getter)());
}

using C = IKWO_YKYJ_CategoryManager;

}  // namespace

const std::vector<IncomeKind>& IncomeKinds() {
    static const std::vector<IncomeKind> kinds = {
        {"0101",
         "",
         {"0101"},
         "06-02-01-00",
         ManagerOf<&C::GetTaxItemManagerGZXJ>,
         "0100",
         "KWO_YKYJ_CalcTax.dat",
         "",
         kRegularWageIncomeName,
         0,
         {"wage"}},
        {"0103",
         "",
         {"0103"},
         "06-02-01-01",
         ManagerOf<&C::GetTaxItemManagerQNJ>,
         "0103",
         "KWO_YKYJ_CalcTax_QNJ.dat",
         "",
         kBonusItemName,
         1,
         {"qnj"}},
        {"0110",
         "",
         {"0110"},
         "06-02-01-02",
         ManagerOf<&C::GetTaxItemManagerNJLQ>,
         "0110",
         "KWO_YKYJ_CalcTax_NJLQ.dat",
         "",
         "年金领取",
         2,
         {"njlq"}},
        {"0108",
         "",
         {"0108"},
         "06-02-01-04",
         ManagerOf<&C::GetTaxItemManagerJCLDHTYCXBC>,
         "0108",
         "KWO_YKYJ_CalcTax_JCLDHTYCXBC.dat",
         "",
         kSeveranceItemName,
         3,
         {"jcht", "JCHT"}},
        {"0401",
         "(保险营销员、证券经纪人)",
         {"0402", "0403"},
         "06-02-06-00",
         ManagerOf<&C::GetTaxItemManagerLWBCAccumulate>,
         "0401",
         "KWO_YKYJ_CalcTax_AccuLabor.dat",
         "LWBC=ACCUMULATE;",
         kAgentLabourKindName,
         7,
         {"laboraccu"}},
        {"0401",
         "(一般劳务、其他劳务)",
         {"0401", "0499"},
         "06-02-02-00",
         ManagerOf<&C::GetTaxItemManagerLWBC>,
         "0401",
         "KWO_YKYJ_CalcTax_FGZXJ.dat",
         "LWBC=INDIVIDUAL;",
         kGeneralLabourKindName,
         6,
         {"labor"}},
        {"0501",
         "",
         {"0501"},
         "06-02-03-00",
         ManagerOf<&C::GetTaxItemManagerGCSD>,
         "0501",
         "KWO_YKYJ_CalcTax_FGZXJ.dat",
         "",
         "稿酬所得",
         5,
         {"Royalty"}},
        {"0601",
         "",
         {"0601"},
         "06-02-04-00",
         ManagerOf<&C::GetTaxItemManagerTXQSYFSD>,
         "0601",
         "KWO_YKYJ_CalcTax_FGZXJ.dat",
         "",
         "特许权使用费",
         8,
         {"Franchise"}},
        {"0111",
         "",
         {"0111"},
         "06-02-01-03",
         ManagerOf<&C::GetTaxItemManagerTQTX>,
         "0111",
         "KWO_YKYJ_CalcTax_TQTX.dat",
         "",
         kEarlyRetirementItemName,
         4,
         {"TQTX"}},
        {"0109",
         "",
         {"0109"},
         "06-02-05-00",
         ManagerOf<&C::GetTaxItemManagerGQJL>,
         "0109",
         "KWO_YKYJ_CalcTax_GQJL.dat",
         "",
         kEquityIncentiveItemName,
         9,
         {}},
    };
    return kinds;
}

const IncomeKind* FindIncomeKind(const std::string& sdxm, const std::string& fillCode) {
    for (const IncomeKind& kind : IncomeKinds()) {
        if (sdxm.empty()) {
            if (!fillCode.empty() && kind.fillCode == fillCode)
                return &kind;
            continue;
        }
        if (kind.sdxm != sdxm)
            continue;
        if (sdxm == "0401" && (fillCode == "06-02-06-00") != (kind.fillCode == "06-02-06-00"))
            continue;
        return &kind;
    }
    return nullptr;
}

}  // namespace kwo::ykyjscreens
