#pragma once
// The payee binding of a row as every income family answers it, one table that each family's manager
// test runs over its own rows: keys without their document type or number, a payee the agent does not
// have (one whose number holds the separator too), the rural credit cooperative's reserved key (by key, in
// lower case, and by payee id) and a payee with no state in the rows' month. A refusal's code and text stand
// in the manager's error info, and the text in the row's own errors.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/records/ErrorInfo.h"
#include "payees/manager/NsrItem.h"

namespace kwo_declaring_test {

// A family's side of the table.
struct PayeeBindingProbe {
    // Binds a new row of the family to `key` (a payee id when `byPayeeId`); the binding's result.
    std::function<int(const std::string& key, bool byPayeeId)> bind;
    std::function<kwo::Ref<kwo::IErrorInfo>()> managerError;
    // The last bound row's own errors as text, and its payee's name.
    std::function<std::string()> rowErrors;
    std::function<std::string()> rowName;
};

struct PayeeBindingCase {
    std::string what;
    std::string key;
    bool byPayeeId = false;
    int code = 0;           // 0: bound
    std::string text;       // the refusal; bound: the row's payee name
    bool inManager = true;  // whether the refusal stands in the manager's error info too (else untouched)
};

// A payee of the agent whose state begins long after the tests' months, added to `payees`; its key
// is "<zzlx>_<zzhm>".
inline void AddPayeeOfLaterMonths(kwo::INsrItems* payees, const std::string& name, const std::string& zzlx,
                                  const std::string& zzhm) {
    kwo::Ref<kwo::TNsrItem> later(new kwo::TNsrItem);
    later->SetNSRID("LATER");
    later->SetXM(name);
    later->SetZZLX(zzlx);
    later->SetZZHM(zzhm);
    kwo::NsrMonthStateData month;
    month.sdyf = "209901";
    later->MonthStates().push_back(month);
    payees->AddNsrItem(later.get());
}

// The table for a family whose payee of key `outsideKey`, named `outsideName`, has no state in the
// rows' month `month`.
inline std::vector<PayeeBindingCase> PayeeBindingTable(const std::string& outsideKey,
                                                       const std::string& outsideName,
                                                       const std::string& month) {
    const std::string malformed = "证照类型[或证照号码]不符合校验规则，请检查。";
    const std::string coop = kwo::GetZZLXCodeDict()->GetCreditCoopNsrID();
    return {
        {"no number", "201_", false, 2002046, malformed},
        {"no document type", "_110101", false, 2002046, malformed},
        {"no separator", "110101", false, 2002046, malformed},
        {"no such payee", "201_110101199001019999", false, 2002022,
         "当前企业没有证照号码为[110101199001019999]的人员信息，请检查。"},
        // Split at the first "_": the number keeps the ones after it.
        {"a number holding a separator", "201_1101_0199", false, 2002022,
         "当前企业没有证照号码为[1101_0199]的人员信息，请检查。"},
        {"reserved key", coop, false, 0, "农村信用社"},
        {"reserved key in lower case", kwo::AsciiLower(coop), false, 0, "农村信用社"},
        {"reserved payee id", coop, true, 0, "农村信用社"},
        {"no state in the month", outsideKey, false, 2002050,
         "纳税人[" + outsideName + "]在[" + month + "]月份不存在。"},
    };
}

inline void ExpectPayeeBindings(const PayeeBindingProbe& probe, const std::vector<PayeeBindingCase>& cases) {
    for (const PayeeBindingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int result = probe.bind(c.key, c.byPayeeId);
        kwo::Ref<kwo::IErrorInfo> error = probe.managerError();
        if (c.code == 0) {
            EXPECT_EQ(result, 0) << error->GetErrorMsg();
            EXPECT_EQ(probe.rowName(), c.text);
            continue;
        }
        EXPECT_EQ(result, -1);
        if (c.inManager) {
            EXPECT_EQ(error->GetErrorCode(), c.code);
            EXPECT_EQ(error->GetErrorMsg(), c.text);
        } else {
            EXPECT_NE(error->GetErrorCode(), c.code);
        }
        const std::string rowErrors = probe.rowErrors();
        EXPECT_NE(rowErrors.find(c.text), std::string::npos) << rowErrors;
    }
}

}  // namespace kwo_declaring_test
