#include "withholding/calc/manager/CalcKinds.h"

#include <algorithm>
#include <cctype>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

bool SameCode(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

CalcCodes CalcCodes::Current() {
    CalcCodes c;
    try {
        Ref<ISDXMCodeDict> d = GetSDXMCodeDict();
        if (d) {
            c.wageGroup = d->GetGZXJDM();
            c.normalWage = d->GetZCGZXJDM();
            c.labourGroup = d->GetLWBCGroupDM();
            c.labourGeneral = d->GetYBLWBCDM();
            c.insuranceAgent = d->GetBXYXYDM();
            c.securitiesBroker = d->GetZQJJRDM();
            c.labourOther = d->GetQTLWBCDM();
            c.authorGroup = d->GetGCSDGroupDM();
            c.royaltyGroup = d->GetTXQSYFGroupDM();
            c.authorRow = d->GetGCSDDM();
            c.royaltyRow = d->GetTXQSYFDM();
            c.bonus = d->GetQNJDM();
            c.annuity = d->GetNJLQDM();
            c.severance = d->GetJCLDHTDM();
            c.earlyRetire = d->GetCode0111();
            c.equity = d->GetGQJLDM();
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TYKYJTaxCalcManager.Codes]") + e.what());
    }
    // The rows carry the codes their managers write.
    try {
        Ref<IKWO_YKYJ_CategoryManager> cm = GetKWO_YKYJ_CategoryManager();
        if (cm) {
            if (auto m = cm->GetTaxItemManagerGCSD())
                c.authorRow = m->GetSDXM();
            if (auto m = cm->GetTaxItemManagerTXQSYFSD())
                c.royaltyRow = m->GetSDXM();
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TYKYJTaxCalcManager.Codes]") + e.what());
    }
    if (c.authorRow.empty())
        c.authorRow = c.authorGroup;
    if (c.royaltyRow.empty())
        c.royaltyRow = c.royaltyGroup;
    return c;
}

std::vector<std::string> CalcCodes::ValidCodes() const {
    return {wageGroup, labourGroup, authorGroup, royaltyGroup, bonus,
            annuity,   severance,   earlyRetire, equity};
}

bool CalcCodes::IsValid(const std::string& code) const {
    const std::vector<std::string> valid = ValidCodes();
    return std::find(valid.begin(), valid.end(), code) != valid.end() || code == authorRow ||
           code == royaltyRow;
}

bool CalcCodes::IsAuthor(const std::string& code) const {
    return SameCode(code, authorGroup) || SameCode(code, authorRow);
}

bool CalcCodes::IsRoyalty(const std::string& code) const {
    return SameCode(code, royaltyGroup) || SameCode(code, royaltyRow);
}

bool CalcCodes::IsAccumulatedLabour(const std::string& code) const {
    return SameCode(code, insuranceAgent) || SameCode(code, securitiesBroker);
}

bool CalcCodes::IsWageFamily(const std::string& code) {
    return code.size() >= 2 && code[0] == '0' && code[1] == '1';
}

std::string IncomeTableOf(IncomeKind kind) {
    try {
        Ref<IKWO_YKYJ_CategoryManager> cm = GetKWO_YKYJ_CategoryManager();
        if (!cm)
            return {};
        Ref<IKWO_YKYJ_TaxItemManager> m;
        switch (kind) {
            case IncomeKind::Wage:
                m = cm->GetTaxItemManagerGZXJ();
                break;
            case IncomeKind::Labour:
                m = cm->GetTaxItemManagerLWBC();
                break;
            case IncomeKind::Author:
                m = cm->GetTaxItemManagerGCSD();
                break;
            case IncomeKind::Royalty:
                m = cm->GetTaxItemManagerTXQSYFSD();
                break;
            case IncomeKind::Bonus:
                m = cm->GetTaxItemManagerQNJ();
                break;
            case IncomeKind::Annuity:
                m = cm->GetTaxItemManagerNJLQ();
                break;
            case IncomeKind::Severance:
                m = cm->GetTaxItemManagerJCLDHTYCXBC();
                break;
            case IncomeKind::EarlyRetire:
                m = cm->GetTaxItemManagerTQTX();
                break;
            case IncomeKind::Equity:
                m = cm->GetTaxItemManagerGQJL();
                break;
        }
        return m ? m->GetTableName() : std::string();
    } catch (const std::exception& e) {
        TraceError(std::string("[TYKYJTaxCalcManager.IncomeTableOf]") + e.what());
        return {};
    }
}

std::vector<CleanEntry> CleanEntries(const CalcCodes& c) {
    return {
        {kWageSplitTable, IncomeKind::Wage, {}},
        {kWageCalcTable, IncomeKind::Wage, {}},
        {kAnnuityCalcTable, IncomeKind::Annuity, {}},
        {kSeveranceCalcTable, IncomeKind::Severance, {}},
        {kEarlyRetireCalcTable, IncomeKind::EarlyRetire, {}},
        {kBonusCalcTable, IncomeKind::Bonus, {}},
        {kEquityCalcTable, IncomeKind::Equity, {}},
        {kLabourCalcTable, IncomeKind::Labour, {c.authorRow}},
        {kLabourCalcTable, IncomeKind::Labour, {c.royaltyRow}},
        {kLabourCalcTable, IncomeKind::Labour, {c.labourGeneral}},
        {kLabourCalcTable, IncomeKind::Labour, {c.labourOther}},
        {kLabourAccumCalcTable, IncomeKind::Labour, {c.insuranceAgent}},
        {kLabourAccumCalcTable, IncomeKind::Labour, {c.securitiesBroker}},
    };
}

}  // namespace kwo
