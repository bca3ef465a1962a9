#include "withholding/items/DeductionStandards.h"

#include <algorithm>
#include <cstdio>

#include "withholding/items/ItemDicts.h"

namespace kwo {

std::string MonthText(int year, int month) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d", year, month);
    return text;
}

Amount CumulativeCap(ITaxItemDicts* dicts, const std::string& kind, int year, int first, int last,
                     const MonthAllowance& allow) {
    Amount sum;
    for (int m = std::max(first, 1); m <= std::min(last, 12); ++m) {
        const Amount standard = dicts->GetZXFJKCBZ(kind, MonthText(year, m));
        if (standard >= TItemDictsTable::NoCeiling())
            return standard;
        sum += allow ? allow(m, standard) : standard;
    }
    return sum;
}

Amount HealthInsuranceCap(ITaxItemDicts* dicts, const std::string& month) {
    return dicts->GetZHCSBySDYF("SYJKBXSX", month);
}

Amount PensionInsuranceCap(ITaxItemDicts* dicts, const std::string& month) {
    return dicts->GetZHCSBySDYF("SYYLBXSX", month);
}

Amount PensionInsuranceCap(ITaxItemDicts* dicts, const std::string& month, Amount income,
                           Amount monthlyPremiums) {
    const Amount maximum = PensionInsuranceCap(dicts, month);
    const Amount rate = dicts->GetZHCSBySDYF("SYYLBXBL", month);
    // A rate the table does not know limits nothing.
    const Amount share = rate >= TItemDictsTable::NoCeiling() ? maximum : (income * rate).Round(2);
    return Amount::Min(Amount::Min(share, maximum), monthlyPremiums);
}

}  // namespace kwo
